// Fuzz target: the catalogue (INI) reader, with every kind of look-up on what it parsed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/ProfileFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file =
        korvath::ProfileFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::string& name : file.SectionNames()) {
        for (const auto& entry : file.SectionEntries(name)) {
            (void)file.ReadInteger(name, entry.key, 7);
            (void)file.ReadString(name, entry.key, "x");
        }
    }
    return 0;
}
