#pragma once
// The terrain catalogue checker: what the generator reads otherwise than its author may mean,
// found on the parsed file the generator loads, with its line.

#include <vector>

#include "common/Lint.h"

namespace vaskel {

// Every problem of the terrain catalogue, sorted by line.
std::vector<korvath::LintMessage> LintTerrainCatalogue(const korvath::ProfileFile& file);

}  // namespace vaskel
