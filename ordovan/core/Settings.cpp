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
    return "armyLimits/" +
           QByteArray::fromStdString(file.string()).toPercentEncoding().toStdString();
}

int LastPointsLimit() {
    return std::clamp(Stored().value("army/pointsLimit", 0).toInt(), 0, kMaxPointsLimit);
}

void SetLastPointsLimit(int limit) {
    Stored().setValue("army/pointsLimit", std::clamp(limit, 0, kMaxPointsLimit));
}

std::string LastRace() {
    return Stored().value("catalogue/lastRace").toByteArray().toStdString();
}

void SetLastRace(const std::string& race) {
    // Written only when it changes: a write locks and replaces the settings file, which a
    // start would wait for.
    QSettings stored = Stored();
    const QByteArray value = QByteArray::fromStdString(race);
    if (stored.value("catalogue/lastRace").toByteArray() != value)
        stored.setValue("catalogue/lastRace", value);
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

namespace {

// Kept percent-encoded, so that a name in any bytes comes back as it was.
void StoreRecent(const std::vector<std::filesystem::path>& files) {
    QStringList kept;
    for (const std::filesystem::path& file : files)
        kept << QString::fromLatin1(QByteArray::fromStdString(file.string()).toPercentEncoding());
    Stored().setValue("army/recent", kept);
}

}  // namespace

std::vector<std::filesystem::path> RecentArmies() {
    std::vector<std::filesystem::path> files;
    for (const QString& kept : Stored().value("army/recent").toStringList()) {
        if (files.size() < kRecentArmies && !kept.isEmpty())
            files.emplace_back(QByteArray::fromPercentEncoding(kept.toLatin1()).toStdString());
    }
    return files;
}

void RememberArmy(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> files = RecentArmies();
    std::erase(files, file);
    files.insert(files.begin(), file);
    if (files.size() > kRecentArmies)
        files.resize(kRecentArmies);
    StoreRecent(files);
}

void ForgetArmy(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> files = RecentArmies();
    std::erase(files, file);
    StoreRecent(files);
}

}  // namespace ordovan
