#pragma once
// What ordovan keeps between runs: ~/.config/korvath/ordovan.conf (QSettings, in
// $XDG_CONFIG_HOME when it is set).

#include <filesystem>
#include <optional>
#include <string>

namespace ordovan {

// An army's points limit; 0 means none. Five digits at most, so that the total and the limit
// fit beside each other above the tree.
inline constexpr int kMaxPointsLimit = 99999;

// The limit last set for any army: a new army starts with it.
int LastPointsLimit();
void SetLastPointsLimit(int limit);

// The limit kept for an army file (by its absolute path); nothing when none was kept for it.
std::optional<int> ArmyPointsLimit(const std::filesystem::path& file);
// The settings key the limit of an army file is kept under.
std::string ArmyLimitKey(const std::filesystem::path& file);
void SetArmyPointsLimit(const std::filesystem::path& file, int limit);

}  // namespace ordovan
