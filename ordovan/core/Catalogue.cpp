#include "Catalogue.h"

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>

#include "common/DataFolders.h"
#include "common/ProfileFile.h"
#include "common/TextFields.h"
#include "ordovan/core/ArmyFile.h"

namespace ordovan {

using korvath::ProfileFile;

void ResetCatalogue(ComVars& vars) {
    for (AllModelRec& slot : vars.TroopCatalog)
        slot = AllModelRec{};
}

namespace {

std::uint8_t ReadByte(const ProfileFile& file, std::size_t section, const char* key) {
    return static_cast<std::uint8_t>(file.ReadInteger(section, key, 0));
}

// The four numbered key kinds of a troop section.
enum NumberedKind { kWeapon, kRWeapon, kAWeapon, kSpecial, kNumberedKinds };
constexpr std::array<std::string_view, kNumberedKinds> kStems{"weapon", "r_weapon", "a_weapon",
                                                              "special"};
constexpr std::array<std::string_view, kNumberedKinds> kKeys{"Weapon", "R_Weapon", "A_Weapon",
                                                             "Special"};

// Kind and number of a key of the form stem + number (stem ignoring case, number in plain
// decimal from 1 to 255 without leading zeros), or nothing.
std::optional<std::pair<int, int>> NumberedKey(std::string_view key) {
    std::size_t digits = key.size();
    while (digits > 0 && key[digits - 1] >= '0' && key[digits - 1] <= '9')
        --digits;
    const std::string_view number = key.substr(digits);
    if (number.empty() || number.size() > 3 || number.front() == '0')
        return std::nullopt;
    int n = 0;
    for (char c : number)
        n = n * 10 + (c - '0');
    if (n > kMaxNumberedKeys)
        return std::nullopt;
    const std::string_view stem = key.substr(0, digits);
    for (int kind = 0; kind < kNumberedKinds; ++kind) {
        if (korvath::EqualNoCase(stem, kStems[static_cast<std::size_t>(kind)])) {
            return std::pair{kind, n};
        }
    }
    return std::nullopt;
}

// A replaceable line without the options whose whole text is a marker: a marker default
// becomes the empty default, a marker standing alone at the end is dropped.
std::string WithoutMarkerOptions(std::string_view line) {
    auto fields = korvath::SplitFields(line);
    if (fields.size() >= 2 && IsArmyFileMarker(fields[1]))
        fields[1] = {};
    if (fields.size() >= 3 && fields.size() % 2 == 1 && IsArmyFileMarker(fields.back()))
        fields.pop_back();
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        out += fields[i];
    }
    return out;
}

// Fills the four lists from key1, key2, ... of each kind; the first missing or empty key ends
// a list. One pass over the section's keys finds all of them. Values the army file could not
// hold are left out and listed.
void ReadNumberedKeys(const ProfileFile& file, std::size_t section, AllModelRec& troop,
                      std::vector<std::string>& leftOut) {
    using Values = std::array<std::string_view, kMaxNumberedKeys + 1>;
    std::array<Values, kNumberedKinds> found{};
    for (const ProfileFile::Entry& entry : file.Entries(section)) {
        if (const auto key = NumberedKey(entry.key)) {
            found[static_cast<std::size_t>(key->first)][static_cast<std::size_t>(key->second)] =
                entry.value;
        }
    }
    SortedList* lists[kNumberedKinds] = {&troop.WeaponList, &troop.R_WeaponList,
                                         &troop.A_WeaponList, &troop.SpecialList};
    for (int kind = 0; kind < kNumberedKinds; ++kind) {
        std::vector<std::string> values;
        const Values& v = found[static_cast<std::size_t>(kind)];
        for (std::size_t n = 1; n <= kMaxNumberedKeys && !v[n].empty(); ++n) {
            std::string value(v[n]);
            if (kind == kRWeapon)
                value = WithoutMarkerOptions(v[n]);
            if (value != v[n] || IsArmyFileMarker(value)) {
                leftOut.push_back(troop.Name + ": " + std::string(kKeys[kind]) + std::to_string(n) +
                                  "=" + std::string(v[n]));
            }
            if (!IsArmyFileMarker(value))
                values.push_back(std::move(value));
        }
        lists[kind]->Clear();
        lists[kind]->AddAll(std::move(values));
    }
}

void ReadSpecLines(const ProfileFile& file, std::string_view section, TextList& specs,
                   TextList& names) {
    specs = file.SectionValues(section);
    names.clear();
    for (const std::string& line : specs)
        names.push_back(korvath::GetField(line, 1));
}

void ReadTroop(const ProfileFile& file, std::size_t section, AllModelRec& troop,
               std::vector<std::string>& leftOut) {
    troop.Name = file.ReadString(section, "Name", "noname");
    troop.Points = file.ReadString(section, "Points", "0");
    troop.Replaces = ReadByte(file, section, "Replaces");
    troop.Type = file.ReadString(section, "Type", "");
    troop.Min = ReadByte(file, section, "Min");
    troop.Max = ReadByte(file, section, "Max");
    troop.F_Arm = ReadByte(file, section, "F_Arm");
    troop.S_Arm = ReadByte(file, section, "S_Arm");
    troop.R_Arm = ReadByte(file, section, "R_Arm");
    troop.Chars = file.ReadString(section, "Chars", kDefaultChars);
    troop.Weapons = ReadByte(file, section, "Weapons");
    troop.Specials = file.ReadString(section, "Specials", "0");
    troop.SpecialCount =
        static_cast<std::uint8_t>(korvath::NumberOf(korvath::GetField(troop.Specials, 1)));
    ReadNumberedKeys(file, section, troop, leftOut);
}

}  // namespace

bool IsArmyFileMarker(std::string_view text) {
    return text == "*" || text == "**" || text == "RW$" || text == "AW$" || text == "SP$";
}

namespace {

// The race name heads every army file, whose reader skips a byte-order mark at its start: the
// name is read as the army file will give it back.
std::string RaceNameOf(const ProfileFile& file) {
    std::string race = file.ReadString("Race", "Name", "noname");
    if (race.starts_with(korvath::kUtf8ByteOrderMark))
        race.erase(0, korvath::kUtf8ByteOrderMark.size());
    return race;
}

}  // namespace

CatalogueResult LoadCatalogue(ComVars& vars, const ProfileFile& file) {
    CatalogueResult result;
    vars.RaceName = RaceNameOf(file);
    vars.UnitWord = file.ReadString("Race", "UnitName", "Unit");
    vars.SquadWord = file.ReadString("Race", "SquadName", "Squad");
    ReadSpecLines(file, "WeaponSpecs", vars.WeaponSpecList, vars.WeaponNameList);
    ReadSpecLines(file, "Specials", vars.SpecialSpecList, vars.SpecialNameList);

    // Troop sections are taken in file order by their exact expected name; the walk passes
    // over everything else, so a section standing before its predecessor is never read. Each
    // is read from the section the walk stands on, not from the first of that name (which may
    // be a "troop2" ignoring case, or a "Troop2" that the walk passed over).
    int slot = 1;
    int number = 1;
    std::string expected = "Troop1";
    const auto& names = file.SectionNames();
    for (std::size_t section = 0; section < names.size(); ++section) {
        if (number > kCatalogSlots)
            break;
        if (names[section] != expected)
            continue;
        AllModelRec& troop = vars.Troop(slot);
        ReadTroop(file, section, troop, result.leftOut);
        // A troop type named as a line the army file keeps for itself ("**" ends a unit)
        // could never be read back: it takes no slot, and the next troop type takes its place.
        if (IsArmyFileMarker(troop.Name)) {
            result.leftOut.push_back(troop.Name + ": Name=" + troop.Name);
            troop = AllModelRec{};
        } else {
            ++slot;
        }
        ++number;
        expected = "Troop" + std::to_string(number);
    }
    return result;
}

namespace {
// What to tell the player when the catalogue is missing or unreadable.
void SayWhy(CatalogueResult& result, korvath::Failure failure) {
    if (failure == korvath::Failure::NotFound)
        result.Fail(korvath::NotFoundMessage(kCatalogueFileName, "ordovan", result.tried, true),
                    failure);
    else
        result.Fail("The KORVATH.INI file in " + result.folder.string() +
                        " cannot be read: " + result.reason + ". Cannot continue!",
                    failure);
}
}  // namespace

CatalogueResult FindAndLoadCatalogue(ComVars& vars,
                                     const std::vector<std::filesystem::path>& folders) {
    ResetCatalogue(vars);
    const auto folder = korvath::FirstFolderHolding(folders, kCatalogueFileName);
    CatalogueResult result;
    if (!folder) {
        vars.CatalogMissing = true;
        result.tried = folders;
        SayWhy(result, korvath::Failure::NotFound);
        return result;
    }
    result = LoadCatalogue(vars, *folder);
    result.tried = folders;
    if (result.Is(korvath::Failure::NotFound))
        SayWhy(result, korvath::Failure::NotFound);  // names every folder tried
    return result;
}

CatalogueResult LoadCatalogue(ComVars& vars, const std::filesystem::path& directory) {
    const std::filesystem::path path = directory / kCatalogueFileName;
    std::error_code ec;
    CatalogueResult result;
    result.folder = directory;
    result.tried = {directory};
    if (!std::filesystem::exists(path, ec)) {
        vars.CatalogMissing = true;
        SayWhy(result, korvath::Failure::NotFound);
    } else if (auto file = ProfileFile::Load(path, result.reason)) {
        auto kept = std::make_shared<const ProfileFile>(std::move(*file));
        result = LoadCatalogue(vars, *kept);
        result.folder = directory;
        result.tried = {directory};
        result.file = std::move(kept);
    } else {
        vars.CatalogMissing = true;
        SayWhy(result, korvath::Failure::Unreadable);
    }
    return result;
}

std::optional<std::string> CatalogueRace(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(folder / kCatalogueFileName, ec))
        return std::nullopt;
    std::string reason;
    const auto file = ProfileFile::Load(folder / kCatalogueFileName, reason);
    return file ? std::optional<std::string>(RaceNameOf(*file)) : std::nullopt;
}

std::optional<std::filesystem::path> FolderOfRace(const std::vector<std::filesystem::path>& folders,
                                                  std::string_view race) {
    for (const std::filesystem::path& folder : folders) {
        if (CatalogueRace(folder) == race)
            return folder;
    }
    return std::nullopt;
}

std::vector<RaceCatalogue> RacesIn(const std::vector<std::filesystem::path>& folders) {
    std::vector<RaceCatalogue> races;
    for (const std::filesystem::path& folder : folders) {
        const std::optional<std::string> race = CatalogueRace(folder);
        if (race && std::none_of(races.begin(), races.end(),
                                 [&](const RaceCatalogue& r) { return r.race == *race; }))
            races.push_back({*race, folder});
    }
    return races;
}

std::vector<std::filesystem::path> CatalogueFoldersFor(
    const korvath::SearchEnvironment& env, const std::optional<std::filesystem::path>& given,
    const std::optional<std::filesystem::path>& army) {
    return CatalogueFoldersForRace(env, given, army,
                                   army && !given ? ArmyRace(*army) : std::nullopt);
}

std::vector<std::filesystem::path> CatalogueFoldersForRace(
    const korvath::SearchEnvironment& env, const std::optional<std::filesystem::path>& given,
    const std::optional<std::filesystem::path>& army, const std::optional<std::string>& race) {
    std::vector<std::filesystem::path> folders =
        korvath::CatalogueFolders(env, given, army, "valdrin");
    if (!race || given)
        return folders;
    if (const auto folder = CatalogueFolderOfRace(env, army, *race)) {
        std::erase(folders, *folder);
        folders.insert(folders.begin(), *folder);
    }
    return folders;
}

std::optional<std::filesystem::path> CatalogueFolderOfRace(
    const korvath::SearchEnvironment& env, const std::optional<std::filesystem::path>& army,
    std::string_view race) {
    std::vector<std::filesystem::path> candidates =
        korvath::CatalogueFolders(env, std::nullopt, army, "valdrin");
    for (std::filesystem::path& folder : korvath::RaceFolders(env))
        candidates.push_back(std::move(folder));
    return FolderOfRace(candidates, race);
}

}  // namespace ordovan
