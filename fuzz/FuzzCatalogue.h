#pragma once
// The catalogue the army fuzz targets read armies with: an HQ troop type with a replaceable
// weapon, an additional weapon and an ability, two Troopers types (one priced with a text that
// is no number).

namespace fuzzing {

inline constexpr const char* kArmyCatalogue =
    "[Race]\nName=Valdrin\n"
    "[Troop1]\nName=Marshal\nPoints=50\nType=HQ\nMin=1\nMax=1\nA_Weapon1=Frag Charges,2\n"
    "R_Weapon1=A,Pistol,Plasma Pistol,5\nSpecial1=1,Battle Standard,15,1\n"
    "[Troop2]\nName=Line Troopers\nPoints=8\nType=TR\nMin=10\nMax=20\n"
    "[Troop3]\nName=Scouts\nPoints=$A\nType=TR\nMin=5\nMax=10\n";

}  // namespace fuzzing
