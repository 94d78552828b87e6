#pragma once
// The catalogue checker for catalogue authors: every line of a race catalogue that the program
// reads otherwise than its author may mean, found on the parsed file the program itself loads,
// with its line and what the program will do with it.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Lint.h"

namespace korvath {
class ProfileFile;
}

namespace ordovan {

using korvath::LintMessage;

// Every problem of the catalogue, sorted by line.
std::vector<LintMessage> LintCatalogue(const korvath::ProfileFile& file);

// The errors of the catalogue file as read, each as "PATH:LINE: message" with the file's name
// as `shownAs`.
std::vector<std::string> CatalogueErrors(const korvath::ProfileFile& file,
                                         const std::string& shownAs);

}  // namespace ordovan
