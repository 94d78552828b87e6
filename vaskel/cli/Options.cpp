#include "Options.h"

#include <QCommandLineParser>

#include "common/qt/Papers.h"
#include "common/qt/ProgramStart.h"

namespace vaskel::cli {

namespace {

Options Misuse(const QString& what) {
    Options o;
    o.action = Action::Misuse;
    o.message = what + "\nTry 'vaskel --help'.";
    return o;
}

}  // namespace

Options ParseOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Korvath Terrain Generator. Without -o it opens its window; with -o it writes a layout's "
        "page to a PDF file without a window.");
    const QCommandLineOption help({"h", "help"}, "Shows this help.");
    const QCommandLineOption version({"v", "version"}, "Shows the program's version.");
    const QCommandLineOption catalogue(
        "catalogue",
        "Reads terrain.ini from <folder> (else the current folder, "
        "~/.local/share/korvath and the installed sample are tried).",
        "folder");
    const QCommandLineOption seed("seed",
                                  "Draws the (next) layout from seed <number>: the same "
                                  "number gives the same layout.",
                                  "number");
    const QCommandLineOption world("world", "With -o: the world type (else one at random).",
                                   "name");
    const QCommandLineOption density(
        "density", "With -o: how much terrain, 1 (less) to 3 (more); 1 when not given.", "1|2|3");
    const QCommandLineOption output({"o", "output"}, "Writes the layout's page to this PDF file.",
                                    "file");
    const QCommandLineOption tables(
        "tables", "With -o: <n> tables, a page each, numbered from the seed on.", "n");
    const QCommandLineOption lint(
        "lint",
        "Checks the terrain catalogue given (a folder or terrain.ini; else the one vaskel would "
        "find) and lists every problem as PATH:LINE: error|warning: message; exits with 1 when "
        "there is an error.");
    const QCommandLineOption paper(
        "paper", "With -o: the paper, A4 (the default), Letter, Legal or A5.", "size");
    for (const auto& option :
         {help, version, catalogue, seed, world, density, output, tables, paper, lint})
        parser.addOption(option);

    if (!parser.parse(arguments))
        return Misuse(parser.errorText());
    Options o;
    if (parser.isSet(help)) {
        o.action = Action::Help;
        o.message = parser.helpText().replace("<executable_name>", "vaskel");
        return o;
    }
    if (parser.isSet(version)) {
        o.action = Action::Version;
        o.message = "vaskel 1.0";
        return o;
    }
    if (parser.isSet(lint)) {
        if (parser.positionalArguments().size() > 1 || parser.isSet(output))
            return Misuse("--lint takes one folder or terrain.ini, and nothing to print.");
        o.action = Action::Lint;
        if (!parser.positionalArguments().isEmpty())
            o.lintTarget = korvath::ArgumentPath(parser.positionalArguments().first());
    } else if (!parser.positionalArguments().isEmpty()) {
        return Misuse("vaskel takes no file names: '" + parser.positionalArguments().first() +
                      "'.");
    }
    if (parser.isSet(catalogue))
        o.catalogue = korvath::ArgumentPath(parser.value(catalogue));
    if (parser.isSet(seed)) {
        bool ok = false;
        const qulonglong n = parser.value(seed).toULongLong(&ok);
        if (!ok || n > 0xFFFFFFFFull)
            return Misuse("--seed takes a whole number from 0 to 4294967295, not '" +
                          parser.value(seed) + "'.");
        o.seed = static_cast<std::uint32_t>(n);
    }
    if (parser.isSet(density)) {
        const QString d = parser.value(density);
        if (d != "1" && d != "2" && d != "3")
            return Misuse("--density takes 1, 2 or 3, not '" + d + "'.");
        o.density = d.toInt();
    }
    if (parser.isSet(world))
        o.world = korvath::ArgumentBytes(parser.value(world));
    if (parser.isSet(tables)) {
        bool ok = false;
        const int n = parser.value(tables).toInt(&ok);
        if (!ok || n < 1 || n > 10000)
            return Misuse("--tables takes a whole number from 1 to 10000, not '" +
                          parser.value(tables) + "'.");
        if (o.seed && std::uint64_t{*o.seed} + static_cast<std::uint64_t>(n) - 1 > 0xFFFFFFFFull)
            return Misuse("Layout numbers go up to 4294967295: " + QString::number(n) +
                          " tables from " + QString::number(*o.seed) + " would pass it.");
        o.tables = n;
    }
    if (parser.isSet(output)) {
        if (parser.value(output).isEmpty())
            return Misuse("-o needs the PDF file to write.");
        o.action = Action::Print;
        o.output = korvath::ArgumentPath(parser.value(output));
        if (const QString wrong = korvath::ReadPaperOption(parser, paper, o.paper);
            !wrong.isEmpty())
            return Misuse(wrong);
    } else if (parser.isSet(world) || parser.isSet(density) || parser.isSet(tables) ||
               parser.isSet(paper)) {
        return Misuse(
            "--world, --density, --tables and --paper go with -o; in the window, "
            "choose them there.");
    }
    return o;
}

}  // namespace vaskel::cli
