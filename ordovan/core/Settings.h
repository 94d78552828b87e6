#pragma once
// What ordovan keeps between runs: ~/.config/korvath/ordovan.conf (QSettings, in
// $XDG_CONFIG_HOME when it is set).

namespace ordovan {

// The army's points limit; 0 means none. Five digits at most, so that the total and the limit
// fit beside each other above the tree.
inline constexpr int kMaxPointsLimit = 99999;
int PointsLimit();
void SetPointsLimit(int limit);

}  // namespace ordovan
