#include "Papers.h"

#include <utility>

namespace korvath {

std::optional<QPageSize::PageSizeId> PaperNamed(const QString& name) {
    static const std::pair<const char*, QPageSize::PageSizeId> papers[] = {
        {"A4", QPageSize::A4},
        {"Letter", QPageSize::Letter},
        {"Legal", QPageSize::Legal},
        {"A5", QPageSize::A5}};
    for (const auto& [paperName, id] : papers) {
        if (name.compare(QLatin1String(paperName), Qt::CaseInsensitive) == 0)
            return id;
    }
    return std::nullopt;
}

}  // namespace korvath
