#pragma once
// Recovery copies of unsaved work. While the army is unsaved, a copy of it (in the army file
// format) and a note (the copy it describes with its size and checksum, the army file it belongs
// to, the race, when it was written, its units and points) are kept in the recovery folder,
// written on a thread of their own at most once every two seconds. A running program holds a
// lock file beside its note; a copy whose lock nobody holds was left by a program that did not
// end normally, and is offered at the next start.
//
// The copy goes to one of two files in turn and the note, replaced whole, names the one it
// describes only once that one is whole: whatever write fails (a full disk, a folder gone), the
// folder holds a note and the copy it names, as they were before or as they are now. A copy
// that does not match its note is never loaded.

#include <QLockFile>
#include <atomic>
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
#include "ordovan/core/WholeFile.h"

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
    // What the copy holds: its file name in the folder, its size and the SHA-256 of its bytes.
    // Notes written before these were kept name the copy after themselves and promise nothing.
    std::string copyName;
    std::optional<std::int64_t> size;
    std::string checksum;
    // The name of a unit that was being built or edited in its dialog when the program ended
    // on a signal: the copy holds it as a unit of the army.
    std::optional<std::string> unitInProgress;
};

// The note of an army as it stands now, with the unit being built or edited in its dialog
// when one is given (ArmyFileText places it so).
RecoveryNote NoteOf(const ComVars& vars, const std::filesystem::path& armyFile,
                    const UnitRec* inProgress = nullptr);
// "3 units, 412 points": what a note says the copy holds.
std::string UnitsAndPoints(const RecoveryNote& note);

// A copy left behind by a program that did not end normally. Its lock is held by this program
// while the value lives, so that no other start offers the same copy meanwhile.
struct LeftBehind {
    std::filesystem::path copy;        // the army copy (".ovn")
    std::filesystem::path notePath;    // its note (".note"), which may be missing
    std::optional<RecoveryNote> note;  // none: the note is missing or unreadable (damaged)
    // What the note promised and what was found, when the copy does not match it.
    std::string mismatch;
    std::shared_ptr<QLockFile> lock;
};

// The copies in `folder` whose lock no running program holds, oldest first. A lock left by a
// program that is gone and kept no copy is removed on the way.
std::vector<LeftBehind> FindLeftBehind(const std::filesystem::path& folder);
// Removes a copy with its note and lock.
void RemoveLeftBehind(const LeftBehind& found);
// Renames a damaged copy and its note aside ("….damaged"), so that it is not offered again,
// and removes its lock.
korvath::Outcome SetAside(const LeftBehind& found);

// What the player is told when keeping copies starts or stops working.
struct RecoveryNotice {
    bool failing = false;  // true: unsaved changes cannot be kept safe (text says why)
    std::string text;
};

class Recovery {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Told on the writer thread how each write ended.
    using WriteReport = std::function<void(const korvath::Outcome&)>;
    static constexpr std::chrono::milliseconds kInterval{2000};

    // Nothing is written until Start.
    explicit Recovery(
        std::filesystem::path folder, Clock clock = [] { return std::chrono::steady_clock::now(); },
        FileWriter writer = WriteFileWhole);
    // Waits for a write in flight and gives up the lock; the copy stays (it is removed only by
    // Discard): a program that ends without its player's word leaves it for the next start.
    ~Recovery();
    Recovery(const Recovery&) = delete;
    Recovery& operator=(const Recovery&) = delete;

    // Makes the folder and takes this program's lock. The reason when it cannot: the program
    // then works without recovery copies.
    korvath::Outcome Start();
    bool Started() const { return lock_ != nullptr; }
    // Waits for a write in flight and gives up the lock, leaving the copy for the next start;
    // nothing is written afterwards (the program is ending).
    void Release();
    void OnWritten(WriteReport report) { report_ = std::move(report); }

    // The army changed. Unsaved: a write is due, and the time until it is returned (0 when it
    // is due now; at most one write per interval). Not unsaved: the copy is removed and nothing
    // is due.
    std::optional<std::chrono::milliseconds> Changed(bool unsaved);
    // Writes the copy and its note on the writer thread; the caller made the text (the army in
    // the file format) on its own thread. A write still in flight is waited for first.
    void Write(std::string armyText, RecoveryNote note);
    // Removes the copy (a save, a load, Clear All Units, a quit the player confirmed).
    void Discard();
    // Waits for a write in flight (tests, and before removing).
    void Wait();
    // How a write (or the start) ended, on the window's thread: what to tell the player the
    // first time copies cannot be kept, and when they can be again; nothing otherwise.
    std::optional<RecoveryNotice> Noticed(const korvath::Outcome& result);

    const std::filesystem::path& Folder() const { return folder_; }
    // The copy the note names; before the first write, the file the first write makes.
    std::filesystem::path CopyPath() const;
    std::filesystem::path NotePath() const;

private:
    std::filesystem::path Slot(int slot) const;
    korvath::Outcome WriteNow(const std::string& text, RecoveryNote note);

    std::filesystem::path folder_;
    Clock clock_;
    FileWriter writer_;
    WriteReport report_;
    std::filesystem::path base_;  // the folder and the copy's name without extension
    std::unique_ptr<QLockFile> lock_;
    // The file (0 or 1) that the note on disk names, -1 when none; the writer thread changes
    // it, and the window's thread reads it only after waiting for that thread.
    std::atomic<int> current_ = -1;
    bool pending_ = false;
    bool written_ = false;  // a copy was written and not removed since
    bool failing_ = false;  // the player was told that copies cannot be kept
    std::optional<std::chrono::steady_clock::time_point> lastWrite_;
    std::future<void> writing_;
};

}  // namespace ordovan
