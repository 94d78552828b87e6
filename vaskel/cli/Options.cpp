/*
 * Turns the arguments into an Options value, or into a Misuse answer with a sentence telling what
 * was wrong. ParseArguments may give a first answer, such as help or version; otherwise three
 * readers go over the same parser and fill the same Options. A reader returns nothing when
 * content, else its complaint, and the first complaint in the order lint, layout, output is told.
 * That order also matters for the values, as ReadOutput uses the number of tables ReadLayout
 * stored. If no reader sets an action, Action::Window stays.
 */
#include "Options.h"

#include <QCommandLineParser>
#include <optional>
#include <vector>

#include "common/qt/Papers.h"
#include "common/qt/ProgramStart.h"
#include "vaskel/core/LayoutChanges.h"

namespace vaskel::cli {

namespace {

// Builds a new Options, so what the readers had filled in before the complaint is dropped.
Options Misuse(const QString& what) {
    return korvath::AnswerOptions<Options>(korvath::FirstAnswer::Misuse, what, "vaskel");
}

// The static is built at the first call and shared from then on, so the reference stays valid. An
// entry has its names, its help and, when the option takes a value, a word for that value. The
// readers ask for options by these names as plain text, so a name changed here must be changed
// there too.
const std::vector<korvath::CommandOption>& OptionTable() {
    static const std::vector<korvath::CommandOption> table{
        {{"h", "help"}, "Shows this help."},
        {{"v", "version"}, "Shows the program's version."},
        {{"catalogue"},
         "Reads terrain.ini from <folder> (else the current folder, ~/.local/share/korvath and "
         "the installed sample are tried).",
         "folder"},
        {{"seed"},
         "Draws the (next) layout from seed <number>: the same number gives the same layout.",
         "number"},
        {{"world"}, "With -o: the world type (else one at random).", "name"},
        {{"density"},
         "With -o: how much terrain, 1 (less) to 3 (more); 1 when not given.",
         "1|2|3"},
        {{"o", "output"}, "Writes the layout's page to this PDF file.", "file"},
        {{"tables"}, "With -o: <n> tables, a page each, numbered from the seed on.", "n"},
        {{"paper"}, "With -o: the paper, A4 (the default), Letter, Legal or A5.", "size"},
        {{"text"},
         "Writes each layout (with the options of -o) as text: its title line, then 'N: item, "
         "item' for the sectors 1 to 15 in the order they are filled."},
        {{"mirror"},
         "With -o or --text: mirrored tables, the same seen from either long edge (sector row "
         "r, column c holds what row 6 - r, column 4 - c holds)."},
        {{"reroll"},
         "With -o or --text and one table: draws these sectors (1 to 15, in the order they are "
         "filled) again, in this order.",
         "sectors"},
        {{"picture"},
         "With -o: after each layout's page, a picture of the table from above, each item as its "
         "footprint to scale."},
        {{"lint"},
         "Checks the terrain catalogue given (a folder or terrain.ini; else the one vaskel would "
         "find) and lists every problem as PATH:LINE: error|warning: message; exits with 1 when "
         "there is an error."},
    };
    return table;
}

// --lint and its one folder or file; no other file names.
std::optional<QString> ReadLint(const QCommandLineParser& parser, Options& o) {
    // --lint is declared without a value, so its folder or file arrives among the positional
    // arguments.
    const QStringList files = parser.positionalArguments();
    if (!parser.isSet("lint")) {
        if (!files.isEmpty())
            return "vaskel takes no file names: '" + files.first() + "'.";
        return std::nullopt;
    }
    if (files.size() > 1 || parser.isSet("output"))
        return "--lint takes one folder or terrain.ini, and nothing to print.";
    o.action = Action::Lint;
    if (!files.isEmpty())
        o.lintTarget = korvath::ArgumentPath(files.first());
    return std::nullopt;
}

// --seed, --density, --world and --tables: which layouts.
std::optional<QString> ReadLayout(const QCommandLineParser& parser, Options& o) {
    if (parser.isSet("seed")) {
        bool ok = false;
        // Read as 64 bits, so that 4294967296 is still a number here and is refused by the
        // comparison instead of being cut to 0.
        const qulonglong n = parser.value("seed").toULongLong(&ok);
        if (!ok || n > 0xFFFFFFFFull)
            return "--seed takes a whole number from 0 to 4294967295, not '" +
                   parser.value("seed") + "'.";
        o.seed = static_cast<std::uint32_t>(n);
    }
    if (parser.isSet("density")) {
        const QString d = parser.value("density");
        // Compared as text, which refuses a spelling such as 02 that toInt would take for 2.
        if (d != "1" && d != "2" && d != "3")
            return "--density takes 1, 2 or 3, not '" + d + "'.";
        o.density = d.toInt();
    }
    // The name cannot be checked yet, because the catalogue has not been read; Prepare looks it
    // up.
    if (parser.isSet("world"))
        o.world = korvath::ArgumentBytes(parser.value("world"));
    if (parser.isSet("tables")) {
        bool ok = false;
        const int n = parser.value("tables").toInt(&ok);
        if (!ok || n < 1 || n > 10000)
            return "--tables takes a whole number from 1 to 10000, not '" + parser.value("tables") +
                   "'.";
        // The last of n tables has the number seed + n - 1, reckoned in 64 bits so that it cannot
        // wrap. From seed 4294967290, 6 tables end at 4294967295 and pass, while 7 are refused.
        // Without --seed the clock's number is made to fit later, in Prepare.
        if (o.seed && std::uint64_t{*o.seed} + static_cast<std::uint64_t>(n) - 1 > 0xFFFFFFFFull)
            return "Layout numbers go up to 4294967295: " + QString::number(n) + " tables from " +
                   QString::number(*o.seed) + " would pass it.";
        o.tables = n;
    }
    return std::nullopt;
}

// -o (or --text) and the paper; the layout options go with it.
std::optional<QString> ReadOutput(const QCommandLineParser& parser, Options& o) {
    if (parser.isSet("mirror"))
        o.mirror = true;
    if (parser.isSet("reroll")) {
        const auto sectors = ParseRerolls(parser.value("reroll").toStdString());
        if (!sectors)
            return "--reroll takes sector numbers from 1 to 15 parted by commas, as 7,12,7, not '" +
                   parser.value("reroll") + "'.";
        // Relies on ReadLayout having stored the number of tables already. --tables 1 is the same
        // as no --tables, so it may stand beside --reroll.
        if (o.tables > 1)
            return "--reroll goes with one table, not with --tables.";
        o.rerolls = *sectors;
    }
    o.picture = parser.isSet("picture");
    // --text is settled before -o is looked at and returns at once, so what follows deals with -o
    // or with neither of the two.
    if (parser.isSet("text")) {
        if (parser.isSet("output") || parser.isSet("paper") || o.picture)
            return "--text writes to standard output: -o, --paper and --picture go without it.";
        o.action = Action::Text;
        return std::nullopt;
    }
    // With nothing to write these options would have no effect, so they are refused rather than
    // ignored. --seed and --catalogue are not in the list because the window uses them.
    if (!parser.isSet("output")) {
        if (parser.isSet("world") || parser.isSet("density") || parser.isSet("tables") ||
            parser.isSet("paper") || parser.isSet("mirror") || parser.isSet("reroll"))
            return "--world, --density, --tables, --mirror, --reroll and --paper go with -o or "
                   "--text; in the window, choose them there.";
        if (o.picture)
            return "--picture goes with -o; in the window, the preview shows the picture.";
        return std::nullopt;
    }
    // An option given with an empty value still counts as set, so the empty file name needs its
    // own refusal.
    if (parser.value("output").isEmpty())
        return "-o needs the PDF file to write.";
    o.action = Action::Print;
    o.output = korvath::ArgumentPath(parser.value("output"));
    // The paper is read last, and its complaint, if there is one, becomes this reader's.
    return korvath::ReadPaperOption(parser, o.paper);
}

}  // namespace

Options ParseOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Korvath Terrain Generator. Without -o it opens its window; with -o it writes a layout's "
        "page to a PDF file without a window.");
    korvath::AddOptions(parser, OptionTable());
    // An answer here skips the readers altogether.
    if (const auto answer = korvath::ParseArguments(parser, arguments, "vaskel", "1.0"))
        return korvath::AnswerOptions<Options>(answer->first, answer->second, "vaskel");
    Options o;
    if (parser.isSet("catalogue"))
        o.catalogue = korvath::ArgumentPath(parser.value("catalogue"));
    // The braced list is evaluated from left to right and in full before the loop looks at its
    // first element. ReadLayout has therefore stored seed and tables when ReadOutput runs, and a
    // complaint does not keep the later readers from running; it only decides which one is told.
    for (const auto& read : {ReadLint(parser, o), ReadLayout(parser, o), ReadOutput(parser, o)}) {
        if (read)
            return Misuse(*read);
    }
    return o;
}

}  // namespace vaskel::cli
