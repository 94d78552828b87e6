#include "ArmyDocument.h"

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

}  // namespace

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
    const std::size_t squads = SquadCount(before);
    undo_.push_back({std::move(before), squads});
    redo_.clear();
    std::size_t kept = 0;
    for (const Kept& step : undo_)
        kept += step.squads;
    while (undo_.size() > kHistory || (undo_.size() > 1 && kept > kHistorySquads)) {
        kept -= undo_.front().squads;
        undo_.pop_front();
    }
    return true;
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
    const std::size_t squads = SquadCount(vars_.GroupList);
    to.push_back({std::move(vars_.GroupList), squads});
    vars_.GroupList = std::move(from.back().army);
    from.pop_back();
    vars_.CurrentUnit = nullptr;
    vars_.LastSquad = nullptr;
    return true;
}

}  // namespace ordovan
