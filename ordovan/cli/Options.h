#pragma once
// The command line of ordovan, parsed into what to do:
//   ordovan [ARMY.ovn] [--catalogue DIR]                 the window, opening the army
//   ordovan --print cards|summary ARMY.ovn -o OUT.pdf [--fast] [--unit NAME]... [--paper SIZE]
//           [--cards-per-page 1|2|4] [--reference] [--statistics] [--qr] [--catalogue DIR]
//   ordovan --check ARMY.ovn [--limit N] [--catalogue DIR]  what makes the army not legal
//   ordovan --text ARMY.ovn [--limit N] [--catalogue DIR]   the army as plain text
//   ordovan --changes ARMY.ovn [--catalogue DIR]         how the army differs from the catalogue
//   ordovan --import TEXT|- -o ARMY.ovn [--partial] [--catalogue DIR]  the army a text
//           describes: an army's own text, or a list of another form (with its review)
//   ordovan --diff A.ovn B.ovn [--catalogue DIR]         what differs from army A to army B
//   ordovan --lint [FOLDER or korvath.ini]               what the catalogue holds wrong
//   ordovan --help | --version

#include <QPageSize>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ordovan/core/ReportPage.h"

namespace ordovan::cli {

enum class Action {
    Window,
    Print,
    Check,
    Text,
    Changes,
    Import,
    Diff,
    Lint,
    Help,
    Version,
    Misuse
};

struct Options {
    Action action = Action::Window;
    std::optional<std::filesystem::path> army;
    std::optional<std::filesystem::path> catalogue;  // --catalogue DIR
    Report report = Report::RosterCards;             // --print
    std::filesystem::path output;                    // -o
    std::filesystem::path text;                      // --import: the text's file, or "-"
    bool partial = false;            // --partial: with --import, what matched of a list
    std::filesystem::path diffFrom;  // --diff A.ovn B.ovn: A (the army file given is B)
    bool fast = false;               // --fast: no page border
    QPageSize::PageSizeId paper = QPageSize::A4;  // --paper A4|Letter|Legal|A5
    std::vector<std::string> units;  // --unit NAME (with --print cards): those units' cards only
    int cardsPerPage = 1;            // --cards-per-page 1|2|4 (with --print cards)
    bool reference = false;          // --reference: the rules reference after the report
    bool statistics = false;         // --statistics (with --print summary)
    bool qr = false;                 // --qr (with --print summary): the army's text as a code
    std::optional<int> limit;  // --limit N: the points limit instead of the one kept for the file
    QString message;           // the help or version text, or what was wrong (Misuse)
};

// `arguments` as the program got them, the program's name first.
Options ParseOptions(const QStringList& arguments);

// Exit status of a command line used wrongly, or of an action that could not be done.
inline constexpr int kMisuse = 2;

}  // namespace ordovan::cli
