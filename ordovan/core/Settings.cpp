#include "Settings.h"

#include <QSettings>
#include <algorithm>

namespace ordovan {

namespace {
QSettings Stored() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "korvath", "ordovan");
}
}  // namespace

int PointsLimit() {
    return std::clamp(Stored().value("army/pointsLimit", 0).toInt(), 0, kMaxPointsLimit);
}

void SetPointsLimit(int limit) {
    Stored().setValue("army/pointsLimit", std::clamp(limit, 0, kMaxPointsLimit));
}

}  // namespace ordovan
