/*
 * Turns the program's arguments into an Options value, or into one that carries a message when
 * they are wrong. ParseOptions registers the option table, stops at once if the parser already has
 * an answer, and otherwise stores the army and catalogue paths. ReadAction and ReadPrint then fill
 * in the same Options, each giving back a message at the first rule broken. The army must be
 * stored before they run, because both test for it. With no action option given, the action stays
 * Window.
 */
#include "Options.h"

#include "common/qt/Papers.h"
#include "common/qt/ProgramStart.h"
#include "ordovan/core/Settings.h"

#include <QCommandLineParser>
#include <optional>
#include <vector>

namespace ordovan::cli {

namespace {

// Builds a fresh Options for the message, so whatever had been read into another one before the
// mistake was found is dropped.
Options Misuse(const QString& what) {
    return korvath::AnswerOptions<Options>(korvath::FirstAnswer::Misuse, what, "ordovan");
}

std::filesystem::path PathOf(const QString& text) {
    return korvath::ArgumentPath(text);
}

// Built at the first call and kept for the program's life, so the reference stays valid. An entry
// with a third text takes a value, which that text names in the help; the others are plain
// switches. The long names must match the strings given to isSet and value below:
// QCommandLineParser warns about an undefined name and treats it as not set.
const std::vector<korvath::CommandOption>& OptionTable() {
    static const std::vector<korvath::CommandOption> table{
        {{"h", "help"}, "Shows this help."},
        {{"v", "version"}, "Shows the program's version."},
        {{"catalogue"},
         "Reads korvath.ini from <folder> (else the current folder, the army's folder, "
         "~/.local/share/korvath and the installed sample are tried).",
         "folder"},
        {{"print"},
         "Prints the army to a PDF file without a window: roster <cards> or the <summary>.",
         "cards|summary"},
        {{"o", "output"}, "The PDF file --print writes.", "file"},
        {{"fast"}, "With --print: no page border."},
        {{"check"},
         "Lists what makes the army not legal (with the points limit kept for the army file in "
         "the window); exits with 1 when there is anything, 0 when there is nothing."},
        {{"text"}, "Writes the army as plain text."},
        {{"changes"},
         "Lists every difference between the army and its catalogue, unit by unit, with its "
         "repair (the window's catalogue changes); exits with 1 when there is any, 0 when there "
         "is none."},
        {{"import"},
         "Writes the army a text describes (read from <text>, or from standard input for -) "
         "to the file -o names: the text of --text and Copy Army as Text, or a list written by "
         "hand or by another tool, whose review (every line with what it became or why it was "
         "not used) goes to standard error; exits with 1 when a line was not used, and then "
         "writes nothing unless --partial is given.",
         "text"},
        {{"partial"},
         "With --import: writes what matched of a list even when a line was not used."},
        {{"diff"},
         "Lists what differs from army <a> to the army file given (units matched by group and "
         "name): units added, removed or changed, with their squads' sizes, weapons, abilities "
         "and points, and the totals; exits with 0 when they are the same army, 1 when not.",
         "a"},
        {{"lint"},
         "Checks the race catalogue given (a folder or korvath.ini; else the one ordovan would "
         "find) and lists every problem as PATH:LINE: error|warning: message; exits with 1 when "
         "there is an error."},
        {{"limit"},
         "With --check or --text: the points limit (0: none) instead of the army's own.",
         "N"},
        {{"unit"},
         "With --print cards: the roster card of every unit named <name> alone (may be given "
         "more than once).",
         "name"},
        {{"paper"}, "With --print: the paper, A4 (the default), Letter, Legal or A5.", "size"},
        {{"cards-per-page"},
         "With --print cards: 1 (the default: a card per page), or 2 or 4 compact cards to a "
         "page.",
         "n"},
        {{"statistics"},
         "With --print summary: the army's statistics (points, share, squads and models per "
         "force group, unit and troop type, and the points limit kept for the army file) on "
         "pages after it."},
        {{"qr"},
         "With --print summary: on its last page, a QR code of the army's text (as --text "
         "writes it), which Paste Army Text reads back."},
        {{"reference"},
         "With --print: after the report, the rules reference: every weapon and special "
         "ability the army holds, with its description."},
    };
    return table;
}

// --check, --text, --changes or --lint, with what each needs.
std::optional<QString> ReadAction(const QCommandLineParser& parser, Options& o) {
    // Each switch adds 1, so --check with --text makes 2 and is refused. --print is counted here
    // although ReadPrint reads it, so that it cannot be combined with another action either.
    const int actions = int(parser.isSet("print")) + int(parser.isSet("check")) +
                        int(parser.isSet("text")) + int(parser.isSet("changes")) +
                        int(parser.isSet("import")) + int(parser.isSet("diff")) +
                        int(parser.isSet("lint"));
    if (actions > 1)
        return "Only one of --print, --check, --text, --changes, --import, --diff and --lint can "
               "be given.";
    // The option's own value is the first army and the positional argument the second, so a single
    // file after --diff is taken as A and B is reported missing.
    if (parser.isSet("diff")) {
        o.action = Action::Diff;
        o.diffFrom = PathOf(parser.value("diff"));
        if (!o.army)
            return "--diff needs two army files: --diff A.ovn B.ovn.";
    }
    if (parser.isSet("import")) {
        o.action = Action::Import;
        o.text = PathOf(parser.value("import"));
        // The second test catches an output name given as an empty text, which isSet alone would
        // let through.
        if (!parser.isSet("output") || parser.value("output").isEmpty())
            return "--import needs the army file to write: -o ARMY.ovn.";
        o.output = PathOf(parser.value("output"));
        o.partial = parser.isSet("partial");
    } else if (parser.isSet("partial")) {
        return "--partial goes with --import.";
    }
    // No army is asked for: the positional argument is optional here, and without it the catalogue
    // is searched for.
    if (parser.isSet("lint"))
        o.action = Action::Lint;
    // These three need nothing but an army file. The count above lets at most one action through,
    // so no pass of the loop overwrites an action set earlier.
    for (const auto& [name, action] :
         {std::pair{"check", Action::Check}, std::pair{"text", Action::Text},
          std::pair{"changes", Action::Changes}}) {
        if (!parser.isSet(name))
            continue;
        o.action = action;
        if (!o.army)
            return QString("--%1 needs an army file.").arg(name);
    }
    // Must come after the actions are read, since it tests o.action; placed before the loop, it
    // would refuse --check with --limit.
    if (parser.isSet("limit")) {
        if (o.action != Action::Check && o.action != Action::Text)
            return "--limit goes with --check or --text.";
        bool whole = false;
        const int n = parser.value("limit").toInt(&whole);
        // toInt clears whole for text that is not an integer or does not fit an int: "1.5" and
        // "99999999999" fail there, while "-1" converts and fails the range test. "0" passes and
        // is stored as a given limit.
        if (!whole || n < 0 || n > kMaxPointsLimit)
            return "--limit takes a whole number from 0 to 99999, not '" + parser.value("limit") +
                   "'.";
        o.limit = n;
    }
    return std::nullopt;
}

// --print and the options that go with it.
std::optional<QString> ReadPrint(const QCommandLineParser& parser, Options& o) {
    // Options that only make sense with --print are refused without it, not silently ignored. -o
    // is the exception, as --import uses it too. A new print option has to be added to this test
    // and to its message.
    if (!parser.isSet("print")) {
        if ((parser.isSet("output") && !parser.isSet("import")) || parser.isSet("fast") ||
            parser.isSet("unit") || parser.isSet("paper") || parser.isSet("cards-per-page") ||
            parser.isSet("reference") || parser.isSet("statistics") || parser.isSet("qr"))
            return "-o, --fast, --unit, --paper, --cards-per-page, --reference, --statistics and "
                   "--qr go with --print (and -o with --import).";
        return std::nullopt;
    }
    o.action = Action::Print;
    const QString report = parser.value("print");
    // The comparison is exact, so "Cards" is refused.
    if (report == "cards")
        o.report = Report::RosterCards;
    else if (report == "summary")
        o.report = Report::Summary;
    else
        return "--print takes cards or summary, not '" + report + "'.";
    if (!o.army)
        return "--print needs an army file.";
    if (!parser.isSet("output") || parser.value("output").isEmpty())
        return "--print needs the PDF file to write: -o OUT.pdf.";
    o.output = PathOf(parser.value("output"));
    o.fast = parser.isSet("fast");
    // values gives each --unit in the order typed, where value would give only the last. The names
    // are kept as bytes, to be compared with the names in the army.
    for (const QString& name : parser.values("unit"))
        o.units.push_back(korvath::ArgumentBytes(name));
    if (!o.units.empty() && o.report != Report::RosterCards)
        return "--unit goes with --print cards; the summary shows the whole army.";
    if (parser.isSet("cards-per-page")) {
        const QString n = parser.value("cards-per-page");
        // Compared as text, so "02" or "+2" is refused although it reads as a number, and the
        // toInt below cannot fail.
        if (n != "1" && n != "2" && n != "4")
            return "--cards-per-page takes 1, 2 or 4, not '" + n + "'.";
        if (o.report != Report::RosterCards)
            return "--cards-per-page goes with --print cards.";
        o.cardsPerPage = n.toInt();
    }
    o.reference = parser.isSet("reference");
    o.statistics = parser.isSet("statistics");
    o.qr = parser.isSet("qr");
    // --reference is left out of this test because it goes with either report.
    if ((o.statistics || o.qr) && o.report != Report::Summary)
        return "--statistics and --qr go with --print summary.";
    // The paper is read last, and its message, if there is one, becomes this function's answer.
    return korvath::ReadPaperOption(parser, o.paper);
}

}  // namespace

Options ParseOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Korvath Ordovan, the army list builder. Without --print, --check, --text or --changes it "
        "opens "
        "its window, and the army file when one is given.");
    korvath::AddOptions(parser, OptionTable());
    parser.addPositionalArgument("army", "An army list file (.ovn).", "[ARMY.ovn]");
    // An answer at this point, such as the help text, ends the parsing, so the rules below cannot
    // replace it with a complaint about, say, a second army file.
    if (const auto answer = korvath::ParseArguments(parser, arguments, "ordovan", "1.16a"))
        return korvath::AnswerOptions<Options>(answer->first, answer->second, "ordovan");
    Options o;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return Misuse("Only one army file can be given.");
    // Stored whatever the action turns out to be; for --lint it is the catalogue to check.
    if (!positional.isEmpty())
        o.army = PathOf(positional.first());
    if (parser.isSet("catalogue"))
        o.catalogue = PathOf(parser.value("catalogue"));
    // Both readers run before the loop looks at either answer, as the list is built first, from
    // left to right. ReadPrint must therefore cope with options that ReadAction has refused. When
    // both object, ReadAction's message is the one shown: --check with --print poster reports the
    // two actions, not the unknown report.
    for (const auto& read : {ReadAction(parser, o), ReadPrint(parser, o)}) {
        if (read)
            return Misuse(*read);
    }
    return o;
}

}  // namespace ordovan::cli
