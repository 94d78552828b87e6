#include "UnitRules.h"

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

std::string NameInUseMessage(std::string_view unitWord) {
    return std::string(unitWord) + " name is already in use! Choose another name for this " +
           std::string(unitWord);
}

}  // namespace ordovan
