#pragma once
// Recovery copies of unsaved work. While the army is unsaved, a copy of it (in the army file
// format) and a note (the army file it belongs to, the race, when it was written, its units and
// points) are kept in the recovery folder, written atomically on a thread of their own at most
// once every two seconds. A running program holds a lock file beside its copy; a copy whose lock
// nobody holds was left by a program that did not end normally, and is offered at the next
// start.

#include <QLockFile>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Result.h"
#include "ordovan/core/ComVars.h"

namespace ordovan {

// $XDG_STATE_HOME/korvath/recovery when XDG_STATE_HOME is an absolute path, else
// $HOME/.local/state/korvath/recovery. Empty when neither gives a folder.
std::filesystem::path RecoveryFolder(const char* stateHome, const char* home);
// The same from this process's environment.
std::filesystem::path RecoveryFolder();

struct RecoveryNote {
    std::filesystem::path armyFile;  // the file the army belongs to; empty: not yet saved
    std::string race;
    std::int64_t writtenAt = 0;  // seconds since the epoch
    int units = 0;
    std::int32_t points = 0;
};

// The note of an army as it stands now.
RecoveryNote NoteOf(const ComVars& vars, const std::filesystem::path& armyFile);

// A copy left behind by a program that did not end normally.
struct LeftBehind {
    std::filesystem::path copy;        // the army copy (".ovn"); its note is beside it (".note")
    std::optional<RecoveryNote> note;  // none: the note is missing or unreadable (damaged)
};

// The copies in `folder` whose lock no running program holds, oldest first.
std::vector<LeftBehind> FindLeftBehind(const std::filesystem::path& folder);
// Removes a copy with its note and lock.
void RemoveLeftBehind(const LeftBehind& found);
// Renames a damaged copy and its note aside ("….damaged"), so that it is not offered again.
korvath::Outcome SetAside(const LeftBehind& found);

class Recovery {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kInterval{2000};

    // Nothing is written until Start.
    explicit Recovery(
        std::filesystem::path folder,
        Clock clock = [] { return std::chrono::steady_clock::now(); });
    // Waits for a write in flight and gives up the lock; the copy stays (it is removed only by
    // Discard): a program that ends without its player's word leaves it for the next start.
    ~Recovery();
    Recovery(const Recovery&) = delete;
    Recovery& operator=(const Recovery&) = delete;

    // Makes the folder and takes this program's lock. False (with the reason) when it cannot:
    // the program then works without recovery copies.
    korvath::Outcome Start();
    bool Started() const { return lock_ != nullptr; }

    // The army changed. Unsaved: a write is due, and the time until it is returned (0 when it
    // is due now; at most one write per interval). Not unsaved: the copy is removed and nothing
    // is due.
    std::optional<std::chrono::milliseconds> Changed(bool unsaved);
    // Whether a write is due now.
    bool Due() const;
    // Writes the copy and its note on the writer thread; the caller made the text (the army in
    // the file format) on its own thread. A write still in flight is waited for first.
    void Write(std::string armyText, RecoveryNote note);
    // Removes the copy (a save, a load, Clear All Units, a quit the player confirmed).
    void Discard();
    // Waits for a write in flight (tests, and before removing).
    void Wait();

    std::filesystem::path CopyPath() const { return copy_; }
    std::filesystem::path NotePath() const;

private:
    std::filesystem::path folder_;
    Clock clock_;
    std::filesystem::path copy_;
    std::unique_ptr<QLockFile> lock_;
    bool pending_ = false;
    bool written_ = false;  // a copy was written and not removed since
    std::optional<std::chrono::steady_clock::time_point> lastWrite_;
    std::future<void> writing_;
};

}  // namespace ordovan
