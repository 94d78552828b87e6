#pragma once
// The papers the command lines print on by name, with the margins Qt's PDF printer gives each.

#include <QCommandLineParser>
#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <optional>

namespace korvath {

// "A4", "Letter", "Legal" or "A5", in any case.
std::optional<QPageSize::PageSizeId> PaperNamed(const QString& name);

// Sets `paper` from the --paper option when it is given. Gives what was wrong ("--paper takes
// A4, Letter, Legal or A5, not 'B5'."), nothing when nothing was.
std::optional<QString> ReadPaperOption(const QCommandLineParser& parser,
                                       QPageSize::PageSizeId& paper);

// The paper, orientation and margins last chosen for a print in this session: every print and
// preview starts from them (before the first choice, from the printer's own).
void RememberPageLayout(const QPrinter& printer);
void UseLastPageLayout(QPrinter& printer);

}  // namespace korvath
