#include "ArmyDocument.h"

#include <utility>

#include "common/TextFields.h"
#include "ordovan/core/ArmyText.h"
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

void TotalUnit(UnitRec& unit) {
    unit.Points = korvath::DecimalText(UnitTotal(unit));
}

constexpr DocumentChange kArmyChanged{.army = true};
constexpr DocumentChange kEverythingChanged{
    .army = true, .fileName = true, .limit = true, .notes = true};
constexpr DocumentChange kReplaced{
    .army = true, .fileName = true, .limit = true, .notes = true, .replaced = true};

}  // namespace

ArmyDocument::ArmyDocument(ComVars& vars) : vars_(vars), pointsLimit_(LastPointsLimit()) {}

bool ArmyDocument::Empty() const {
    for (const Chain<UnitRec>& chain : vars_.GroupList) {
        if (!chain.Empty())
            return false;
    }
    return vars_.StrayUnits.Empty();
}

void ArmyDocument::Notify(DocumentChange change) {
    const bool unsaved = Unsaved();
    change.saved = change.saved || unsaved != unsavedTold_;
    unsavedTold_ = unsaved;
    for (const Observer& observer : observers_)
        observer(change);
}

// ---- Files -------------------------------------------------------------------------------

LoadResult ArmyDocument::ReadInPlace(const std::function<LoadResult()>& read, bool wholeOnly) {
    ArmyChains kept = std::move(vars_.GroupList);
    Chain<UnitRec> strays = std::move(vars_.StrayUnits);
    const UnitRec* const unit = vars_.CurrentUnit;
    const ModelRec* const squad = vars_.LastSquad;
    const std::string group = vars_.CurrentGroup;
    vars_.CurrentUnit = nullptr;
    vars_.LastSquad = nullptr;
    LoadResult result = read();
    const bool nothingRead =
        result.Is(korvath::Failure::Unreadable) || result.Is(korvath::Failure::Refused);
    if (nothingRead || (wholeOnly && !result.ok())) {
        vars_.GroupList = std::move(kept);  // what the read appended goes
        vars_.StrayUnits = std::move(strays);
        vars_.CurrentUnit = unit;
        vars_.LastSquad = squad;
        vars_.CurrentGroup = group;
    }
    return result;
}

LoadResult ArmyDocument::Load(std::istream& in, const std::filesystem::path& path) {
    return Adopt(ReadInPlace([&] { return LoadArmyStream(vars_, in, path); }, false), path);
}

LoadResult ArmyDocument::Load(const std::filesystem::path& path) {
    // A file that cannot be opened is refused with an error naming it; the army stays.
    return Adopt(ReadInPlace([&] { return LoadArmyFile(vars_, path); }, false), path);
}

LoadResult ArmyDocument::Adopt(LoadResult result, const std::filesystem::path& path) {
    if (!result.ok() && !result.Is(korvath::Failure::PartRead))
        return result;  // the army as it was
    if (!result.ok()) {
        fileName_.clear();  // what was read is not what the file holds
        Reset(NotesOf(result), false);
        return result;
    }
    fileName_ = AbsoluteArmyPath(path);
    pointsLimit_ = ArmyPointsLimit(fileName_).value_or(0);
    RememberArmy(fileName_);
    Reset(NotesOf(result), true);
    return result;
}

LoadResult ArmyDocument::Recover(std::istream& in, const std::filesystem::path& fileName) {
    LoadResult result = ReadInPlace(
        [&] { return LoadArmyStream(vars_, in, fileName.empty() ? "recovery copy" : fileName); },
        true);
    if (!result.ok())
        return result;
    fileName_ = fileName;
    pointsLimit_ = fileName_.empty() ? LastPointsLimit() : ArmyPointsLimit(fileName_).value_or(0);
    Reset(NotesOf(result), false);  // matches no file: unsaved
    return result;
}

korvath::Outcome ArmyDocument::Save(const std::filesystem::path& path) {
    korvath::Outcome result = SaveArmyFile(vars_, path);
    if (result.ok()) {
        fileName_ = AbsoluteArmyPath(path);
        SetArmyPointsLimit(fileName_, pointsLimit_);  // Save As carries it to the new name
        RememberArmy(fileName_);
        savedState_ = state_;
        notes_ = {};
        Notify({.fileName = true, .notes = true});
    }
    return result;
}

void ArmyDocument::Reset(LoadNotes notes, bool whole) {
    undo_.clear();
    redo_.clear();
    state_ = ++lastState_;
    savedState_ = whole ? state_ : 0;  // a part read matches no state
    notes_ = std::move(notes);
    Notify(kReplaced);
}

void ArmyDocument::Release() {
    FreeArmy(vars_);
    Reset({}, true);
}

void ArmyDocument::SetPointsLimit(int limit) {
    SetLastPointsLimit(limit);
    pointsLimit_ = LastPointsLimit();
    if (!fileName_.empty())
        SetArmyPointsLimit(fileName_, pointsLimit_);
    Notify({.limit = true});
}

// ---- Steps -------------------------------------------------------------------------------

UnitRec* ArmyDocument::Find(const UnitRec& unit, Chain<UnitRec>** chain) {
    for (Chain<UnitRec>& c : vars_.GroupList) {
        if (UnitRec* found = c.Find(&unit)) {
            if (chain != nullptr)
                *chain = &c;
            return found;
        }
    }
    return nullptr;
}

bool ArmyDocument::Step(std::string name, const std::function<bool()>& change,
                        bool changesContext) {
    Kept step{CopyArmy(vars_.GroupList), 0, std::move(name), state_, changesContext, {}};
    if (changesContext)
        step.context = {fileName_, pointsLimit_, notes_, CopyUnits(vars_.StrayUnits)};
    if (!change())
        return false;
    Keep(std::move(step));
    state_ = ++lastState_;
    Notify(changesContext ? kEverythingChanged : kArmyChanged);
    return true;
}

const UnitRec* ArmyDocument::AddUnit(int group, UnitDraft draft) {
    if (group < 0 || group >= kGroupCount)
        return nullptr;
    const UnitRec* added = nullptr;
    Step(StepName("Add", vars_.UnitWord, draft.Name()), [&] {
        std::unique_ptr<UnitRec> unit = draft.Take();
        unit->Group = kGroups[static_cast<std::size_t>(group)].DisplayName;
        TotalUnit(*unit);
        added = vars_.GroupList[static_cast<std::size_t>(group)].Append(std::move(unit));
        return true;
    });
    return added;
}

void ArmyDocument::EditUnit(const UnitRec& unit, UnitDraft draft) {
    UnitRec* target = Find(unit);
    if (target == nullptr)
        return;
    Step(StepName("Edit", vars_.UnitWord, draft.Name()), [&] {
        std::unique_ptr<UnitRec> edited = draft.Take();
        edited->Group = target->Group;
        TotalUnit(*edited);
        if (SameUnit(*target, *edited))
            return false;
        RestoreUnit(*target, std::move(*edited));
        return true;
    });
}

void ArmyDocument::EditSquad(const UnitRec& unit, const ModelRec& squad, const SquadDraft& draft) {
    UnitRec* owner = Find(unit);
    ModelRec* target = owner != nullptr ? owner->Squads.Find(&squad) : nullptr;
    if (target == nullptr)
        return;
    Step(StepName("Edit", vars_.SquadWord, squad.Name), [&] {
        std::unique_ptr<ModelRec> edited = CloneSquad(*target);
        draft.Store(*edited);
        if (SameSquad(*target, *edited))
            return false;
        draft.Store(*target);
        TotalUnit(*owner);
        return true;
    });
}

void ArmyDocument::DeleteSquad(const UnitRec& unit, const ModelRec& squad) {
    Chain<UnitRec>* chain = nullptr;
    UnitRec* owner = Find(unit, &chain);
    ModelRec* target = owner != nullptr ? owner->Squads.Find(&squad) : nullptr;
    if (target == nullptr)
        return;
    Step(StepName("Delete", vars_.SquadWord, squad.Name), [&] {
        if (!ordovan::DeleteSquad(vars_, *chain, *owner, *target))
            TotalUnit(*owner);  // the unit stays, worth its squads left
        return true;
    });
}

void ArmyDocument::DeleteUnit(const UnitRec& unit) {
    Chain<UnitRec>* chain = nullptr;
    UnitRec* target = Find(unit, &chain);
    if (target == nullptr)
        return;
    Step(StepName("Delete", vars_.UnitWord, unit.Name), [&] {
        ordovan::DeleteUnit(vars_, *chain, *target);
        return true;
    });
}

void ArmyDocument::DeleteGroup(int group) {
    if (group < 0 || group >= kGroupCount)
        return;
    Chain<UnitRec>& chain = vars_.GroupList[static_cast<std::size_t>(group)];
    Step(StepName("Delete", "Group", kGroups[static_cast<std::size_t>(group)].DisplayName), [&] {
        if (chain.Empty())
            return false;
        chain.Clear();
        vars_.CurrentUnit = nullptr;
        vars_.LastSquad = nullptr;
        return true;
    });
}

const UnitRec* ArmyDocument::DuplicateUnit(const UnitRec& unit) {
    Chain<UnitRec>* chain = nullptr;
    UnitRec* original = Find(unit, &chain);
    if (original == nullptr)
        return nullptr;
    const UnitRec* copy = nullptr;
    Step(StepName("Duplicate", vars_.UnitWord, unit.Name), [&] {
        copy = ordovan::DuplicateUnit(*chain, *original);
        return true;
    });
    return copy;
}

Rename ArmyDocument::RenameUnit(const UnitRec& unit, std::string_view text) {
    Chain<UnitRec>* chain = nullptr;
    UnitRec* target = Find(unit, &chain);
    if (target == nullptr)
        return Rename::Unchanged;
    Rename outcome = Rename::Unchanged;
    Step(StepName("Rename", vars_.UnitWord, unit.Name), [&] {
        outcome = ordovan::RenameUnit(*chain, *target, text);
        return outcome == Rename::Renamed;
    });
    return outcome;
}

void ArmyDocument::RepairCatalogueChanges(const std::vector<CatalogueChange>& changes,
                                          std::string name) {
    Step(std::move(name), [&] { return ordovan::RepairCatalogueChanges(vars_, changes); });
}

korvath::Outcome ArmyDocument::PasteText(std::string_view text) {
    // Read apart from the army, so that a text that does not read changes nothing.
    ComVars read;
    read.TroopCatalog = vars_.TroopCatalog;
    read.RaceName = vars_.RaceName;
    korvath::Outcome outcome = ImportArmyText(read, text);
    if (!outcome.ok())
        return outcome;
    Step(
        "Paste Army Text",
        [&] {
            bool pasted = false;
            const auto move = [&pasted](Chain<UnitRec>& from, Chain<UnitRec>& to) {
                while (const UnitRec* unit = from.First()) {
                    to.Append(from.Unlink(unit));
                    pasted = true;
                }
            };
            for (std::size_t g = 0; g < kGroupCount; ++g)
                move(read.GroupList[g], vars_.GroupList[g]);
            move(read.StrayUnits, vars_.StrayUnits);
            return pasted;
        },
        true);
    return outcome;
}

void ArmyDocument::SwapContext(Context& context) {
    std::swap(fileName_, context.fileName);
    std::swap(pointsLimit_, context.pointsLimit);
    std::swap(notes_, context.notes);
    std::swap(vars_.StrayUnits, context.strayUnits);
}

void ArmyDocument::Clear() {
    const auto forget = [this] {
        notes_ = {};
        pointsLimit_ = LastPointsLimit();  // a new army starts with the last limit set
    };
    if (Empty() && fileName_.empty()) {
        forget();
        Notify({.limit = true, .notes = true});
        return;
    }
    Step(
        "Clear All Units",
        [&] {
            FreeArmy(vars_);
            fileName_.clear();
            forget();
            return true;
        },
        true);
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
    Kept other{std::move(vars_.GroupList), squads, step.name, state_, step.changesContext, {}};
    vars_.GroupList = std::move(step.army);
    state_ = step.state;
    if (step.changesContext) {
        SwapContext(step.context);
        other.context = std::move(step.context);
    }
    const DocumentChange change = step.changesContext ? kEverythingChanged : kArmyChanged;
    from.pop_back();
    to.push_back(std::move(other));
    vars_.CurrentUnit = nullptr;
    vars_.LastSquad = nullptr;
    Notify(change);
    return true;
}

}  // namespace ordovan
