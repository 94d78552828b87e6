// The main window's recovery copies: written while the army is unsaved, offered at the next
// start when the program did not end normally.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <fstream>

#include "common/qt/DisplayText.h"
#include "common/qt/Prompts.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/gui/Main.h"

namespace ordovan {

using korvath::ToDisplay;

void TForm1::StartRecovery() {
    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setSingleShot(true);
    connect(recoveryTimer_, &QTimer::timeout, this, [this] { WriteRecoveryCopy(); });
    // Without a folder for them the program works on, without recovery copies.
    (void)recovery_.Start();
}

void TForm1::KeepRecoveryCopy() {
    if (recoveryTimer_ == nullptr)
        return;
    const auto wait = recovery_.Changed(unsavedShown_);  // ShowDocument ran just before
    if (!wait)
        recoveryTimer_->stop();
    else if (!recoveryTimer_->isActive())
        recoveryTimer_->start(static_cast<int>(wait->count()));
}

void TForm1::WriteRecoveryCopy() {
    if (!unsavedShown_)
        return;
    // The text is made here, from the army as it stands; the file is written on the
    // recovery's own thread.
    recovery_.Write(ArmyFileText(vars_), NoteOf(vars_, document_.FileName()));
}

namespace {

QString ArmyNamed(const RecoveryNote& note) {
    return note.armyFile.empty()
               ? QString("not yet saved")
               : "\"" + QFileInfo(QString::fromStdString(note.armyFile.string())).fileName() + "\"";
}

QString Summary(const RecoveryNote& note) {
    return QString("%1 unit%2, %3 points")
        .arg(note.units)
        .arg(note.units == 1 ? "" : "s")
        .arg(note.points);
}

}  // namespace

void TForm1::OfferRecovery() {
    if (vars_.CatalogMissing || !recovery_.Started())
        return;
    const std::filesystem::path folder = recovery_.CopyPath().parent_path();
    for (const LeftBehind& found : FindLeftBehind(folder)) {
        const QString copy = QString::fromStdString(found.copy.string());
        if (!found.note) {
            (void)SetAside(found);
            prompts_.Tell(this, "RECOVERY COPY DAMAGED",
                          "The recovery copy " + copy +
                              " cannot be read; it was set aside (\".damaged\") and not loaded.");
            continue;
        }
        const RecoveryNote& note = *found.note;
        if (note.race != vars_.RaceName) {
            prompts_.Tell(this, "RECOVERY COPY KEPT",
                          "A recovery copy of a " + ToDisplay(note.race) + " army (" +
                              Summary(note) + ") is kept in " +
                              QString::fromStdString(folder.string()) +
                              ": start ordovan on that race's catalogue to recover it.");
            continue;
        }
        const QString when = QDateTime::fromSecsSinceEpoch(note.writtenAt).toString("HH:mm");
        const QString question = "Recover the army " + ArmyNamed(note) + " (" + Summary(note) +
                                 ") last changed at " + when + "?";
        if (!prompts_.AskYesNo(this, "RECOVER ARMY LIST", question, true)) {
            RemoveLeftBehind(found);
            continue;
        }
        std::ifstream in(found.copy, std::ios::binary);
        const LoadResult result = document_.Recover(in, note.armyFile);
        if (!result.ok() || !result.accepted) {
            (void)SetAside(found);
            prompts_.Tell(this, "RECOVERY COPY DAMAGED",
                          "The recovery copy " + copy +
                              " cannot be read; it was set aside (\".damaged\") and not loaded.");
            continue;
        }
        RemoveLeftBehind(found);  // this program keeps its own copy of the army from now on
        lastOpened_ = QString::fromStdString(note.armyFile.string());
        return;
    }
}

}  // namespace ordovan
