#include "UnitRules.h"

#include <unordered_set>

#include "ordovan/core/ArmyCopy.h"

namespace ordovan {

bool UnitNameIsFree(const Chain<UnitRec>& chain, const UnitRec* self, std::string_view name) {
    for (const UnitRec* u = chain.First(); u != nullptr; u = u->Next.get()) {
        if (u != self && u->Name == name)
            return false;
    }
    return true;
}

std::string OneLineName(std::string_view text) {
    const std::size_t end = text.find_first_of("\r\n");
    if (end != std::string_view::npos)
        text = text.substr(0, end);
    std::string name;
    name.reserve(text.size());
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 32)
            name += c;
    }
    return name;
}

std::string CopyName(const Chain<UnitRec>& chain, std::string_view name) {
    // "Alpha (3)" is a copy of "Alpha".
    if (name.size() >= 4 && name.back() == ')') {
        const std::size_t open = name.rfind(" (");
        if (open != std::string_view::npos && open + 2 < name.size() - 1) {
            const std::string_view digits = name.substr(open + 2, name.size() - open - 3);
            if (digits.find_first_not_of("0123456789") == std::string_view::npos)
                name = name.substr(0, open);
        }
    }
    std::unordered_set<std::string_view> taken;
    for (const UnitRec* u = chain.First(); u != nullptr; u = u->Next.get())
        taken.insert(u->Name);
    for (long long k = 2;; ++k) {
        std::string candidate = std::string(name) + " (" + std::to_string(k) + ")";
        if (!taken.contains(candidate))
            return candidate;
    }
}

UnitRec* DuplicateUnit(Chain<UnitRec>& chain, UnitRec& unit) {
    std::unique_ptr<UnitRec> copy = CloneUnit(unit);
    copy->Name = CopyName(chain, unit.Name);
    return chain.InsertAfter(&unit, std::move(copy));
}

std::string NameInUseMessage(std::string_view unitWord) {
    return std::string(unitWord) + " name is already in use! Choose another name for this " +
           std::string(unitWord);
}

}  // namespace ordovan
