/*
 * Carries out the command line's work and turns the result into an exit status: 0 for done, 1 for
 * a finding, a difference or an unused line, and kMisuse for an action that could not be done. The
 * actions on an army go through Loaded, which fills a ComVars with the catalogue and then the
 * army, and hand that ComVars to the core or printing code. Import reads its text first, because
 * the text decides which race's catalogue is loaded; lint works on the catalogue's path and fills
 * no ComVars. Results go to the output stream or file, messages to the error stream.
 */
#include "Actions.h"

#include <QPrinter>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include "common/ProfileFile.h"
#include "common/TextFields.h"
#include "common/qt/DisplayText.h"
#include "common/qt/PdfFile.h"
#include "ordovan/core/ArmyCheck.h"
#include "ordovan/core/ArmyDiff.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ArmyImport.h"
#include "ordovan/core/ArmyText.h"
#include "ordovan/core/Catalogue.h"
#include "ordovan/core/CatalogueChanges.h"
#include "ordovan/core/CatalogueLint.h"
#include "ordovan/core/Settings.h"
#include "ordovan/core/UnitRules.h"
#include "ordovan/print/ArmyPrinter.h"

namespace ordovan::cli {

CommandLineLoad LoadForCommandLine(ComVars& vars, const Options& options,
                                   const korvath::SearchEnvironment& env, std::ostream& errors) {
    using korvath::Utf8Text;
    // The catalogue goes into vars before the army, which is read against it; its search also
    // takes the army's path into account.
    const CatalogueResult catalogue =
        FindAndLoadCatalogue(vars, CatalogueFoldersFor(env, options.catalogue, options.army));
    if (!catalogue.ok())
        return CommandLineLoad::Failed(catalogue.error, catalogue.failure);
    for (const std::string& entry : catalogue.leftOut)
        errors << "catalogue entry left out: " << Utf8Text(entry) << "\n";
    // Without an army the load still succeeds, with empty notes.
    if (!options.army)
        return {};
    const LoadResult army = LoadArmyFile(vars, *options.army);
    // Tested before the general failure below: a refused army also fails ok(), and would then lose
    // the sentence naming the catalogue folder it was read against.
    if (army.Is(korvath::Failure::Refused))
        return CommandLineLoad::Failed(
            army.error + " The catalogue read is in " + catalogue.folder.string() + ".",
            army.failure);
    if (!army.ok())
        return CommandLineLoad::Failed(army.error, army.failure);
    // From here on the army counts as loaded. These lines only tell what was unusual in it, and do
    // not change the status by themselves.
    for (const std::string& squad : army.notInCatalogue)
        errors << "not in the catalogue, kept as read: " << Utf8Text(squad) << "\n";
    for (const std::string& unit : army.strayUnits)
        errors << "no force group has that code, kept as read: " << Utf8Text(unit) << "\n";
    for (const std::string& entry : army.entriesLeftOut)
        errors << "left out, a line the army file keeps for itself: " << Utf8Text(entry) << "\n";
    if (army.endsEarly) {
        errors << "The army list \"" << options.army->string()
               << "\" ends where no saved army list ends; the last unit read is \""
               << Utf8Text(army.lastUnit) << "\".\n";
    }
    CommandLineLoad loaded;
    // Assigns only the LoadNotes part of the result, so the success state of the fresh
    // CommandLineLoad stays as it was constructed.
    static_cast<LoadNotes&>(loaded) = NotesOf(army);
    return loaded;
}

namespace {

// --limit, else the limit the window keeps for the army file, else none.
int LimitFor(const Options& options) {
    // A limit of 0 given on the command line is still a value, so it switches off the limit kept
    // for the file instead of falling through to it.
    if (options.limit)
        return *options.limit;
    // Needs options.army to be set; ParseOptions refuses --print, --check and --text without one.
    // Here 0 stands for no limit.
    return ArmyPointsLimit(AbsoluteArmyPath(*options.army)).value_or(0);
}

// Loads as LoadForCommandLine does; false, with its message on `errors`, when it failed.
bool Loaded(ComVars& vars, const Options& options, const korvath::SearchEnvironment& env,
            std::ostream& errors, LoadNotes* notes = nullptr) {
    const CommandLineLoad loaded = LoadForCommandLine(vars, options, env, errors);
    if (!loaded.ok()) {
        errors << loaded.error << "\n";
        return false;
    }
    // Callers with no use for the notes leave the pointer null. After a failed load the caller's
    // notes are untouched.
    if (notes != nullptr)
        *notes = loaded;
    return true;
}

}  // namespace

int PrintToFile(const Options& options, const korvath::SearchEnvironment& env,
                std::ostream& errors) {
    ComVars vars;
    if (!Loaded(vars, options, env, errors))
        return kMisuse;
    PrintChoices choices;
    choices.report = options.report;
    choices.fastPrint = options.fast;
    choices.unitNames = options.units;
    choices.cardsPerPage = options.cardsPerPage;
    choices.reference = options.reference;
    choices.statistics = options.statistics;
    choices.code = options.qr;
    // ParseOptions refuses --limit with --print, so this is the limit kept for the file, or 0.
    choices.pointsLimit = LimitFor(options);
    // Checked before the PDF output is set up, so a misspelled name ends the action with nothing
    // printed, even when the other names are found.
    for (const std::string& name : options.units) {
        if (UnitsNamed(vars, name).empty()) {
            errors << "There is no unit \"" << name << "\" in the army list \""
                   << options.army->string() << "\".\n";
            return kMisuse;
        }
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(options.paper));  // with the PDF printer's margins for it
    const korvath::PdfOutput pdf(options.output);
    // The printer writes to the name PdfOutput gives, which need not be options.output; Finish
    // must therefore follow the printing, and its outcome decides the status.
    printer.setOutputFileName(pdf.PrinterFileName());
    printer.setDocName(
        korvath::ToDisplay(ReportTitle(vars, options.report)));  // as the window shows it
    const korvath::Outcome outcome = pdf.Finish(PrintArmyTo(printer, vars, choices));
    if (!outcome.ok()) {
        errors << outcome.error << "\n";
        return kMisuse;
    }
    return 0;
}

int CheckToOutput(const Options& options, const korvath::SearchEnvironment& env, std::ostream& out,
                  std::ostream& errors) {
    ComVars vars;
    LoadNotes notes;
    if (!Loaded(vars, options, env, errors, &notes))
        return kMisuse;
    // The load notes go in too, so a file that ends early is a finding of its own and gives status
    // 1 even when the army is otherwise legal.
    const std::vector<std::string> findings = CheckArmy(vars, LimitFor(options), notes);
    if (findings.empty())
        out << kNoProblems << "\n";
    for (const std::string& line : findings)
        out << line << "\n";
    out.flush();
    return findings.empty() ? 0 : 1;
}

int TextToOutput(const Options& options, const korvath::SearchEnvironment& env, std::ostream& out,
                 std::ostream& errors) {
    ComVars vars;
    if (!Loaded(vars, options, env, errors))
        return kMisuse;
    out << ArmyText(vars, LimitFor(options));
    out.flush();
    // The stream is tested after the flush, since a failure to write buffered text may show only
    // then.
    return out ? 0 : kMisuse;
}

int ChangesToOutput(const Options& options, const korvath::SearchEnvironment& env,
                    std::ostream& out, std::ostream& errors) {
    ComVars vars;
    if (!Loaded(vars, options, env, errors))
        return kMisuse;
    const std::vector<UnitChanges> changes = FindCatalogueChanges(vars);
    out << CatalogueChangesText(changes);
    out.flush();
    // The stream is tested first: if the text could not be written the status is 2, whether or not
    // there were changes.
    return !out ? kMisuse : changes.empty() ? 0 : 1;
}

int DiffToOutput(const Options& options, const korvath::SearchEnvironment& env, std::ostream& out,
                 std::ostream& errors) {
    // The army file given is the newer side of the comparison, and its load also supplies the
    // catalogue for both.
    ComVars to;
    if (!Loaded(to, options, env, errors))
        return kMisuse;
    // The first army is read with the catalogue of the second; one of another race is refused.
    std::unique_ptr<ComVars> from = CatalogueOnly(to);
    const LoadResult read = LoadArmyFile(*from, options.diffFrom);
    if (!read.ok()) {
        errors << read.error << "\n";
        return kMisuse;
    }
    // The order sets the direction: a unit found only in the second army counts as added, one
    // found only in the first as removed.
    const ArmyDifference difference = DiffArmies(*from, to);
    out << ArmyDiffText(difference);
    out.flush();
    return !out ? kMisuse : difference.Same() ? 0 : 1;
}

int ImportToFile(const Options& options, const korvath::SearchEnvironment& env, std::istream& in,
                 std::ostream& errors) {
    std::string text;
    const bool fromInput = options.text == "-";
    std::ifstream file;
    // Binary mode keeps the text's bytes as they are, with no conversion of line ends.
    if (!fromInput)
        file.open(options.text, std::ios::binary);
    std::istream& source = fromInput ? in : file;
    if (!source) {
        errors << "Cannot open the text \"" << options.text.string()
               << "\": " << std::strerror(errno) << "\n";
        return kMisuse;
    }
    // Read whole before anything else: ArmyTextRace needs the text to choose the catalogue, and
    // ReadListText then goes through the same text again.
    text.assign(std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>());
    ComVars vars;
    const CatalogueResult catalogue = FindAndLoadCatalogue(
        vars, CatalogueFoldersForRace(env, options.catalogue, std::nullopt, ArmyTextRace(text)));
    if (!catalogue.ok()) {
        errors << catalogue.error << "\n";
        return kMisuse;
    }
    int status = 0;
    const ListRead list = ReadListText(vars, text);
    // A refused text ends here with status 2; a list with unused lines is not refused and is dealt
    // with below.
    if (!list.refused.ok()) {
        errors << (fromInput ? std::string("standard input") : options.text.string()) << ": "
               << list.refused.error << "\n";
        return kMisuse;
    }
    if (!list.ownText) {
        // A list of another form: the review goes to standard error; what matched is written
        // when every line was used, or when --partial asks for it.
        errors << ImportReviewText(list.review);
        // With nine of ten lines used, the action returns 1 and writes nothing; with --partial it
        // writes what matched and still returns 1, so a script can tell it from a complete import.
        if (!list.review.Complete()) {
            status = 1;
            if (!options.partial)
                return status;
        }
    }
    // A failed save gives 2, even where the review had already set the status to 1.
    const korvath::Outcome saved = SaveArmyFile(vars, options.output);
    if (!saved.ok()) {
        errors << saved.error << "\n";
        return kMisuse;
    }
    return status;
}

int LintToOutput(const Options& options, const korvath::SearchEnvironment& env, std::ostream& out,
                 std::ostream& errors) {
    // For lint, options.army holds the positional argument, a catalogue folder or korvath.ini. It
    // is therefore not passed to CatalogueFolders as an army, whose place takes nullopt.
    const auto path = korvath::LintTarget(
        options.army, korvath::CatalogueFolders(env, options.catalogue, std::nullopt, "valdrin"),
        kCatalogueFileName, "ordovan", errors);
    return path ? korvath::LintCommand(*path, LintCatalogue, out, errors) : kMisuse;
}

}  // namespace ordovan::cli
