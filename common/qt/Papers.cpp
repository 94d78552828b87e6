/*
 * Finds paper sizes by name for the command line and keeps the last page layout in memory for the
 * life of the process. Neither part uses the other.
 */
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

// An empty result means no error, whether the option was absent or valid; `paper` changes only
// when a known name was given, so the caller's default survives.
std::optional<QString> ReadPaperOption(const QCommandLineParser& parser,
                                       QPageSize::PageSizeId& paper) {
    if (!parser.isSet("paper"))
        return std::nullopt;
    const QString name = parser.value("paper");
    const auto named = PaperNamed(name);
    if (!named)
        return "--paper takes A4, Letter, Legal or A5, not '" + name + "'.";
    paper = *named;
    return std::nullopt;
}

namespace {
// Empty until RememberPageLayout is first called; until then UseLastPageLayout leaves the printer
// as it is.
std::optional<QPageLayout>& LastPageLayout() {
    static std::optional<QPageLayout> layout;
    return layout;
}
}  // namespace

void RememberPageLayout(const QPrinter& printer) {
    LastPageLayout() = printer.pageLayout();
}

void UseLastPageLayout(QPrinter& printer) {
    if (LastPageLayout())
        printer.setPageLayout(*LastPageLayout());
}

}  // namespace korvath
