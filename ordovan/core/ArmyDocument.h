#pragma once
// The army being worked on, and its one owner: the five group chains (kept in ComVars, where
// the dialogs edit them), the army file's absolute name, the state last saved or loaded, the
// history of the player's steps (each with its name) for undo and redo, and the squads the
// last load left out. Every change of the army, the file name or the saved state is told to
// the observers; "unsaved" is computed here alone, and the windows only show it.

#include <deque>
#include <filesystem>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "common/Result.h"
#include "ordovan/core/ArmyCopy.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ComVars.h"

namespace ordovan {

class ArmyDocument {
public:
    // Steps kept for undo; older ones are forgotten. Of an army far larger than any player
    // builds, fewer are kept: the copies kept hold this many squads at the most (about 200 MB),
    // and always the last step.
    static constexpr std::size_t kHistory = 100;
    static constexpr std::size_t kHistorySquads = 400000;

    explicit ArmyDocument(ComVars& vars);

    // Called after every change of the army, its file name or its saved state.
    using Observer = std::function<void()>;
    void Observe(Observer observer) { observers_.push_back(std::move(observer)); }
    // Tells the observers: the army changed in a way no step records (a dialog refreshed it).
    void Changed() const;

    // Whether the army differs from the state last saved or loaded.
    bool Differs() const { return !SameArmy(vars_.GroupList, saved_); }
    // Unsaved: there are units, and they differ from the state last saved or loaded (an empty
    // army is never kept, so never unsaved).
    bool Unsaved() const { return !Empty() && Differs(); }
    bool Empty() const;

    // The army file last loaded or saved, absolute; empty when there is none.
    const std::filesystem::path& FileName() const { return fileName_; }

    // Load: empties the army and reads the file into it; its history starts afresh. An army of
    // another race is not kept (the army stays empty, with no file name). On a read error what
    // was read stays, unsaved: it is not what the file holds.
    LoadResult Load(std::istream& in, const std::filesystem::path& path);
    LoadResult Load(const std::filesystem::path& path);
    // A recovery copy read back: the army it holds, unsaved, with the file it belongs to (none
    // when it was never saved), so that Save writes where the player meant.
    LoadResult Recover(std::istream& in, const std::filesystem::path& fileName);
    // Save: writes the army to the file, which becomes the army's file; a save never writes the
    // squads the last load left out, so they are forgotten.
    korvath::Outcome Save(const std::filesystem::path& path);
    // Clear All Units, a step that undo takes back with the file name.
    void Clear();

    // After a load done elsewhere: the army is what the file holds, and its history starts
    // afresh. `leftOut` names the squads the load left out (the army check lists them). An army
    // only partly read (`whole` false) matches no file: its saved state is the empty army.
    void Loaded(std::vector<std::string> leftOut, bool whole = true);
    // After a save done elsewhere: the army is what the file holds.
    void Saved();

    // A step the player made: `before` is the army as it was (take it with Before()), `name`
    // what undo and redo call it ("Delete Cohort "Command""). A step that changed nothing is
    // not kept; Commit gives whether it was. Either way the observers are told.
    ArmyChains Before() const { return CopyArmy(vars_.GroupList); }
    bool Commit(ArmyChains before, std::string name = {});

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The name of the step undo or redo would take ("" when there is none).
    std::string UndoName() const { return undo_.empty() ? std::string() : undo_.back().name; }
    std::string RedoName() const { return redo_.empty() ? std::string() : redo_.back().name; }
    // Puts back the army as it was before the last step (after the last undone step); false
    // when there is none. The records the windows pointed at are gone: CurrentUnit and
    // LastSquad are cleared.
    bool Undo();
    bool Redo();

    // What the last load left out or found cut short; a save or Clear All Units forgets it
    // (a save never writes what was left out).
    const LoadNotes& Notes() const { return notes_; }
    const std::vector<std::string>& LeftOut() const { return notes_.leftOut; }

    // The army's points limit (0: none): the one kept for its file, else the last one set.
    int PointsLimit() const { return pointsLimit_; }
    // Keeps the limit for the army's file (when it has one) and as the last one set.
    void SetPointsLimit(int limit);

private:
    struct Kept {
        ArmyChains army;
        std::size_t squads;
        std::string name;
        // The file name the step changed (Clear All Units drops it): undo and redo swap it
        // with the army's.
        bool changesFile = false;
        std::filesystem::path fileName;
    };
    // Puts the army of the last entry of `from` in place and the army it replaces onto `to`.
    bool Restore(std::deque<Kept>& from, std::deque<Kept>& to);
    void Keep(Kept step);
    void Reset(LoadNotes notes, bool whole);
    // After a load into the emptied army: the file, the saved state and the notes it gives.
    LoadResult Take(LoadResult result, const std::filesystem::path& path);

    ComVars& vars_;
    ArmyChains saved_;
    std::deque<Kept> undo_;
    std::deque<Kept> redo_;
    LoadNotes notes_;
    int pointsLimit_;
    std::filesystem::path fileName_;
    std::vector<Observer> observers_;
};

}  // namespace ordovan
