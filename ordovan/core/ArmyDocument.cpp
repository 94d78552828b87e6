/*
 * Holds the state around one army that lives in ComVars: its file name, points limit, load notes,
 * undo history and observers. Edits run as steps in one of two ways: Step copies the whole army
 * beforehand and lets a function change it in place, while PatchStep swaps single units and keeps
 * what it took out. Either way the step goes to the undo history, state_ gets a new number and
 * observers are told. Undo and Redo trade the live contents with a step's and bring its state
 * number back, while savedState_ holds the number last saved.
 */
#include "ArmyDocument.h"

#include <unordered_set>

#include <algorithm>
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

// A paste or a move refused: what does not fit where, and why.
korvath::Outcome DoesNotFit(std::string_view name, const std::string& misfit) {
    return korvath::Outcome::Failed("\"" + korvath::Utf8Text(name) +
                                    "\" cannot go there: " + misfit);
}

korvath::Outcome Nowhere() {
    return korvath::Outcome::Failed("There is nowhere to put it.");
}

// Points is stored as text and follows from the squads, so this must run after each change to them
// and before a unit is compared by SameUnit.
void TotalUnit(UnitRec& unit) {
    unit.Points = korvath::DecimalText(UnitTotal(unit));
}

const DocumentChange kArmyChanged{.army = true};
const DocumentChange kEverythingChanged{
    .army = true, .fileName = true, .limit = true, .notes = true};
const DocumentChange kReplaced{
    .army = true, .fileName = true, .limit = true, .notes = true, .replaced = true};

}  // namespace

ArmyDocument::ArmyDocument(ComVars& vars) : vars_(vars), pointsLimit_(LastPointsLimit()) {}

bool ArmyDocument::Empty() const {
    return !HasUnits(vars_);
}

// Adds the saved flag when the document has gone from saved to unsaved or back since observers
// were last told, so callers need not work it out. They must set state_ and savedState_ first.
void ArmyDocument::Notify(DocumentChange change) {
    const bool unsaved = Unsaved();
    change.saved = change.saved || unsaved != unsavedTold_;
    unsavedTold_ = unsaved;
    for (const Observer& observer : observers_)
        observer(change);
}

// ---- Files -------------------------------------------------------------------------------

LoadResult ArmyDocument::ReadInPlace(const std::function<LoadResult()>& read, bool wholeOnly) {
    // The army is moved out, not copied, so the read fills empty chains while the old records stay
    // alive in `kept` and `strays`.
    ArmyChains kept = std::move(vars_.GroupList);
    Chain<UnitRec> strays = std::move(vars_.StrayUnits);
    const UnitRec* const unit = vars_.CurrentUnit;
    const ModelRec* const squad = vars_.LastSquad;
    const std::string group = vars_.CurrentGroup;
    vars_.CurrentUnit = nullptr;
    vars_.LastSquad = nullptr;
    LoadResult result = read();
    // With wholeOnly a part read is undone as well. Otherwise what was read stays and the old army
    // is freed on return.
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

// A failure leaves file name, limit, notes and history alone and tells no observer. A part read
// replaces the army, but without a file name and as unsaved. A whole one takes the file's name and
// its limit, or 0 when none is on record.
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

// Takes all or nothing: a copy read in part leaves the army as it was. `fileName` may be empty,
// and the army then gets the last limit set.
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

// When writing fails nothing in the document changes. On success the present state becomes the
// saved one, so an undo makes the document unsaved and a redo back to here makes it saved again.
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

// Old steps must go, as they hold contents and positions of the army that was replaced.
void ArmyDocument::Reset(LoadNotes notes, bool whole) {
    undo_.clear();
    redo_.clear();
    state_ = ++lastState_;
    savedState_ = whole ? state_ : 0;  // a part read matches no state
    notes_ = std::move(notes);
    Notify(kReplaced);
}

// Unlike Clear this cannot be undone, and the empty army counts as saved.
void ArmyDocument::Release() {
    FreeArmy(vars_);
    Reset({}, true);
}

// Not a step of its own, so it adds nothing to the undo history. The limit is read back so that
// the document holds what the settings now hold.
void ArmyDocument::SetPointsLimit(int limit) {
    SetLastPointsLimit(limit);
    pointsLimit_ = LastPointsLimit();
    if (!fileName_.empty())
        SetArmyPointsLimit(fileName_, pointsLimit_);
    Notify({.limit = true});
}

// ---- Steps -------------------------------------------------------------------------------

UnitRec* ArmyDocument::Find(const UnitRec& unit, Chain<UnitRec>** chain) {
    // Stray units are not searched, so a unit among them gives nullptr and the edits that start
    // here do nothing.
    for (Chain<UnitRec>& c : vars_.GroupList) {
        if (UnitRec* found = c.Find(&unit)) {
            if (chain != nullptr)
                *chain = &c;
            return found;
        }
    }
    return nullptr;
}

int ArmyDocument::GroupOf(const UnitRec& unit) const {
    for (std::size_t g = 0; g < kGroupCount; ++g) {
        if (vars_.GroupList[g].Find(&unit) != nullptr)
            return static_cast<int>(g);
    }
    return -1;
}

std::size_t ArmyDocument::SquadsKept(const Kept& step) {
    if (!step.patched)
        return SquadCount(step.army);
    std::size_t squads = 0;
    for (const UnitPatch& patch : step.patches) {
        for (const std::unique_ptr<UnitRec>& u : patch.units)
            squads += u->Squads.Count();
    }
    return squads;
}

// Takes `count` units out at `at`, puts patch.units there and adds to `done` the patch that undoes
// it. Replacing one unit at 2 by two gives a reverse with at 2, count 2 and the old unit. The
// units change owner but are not copied, so pointers to them stay valid.
void ArmyDocument::Patch(Patches& done, UnitPatch patch) {
    Chain<UnitRec>& chain = vars_.GroupList[patch.group];
    UnitRec* before = patch.at == 0 ? nullptr : chain.At(patch.at - 1);
    UnitPatch reverse{patch.group, patch.at, patch.units.size(), {}};
    for (std::size_t k = 0; k < patch.count; ++k) {
        // Looked up on each pass, since the unit after `before` is a new one once the last was
        // unlinked.
        const UnitRec* out = before != nullptr ? before->Next.get() : chain.First();
        // The unit is leaving the army for the history, so the current unit and squad must not go
        // on pointing into it.
        if (vars_.CurrentUnit == out)
            vars_.CurrentUnit = nullptr;
        if (vars_.LastSquad != nullptr && FindRecord(out->Squads, vars_.LastSquad->Id) != nullptr)
            vars_.LastSquad = nullptr;
        reverse.units.push_back(chain.Unlink(out));
    }
    DocumentChange::Splice splice{static_cast<int>(patch.group), patch.at, patch.count, {}};
    for (std::unique_ptr<UnitRec>& unit : patch.units) {
        splice.added.push_back(unit->Id);
        before = chain.InsertAfter(before, std::move(unit));
    }
    splices_.push_back(std::move(splice));
    done.push_back(std::move(reverse));
}

// A null unit makes this a removal, and a count of 0 an insertion.
void ArmyDocument::Replace(Patches& done, std::size_t group, std::size_t at, std::size_t count,
                           std::unique_ptr<UnitRec> unit) {
    UnitPatch patch{group, at, count, {}};
    if (unit != nullptr)
        patch.units.push_back(std::move(unit));
    Patch(done, std::move(patch));
}

// For changes to a few units: the step keeps just the units taken out, not the whole army. The
// change must go through Patch, and one that returns false must have patched nothing, as nothing
// is put back.
bool ArmyDocument::PatchStep(std::string name, const std::function<bool(Patches&)>& change) {
    // state_ is still the number from before the change; undo returns to it.
    Kept step{{}, true, {}, 0, std::move(name), state_, false, {}};
    splices_.clear();
    if (!change(step.patches))
        return false;
    Keep(std::move(step));
    state_ = ++lastState_;
    Notify({.army = true, .spliced = std::move(splices_)});
    return true;
}

// For changes made in place, at the price of a full copy. When the change returns false the copy
// is dropped and not restored, so it must have left the army as it was.
bool ArmyDocument::Step(std::string name, const std::function<bool()>& change,
                        bool changesContext) {
    Kept step{CopyArmy(vars_.GroupList), false, {}, 0, std::move(name), state_, changesContext, {}};
    // CopyArmy was given the group chains alone; stray units are kept here, with the context.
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

// The unit keeps its Id, group and place, and no step is kept for an edit that changes nothing.
void ArmyDocument::EditUnit(const UnitRec& unit, UnitDraft draft) {
    UnitRec* target = Find(unit);
    if (target == nullptr)
        return;
    Step(StepName("Edit", vars_.UnitWord, draft.Name()), [&] {
        std::unique_ptr<UnitRec> edited = draft.Take();
        edited->Group = target->Group;
        // SameUnit compares Points too, so the total must be set first.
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
        // Tried on a copy first, so an edit without effect leaves no step.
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
    RemoveSquadStep("Delete", unit, squad);
}

void ArmyDocument::CutSquad(const UnitRec& unit, const ModelRec& squad) {
    RemoveSquadStep("Cut", unit, squad);
}

void ArmyDocument::DeleteUnit(const UnitRec& unit) {
    RemoveUnit("Delete", unit);
}

void ArmyDocument::CutUnit(const UnitRec& unit) {
    RemoveUnit("Cut", unit);
}

void ArmyDocument::RemoveUnit(std::string_view verb, const UnitRec& unit) {
    const int group = GroupOf(unit);
    if (group < 0)
        return;
    PatchStep(StepName(verb, vars_.UnitWord, unit.Name), [&](Patches& done) {
        const auto g = static_cast<std::size_t>(group);
        Replace(done, g, vars_.GroupList[g].IndexOf(&unit), 1);
        return true;
    });
}

void ArmyDocument::RemoveSquadStep(std::string_view verb, const UnitRec& unit,
                                   const ModelRec& squad) {
    const int group = GroupOf(unit);
    // The very object must be in the unit, not just one with the same Id.
    if (group < 0 || FindRecord(unit.Squads, squad.Id) != &squad)
        return;
    PatchStep(StepName(verb, vars_.SquadWord, squad.Name), [&](Patches& done) {
        RemoveSquad(done, static_cast<std::size_t>(group), unit, squad);
        return true;
    });
}

// The unit is replaced by a copy without the squad, and the original goes whole into the history.
// When SquadTakesItsUnit says so, the unit goes altogether.
void ArmyDocument::RemoveSquad(Patches& done, std::size_t group, const UnitRec& unit,
                               const ModelRec& squad) {
    const std::size_t at = vars_.GroupList[group].IndexOf(&unit);
    if (SquadTakesItsUnit(unit, squad)) {
        Replace(done, group, at, 1);
        return;
    }
    std::unique_ptr<UnitRec> left = CloneUnit(unit);
    // The copied squad has another address, so it is found by Id.
    left->Squads.Unlink(FindRecord(left->Squads, squad.Id));
    TotalUnit(*left);
    Replace(done, group, at, 1, std::move(left));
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

void ArmyDocument::RepairAllCatalogueChanges(std::string name) {
    Step(std::move(name), [&] { return ordovan::RepairAllCatalogueChanges(vars_); });
}

// A negative `group` sends each unit to the group its own Group names.
korvath::Outcome ArmyDocument::CanPasteUnits(const ClipboardRecords& records, int group) const {
    if (group >= kGroupCount || records.units.Empty())
        return Nowhere();
    // Every unit must fit where it goes before anything changes.
    for (const UnitRec* u = records.units.First(); u != nullptr; u = u->Next.get()) {
        const int g = group >= 0 ? group : GroupIndexOfName(u->Group);
        if (g < 0)
            return Nowhere();
        if (const std::string misfit = UnitMisfit(vars_, g, *u); !misfit.empty())
            return DoesNotFit(u->Name, misfit);
    }
    return {};
}

PlaceResult ArmyDocument::PasteUnits(ClipboardRecords records, int group, std::size_t at) {
    if (const korvath::Outcome can = CanPasteUnits(records, group); !can.ok())
        return PlaceResult::Failed(can.error);
    // Worked out before the step, as `records` is emptied while pasting.
    std::vector<std::size_t> groups;
    for (const UnitRec* u = records.units.First(); u != nullptr; u = u->Next.get())
        groups.push_back(static_cast<std::size_t>(group >= 0 ? group : GroupIndexOfName(u->Group)));
    const std::size_t count = groups.size();
    const std::string name = count == 1
                                 ? StepName("Paste", vars_.UnitWord, records.units.First()->Name)
                                 : "Paste " + std::to_string(count) + " " + vars_.UnitWord + "s";
    PlaceResult result;
    PatchStep(name, [&](Patches& done) {
        for (std::size_t k = 0; k < count; ++k) {
            std::unique_ptr<UnitRec> unit = records.units.Unlink(records.units.First());
            const std::size_t g = groups[k];
            const Chain<UnitRec>& chain = vars_.GroupList[g];
            // The chain already holds the units pasted so far, so two of one name pasted into a
            // group also end up with different names.
            if (!UnitNameIsFree(chain, nullptr, unit->Name))
                unit->Name = CopyName(chain, unit->Name);
            unit->Group = kGroups[g].DisplayName;
            TotalUnit(*unit);
            // Still valid after the move below, which hands over the pointer and not the unit.
            const UnitRec* placed = unit.get();
            // The units pasted into a group stand one after the other from `at` on.
            const std::size_t place = group >= 0 && at < chain.Count() ? at + k : chain.Count();
            // With three units there, `at` 1 and two to paste, the places are 1 and 2.
            Replace(done, g, place, 0, std::move(unit));
            if (result.unit == nullptr)
                result.unit = placed;
        }
        return true;
    });
    return result;
}

korvath::Outcome ArmyDocument::CanPasteSquad(const ClipboardRecords& records,
                                             const UnitRec& unit) const {
    const int group = GroupOf(unit);
    // Just the first squad of the first unit is looked at; PasteSquad takes the same one and
    // ignores the rest of `records`.
    const ModelRec* squad = records.units.Empty() ? nullptr : records.units.First()->Squads.First();
    if (group < 0 || squad == nullptr)
        return Nowhere();
    if (const std::string misfit = SquadMisfit(vars_, group, *squad); !misfit.empty())
        return DoesNotFit(squad->Name, misfit);
    return {};
}

PlaceResult ArmyDocument::PasteSquad(ClipboardRecords records, const UnitRec& unit) {
    if (const korvath::Outcome can = CanPasteSquad(records, unit); !can.ok())
        return PlaceResult::Failed(can.error);
    const int group = GroupOf(unit);
    ModelRec* squad = records.units.First()->Squads.First();
    PlaceResult result;
    PatchStep(StepName("Paste", vars_.SquadWord, squad->Name), [&](Patches& done) {
        // Assigns the unit and squad alone and leaves the outcome part of `result` as it is.
        static_cast<Placed&>(result) = AddSquadTo(done, static_cast<std::size_t>(group), unit,
                                                  records.units.First()->Squads.Unlink(squad));
        return true;
    });
    return result;
}

// Works on a copy like RemoveSquad, so `unit` goes to the history and the returned pointers are to
// the unit and squad now in the army.
Placed ArmyDocument::AddSquadTo(Patches& done, std::size_t group, const UnitRec& unit,
                                std::unique_ptr<ModelRec> squad) {
    std::unique_ptr<UnitRec> grown = CloneUnit(unit);
    const Placed placed{grown.get(), grown->Squads.Append(std::move(squad))};
    TotalUnit(*grown);
    Replace(done, group, vars_.GroupList[group].IndexOf(&unit), 1, std::move(grown));
    return placed;
}

korvath::Outcome ArmyDocument::CanMoveUnit(const UnitRec& unit, int group) const {
    const int from = GroupOf(unit);
    if (from < 0 || group < 0 || group >= kGroupCount)
        return Nowhere();
    if (group != from) {
        if (const std::string misfit = UnitMisfit(vars_, group, unit); !misfit.empty())
            return DoesNotFit(unit.Name, misfit);
    }
    return {};
}

// `at` counts places in the group as it stands before the move.
PlaceResult ArmyDocument::MoveUnit(const UnitRec& unit, int group, std::size_t at) {
    if (const korvath::Outcome can = CanMoveUnit(unit, group); !can.ok())
        return PlaceResult::Failed(can.error);
    const int from = GroupOf(unit);
    const auto g = static_cast<std::size_t>(group);
    const auto f = static_cast<std::size_t>(from);
    const std::size_t index = vars_.GroupList[f].IndexOf(&unit);
    // Both its own place and the one right after it leave the unit where it is, as does a place
    // past the end when it is the last.
    if (group == from && (at == index || at == index + 1 ||
                          (at >= vars_.GroupList[g].Count() && unit.Next == nullptr)))
        return PlaceResult{{&unit, nullptr}};  // it stands there already
    PlaceResult result;
    PatchStep(StepName("Move", vars_.UnitWord, unit.Name), [&](Patches& done) {
        std::unique_ptr<UnitRec> moved = CloneUnit(unit);  // the same identity
        // Taken out before the name is tested, or within one group the unit would clash with its
        // own name.
        Replace(done, f, index, 1);
        const Chain<UnitRec>& chain = vars_.GroupList[g];
        if (!UnitNameIsFree(chain, nullptr, moved->Name))
            moved->Name = CopyName(chain, moved->Name);
        moved->Group = kGroups[g].DisplayName;
        result.unit = moved.get();
        // Taking the unit out shifted those after it down by one. In A, B, C, D, moving A to 3
        // inserts at 2 and gives B, C, A, D.
        const std::size_t place =
            std::min(group == from && at > index ? at - 1 : at, chain.Count());
        Replace(done, g, place, 0, std::move(moved));
        return true;
    });
    return result;
}

korvath::Outcome ArmyDocument::CanMoveSquad(const UnitRec& from, const ModelRec& squad,
                                            const UnitRec& to) const {
    const int group = GroupOf(to);
    if (GroupOf(from) < 0 || group < 0 || FindRecord(from.Squads, squad.Id) != &squad)
        return Nowhere();
    if (&from == &to)
        return {};  // it is there already
    if (const std::string misfit = SquadMisfit(vars_, group, squad); !misfit.empty())
        return DoesNotFit(squad.Name, misfit);
    return {};
}

PlaceResult ArmyDocument::MoveSquad(const UnitRec& from, const ModelRec& squad, const UnitRec& to) {
    if (const korvath::Outcome can = CanMoveSquad(from, squad, to); !can.ok())
        return PlaceResult::Failed(can.error);
    if (&from == &to)
        return PlaceResult{{&to, &squad}};  // it is there already
    const int source = GroupOf(from);
    const int group = GroupOf(to);
    PlaceResult result;
    // Both patches belong to one step, so one undo puts the squad back. AddSquadTo looks up the
    // place of `to` afresh, as it can shift when `from` leaves the same group altogether.
    PatchStep(StepName("Move", vars_.SquadWord, squad.Name), [&](Patches& done) {
        std::unique_ptr<ModelRec> moved = CloneSquad(squad);  // the same identity
        RemoveSquad(done, static_cast<std::size_t>(source), from, squad);
        // `to` still stands where it stood: only `from` was patched.
        static_cast<Placed&>(result) =
            AddSquadTo(done, static_cast<std::size_t>(group), to, std::move(moved));
        return true;
    });
    return result;
}

// Adds the units of `read` to the army and empties `read` of them. It changes stray units too, so
// the step keeps the context.
bool ArmyDocument::PasteArmy(ComVars& read, std::string name) {
    return Step(
        std::move(name),
        [&] {
            bool pasted = false;
            const auto move = [&pasted](Chain<UnitRec>& from, Chain<UnitRec>& to, bool named) {
                // A unit named as one the group held already takes a name of its own (the
                // units read keep theirs among themselves: an army may hold two of a name).
                std::unordered_set<std::string_view, ShownNameKey, ShownNameKey> held;
                if (named) {
                    for (const UnitRec* u = to.First(); u != nullptr; u = u->Next.get())
                        held.insert(u->Name);
                }
                while (UnitRec* unit = from.First()) {
                    if (held.contains(unit->Name))
                        unit->Name = CopyName(to, unit->Name);
                    to.Append(from.Unlink(unit));
                    pasted = true;
                }
            };
            for (std::size_t g = 0; g < kGroupCount; ++g)
                move(read.GroupList[g], vars_.GroupList[g], true);
            move(read.StrayUnits, vars_.StrayUnits, false);
            return pasted;
        },
        true);
}

// Being a swap, it serves undo and redo alike: the step is left with the values for the way back.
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
    // With no units and no file name no step is made; the notes and limit are reset all the same.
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

// A new step ends what could be redone, since those steps start from a state that is no longer
// ahead.
void ArmyDocument::Keep(Kept step) {
    step.squads = SquadsKept(step);
    undo_.push_back(std::move(step));
    redo_.clear();
    std::size_t kept = 0;
    for (const Kept& s : undo_)
        kept += s.squads;
    // The oldest steps go first, and the newest stays even when it alone is over the limit. With a
    // limit of 100, steps of 60, 30 and 50 squads add up to 140, so the 60 goes.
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
    // Holds the present state number, so going the other way brings it back, and with it whether
    // the document is saved.
    Kept other{{}, step.patched, {}, 0, step.name, state_, step.changesContext, {}};
    splices_.clear();
    if (step.patched) {
        // Backwards, since each position counts in the army as the patches before it left it. A
        // move that removed at 0 and inserted at 2 must first take out at 2. The new reverse
        // patches are gathered in that order, which suits the way back.
        for (auto p = step.patches.rbegin(); p != step.patches.rend(); ++p)
            Patch(other.patches, std::move(*p));
    } else {
        other.army = std::move(vars_.GroupList);
        vars_.GroupList = std::move(step.army);
    }
    other.squads = SquadsKept(other);
    state_ = step.state;
    if (step.changesContext) {
        SwapContext(step.context);
        other.context = std::move(step.context);
    }
    DocumentChange change = step.changesContext ? kEverythingChanged : kArmyChanged;
    change.spliced = std::move(splices_);
    from.pop_back();
    to.push_back(std::move(other));
    // These may point into records that now belong to the other stack; the live ones can be
    // different objects with the same Id.
    vars_.CurrentUnit = nullptr;
    vars_.LastSquad = nullptr;
    Notify(change);
    return true;
}

}  // namespace ordovan
