#pragma once
// Files written whole or not at all: the bytes go to a temporary file beside the target, which
// replaces it only when every byte was written and committed, so a failure (a full disk, a
// size limit, a folder without permission) leaves the target as it was.

#include <QSaveFile>
#include <filesystem>
#include <functional>
#include <string_view>

#include "common/Result.h"

namespace ordovan {

// Writes `bytes` through `file` (not yet opened) and commits it. Unbuffered, so that a short
// write shows in write()'s result: a buffered QSaveFile can lose that error on its final flush
// and still commit. The error is the system's reason alone; callers name the file.
korvath::Outcome WriteWhole(QSaveFile& file, std::string_view bytes);

// A file written whole at `path`; tests put a writer that fails part way in its place.
using FileWriter = std::function<korvath::Outcome(const std::filesystem::path&, std::string_view)>;
korvath::Outcome WriteFileWhole(const std::filesystem::path& path, std::string_view bytes);

}  // namespace ordovan
