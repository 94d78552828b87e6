#pragma once
// Pairs of armies that differ in one thing each, and how the second differs from the first
// (derived from the example army: HQ "Command", one Marshal with Frag Charges and the Battle
// Standard, 50 + 2 + 15 = 67 points; TR "First Line", 10 Line Troopers at 8 + 3 for the Long
// Rifle = 110 and 5 Scouts at 10 = 50, 160 points; 227 in all). The second army is the example
// with `what` replaced by `with`; the first is the example (with "Command" written in
// Windows-1252 as "Caf\xE9" in the last row). Shared by the difference's table test and the
// compare window's.

#include <QtTest>
#include <string>

namespace testing {

inline const std::string kScouts = "Scouts\r\n5\r\nCarbine\r\nRW$\r\nAW$\r\nSP$\r\n";

inline void ArmyPairs() {
    QTest::addColumn<QString>("what");  // in the first army
    QTest::addColumn<QString>("with");  // in the second
    QTest::addColumn<QString>("diff");
    QTest::newRow("the same army") << ""
                                   << ""
                                   << "The armies are the same.\n";
    QTest::newRow("a squad's size")
        << "Line Troopers\r\n10\r\n"
        << "Line Troopers\r\n12\r\n"
        << "Troopers\n  First Line: 160 -> 182 points\n"
           "    Line Troopers: 10 -> 12 models, 110 -> 132 points\nTotal: 227 -> 249 (+22)\n";
    QTest::newRow("a replaceable weapon swapped")
        << "Long Rifle,3"
        << "Long Rifle,4"
        << "Troopers\n  First Line: 160 -> 170 points\n    Line Troopers: 110 -> 120 points\n"
           "    Line Troopers: replaceable Long Rifle (3) -> Long Rifle (4)\n"
           "Total: 227 -> 237 (+10)\n";
    QTest::newRow("a weapon added")
        << "Frag Charges,2\r\n"
        << "Frag Charges,2\r\nSmoke Charges,1\r\n"
        << "HeadQuarters\n  Command: 67 -> 68 points\n    Marshal: 67 -> 68 points\n"
           "    Marshal: additional +Smoke Charges (1)\nTotal: 227 -> 228 (+1)\n";
    QTest::newRow("an ability removed")
        << "1,Battle Standard,15,1\r\n"
        << ""
        << "HeadQuarters\n  Command: 67 -> 52 points\n    Marshal: 67 -> 52 points\n"
           "    Marshal: abilities -Battle Standard (15 once per squad, category 1)\n"
           "Total: 227 -> 212 (-15)\n";
    // An ability that counts otherwise reads otherwise, though its price is the same.
    QTest::newRow("an ability counted per model now")
        << "1,Battle Standard,15,1\r\n"
        << "1,Battle Standard,15,0\r\n"
        << "HeadQuarters\n  Command: changed\n    Marshal: abilities Battle Standard (15 once per "
           "squad, category 1) -> Battle Standard (15 per model, category 1)\n"
           "Total: 227 -> 227 (+0)\n";
    // Units under a code that names no group are compared too, under their code.
    QTest::newRow("a unit under a code that names no group")
        << "Carbine\r\nRW$\r\nAW$\r\nSP$\r\n**\r\n"
        << "Carbine\r\nRW$\r\nAW$\r\nSP$\r\n**\r\nXX\r\nLost\r\n" + QString::fromStdString(kScouts)
        << "XX (no force group)\n  Lost: added (0 points)\nTotal: 227 -> 227 (+0)\n";
    QTest::newRow("a squad added")
        << "Carbine\r\nRW$\r\nAW$\r\nSP$\r\n"
        << "Carbine\r\nRW$\r\nAW$\r\nSP$\r\n*\r\n" + QString::fromStdString(kScouts)
        << "Troopers\n  First Line: 160 -> 210 points\n    Scouts: added (50 points)\n"
           "Total: 227 -> 277 (+50)\n";
    QTest::newRow("a unit added")
        << "Carbine\r\nRW$\r\nAW$\r\nSP$\r\n**\r\n"
        << "Carbine\r\nRW$\r\nAW$\r\nSP$\r\n**\r\nTR\r\nPickets\r\n" +
               QString::fromStdString(kScouts) + "**\r\n"
        << "Troopers\n  Pickets: added (50 points)\nTotal: 227 -> 277 (+50)\n";
    QTest::newRow("a unit removed")
        << "HQ\r\nCommand\r\nMarshal\r\n1\r\nPistol,Sabre\r\nRW$\r\nAW$\r\nFrag Charges,2\r\n"
           "SP$\r\n1,Battle Standard,15,1\r\n**\r\n"
        << ""
        << "HeadQuarters\n  Command: removed (67 points)\nTotal: 227 -> 160 (-67)\n";
    QTest::newRow("a unit renamed: another unit")
        << "First Line"
        << "Second Line"
        << "Troopers\n  First Line: removed (160 points)\n  Second Line: added (160 points)\n"
           "Total: 227 -> 227 (+0)\n";
    QTest::newRow("a name as the window shows it is the same name") << "Command"
                                                                    << "Caf\xC3\xA9"
                                                                    << "The armies are the same.\n";
}

inline std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    const std::size_t at = text.find(what);
    if (at == std::string::npos)
        throw std::runtime_error("no " + what);
    return text.replace(at, what.size(), with);
}

// The two armies' bytes of the current row.
inline std::pair<std::string, std::string> ArmyPair(const std::string& example, const QString& what,
                                                    const QString& with) {
    std::string first = example;
    std::string second = example;
    if (!what.isEmpty())
        second = Replaced(second, what.toStdString(), with.toStdString());
    if (QTest::currentDataTag() == QString("a name as the window shows it is the same name"))
        first = Replaced(first, "Command", "Caf\xE9");  // Windows-1252
    return {first, second};
}

}  // namespace testing
