#pragma once
// What vaskel's command line does without a window.

#include <ostream>

#include "common/DataFolders.h"
#include "vaskel/cli/Options.h"

namespace vaskel::cli {

// vaskel -o: generates a layout (the world and density given, the seed given or the clock's)
// and writes its page through the same printing as the preview's Print (with --picture, the
// table's picture after each page), to a PDF file; tells
// the layout's line on `out`. 0 when written, kMisuse otherwise, with the reason on `errors`.
int PrintLayoutToFile(const Options& options, const korvath::SearchEnvironment& env,
                      std::ostream& out, std::ostream& errors);

// vaskel --text: each layout the options of -o give as LayoutText, a blank line between
// tables. 0, or kMisuse with the reason on `errors`.
int LayoutsToText(const Options& options, const korvath::SearchEnvironment& env, std::ostream& out,
                  std::ostream& errors);

// vaskel --lint [FOLDER or terrain.ini]: every problem of the terrain catalogue given (else of
// the one vaskel would find), "PATH:LINE: error|warning: message" sorted by line. 1 when there
// is an error, 0 otherwise, kMisuse when the catalogue cannot be found or read.
int LintToOutput(const Options& options, const korvath::SearchEnvironment& env, std::ostream& out,
                 std::ostream& errors);

}  // namespace vaskel::cli
