#include "Options.h"

#include "common/qt/Papers.h"
#include "common/qt/ProgramStart.h"
#include "ordovan/core/Settings.h"

#include <QCommandLineParser>

namespace ordovan::cli {

namespace {

Options Misuse(const QString& what) {
    Options o;
    o.action = Action::Misuse;
    o.message = what + "\nTry 'ordovan --help'.";
    return o;
}

std::filesystem::path PathOf(const QString& text) {
    return korvath::ArgumentPath(text);
}

}  // namespace

Options ParseOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Korvath Ordovan, the army list builder. Without --print, --check or --text it opens "
        "its window, and the army file when one is given.");
    const QCommandLineOption help({"h", "help"}, "Shows this help.");
    const QCommandLineOption version({"v", "version"}, "Shows the program's version.");
    const QCommandLineOption catalogue(
        "catalogue",
        "Reads korvath.ini from <folder> (else the current folder, the army's folder, "
        "~/.local/share/korvath and the installed sample are tried).",
        "folder");
    const QCommandLineOption print(
        "print",
        "Prints the army to a PDF file without a window: roster <cards> or the "
        "<summary>.",
        "cards|summary");
    const QCommandLineOption output({"o", "output"}, "The PDF file --print writes.", "file");
    const QCommandLineOption fast("fast", "With --print: no page border.");
    const QCommandLineOption check(
        "check",
        "Lists what makes the army not legal (with the points limit kept for the army file in "
        "the window); exits with 1 when there is anything, 0 when there is nothing.");
    const QCommandLineOption text("text", "Writes the army as plain text.");
    const QCommandLineOption lint(
        "lint",
        "Checks the race catalogue given (a folder or korvath.ini; else the one ordovan would "
        "find) and lists every problem as PATH:LINE: error|warning: message; exits with 1 when "
        "there is an error.");
    const QCommandLineOption unit(
        "unit",
        "With --print cards: the roster card of every unit named <name> alone (may be "
        "given more than once).",
        "name");
    const QCommandLineOption paper(
        "paper", "With --print: the paper, A4 (the default), Letter, Legal or A5.", "size");
    const QCommandLineOption limit(
        "limit", "With --check or --text: the points limit (0: none) instead of the army's own.",
        "N");
    for (const auto& option :
         {help, version, catalogue, print, output, fast, check, text, lint, limit, unit, paper})
        parser.addOption(option);
    parser.addPositionalArgument("army", "An army list file (.ovn).", "[ARMY.ovn]");

    if (!parser.parse(arguments))
        return Misuse(parser.errorText());
    if (parser.isSet(help)) {
        Options o;
        o.action = Action::Help;
        o.message = parser.helpText().replace("<executable_name>", "ordovan");
        return o;
    }
    if (parser.isSet(version)) {
        Options o;
        o.action = Action::Version;
        o.message = "ordovan 1.16a";
        return o;
    }
    Options o;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return Misuse("Only one army file can be given.");
    if (!positional.isEmpty())
        o.army = PathOf(positional.first());
    if (parser.isSet(catalogue))
        o.catalogue = PathOf(parser.value(catalogue));
    if (int(parser.isSet(print)) + int(parser.isSet(check)) + int(parser.isSet(text)) +
            int(parser.isSet(lint)) >
        1)
        return Misuse("Only one of --print, --check, --text and --lint can be given.");
    if (parser.isSet(lint))
        o.action = Action::Lint;
    if (parser.isSet(check) || parser.isSet(text)) {
        o.action = parser.isSet(check) ? Action::Check : Action::Text;
        if (!o.army)
            return Misuse(QString(parser.isSet(check) ? "--check" : "--text") +
                          " needs an army file.");
    }
    if (parser.isSet(limit)) {
        if (o.action != Action::Check && o.action != Action::Text)
            return Misuse("--limit goes with --check or --text.");
        bool whole = false;
        const int n = parser.value(limit).toInt(&whole);
        if (!whole || n < 0 || n > kMaxPointsLimit)
            return Misuse("--limit takes a whole number from 0 to 99999, not '" +
                          parser.value(limit) + "'.");
        o.limit = n;
    }
    if (parser.isSet(print)) {
        o.action = Action::Print;
        const QString report = parser.value(print);
        if (report == "cards")
            o.report = Report::RosterCards;
        else if (report == "summary")
            o.report = Report::Summary;
        else
            return Misuse("--print takes cards or summary, not '" + report + "'.");
        if (!o.army)
            return Misuse("--print needs an army file.");
        if (!parser.isSet(output) || parser.value(output).isEmpty())
            return Misuse("--print needs the PDF file to write: -o OUT.pdf.");
        o.output = PathOf(parser.value(output));
        o.fast = parser.isSet(fast);
        for (const QString& name : parser.values(unit))
            o.units.push_back(korvath::ArgumentBytes(name));
        if (!o.units.empty() && o.report != Report::RosterCards)
            return Misuse("--unit goes with --print cards; the summary shows the whole army.");
        if (const QString wrong = korvath::ReadPaperOption(parser, paper, o.paper);
            !wrong.isEmpty())
            return Misuse(wrong);
    } else if (parser.isSet(output) || parser.isSet(fast) || parser.isSet(unit) ||
               parser.isSet(paper)) {
        return Misuse("-o, --fast, --unit and --paper go with --print.");
    }
    return o;
}

}  // namespace ordovan::cli
