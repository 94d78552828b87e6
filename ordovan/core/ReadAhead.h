#pragma once
// Asking the processor ahead of time for the records a walk over the army will read.

#include <cstddef>

#include "ordovan/core/ComVars.h"

namespace ordovan {

// Runs ahead of a walk (the army check, the catalogue changes) through a group's squads, asking
// the processor for what the walk will read. The records lie scattered over the heap; on an army
// larger than the caches, waiting for each block in turn when the walk reaches it costs more than
// the walking. A squad read from a file or copied has its lists and their long entries allocated
// right after its record (SortedList::TakeAll, CloneSquad), so the lines after the record hold what
// the walk reads of it: asking for them needs no address read out of the record first, which
// would wait for the record. Squads laid out otherwise (a few, made in the window) are only
// walked without the help.
class ReadAhead {
public:
    explicit ReadAhead(const Chain<UnitRec>& chain) : unit_(chain.First()) {
        far_ = FirstSquad();
        if (far_ != nullptr)
            Fetch(far_, kSquadBytes);
        for (std::size_t i = 0; i < kSquadsAhead; ++i)
            Step();
    }
    // The walk moves on by one squad.
    void Step() {
        if (far_ == nullptr)
            return;
        // The far record was asked for a step ago: the address of the one after it is read only
        // now, so that waiting for it overlaps a squad's checking.
        far_ = far_->Next.get();
        if (far_ == nullptr) {
            unit_ = unit_->Next.get();
            far_ = FirstSquad();
        }
        if (far_ != nullptr)
            Fetch(far_, kSquadBytes);
    }

private:
    static constexpr std::size_t kSquadsAhead = 16;
    // A record and what a squad of a few entries in each list keeps after it.
    static constexpr std::size_t kSquadBytes = 768;

    // The first squad of unit_ or of the first unit after it that has squads; asks for the
    // record of the unit after that.
    const ModelRec* FirstSquad() {
        while (unit_ != nullptr && unit_->Squads.Empty())
            unit_ = unit_->Next.get();
        if (unit_ == nullptr)
            return nullptr;
        if (const UnitRec* next = unit_->Next.get())
            Fetch(next, sizeof(UnitRec));
        return unit_->Squads.First();
    }
    static void Fetch(const void* block, std::size_t size) {
        const auto* bytes = static_cast<const char*>(block);
        for (std::size_t i = 0; i < size; i += 64)  // a cache line
            __builtin_prefetch(bytes + i);
    }

    const UnitRec* unit_;            // the unit of far_
    const ModelRec* far_ = nullptr;  // kSquadsAhead squads ahead of the walk
};

}  // namespace ordovan
