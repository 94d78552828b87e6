/*
 * Builds catalogue and army texts in memory by plain string appends, with no randomness, so equal
 * arguments give equal bytes on every run. The army texts name their squads "T" plus a group code,
 * the names ArmyCatalogue gives its sections, so the two have to change together.
 * RoomyArmyCatalogue edits ArmyCatalogue's output and repeats the entries and prices that
 * LargeArmy writes into its squads.
 */
#include "LargeInputs.h"

namespace korvath::bench {

std::string LargeCatalogue(int weaponSpecs) {
    std::string ini = "[Race]\r\nName=Benchfolk\r\nUnitName=Unit\r\nSquadName=Squad\r\n";
    ini += "[WeaponSpecs]\r\n";
    for (int i = 1; i <= weaponSpecs; ++i) {
        const std::string n = std::to_string(i);
        ini += "W" + n + "=Weapon " + n + ",24,4,5,Rapid Fire,A weapon of the benchmark race " + n +
               "\r\n";
    }
    ini += "[Specials]\r\n";
    for (int i = 1; i <= 500; ++i) {
        const std::string n = std::to_string(i);
        ini += "S" + n + "=Ability " + n + ",What ability " + n + " does on the table\r\n";
    }
    const char* types[] = {"HQ", "EL", "TR", "FA", "HS"};
    for (int t = 1; t <= 99; ++t) {
        const std::string n = std::to_string(t);
        // The integer division keeps the index within 0 to 4: t = 20 gives 95 / 99 = 0 (HQ), t =
        // 21 gives 100 / 99 = 1 (EL) and t = 99 gives 490 / 99 = 4 (HS).
        ini += "[Troop" + n + "]\r\nName=Troop type " + n + "\r\nPoints=" + n +
               "\r\nType=" + types[(t - 1) * 5 / 99] +
               "\r\nMin=1\r\nMax=20\r\nChars=3,3,3,3,1,3,1,7,5+\r\n" +
               "Weapons=4\r\nSpecials=3,1,1,1\r\n";
        for (int k = 1; k <= 255; ++k) {
            const std::string key = std::to_string(k);
            ini += "Weapon" + key + "=Weapon " + key + "\r\n";
            // At k = 255 the names reach Weapon 257, so fewer than 257 weaponSpecs would leave
            // some of them without a description line.
            ini += "R_Weapon" + key + "=K" + key + ",Weapon " + key + ",Weapon " +
                   std::to_string(k + 1) + ",3,Weapon " + std::to_string(k + 2) + ",5\r\n";
            ini += "A_Weapon" + key + "=Weapon " + key + "," + std::to_string(k % 7) + "\r\n";
            ini += "Special" + key + "=" + std::to_string(k % 3 + 1) + ",Ability " + key + "," +
                   std::to_string(k % 11) + ",0\r\n";
        }
    }
    return ini;
}

std::string ArmyCatalogue() {
    std::string ini = "[Race]\r\nName=Benchfolk\r\n";
    int n = 0;
    for (const char* type : {"HQ", "EL", "TR", "FA", "HS"}) {
        ini += "[Troop" + std::to_string(++n) + "]\r\nName=T" + type +
               "\r\nPoints=10\r\nType=" + type +
               "\r\nMin=1\r\nMax=10\r\nChars=3,3,3,3,1,3,1,7,5+\r\nWeapons=4\r\n";
    }
    return ini;
}

std::string LargeArmy(int units, int squads) {
    const char* types[] = {"HQ", "EL", "TR", "FA", "HS"};
    std::string out = "Benchfolk\r\n";
    for (int u = 0; u < units; ++u) {
        const char* type = types[u % 5];
        out += std::string(type) + "\r\nUnit " + std::to_string(u) + "\r\n";
        for (int s = 0; s < squads; ++s) {
            // The size cycles through 1 to 10, the Min and Max of ArmyCatalogue's sections.
            out += std::string("T") + type + "\r\n" + std::to_string(1 + s % 10) +
                   "\r\nRifle,Sabre\r\nRW$\r\nLong Rifle,3\r\nPistol\r\nAW$\r\nFrag Charges,2\r\n"
                   "SP$\r\n1,Battle Standard,15,1\r\n2,Veterans,5,0\r\n";
            // Separators stand only between records: three squads get two "*" lines, and the last
            // unit has no "**" after it.
            if (s + 1 < squads)
                out += "*\r\n";
        }
        if (u + 1 < units)
            out += "**\r\n";
    }
    return out;
}

std::string OneLongSquad(int entries, bool descending) {
    std::string out = "Benchfolk\r\nHQ\r\nLong\r\nTHQ\r\n5\r\nRW$\r\n";
    for (int i = 0; i < entries; ++i) {
        // Adding 1000000 keeps the numbers at seven digits, so text order equals number order;
        // without it "Entry 10" would sort before "Entry 9". With 100000 entries, descending
        // starts at 1099999 and ends at 1000000.
        const int n = descending ? entries - 1 - i : i;
        out += "Entry " + std::to_string(1000000 + n) + ",1\r\n";
    }
    out += "AW$\r\nSP$\r\n";
    return out;
}

std::string RoomyArmyCatalogue() {
    std::string ini = ArmyCatalogue();
    // The replacement starts with "Weapons=5", so searching again from the same position finds the
    // next section and the loop ends. The 11 is the length of the text searched for, CR and LF
    // included.
    for (std::size_t at = 0; (at = ini.find("Weapons=4\r\n", at)) != std::string::npos;)
        ini.replace(at, 11,
                    "Weapons=5\r\nSpecials=2,1,1\r\nWeapon1=Rifle\r\nWeapon2=Sabre\r\n"
                    "R_Weapon1=A,Pistol\r\nR_Weapon2=B,Rifle,Long Rifle,3\r\n"
                    "A_Weapon1=Frag Charges,2\r\nSpecial1=1,Battle Standard,15,1\r\n"
                    "Special2=2,Veterans,5,0\r\n");
    return ini;
}

}  // namespace korvath::bench
