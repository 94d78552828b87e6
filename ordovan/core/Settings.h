#pragma once
// What ordovan keeps between runs: ~/.config/korvath/ordovan.conf (QSettings, in
// $XDG_CONFIG_HOME when it is set).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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

// The race of the catalogue a window last started on (its [Race] Name, as the file holds it);
// "" when none yet.
std::string LastRace();
void SetLastRace(const std::string& race);

// The army files last loaded or saved, the latest first, eight at the most.
inline constexpr std::size_t kRecentArmies = 8;
std::vector<std::filesystem::path> RecentArmies();
// Puts the file first (once) in the recent list.
void RememberArmy(const std::filesystem::path& file);
// Takes the file out of the recent list (it is gone).
void ForgetArmy(const std::filesystem::path& file);

}  // namespace ordovan
