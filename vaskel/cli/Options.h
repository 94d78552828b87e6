#pragma once
// The command line of vaskel, parsed into what to do:
//   vaskel [--seed N] [--catalogue DIR]                      the window; the next Generate uses N
//   vaskel [--world NAME] [--density 1|2|3] [--seed N] [--tables N] [--mirror] [--reroll S,…]
//          [--paper SIZE] [--picture] -o OUT.pdf | --text [--catalogue DIR]
//                                                            the page (or N pages, numbered
//                                                            from the seed, and what the event
//                                                            needs), or the layouts as text,
//                                                            without a window
//   vaskel --lint [FOLDER or terrain.ini]                  what the catalogue holds wrong
//   vaskel --help | --version

#include <QPageSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vaskel::cli {

enum class Action { Window, Print, Text, Lint, Help, Version, Misuse };

struct Options {
    Action action = Action::Window;
    std::optional<std::filesystem::path> catalogue;   // --catalogue DIR
    std::optional<std::filesystem::path> lintTarget;  // --lint FOLDER or terrain.ini
    std::optional<std::uint32_t> seed;                // --seed N
    std::optional<std::string> world;                 // --world NAME (else one at random)
    int density = 1;                                  // --density 1..3 ("less" to "more")
    std::filesystem::path output;                     // -o
    int tables = 1;                                   // --tables N: N layouts, a page each
    bool mirror = false;                              // --mirror: mirrored tables
    std::vector<int> rerolls;                         // --reroll 7,12,7: sectors drawn again
    bool picture = false;                             // --picture: each table's picture too
    QPageSize::PageSizeId paper = QPageSize::A4;      // --paper A4|Letter|Legal|A5
    QString message;  // the help or version text, or what was wrong (Misuse)
};

// `arguments` as the program got them, the program's name first.
Options ParseOptions(const QStringList& arguments);

inline constexpr int kMisuse = 2;

}  // namespace vaskel::cli
