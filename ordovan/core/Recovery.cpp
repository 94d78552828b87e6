#include "Recovery.h"

#include <unistd.h>
#include <QByteArray>
#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace ordovan {

namespace fs = std::filesystem;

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

RecoveryNote NoteOf(const ComVars& vars, const fs::path& armyFile) {
    RecoveryNote note;
    note.armyFile = armyFile;
    note.race = vars.RaceName;
    note.writtenAt = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    std::int64_t points = 0;
    for (const Chain<UnitRec>& chain : vars.GroupList) {
        for (const UnitRec* u = chain.First(); u != nullptr; u = u->Next.get()) {
            ++note.units;
            for (const ModelRec* s = u->Squads.First(); s != nullptr; s = s->Next.get())
                points += s->SquadTotal;
        }
    }
    note.points = static_cast<std::int32_t>(std::clamp<std::int64_t>(points, INT32_MIN, INT32_MAX));
    return note;
}

namespace {

fs::path WithExtension(fs::path path, const char* extension) {
    return path.replace_extension(extension);
}

std::string Encoded(const std::string& bytes) {
    return QByteArray::fromStdString(bytes).toPercentEncoding().toStdString();
}

std::string Decoded(const std::string& text) {
    return QByteArray::fromPercentEncoding(QByteArray::fromStdString(text)).toStdString();
}

// One "key=value" line each; the path and the race percent-encoded.
std::string NoteText(const RecoveryNote& note) {
    std::ostringstream out;
    out << "file=" << Encoded(note.armyFile.string()) << "\n"
        << "race=" << Encoded(note.race) << "\n"
        << "written=" << note.writtenAt << "\n"
        << "units=" << note.units << "\n"
        << "points=" << note.points << "\n";
    return out.str();
}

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
    for (const char* key : {"file", "race", "written", "units", "points"}) {
        if (!values.count(key))
            return std::nullopt;
    }
    RecoveryNote note;
    note.armyFile = Decoded(values["file"]);
    note.race = Decoded(values["race"]);
    try {
        note.writtenAt = std::stoll(values["written"]);
        note.units = std::stoi(values["units"]);
        note.points = std::stoi(values["points"]);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return note;
}

bool WriteWhole(const fs::path& path, const std::string& text) {
    QSaveFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
        static_cast<qint64>(text.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

std::vector<LeftBehind> FindLeftBehind(const fs::path& folder) {
    std::vector<std::pair<fs::file_time_type, LeftBehind>> found;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".ovn")
            continue;
        QLockFile lock(QString::fromStdString(WithExtension(entry.path(), ".lock").string()));
        lock.setStaleLockTime(0);  // only a live holder keeps it
        if (!lock.tryLock(0))
            continue;  // a running program's own copy
        lock.unlock();
        std::error_code timeError;
        found.push_back({entry.last_write_time(timeError),
                         {entry.path(), ReadNote(WithExtension(entry.path(), ".note"))}});
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<LeftBehind> copies;
    for (auto& [time, copy] : found)
        copies.push_back(std::move(copy));
    return copies;
}

void RemoveLeftBehind(const LeftBehind& found) {
    std::error_code ec;
    for (const char* extension : {".ovn", ".note", ".lock"})
        fs::remove(WithExtension(found.copy, extension), ec);
}

korvath::Outcome SetAside(const LeftBehind& found) {
    for (const char* extension : {".ovn", ".note"}) {
        const fs::path from = WithExtension(found.copy, extension);
        std::error_code ec;
        if (!fs::exists(from, ec))
            continue;
        fs::rename(from, fs::path(from.string() + ".damaged"), ec);
        if (ec)
            return korvath::Outcome::Failed("Cannot rename \"" + from.string() +
                                            "\": " + ec.message());
    }
    return {};
}

Recovery::Recovery(fs::path folder, Clock clock)
    : folder_(std::move(folder)), clock_(std::move(clock)) {}

Recovery::~Recovery() {
    Wait();
}

korvath::Outcome Recovery::Start() {
    if (folder_.empty())
        return korvath::Outcome::Failed("There is no folder for recovery copies (no HOME).");
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec)
        return korvath::Outcome::Failed("Cannot make \"" + folder_.string() +
                                        "\": " + ec.message());
    // The process and a count within it name the copy: two windows of one program, or two
    // programs, never share one.
    static std::atomic<int> started{0};
    const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    copy_ = folder_ / ("army-" + std::to_string(::getpid()) + "-" + std::to_string(stamp) + "-" +
                       std::to_string(++started) + ".ovn");
    auto lock =
        std::make_unique<QLockFile>(QString::fromStdString(WithExtension(copy_, ".lock").string()));
    if (!lock->tryLock(0))
        return korvath::Outcome::Failed("Cannot lock a recovery copy in \"" + folder_.string() +
                                        "\".");
    lock_ = std::move(lock);
    return {};
}

fs::path Recovery::NotePath() const {
    return WithExtension(copy_, ".note");
}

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
    const auto wait = *lastWrite_ + kInterval - clock_();
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::duration_cast<std::chrono::milliseconds>(wait));
}

bool Recovery::Due() const {
    return pending_ && (!lastWrite_ || clock_() >= *lastWrite_ + kInterval);
}

void Recovery::Write(std::string armyText, RecoveryNote note) {
    Wait();
    pending_ = false;
    written_ = true;
    lastWrite_ = clock_();
    writing_ =
        std::async(std::launch::async, [copy = copy_, notePath = NotePath(),
                                        text = std::move(armyText), noteText = NoteText(note)] {
            // The copy first: a note always stands beside a whole copy.
            if (WriteWhole(copy, text))
                WriteWhole(notePath, noteText);
        });
}

void Recovery::Discard() {
    pending_ = false;
    if (!written_)
        return;  // nothing on disk: a saved army's every change costs no file work
    Wait();
    written_ = false;
    std::error_code ec;
    fs::remove(copy_, ec);
    fs::remove(NotePath(), ec);
}

void Recovery::Wait() {
    if (writing_.valid())
        writing_.get();
}

}  // namespace ordovan
