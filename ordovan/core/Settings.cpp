#include "Settings.h"

#include <QSettings>
#include <algorithm>

namespace ordovan {

namespace {

QSettings Stored() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "korvath", "ordovan");
}

QString ArmyKey(const std::filesystem::path& file) {
    return QString::fromStdString(ArmyLimitKey(file));
}

}  // namespace

std::string ArmyLimitKey(const std::filesystem::path& file) {
    // The path with every "/" and other special byte percent-encoded, so that it stays one
    // key of the group.
    return "armyLimits/" + QByteArray::fromStdString(file.string()).toPercentEncoding().toStdString();
}

int LastPointsLimit() {
    return std::clamp(Stored().value("army/pointsLimit", 0).toInt(), 0, kMaxPointsLimit);
}

void SetLastPointsLimit(int limit) {
    Stored().setValue("army/pointsLimit", std::clamp(limit, 0, kMaxPointsLimit));
}

std::optional<int> ArmyPointsLimit(const std::filesystem::path& file) {
    const QVariant kept = Stored().value(ArmyKey(file));
    if (!kept.isValid())
        return std::nullopt;
    return std::clamp(kept.toInt(), 0, kMaxPointsLimit);
}

void SetArmyPointsLimit(const std::filesystem::path& file, int limit) {
    Stored().setValue(ArmyKey(file), std::clamp(limit, 0, kMaxPointsLimit));
}

}  // namespace ordovan
