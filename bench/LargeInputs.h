#pragma once
// Generators of inputs far larger than any player builds.

#include <string>

namespace korvath::bench {

// A catalogue with 99 troop sections, 255 keys of each numbered kind in every section and
// `weaponSpecs` weapon specifications.
std::string LargeCatalogue(int weaponSpecs = 2000);

}  // namespace korvath::bench
