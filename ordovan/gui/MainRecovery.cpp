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
#include "ordovan/core/Settings.h"
#include "ordovan/gui/Main.h"

namespace ordovan {

using korvath::ToDisplay;

void TForm1::StartRecovery() {
    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setSingleShot(true);
    connect(recoveryTimer_, &QTimer::timeout, this, [this] { WriteRecoveryCopy(); });
    // How each write ended comes back on the writer's thread; the player hears of it here.
    recovery_.OnWritten([this](const korvath::Outcome& written) {
        QMetaObject::invokeMethod(
            this, [this, written] { TellRecovery(written); }, Qt::QueuedConnection);
    });
    // Without a folder for them the program works on, without recovery copies; the player is
    // told why at the first unsaved change.
    recoveryStart_ = recovery_.Start();
}

void TForm1::TellRecovery(const korvath::Outcome& result) {
    if (const auto notice = recovery_.Noticed(result))
        prompts_.Tell(this, notice->failing ? "RECOVERY COPY NOT WRITTEN" : "RECOVERY COPY WRITTEN",
                      ToDisplay(notice->text));
}

void TForm1::KeepRecoveryCopy() {
    if (recoveryTimer_ == nullptr)
        return;
    if (!recovery_.Started() && unsavedShown_)
        TellRecovery(recoveryStart_);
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

void TForm1::EndSession() {
    if (recoveryTimer_ != nullptr)
        recoveryTimer_->stop();
    WriteRecoveryCopy();  // the army as it stands, when unsaved, whenever the last copy was
    recovery_.Release();  // the copy stays for the next start; the lock goes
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

bool TForm1::OfferRecovery() {
    if (vars_.CatalogMissing || !recovery_.Started())
        return false;
    const std::filesystem::path folder = recovery_.Folder();
    for (const LeftBehind& found : FindLeftBehind(folder)) {
        const QString copy = QString::fromStdString(found.copy.string());
        if (!found.note || !found.mismatch.empty()) {
            (void)SetAside(found);
            const QString why = found.note
                                    ? "does not match its note: " + ToDisplay(found.mismatch) + ";"
                                    : "cannot be read;";
            prompts_.Tell(this, "RECOVERY COPY DAMAGED",
                          "The recovery copy " + copy + " " + why +
                              " it was set aside (\".damaged\") and not loaded.");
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
        return true;
    }
    return false;
}

void TForm1::OpenAtStart(const std::optional<QString>& army) {
    const bool recovered = OfferRecovery();
    if (!army || vars_.CatalogMissing)
        return;
    if (!recovered) {
        LoadArmy(*army);
        return;
    }
    const std::filesystem::path file = AbsoluteArmyPath(army->toStdString());
    RememberArmy(file);
    ShowRecent();
    prompts_.Tell(this, "ARMY LIST NOT OPENED",
                  "The army list \"" + QString::fromStdString(file.string()) +
                      "\" was not opened: the recovered army took its place. It is first "
                      "among the recent army lists: Ctrl+1 opens it.");
}

}  // namespace ordovan
