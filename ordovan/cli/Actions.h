#pragma once
// What the command line does without a window. Each action reads the catalogue and the army
// as the window would and gives the program's exit status.

#include <filesystem>
#include <ostream>
#include <string>

#include "common/DataFolders.h"
#include "ordovan/cli/Options.h"
#include "ordovan/core/ComVars.h"

namespace ordovan::cli {

// Finds and loads the catalogue for the options (see korvath::CatalogueFolders), then the army
// file. False, with the reason on `errors`, when either cannot be used; squads left out and a
// file that ends early are told on `errors` too.
bool LoadForCommandLine(ComVars& vars, const Options& options,
                        const korvath::SearchEnvironment& env, std::ostream& errors);

// ordovan --print: writes the report through the same printing as the print dialog (a PDF
// printer) to the output file. 0 when written, kMisuse otherwise.
int PrintToFile(const Options& options, const korvath::SearchEnvironment& env,
                std::ostream& errors);

}  // namespace ordovan::cli
