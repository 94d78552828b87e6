#pragma once
// The papers the command lines print on by name, with the margins Qt's PDF printer gives each.

#include <QPageSize>
#include <QString>
#include <optional>

namespace korvath {

// "A4", "Letter", "Legal" or "A5", in any case.
std::optional<QPageSize::PageSizeId> PaperNamed(const QString& name);

// For a misuse message: "A4, Letter, Legal or A5".
inline constexpr const char* kPaperNames = "A4, Letter, Legal or A5";

}  // namespace korvath
