/*
 * Keeps a copy of unsaved army text on disk beside a note that describes it, and finds the copies
 * that ended programs left behind. Changed says how long to wait before the next write; Write
 * hands the text to a background thread, where WriteNow alternates between two copy files and
 * rewrites the note. A lock file, held from Start to Release, marks the set as in use.
 * FindLeftBehind takes the lock of each set that has no live holder and checks the copy against
 * its note; the caller then ends with RemoveLeftBehind or SetAside.
 */
#include "Recovery.h"

#include "common/TextFields.h"

#include <unistd.h>
#include <QByteArray>
#include <QCryptographicHash>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace ordovan {

namespace fs = std::filesystem;

// A relative stateHome is passed over in favour of home. The result is empty when neither serves,
// which Start reports as a failure.
fs::path RecoveryFolder(const char* stateHome, const char* home) {
    if (stateHome != nullptr && stateHome[0] == '/')
        return fs::path(stateHome) / "korvath" / "recovery";
    if (home != nullptr && home[0] != '\0')
        return fs::path(home) / ".local" / "state" / "korvath" / "recovery";
    return {};
}

fs::path RecoveryFolder() {
    return RecoveryFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

// Fills in what describes the army; copyName, size and checksum are left for WriteNow, which knows
// the bytes written.
RecoveryNote NoteOf(const ComVars& vars, const fs::path& armyFile, const UnitRec* inProgress) {
    RecoveryNote note;
    note.armyFile = armyFile;
    note.race = vars.RaceName;
    note.writtenAt = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // Summed in 64 bits and clamped at the end, so a huge army cannot overflow the note's 32-bit
    // field.
    std::int64_t points = 0;
    const auto count = [&](const UnitRec& u) {
        ++note.units;
        for (const ModelRec* s = u.Squads.First(); s != nullptr; s = s->Next.get())
            points += s->SquadTotal;
    };
    bool editing = false;  // the unit in progress stands in place of one of the army's
    for (const Chain<UnitRec>& chain : vars.GroupList) {
        for (const UnitRec* u = chain.First(); u != nullptr; u = u->Next.get()) {
            // The army's stored version of the unit being edited is skipped here and inProgress is
            // counted once below, so the unit is not counted twice and its current points are
            // used.
            if (inProgress != nullptr && u->Id == inProgress->Id)
                editing = true;
            else
                count(*u);
        }
    }
    if (inProgress != nullptr) {
        // A new unit, with no counterpart in the army, counts only when its group is a known one;
        // its name is noted either way.
        if (editing || GroupIndexOfName(inProgress->Group) >= 0)
            count(*inProgress);
        note.unitInProgress = inProgress->Name;
    }
    note.points = static_cast<std::int32_t>(std::clamp<std::int64_t>(points, INT32_MIN, INT32_MAX));
    return note;
}

std::string UnitsAndPoints(const RecoveryNote& note) {
    return korvath::CountText(note.units, "unit", "units") + ", " +
           korvath::CountText(note.points, "point", "points");
}

namespace {

fs::path WithExtension(fs::path path, const char* extension) {
    return path.replace_extension(extension);
}

// A base path with an extension added (the base itself may hold dots).
fs::path Plus(const fs::path& base, const char* extension) {
    return fs::path(base.string() + extension);
}

// Escapes line breaks and "=" among others, so a path or race name holding them still fits on one
// line of the note.
std::string Encoded(const std::string& bytes) {
    return QByteArray::fromStdString(bytes).toPercentEncoding().toStdString();
}

std::string Decoded(const std::string& text) {
    return QByteArray::fromPercentEncoding(QByteArray::fromStdString(text)).toStdString();
}

std::string Checksum(std::string_view bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// One "key=value" line each; the path and the race percent-encoded.
std::string NoteText(const RecoveryNote& note) {
    std::ostringstream out;
    out << "copy=" << Encoded(note.copyName) << "\n"
        << "size=" << note.size.value_or(0) << "\n"
        << "sha256=" << note.checksum << "\n"
        << "file=" << Encoded(note.armyFile.string()) << "\n"
        << "race=" << Encoded(note.race) << "\n"
        << "written=" << note.writtenAt << "\n"
        << "units=" << note.units << "\n"
        << "points=" << note.points << "\n";
    if (note.unitInProgress)
        out << "building=" << Encoded(*note.unitInProgress) << "\n";
    return out.str();
}

// Reads what NoteText wrote, and yields nothing when the file cannot be opened, a required key is
// missing or a number does not parse. Lines without "=" are skipped, unknown keys are ignored and
// the last of a repeated key wins.
std::optional<RecoveryNote> ReadNote(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::map<std::string, std::string> values;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    // "copy", "size" and "sha256" are not required, because older notes lack them: an empty
    // copyName makes Examine look for "<base>.ovn", and an absent size makes Mismatch check
    // nothing.
    for (const char* key : {"file", "race", "written", "units", "points"}) {
        if (!values.count(key))
            return std::nullopt;
    }
    RecoveryNote note;
    note.armyFile = Decoded(values["file"]);
    note.race = Decoded(values["race"]);
    note.copyName = Decoded(values["copy"]);
    note.checksum = values["sha256"];
    if (values.count("building"))
        note.unitInProgress = Decoded(values["building"]);
    try {
        note.writtenAt = std::stoll(values["written"]);
        note.units = std::stoi(values["units"]);
        note.points = std::stoi(values["points"]);
        if (values.count("size"))
            note.size = std::stoll(values["size"]);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // A copy's name is a plain name in the folder, never a path elsewhere.
    if (note.copyName.find('/') != std::string::npos || note.copyName == "." ||
        note.copyName == "..")
        return std::nullopt;
    return note;
}

// What the note promised and what the copy holds, when they differ; empty when they match
// (or the note, written before notes promised anything, promises nothing).
std::string Mismatch(const RecoveryNote& note, const fs::path& copy) {
    if (!note.size)
        return {};
    const std::string promised =
        "its note promised " + std::to_string(*note.size) + " bytes (" + UnitsAndPoints(note) + ")";
    std::ifstream in(copy, std::ios::binary);
    if (!in)
        return promised + "; the copy is missing";
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length is compared before the checksum, so a cut-off copy is reported with the number of
    // bytes it does hold.
    if (static_cast<std::int64_t>(bytes.size()) != *note.size)
        return promised + "; the copy holds " + std::to_string(bytes.size()) + " bytes";
    if (Checksum(bytes) != note.checksum)
        return promised + "; the copy holds as many bytes, but others";
    return {};
}

// The copy, note and lock of one program share a base name: "army-<pid>-<time>-<count>".
// Copies are "<base>.1.ovn" and "<base>.2.ovn" (older programs wrote "<base>.ovn").
fs::path BaseOf(const fs::path& entry) {
    fs::path base = WithExtension(entry, "");
    // "army-7-5-1.2.ovn" loses ".ovn", then ".2", and gives "army-7-5-1", the same base as
    // "army-7-5-1.note" and "army-7-5-1.lock".
    if (entry.extension() == ".ovn") {
        const fs::path slot = base.extension();
        if (slot == ".1" || slot == ".2")
            base.replace_extension("");
    }
    return base;
}

// Describes one base whose lock the caller has taken; the result keeps that lock, so no other
// program can take the set while it is being dealt with. An empty copy in the result means that
// neither a note nor a copy was there.
LeftBehind Examine(const fs::path& base, std::shared_ptr<QLockFile> lock) {
    LeftBehind found;
    found.lock = std::move(lock);
    found.notePath = Plus(base, ".note");
    found.note = ReadNote(found.notePath);
    std::error_code ec;
    if (found.note) {
        // The path is set even when the file is gone; Mismatch then says that the copy is missing.
        found.copy =
            base.parent_path() / (found.note->copyName.empty() ? base.filename().string() + ".ovn"
                                                               : found.note->copyName);
        found.mismatch = Mismatch(*found.note, found.copy);
        return found;
    }
    // No readable note: a copy of this base, if any, cannot be told whole.
    for (const char* extension : {".1.ovn", ".2.ovn", ".ovn"}) {
        if (fs::exists(Plus(base, extension), ec)) {
            found.copy = Plus(base, extension);
            return found;
        }
    }
    // The path named here does not exist. It only keeps copy from being empty, so that
    // FindLeftBehind does not pass the set over as a lock alone.
    if (fs::exists(found.notePath, ec))
        found.copy = Plus(base, ".ovn");  // a note that cannot be read, alone
    return found;
}

}  // namespace

// Returns the sets oldest first, each with its lock held. Gathering bases in a set makes one entry
// of a copy, note and lock that belong together. A folder that cannot be read gives an empty list,
// as the error code overload then yields no entries.
std::vector<LeftBehind> FindLeftBehind(const fs::path& folder) {
    std::set<fs::path> bases;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const fs::path extension = entry.path().extension();
        if (extension == ".ovn" || extension == ".note" || extension == ".lock")
            bases.insert(BaseOf(entry.path()));
    }
    std::vector<std::pair<fs::file_time_type, LeftBehind>> found;
    for (const fs::path& base : bases) {
        auto lock =
            std::make_shared<QLockFile>(QString::fromStdString(Plus(base, ".lock").string()));
        // Without this, QLockFile would treat a lock older than its default of 30 seconds as stale
        // and could take it from a program still running. A lock whose process has died can still
        // be taken.
        lock->setStaleLockTime(0);  // only a live holder keeps it
        if (!lock->tryLock(0))
            continue;  // a running program's own copy
        LeftBehind left = Examine(base, std::move(lock));
        if (left.copy.empty())
            continue;  // a lock alone: it goes with the lock taken here
        std::error_code timeError;
        const fs::file_time_type time = fs::last_write_time(
            fs::exists(left.notePath, timeError) ? left.notePath : left.copy, timeError);
        found.push_back({time, std::move(left)});
    }
    // Stable, so sets with equal times stay in the order of their base paths.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<LeftBehind> copies;
    for (auto& [time, copy] : found)
        copies.push_back(std::move(copy));
    return copies;
}

// Failures to remove are ignored. The lock is released last, so that no other program can pick up
// the set half removed.
void RemoveLeftBehind(const LeftBehind& found) {
    const fs::path base = BaseOf(found.notePath);
    std::error_code ec;
    fs::remove(found.notePath, ec);  // the note first: a copy without it is never offered whole
    for (const char* extension : {".1.ovn", ".2.ovn", ".ovn"})
        fs::remove(Plus(base, extension), ec);
    if (found.lock)
        found.lock->unlock();
}

// Renames the copy and the note instead of deleting them. FindLeftBehind does not look at the
// ".damaged" extension, so they are not offered again. When a rename fails, the function returns
// before RemoveLeftBehind: the remaining files stay and the lock is still held by found.
korvath::Outcome SetAside(const LeftBehind& found) {
    for (const fs::path& from : {found.copy, found.notePath}) {
        std::error_code ec;
        if (!fs::exists(from, ec))
            continue;
        fs::rename(from, fs::path(from.string() + ".damaged"), ec);
        if (ec)
            return korvath::Outcome::Failed("Cannot rename \"" + from.string() +
                                            "\": " + ec.message());
    }
    RemoveLeftBehind(found);  // the other copy, if any, and the lock
    return {};
}

Recovery::Recovery(fs::path folder, Clock clock, FileWriter writer)
    : folder_(std::move(folder)), clock_(std::move(clock)), writer_(std::move(writer)) {}

Recovery::~Recovery() {
    // The background write uses this object's members, so it has to end before they are destroyed.
    Wait();
}

// Has to succeed before anything is written: Changed and Write do nothing until the object is
// started. The lock is taken before any copy exists, so another program's FindLeftBehind passes
// this set over from the start.
korvath::Outcome Recovery::Start() {
    if (folder_.empty())
        return korvath::Outcome::Failed("there is no folder for recovery copies (HOME is not set)");
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec)
        return korvath::Outcome::Failed("the folder \"" + folder_.string() +
                                        "\" cannot be made: " + ec.message());
    // The process and a count within it name the copy: two windows of one program, or two
    // programs, never share one.
    static std::atomic<int> started{0};
    const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    base_ = folder_ / ("army-" + std::to_string(::getpid()) + "-" + std::to_string(stamp) + "-" +
                       std::to_string(++started));
    auto lock = std::make_unique<QLockFile>(QString::fromStdString(Plus(base_, ".lock").string()));
    // Cleared first, so that a value left by an earlier call is not reported as the cause when the
    // lock is merely held.
    errno = 0;
    if (!lock->tryLock(0)) {
        const int error = errno;
        return korvath::Outcome::Failed("no file can be made in \"" + folder_.string() + "\": " +
                                        (error != 0 ? std::strerror(error) : "it is locked"));
    }
    lock_ = std::move(lock);
    return {};
}

// Gives up the lock but leaves the copy and note on disk, where FindLeftBehind can then find them;
// call Discard first when they are not wanted.
void Recovery::Release() {
    Wait();
    lock_.reset();  // the lock file goes with it
    pending_ = false;
}

fs::path Recovery::Slot(int slot) const {
    return Plus(base_, slot == 0 ? ".1.ovn" : ".2.ovn");
}

fs::path Recovery::CopyPath() const {
    // Read once, because a write on the other thread may change current_ between the test and the
    // use. Before the first write it is negative, and slot 0 is where that write will go.
    const int current = current_;
    return Slot(current < 0 ? 0 : current);
}

fs::path Recovery::NotePath() const {
    return Plus(base_, ".note");
}

// Returns how long the caller should wait before calling Write, or nothing when no write is due.
// An army without unsaved changes has its copy discarded instead.
std::optional<std::chrono::milliseconds> Recovery::Changed(bool unsaved) {
    if (!Started())
        return std::nullopt;
    if (!unsaved) {
        Discard();
        return std::nullopt;
    }
    pending_ = true;
    if (!lastWrite_)
        return std::chrono::milliseconds(0);
    // What remains of kInterval since the last write began: 3 seconds after it, kInterval less 3
    // seconds. An overdue write gives a negative wait, which is raised to zero. Discard leaves
    // lastWrite_ alone, so saving does not reset the pace.
    const auto wait = *lastWrite_ + kInterval - clock_();
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::duration_cast<std::chrono::milliseconds>(wait));
}

korvath::Outcome Recovery::WriteNow(const std::string& text, RecoveryNote note) {
    // The file the note does not name takes the copy; the note names it once it is whole, so
    // the folder always holds a note and the copy it describes.
    const int current = current_;
    // From -1 the first write goes to slot 0 (".1.ovn"), the next to slot 1, then back to slot 0.
    // The copy named by the current note is never the one being overwritten.
    const int next = current == 0 ? 1 : 0;
    const fs::path copy = Slot(next);
    korvath::Outcome result = writer_(copy, text);
    if (result.ok()) {
        note.copyName = copy.filename().string();
        note.size = static_cast<std::int64_t>(text.size());
        note.checksum = Checksum(text);
        // Written only after the copy succeeded. If the program ends between the two, the old note
        // still describes the old copy, which has not been touched.
        result = writer_(NotePath(), NoteText(note));
        if (!result.ok()) {
            std::error_code ec;
            fs::remove(copy, ec);  // described by no note
        }
    }
    if (!result.ok())
        return korvath::Outcome::Failed("the recovery copy cannot be written in \"" +
                                        folder_.string() + "\": " + result.error);
    if (current >= 0) {
        std::error_code ec;
        fs::remove(Slot(current), ec);  // described by no note any more
    }
    // Moved on only after both files are written; after a failure the old pair remains current and
    // the next attempt uses the same slot again.
    current_ = next;
    return result;
}

void Recovery::Write(std::string armyText, RecoveryNote note) {
    // One write at a time: WriteNow reads and changes current_, so two at once could choose the
    // same slot.
    Wait();
    if (!Started())
        return;
    pending_ = false;
    // Set before the outcome is known, so that Discard also clears up after a write that failed.
    written_ = true;
    lastWrite_ = clock_();
    // The thread owns its own text and note, so the caller may go on editing the army meanwhile.
    writing_ = std::async(std::launch::async,
                          [this, text = std::move(armyText), note = std::move(note)]() mutable {
                              const korvath::Outcome result = WriteNow(text, std::move(note));
                              // Runs on the writing thread, before the future is ready: a report_
                              // that called Write, Discard or Wait from here would be waiting for
                              // itself.
                              if (report_)
                                  report_(result);
                          });
}

void Recovery::Discard() {
    pending_ = false;
    if (!written_)
        return;  // nothing on disk: a saved army's every change costs no file work
    // A write still under way would otherwise put its files back after they were removed below.
    Wait();
    written_ = false;
    std::error_code ec;
    fs::remove(NotePath(), ec);  // the note first: a copy without it is never offered whole
    fs::remove(Slot(0), ec);
    fs::remove(Slot(1), ec);
    // The next write starts again at slot 0, with no old copy to remove.
    current_ = -1;
}

void Recovery::Wait() {
    // get() leaves the future invalid, so a second call returns at once.
    if (writing_.valid())
        writing_.get();
}

// Speaks only when the outcome changes, so it needs the results in the order they occurred.
// Starting from success, the results ok, failed, failed, ok give nothing, a warning, nothing, and
// the notice that copies are written again.
std::optional<RecoveryNotice> Recovery::Noticed(const korvath::Outcome& result) {
    if (result.ok() == !failing_)
        return std::nullopt;
    failing_ = !result.ok();
    if (failing_)
        return RecoveryNotice{true, "Unsaved changes cannot be kept safe: " + result.error +
                                        ". Save the army list to keep them."};
    return RecoveryNotice{false, "The recovery copy is written again in \"" + folder_.string() +
                                     "\": unsaved changes are kept safe."};
}

}  // namespace ordovan
