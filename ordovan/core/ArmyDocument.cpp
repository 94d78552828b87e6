#include "ArmyDocument.h"

namespace ordovan {

void ArmyDocument::Loaded(std::vector<std::string> leftOut, bool whole) {
    saved_ = whole ? CopyArmy(vars_.GroupList) : ArmyChains{};
    undo_.clear();
    redo_.clear();
    leftOut_ = std::move(leftOut);
}

void ArmyDocument::Saved() {
    saved_ = CopyArmy(vars_.GroupList);
}

bool ArmyDocument::Commit(ArmyChains before) {
    if (SameArmy(before, vars_.GroupList))
        return false;
    undo_.push_back(std::move(before));
    if (undo_.size() > kHistory)
        undo_.pop_front();
    redo_.clear();
    return true;
}

bool ArmyDocument::Undo() {
    return Restore(undo_, redo_);
}

bool ArmyDocument::Redo() {
    return Restore(redo_, undo_);
}

bool ArmyDocument::Restore(std::deque<ArmyChains>& from, std::deque<ArmyChains>& to) {
    if (from.empty())
        return false;
    // The live army and the step's state change places: no copy is made.
    to.push_back(std::move(vars_.GroupList));
    vars_.GroupList = std::move(from.back());
    from.pop_back();
    vars_.CurrentUnit = nullptr;
    vars_.LastSquad = nullptr;
    return true;
}

}  // namespace ordovan
