#pragma once
// What the command line does without a window. Each action reads the catalogue and the army
// as the window would and gives the program's exit status.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "common/DataFolders.h"
#include "ordovan/cli/Options.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ComVars.h"

namespace ordovan::cli {

// Finds and loads the catalogue for the options (see korvath::CatalogueFolders), then the army
// file, as the window does. Fails, with the message to show and the kind of failure (the
// catalogue not found or unreadable, the army unreadable, refused or read part way), when
// either cannot be used. What was left out and a file that ends early are told on `errors`
// (names as UTF-8, as the window shows them) and given back for the army check.
using CommandLineLoad = korvath::Result<LoadNotes>;
CommandLineLoad LoadForCommandLine(ComVars& vars, const Options& options,
                                   const korvath::SearchEnvironment& env, std::ostream& errors);

// ordovan --print: writes the report through the same printing as the print dialog (a PDF
// printer) to the output file. 0 when written, kMisuse otherwise.
int PrintToFile(const Options& options, const korvath::SearchEnvironment& env,
                std::ostream& errors);

// ordovan --check: the army check's findings, one per line, or "No problems found.". 0 when
// there are none, 1 when there are, kMisuse when the army cannot be read.
int CheckToOutput(const Options& options, const korvath::SearchEnvironment& env, std::ostream& out,
                  std::ostream& errors);

// ordovan --text: the army as plain text. 0, or kMisuse when the army cannot be read.
int TextToOutput(const Options& options, const korvath::SearchEnvironment& env, std::ostream& out,
                 std::ostream& errors);

// ordovan --changes: every difference between the army and its catalogue, unit by unit, with
// its repair (CatalogueChangesText). 0 when there is none, 1 when there is any, kMisuse when
// the army cannot be read.
int ChangesToOutput(const Options& options, const korvath::SearchEnvironment& env,
                    std::ostream& out, std::ostream& errors);

// ordovan --import TEXT -o ARMY.ovn: reads an army's text (a file, or standard input for "-")
// with the catalogue of the text's race (where the window looks for it) and writes the army
// it describes. 0 when written, kMisuse when the text, its catalogue or the file fails (the
// message names which and why).
// --diff: what differs from the army --diff names to the army file given, on `out`; 0 when
// they are the same army, 1 when not, 2 when a file cannot be read or is of another race.
int DiffToOutput(const Options& options, const korvath::SearchEnvironment& env, std::ostream& out,
                 std::ostream& errors);
int ImportToFile(const Options& options, const korvath::SearchEnvironment& env, std::istream& in,
                 std::ostream& errors);

// ordovan --lint [FOLDER or korvath.ini]: every problem of the catalogue given (else of the one
// the program would find), "PATH:LINE: error|warning: message" sorted by line. 1 when there is
// an error, 0 otherwise, kMisuse when the catalogue cannot be found or read.
int LintToOutput(const Options& options, const korvath::SearchEnvironment& env, std::ostream& out,
                 std::ostream& errors);

}  // namespace ordovan::cli
