#pragma once
// The main window's recovery copies (see Recovery): written while the army is unsaved, offered
// at the next start when the program did not end normally, written at once when the session
// ends. The player is told when copies cannot be kept, and when they can be again.

#include <QObject>
#include <QTimer>
#include <filesystem>
#include <optional>

#include "common/Result.h"
#include "ordovan/core/ArmyDocument.h"
#include "ordovan/core/ComVars.h"
#include "ordovan/core/Recovery.h"

class QWidget;

namespace korvath {
class Prompts;
}

namespace ordovan {

class ArmyRecovery : public QObject {
    Q_OBJECT
public:
    // Starts keeping copies in the recovery folder; without one, the program works on without
    // them, and the first unsaved change says why.
    ArmyRecovery(QWidget* owner, const ComVars& vars, ArmyDocument& document,
                 korvath::Prompts& prompts);

    // The document changed: the copy follows whether it is unsaved (kept, or removed).
    void Follow(bool unsaved);
    // At start, offers each copy left behind by a program that did not end normally: the army
    // of this race is loaded unsaved on Yes and the copy removed on No; a question left
    // unanswered keeps the copy (and, when the session ended meanwhile, every copy after it
    // too, unasked); a copy of another race
    // is kept and mentioned; one that cannot be read or does not match its note is set aside.
    // Gives the file the recovered army belongs to (empty when never saved) when one was taken.
    std::optional<std::filesystem::path> Offer();
    // The session ends: the copy of the army as it stands (when unsaved, or with a unit still
    // in its dialog: `inProgress`, kept as a unit of the army) is written, and the lock goes;
    // the copy stays for the next start.
    void EndSession(const UnitRec* inProgress = nullptr);
    // The player chose to quit without saving: nothing to recover.
    void Discard() { recovery_.Discard(); }
    // Whether the session has ended (EndSession): nothing more is loaded or written.
    bool Ended() const { return ended_; }

    Recovery& Copies() { return recovery_; }

private:
    void Write(const UnitRec* inProgress = nullptr);
    void Tell(const korvath::Outcome& result);

    QWidget* owner_;
    const ComVars& vars_;
    ArmyDocument& document_;
    korvath::Prompts& prompts_;
    Recovery recovery_{RecoveryFolder()};
    korvath::Outcome start_;
    QTimer timer_;
    bool unsaved_ = false;
    bool ended_ = false;
};

}  // namespace ordovan
