#pragma once
// The army being worked on, and its one owner and only writer: the five group chains (kept in
// ComVars, where every window reads them, read-only), the army file's absolute name, the state
// last saved or loaded, the history of the player's steps (each with its name) for undo and
// redo, the notes of the last load and the points limit. Every change is a verb here: it
// applies the change, records the named step, keeps every unit's points the sum of its squads'
// and tells the observers once what changed. "Unsaved" follows where the history stands
// against the state last saved or loaded; the windows only show it.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "common/Result.h"
#include "ordovan/core/ArmyClipboard.h"
#include "ordovan/core/ArmyCopy.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/CatalogueChanges.h"
#include "ordovan/core/ComVars.h"
#include "ordovan/core/SquadDraft.h"
#include "ordovan/core/UnitDraft.h"
#include "ordovan/core/UnitRules.h"

namespace ordovan {

// What one notification says changed.
struct DocumentChange {
    bool army = false;      // units, squads, their values or lists
    bool fileName = false;  // the army's file
    bool saved = false;     // whether the army is unsaved
    bool limit = false;     // the points limit
    bool notes = false;     // what the last load left out or found cut short
    bool replaced = false;  // another army took its place (a load, a recovery, the window closing)
    // A step of a few units (a paste, a move, a cut, a delete, or the undo of one) says which,
    // in the order it replaced them, so that a window can follow without the whole army: in a
    // group (0..4), at position `at`, `removed` units gave way to the units `added` (their
    // Ids). Empty for any other change of the army.
    struct Splice {
        int group = 0;
        std::size_t at = 0;
        std::size_t removed = 0;
        std::vector<RecordId> added;
    };
    std::vector<Splice> spliced;
};

// What a paste or a move put in the army: the first unit, and the squad when a squad went.
struct Placed {
    const UnitRec* unit = nullptr;
    const ModelRec* squad = nullptr;
};
using PlaceResult = korvath::Result<Placed>;

class ArmyDocument {
public:
    // Steps kept for undo; older ones are forgotten. Of an army far larger than any player
    // builds, fewer are kept: the copies kept hold this many squads at the most (about 200 MB),
    // and always the last step.
    static constexpr std::size_t kHistory = 100;
    static constexpr std::size_t kHistorySquads = 400000;

    explicit ArmyDocument(ComVars& vars);

    // Told once after every verb that changed anything, with what it changed.
    using Observer = std::function<void(const DocumentChange&)>;
    void Observe(Observer observer) { observers_.push_back(std::move(observer)); }

    // Unsaved: there are units (in the groups or stray), and the history stands elsewhere than
    // at the state last saved or loaded (an empty army is never kept, so never unsaved).
    bool Unsaved() const { return !Empty() && state_ != savedState_; }
    bool Empty() const;

    // The army file last loaded or saved, absolute; empty when there is none.
    const std::filesystem::path& FileName() const { return fileName_; }

    // Load: reads the file in place of the army; its history starts afresh. A file that cannot
    // be opened, is of another race or is no army leaves the army as it was (with its file
    // name, history and saved state). On a read error part way what was read stays, unsaved:
    // it is not what the file holds.
    LoadResult Load(std::istream& in, const std::filesystem::path& path);
    LoadResult Load(const std::filesystem::path& path);
    // A recovery copy read back: the army it holds, unsaved, with the file it belongs to (none
    // when it was never saved), so that Save writes where the player meant. A copy that cannot
    // be read whole leaves the army as it was.
    LoadResult Recover(std::istream& in, const std::filesystem::path& fileName);
    // Save: writes the army to the file, which becomes the army's file and keeps the army's
    // points limit. Squads and units the catalogue does not know are written as they were read.
    korvath::Outcome Save(const std::filesystem::path& path);
    // Empties the army without a step (the window closes); the history goes with it.
    void Release();

    // The player's steps. Each records one named step for undo when it changes anything, and
    // nothing when it does not. Records are given as the windows see them (read-only); a
    // record the army does not hold changes nothing.
    //
    // A new unit in a group (0..4); gives it.
    const UnitRec* AddUnit(int group, UnitDraft draft);
    // The unit takes the draft's name and squads.
    void EditUnit(const UnitRec& unit, UnitDraft draft);
    // The squad takes what the squad dialog configured.
    void EditSquad(const UnitRec& unit, const ModelRec& squad, const SquadDraft& draft);
    // Deletes a squad; the only squad of the last unit of its group takes the unit with it.
    void DeleteSquad(const UnitRec& unit, const ModelRec& squad);
    void DeleteUnit(const UnitRec& unit);
    // The same, as a step named "Cut" (the window has put a copy on the clipboard).
    void CutSquad(const UnitRec& unit, const ModelRec& squad);
    void CutUnit(const UnitRec& unit);
    // Pastes units read from the clipboard into a group (0..4) at a position of its chain
    // (kAtEnd: after its last unit); with group -1 each unit goes to the end of the group it
    // came from. A name the group shows already gets CopyName's " (k)". Refused, naming what
    // does not fit (UnitMisfit), with nothing changed, when a unit does not fit its group.
    static constexpr std::size_t kAtEnd = static_cast<std::size_t>(-1);
    PlaceResult PasteUnits(ClipboardRecords records, int group, std::size_t at = kAtEnd);
    // Pastes the squad read from the clipboard at the end of the unit's squads; refused when it
    // does not fit the unit's group (SquadMisfit).
    PlaceResult PasteSquad(ClipboardRecords records, const UnitRec& unit);
    // Moves the unit with its squads to a position of a group's chain (counted as the chain
    // stands before the move), by the rules of a paste; it keeps its identity, and its name
    // unless another unit of the group shows it.
    PlaceResult MoveUnit(const UnitRec& unit, int group, std::size_t at = kAtEnd);
    // Moves the squad to the end of another unit's squads, by the rules of a paste; the unit
    // it leaves follows DeleteSquad's rule.
    PlaceResult MoveSquad(const UnitRec& from, const ModelRec& squad, const UnitRec& to);
    // Whether PasteUnits, PasteSquad, MoveUnit and MoveSquad would place what they are given
    // (or find it where it is already): their refusal, or success. Nothing changes: a drag
    // asks before its drop, so that a drop that would be refused is never offered.
    korvath::Outcome CanPasteUnits(const ClipboardRecords& records, int group) const;
    korvath::Outcome CanPasteSquad(const ClipboardRecords& records, const UnitRec& unit) const;
    korvath::Outcome CanMoveUnit(const UnitRec& unit, int group) const;
    korvath::Outcome CanMoveSquad(const UnitRec& from, const ModelRec& squad,
                                  const UnitRec& to) const;
    // Deletes every unit of a group (0..4).
    void DeleteGroup(int group);
    // A copy of the unit with all its squads (UnitRules' DuplicateUnit); gives the copy.
    const UnitRec* DuplicateUnit(const UnitRec& unit);
    // Gives the unit the text as its name unless another unit of its group shows that name.
    Rename RenameUnit(const UnitRec& unit, std::string_view text);
    // Clear All Units: the army (with its stray units), its file name, its limit and its load's
    // notes go; undo brings all of them back.
    void Clear();
    // The units read apart from the army (an army's text, a list of another form: ArmyImport's
    // ReadListText) join it as one step of that name (into an empty army, they become the
    // army); a unit whose name its group shows already takes CopyName's " (k)". False when
    // there were none.
    bool PasteArmy(ComVars& read, std::string name);
    // Makes the repairs of catalogue changes (CatalogueChanges) as one step of that name
    // (RepairName, RepairUnitName, kRepairArmyName); nothing when none applies any more.
    void RepairCatalogueChanges(const std::vector<CatalogueChange>& changes, std::string name);
    // Makes every repair of the catalogue changes, however many, as one step of that name.
    void RepairAllCatalogueChanges(std::string name);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The name of the step undo or redo would take ("" when there is none).
    std::string UndoName() const { return undo_.empty() ? std::string() : undo_.back().name; }
    std::string RedoName() const { return redo_.empty() ? std::string() : redo_.back().name; }
    // Puts back everything the army was before the last step (after the last undone step);
    // false when there is none. The records the windows pointed at are gone: CurrentUnit and
    // LastSquad are cleared.
    bool Undo();
    bool Redo();

    // What the last load found cut short; a save or Clear All Units forgets it.
    const LoadNotes& Notes() const { return notes_; }

    // The army's points limit (0: none): the one kept for its file, else the last one set.
    int PointsLimit() const { return pointsLimit_; }
    // Keeps the limit for the army's file (when it has one) and as the last one set.
    void SetPointsLimit(int limit);

private:
    // Besides the army, what a step may change: undo and redo swap it with the document's.
    struct Context {
        std::filesystem::path fileName;
        int pointsLimit = 0;
        LoadNotes notes;
        Chain<UnitRec> strayUnits;
    };
    // A change of a few units that undo reverses without a copy of the army: at position
    // `at` of a group's chain, `count` units are taken out and `units` put in their place.
    struct UnitPatch {
        std::size_t group = 0;
        std::size_t at = 0;
        std::size_t count = 0;
        std::vector<std::unique_ptr<UnitRec>> units;
    };
    struct Kept {
        // The army before the step, or (for a patched step) the patches that give it back,
        // applied last to first.
        ArmyChains army;
        bool patched = false;
        std::vector<UnitPatch> patches;
        std::size_t squads = 0;
        std::string name;
        std::uint64_t state = 0;  // the state the army was in
        bool changesContext = false;
        Context context;
    };
    // Runs `change` on the army; when it gives true the army as it was (with its file name,
    // limit and notes when the change changes those too) is kept as a step of that name, and
    // the observers are told.
    bool Step(std::string name, const std::function<bool()>& change, bool changesContext = false);
    // A step of a few units: `change` applies its patches through Patch, in order; when it
    // gives true the patches' reverses are kept as a step of that name.
    using Patches = std::vector<UnitPatch>;
    bool PatchStep(std::string name, const std::function<bool(Patches&)>& change);
    // Applies the patch and adds its reverse to `done`; the selection that pointed at a unit
    // taken out is cleared.
    void Patch(Patches& done, UnitPatch patch);
    // The same for a patch of at most one unit put in: `count` units out at `at`, `unit` in.
    void Replace(Patches& done, std::size_t group, std::size_t at, std::size_t count,
                 std::unique_ptr<UnitRec> unit = nullptr);
    // Puts the squad at the end of the unit's squads, as a patch of the unit; gives both.
    Placed AddSquadTo(Patches& done, std::size_t group, const UnitRec& unit,
                      std::unique_ptr<ModelRec> squad);
    // Takes the squad out of its unit as DeleteSquad does (the unit as a patch), or the unit.
    void RemoveSquad(Patches& done, std::size_t group, const UnitRec& unit, const ModelRec& squad);
    void RemoveUnit(std::string_view verb, const UnitRec& unit);
    void RemoveSquadStep(std::string_view verb, const UnitRec& unit, const ModelRec& squad);
    UnitRec* Find(const UnitRec& unit, Chain<UnitRec>** chain = nullptr);
    // The group (0..4) holding the unit, or -1.
    int GroupOf(const UnitRec& unit) const;
    // Puts the army of the last entry of `from` in place and the army it replaces onto `to`.
    bool Restore(std::deque<Kept>& from, std::deque<Kept>& to);
    void Keep(Kept step);
    // The squads a step keeps a copy of.
    static std::size_t SquadsKept(const Kept& step);
    void Reset(LoadNotes notes, bool whole);
    void Notify(DocumentChange change);
    // Runs `read` into an emptied army; when it read nothing (the file unreadable or refused),
    // or on any error when `wholeOnly`, the army as it was comes back, with its selection.
    LoadResult ReadInPlace(const std::function<LoadResult()>& read, bool wholeOnly);
    // After a load read in place: the file, the saved state and the notes it gives.
    LoadResult Adopt(LoadResult result, const std::filesystem::path& path);
    // The document's file name, limit and notes and the context's change places.
    void SwapContext(Context& context);

    ComVars& vars_;
    std::vector<DocumentChange::Splice> splices_;  // what Patch did since the step began
    std::deque<Kept> undo_;
    std::deque<Kept> redo_;
    // The state the army is in and the one last saved or loaded: each step makes a new one,
    // undo and redo go back to the one they kept.
    std::uint64_t state_ = 1;
    std::uint64_t savedState_ = 1;
    std::uint64_t lastState_ = 1;
    bool unsavedTold_ = false;
    LoadNotes notes_;
    int pointsLimit_;
    std::filesystem::path fileName_;
    std::vector<Observer> observers_;
};

}  // namespace ordovan
