#include "ArmyDocument.h"

#include "ordovan/core/Settings.h"

namespace ordovan {

namespace {

std::size_t SquadCount(const ArmyChains& army) {
    std::size_t squads = 0;
    for (const Chain<UnitRec>& chain : army) {
        for (const UnitRec* u = chain.First(); u != nullptr; u = u->Next.get()) {
            for (const ModelRec* s = u->Squads.First(); s != nullptr; s = s->Next.get())
                ++squads;
        }
    }
    return squads;
}

std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal();
}

}  // namespace

ArmyDocument::ArmyDocument(ComVars& vars) : vars_(vars), pointsLimit_(LastPointsLimit()) {}

void ArmyDocument::SetPointsLimit(int limit) {
    SetLastPointsLimit(limit);
    pointsLimit_ = LastPointsLimit();
    if (!fileName_.empty())
        SetArmyPointsLimit(fileName_, pointsLimit_);
    Changed();
}

void ArmyDocument::Changed() const {
    for (const Observer& observer : observers_)
        observer();
}

bool ArmyDocument::Empty() const {
    for (const Chain<UnitRec>& chain : vars_.GroupList) {
        if (!chain.Empty())
            return false;
    }
    return true;
}

LoadResult ArmyDocument::Load(std::istream& in, const std::filesystem::path& path) {
    FreeArmy(vars_);
    return Take(LoadArmyStream(vars_, in, path), path);
}

LoadResult ArmyDocument::Load(const std::filesystem::path& path) {
    FreeArmy(vars_);
    return Take(LoadArmyFile(vars_, path), path);  // an unopened file: an error naming it
}

LoadResult ArmyDocument::Recover(std::istream& in, const std::filesystem::path& fileName) {
    FreeArmy(vars_);
    LoadResult result = LoadArmyStream(vars_, in, fileName.empty() ? "recovery copy" : fileName);
    if (!result.ok() || !result.accepted) {
        FreeArmy(vars_);
        fileName_.clear();
        Loaded({});
        return result;
    }
    fileName_ = fileName;
    pointsLimit_ = fileName_.empty() ? LastPointsLimit() : ArmyPointsLimit(fileName_).value_or(0);
    Reset(NotesOf(result), false);  // matches no file: unsaved
    return result;
}

LoadResult ArmyDocument::Take(LoadResult result, const std::filesystem::path& path) {
    if (!result.ok()) {
        fileName_.clear();  // what was read is not what the file holds
        Reset(NotesOf(result), false);
        return result;
    }
    if (!result.accepted) {
        FreeArmy(vars_);
        fileName_.clear();
        Loaded({});
        return result;
    }
    fileName_ = Absolute(path);
    pointsLimit_ = ArmyPointsLimit(fileName_).value_or(0);
    RememberArmy(fileName_);
    Reset(NotesOf(result), true);
    return result;
}

korvath::Outcome ArmyDocument::Save(const std::filesystem::path& path) {
    korvath::Outcome result = SaveArmyFile(vars_, path);
    if (result.ok()) {
        fileName_ = Absolute(path);
        SetArmyPointsLimit(fileName_, pointsLimit_);  // Save As carries it to the new name
        RememberArmy(fileName_);
        Saved();
    }
    return result;
}

void ArmyDocument::Clear() {
    ArmyChains before = Before();
    FreeArmy(vars_);
    notes_ = {};
    pointsLimit_ = LastPointsLimit();  // a new army starts with the last limit set
    if (SameArmy(before, vars_.GroupList) && fileName_.empty()) {
        Changed();
        return;
    }
    Keep({std::move(before), 0, "Clear All Units", true, std::move(fileName_)});
    fileName_.clear();
    Changed();
}

void ArmyDocument::Loaded(std::vector<std::string> leftOut, bool whole) {
    Reset({std::move(leftOut), {}, std::nullopt}, whole);
}

void ArmyDocument::Reset(LoadNotes notes, bool whole) {
    saved_ = whole ? CopyArmy(vars_.GroupList) : ArmyChains{};
    undo_.clear();
    redo_.clear();
    notes_ = std::move(notes);
    Changed();
}

void ArmyDocument::Saved() {
    saved_ = CopyArmy(vars_.GroupList);
    notes_ = {};
    Changed();
}

bool ArmyDocument::Commit(ArmyChains before, std::string name) {
    if (SameArmy(before, vars_.GroupList)) {
        Changed();
        return false;
    }
    Keep({std::move(before), 0, std::move(name)});
    Changed();
    return true;
}

void ArmyDocument::Keep(Kept step) {
    step.squads = SquadCount(step.army);
    undo_.push_back(std::move(step));
    redo_.clear();
    std::size_t kept = 0;
    for (const Kept& s : undo_)
        kept += s.squads;
    while (undo_.size() > kHistory || (undo_.size() > 1 && kept > kHistorySquads)) {
        kept -= undo_.front().squads;
        undo_.pop_front();
    }
}

bool ArmyDocument::Undo() {
    return Restore(undo_, redo_);
}

bool ArmyDocument::Redo() {
    return Restore(redo_, undo_);
}

bool ArmyDocument::Restore(std::deque<Kept>& from, std::deque<Kept>& to) {
    if (from.empty())
        return false;
    // The live army and the step's state change places: no copy is made.
    Kept& step = from.back();
    const std::size_t squads = SquadCount(vars_.GroupList);
    Kept other{std::move(vars_.GroupList), squads, step.name, step.changesFile, {}};
    vars_.GroupList = std::move(step.army);
    if (step.changesFile) {
        other.fileName = std::move(fileName_);
        fileName_ = std::move(step.fileName);
    }
    from.pop_back();
    to.push_back(std::move(other));
    vars_.CurrentUnit = nullptr;
    vars_.LastSquad = nullptr;
    Changed();
    return true;
}

}  // namespace ordovan
