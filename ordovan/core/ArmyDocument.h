#pragma once
// The army as the player works on it: the state last saved or loaded, and the history of the
// player's steps for undo and redo. The army itself stays in ComVars (its five group chains);
// "unsaved" means that it differs from the state last saved or loaded.

#include <deque>
#include <string>
#include <vector>

#include "ordovan/core/ArmyCopy.h"
#include "ordovan/core/ComVars.h"

namespace ordovan {

class ArmyDocument {
public:
    // Steps kept for undo; older ones are forgotten. Of an army far larger than any player
    // builds, fewer are kept: the copies kept hold this many squads at the most (about 200 MB),
    // and always the last step.
    static constexpr std::size_t kHistory = 100;
    static constexpr std::size_t kHistorySquads = 400000;

    explicit ArmyDocument(ComVars& vars) : vars_(vars) {}

    // After a load: the army is what the file holds, and its history starts afresh. `leftOut`
    // names the squads the load left out (the army check lists them). An army only partly read
    // (`whole` false) matches no file: its saved state is the empty army.
    void Loaded(std::vector<std::string> leftOut, bool whole = true);
    // After a save: the army is what the file holds.
    void Saved();
    // Whether the army differs from the state last saved or loaded.
    bool Differs() const { return !SameArmy(vars_.GroupList, saved_); }

    // A step the player made: `before` is the army as it was (take it with Before()). A step
    // that changed nothing is not kept; Commit gives whether it was.
    ArmyChains Before() const { return CopyArmy(vars_.GroupList); }
    bool Commit(ArmyChains before);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Puts back the army as it was before the last step (after the last undone step); false
    // when there is none. The records the windows pointed at are gone: CurrentUnit and
    // LastSquad are cleared.
    bool Undo();
    bool Redo();

    const std::vector<std::string>& LeftOut() const { return leftOut_; }

private:
    struct Kept {
        ArmyChains army;
        std::size_t squads;
    };
    // Puts the army of the last entry of `from` in place and the army it replaces onto `to`.
    bool Restore(std::deque<Kept>& from, std::deque<Kept>& to);

    ComVars& vars_;
    ArmyChains saved_;
    std::deque<Kept> undo_;
    std::deque<Kept> redo_;
    std::vector<std::string> leftOut_;
};

}  // namespace ordovan
