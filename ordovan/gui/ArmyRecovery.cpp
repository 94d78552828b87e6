#include "ArmyRecovery.h"

#include <QDateTime>
#include <QFileInfo>
#include <QWidget>
#include <fstream>

#include "common/qt/DisplayText.h"
#include "common/qt/Prompts.h"
#include "ordovan/core/ArmyFile.h"

namespace ordovan {

using korvath::ToDisplay;

ArmyRecovery::ArmyRecovery(QWidget* owner, const ComVars& vars, ArmyDocument& document,
                           korvath::Prompts& prompts)
    : QObject(owner), owner_(owner), vars_(vars), document_(document), prompts_(prompts) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { Write(); });
    // How each write ended comes back on the writer's thread; the player hears of it here.
    recovery_.OnWritten([this](const korvath::Outcome& written) {
        QMetaObject::invokeMethod(
            this, [this, written] { Tell(written); }, Qt::QueuedConnection);
    });
    start_ = recovery_.Start();
}

void ArmyRecovery::Tell(const korvath::Outcome& result) {
    if (const auto notice = recovery_.Noticed(result))
        prompts_.Tell(owner_,
                      notice->failing ? "RECOVERY COPY NOT WRITTEN" : "RECOVERY COPY WRITTEN",
                      ToDisplay(notice->text));
}

void ArmyRecovery::Follow(bool unsaved) {
    unsaved_ = unsaved;
    if (!recovery_.Started() && unsaved)
        Tell(start_);
    const auto wait = recovery_.Changed(unsaved);
    if (!wait)
        timer_.stop();
    else if (!timer_.isActive())
        timer_.start(static_cast<int>(wait->count()));
}

void ArmyRecovery::Write(const UnitRec* inProgress) {
    if (!unsaved_ && inProgress == nullptr)
        return;
    // The text is made here, from the army as it stands; the file is written on the
    // recovery's own thread.
    recovery_.Write(ArmyFileText(vars_, inProgress),
                    NoteOf(vars_, document_.FileName(), inProgress));
}

void ArmyRecovery::EndSession(const UnitRec* inProgress) {
    ended_ = true;
    timer_.stop();
    Write(inProgress);  // the army as it stands, whenever the last copy was
    recovery_.Release();
}

namespace {

QString ArmyNamed(const RecoveryNote& note) {
    return note.armyFile.empty()
               ? QString("not yet saved")
               : "\"" + QFileInfo(QString::fromStdString(note.armyFile.string())).fileName() + "\"";
}

}  // namespace

std::optional<std::filesystem::path> ArmyRecovery::Offer() {
    if (!recovery_.Started())
        return std::nullopt;
    const std::filesystem::path folder = recovery_.Folder();
    for (const LeftBehind& found : FindLeftBehind(folder)) {
        // A copy that cannot be taken is renamed aside, never loaded; the player hears why.
        const auto setAside = [&](const QString& why) {
            (void)SetAside(found);
            prompts_.Tell(owner_, "RECOVERY COPY DAMAGED",
                          "The recovery copy " + QString::fromStdString(found.copy.string()) + " " +
                              why + "; it was set aside (\".damaged\") and not loaded.");
        };
        if (!found.note || !found.mismatch.empty()) {
            setAside(found.note ? "does not match its note: " + ToDisplay(found.mismatch)
                                : QString("cannot be read"));
            continue;
        }
        const RecoveryNote& note = *found.note;
        if (note.race != vars_.RaceName) {
            prompts_.Tell(owner_, "RECOVERY COPY KEPT",
                          "A recovery copy of a " + ToDisplay(note.race) + " army (" +
                              QString::fromStdString(UnitsAndPoints(note)) + ") is kept in " +
                              QString::fromStdString(folder.string()) +
                              ": start ordovan on that race's catalogue to recover it.");
            continue;
        }
        const QString when = QDateTime::fromSecsSinceEpoch(note.writtenAt).toString("HH:mm");
        const QString building = note.unitInProgress
                                     ? "; with the " + ToDisplay(vars_.UnitWord) + " \"" +
                                           ToDisplay(*note.unitInProgress) +
                                           "\" that was still being built when the program ended"
                                     : QString();
        const QString question = "Recover the army " + ArmyNamed(note) + " (" +
                                 QString::fromStdString(UnitsAndPoints(note)) + building +
                                 ") last changed at " + when + "?";
        const korvath::Answer answer = prompts_.Ask(owner_, "RECOVER ARMY LIST", question, true);
        if (answer == korvath::Answer::No)
            RemoveLeftBehind(found);  // only the player's No deletes a copy
        if (answer != korvath::Answer::Yes) {
            // Unanswered (Escape, the box closed, the session ending): the copy stays for the
            // next start, its lock given up with the others when this returns.
            if (ended_)
                break;
            continue;
        }
        std::ifstream in(found.copy, std::ios::binary);
        const LoadResult result = document_.Recover(in, note.armyFile);
        if (!result.ok()) {
            setAside("cannot be read");
            continue;
        }
        RemoveLeftBehind(found);  // this program keeps its own copy of the army from now on
        return note.armyFile;
    }
    return std::nullopt;
}

}  // namespace ordovan
