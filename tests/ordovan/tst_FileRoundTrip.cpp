// Whatever a catalogue holds, the army built from it comes back from its file as it was built:
// catalogues with byte 26, control bytes and marker texts, and catalogues of random bytes,
// each built through SquadDraft as the dialogs build, saved, read and saved again.
#include <QtTest>
#include <functional>

#include <random>
#include <sstream>

#include "ArmyFixture.h"
#include "common/ProfileFile.h"
#include "common/TextFields.h"
#include "ordovan/core/ArmyCheck.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ArmyText.h"
#include "ordovan/core/Catalogue.h"
#include "ordovan/core/CatalogueChanges.h"
#include "ordovan/core/SquadDraft.h"
#include "ordovan/core/SquadRules.h"
#include "ordovan/core/UnitRules.h"
#include "tests/support/SquadClicks.h"

using namespace ordovan;
using namespace testing;

namespace {

std::unique_ptr<ComVars> Loaded(const std::string& catalogue, CatalogueResult* result = nullptr) {
    auto vars = std::make_unique<ComVars>();
    const CatalogueResult r = LoadCatalogue(*vars, korvath::ProfileFile::Parse(catalogue));
    if (result != nullptr)
        *result = r;
    return vars;
}

// A unit of the group, with a squad of each troop type named, as the dialogs add them: filled
// from the catalogue, then the clicks on its draft, stored.
UnitRec* BuildUnit(ComVars& vars, int group, const std::string& name,
                   const std::vector<int>& troops,
                   const std::function<void(SquadDraft&, const AllModelRec&)>& clicks = {}) {
    const GroupInfo& info = kGroups[static_cast<std::size_t>(group)];
    vars.CurrentGroup = info.Code;
    UnitRec* unit = NewUnit(vars);
    unit->Group = info.DisplayName;
    unit->Name = OneLineName(name);
    vars.CurrentUnit = unit;
    for (int slot : troops) {
        const AllModelRec& troop = vars.Troop(slot);
        ModelRec& squad = *NewSquad(vars, *unit);
        FillSquadFromTroop(squad, troop);
        SquadDraft draft(&troop, squad);
        if (clicks)
            clicks(draft, troop);
        draft.Store(squad);
    }
    unit->Points = std::to_string(UnitTotal(*unit));
    return unit;
}

// The army's text read back into a fresh army on the same catalogue: "" when its text and its
// file are the army's, else what differs.
std::string TextRoundTrip(const ComVars& army, const std::string& catalogue) {
    auto read = Loaded(catalogue);
    const std::string text = ArmyText(army, 0);
    const korvath::Outcome imported = ImportArmyText(*read, text);
    if (!imported.ok())
        return "import: " + imported.error + "\n" + text;
    if (ArmyText(*read, 0) != text)
        return "text: " + text + "\n---\n" + ArmyText(*read, 0);
    if (ArmyFileText(*read) != ArmyFileText(army))
        return "file differs after import:\n" + text;
    return {};
}

struct ReadBack {
    LoadResult result;
    std::string text;     // the army saved again
    std::string changes;  // how the army read back differs from its catalogue
};

ReadBack SaveAndRead(const ComVars& built, const std::string& catalogue) {
    auto read = Loaded(catalogue);
    std::istringstream in(ArmyFileText(built));
    ReadBack back;
    back.result = ReadArmy(*read, in);
    back.text = ArmyFileText(*read);
    const std::vector<UnitChanges> changes = FindCatalogueChanges(*read);
    back.changes = changes.empty() ? "" : CatalogueChangesText(changes);
    return back;
}

// Random bytes, often the ones that mean something to the catalogue or the army file.
std::string RandomBytes(std::mt19937& rng, int maxLength, bool commas) {
    static constexpr char kMeaningful[] = {26,  '\r', '\n', 0,   ',', '*', '$', '"', '\'', ' ', ';',
                                           '[', ']',  '=',  'R', 'W', 'A', 'S', 'P', '\t', 1,   31};
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> meaningful(0, sizeof(kMeaningful) - 1);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::string text;
    for (int n = length(rng); n > 0; --n) {
        const int k = kind(rng);
        char c = k == 0   ? static_cast<char>(byte(rng))
                 : k == 1 ? kMeaningful[meaningful(rng)]
                          : static_cast<char>(letter(rng));
        if (c == ',' && !commas)
            c = '.';
        text += c;
    }
    return text;
}

// A catalogue of three troop types of one group, random bytes in every name, value and price
// (a standard weapon's name holds no comma: it shares its line in the army file). The second
// troop type's name holds ": " (as "Riders: Heavy"), which an army's text writes in quotes
// before the ": " that ends the name.
std::string RandomCatalogue(std::mt19937& rng, const std::string& group) {
    const auto any = [&](int n) { return RandomBytes(rng, n, true); };
    const auto name = [&](int n) { return RandomBytes(rng, n, false); };
    std::string ini = "[Race]\nName=" + any(8) + "\nUnitName=" + any(6) + "\nSquadName=" + any(6);
    for (int t = 1; t <= 3; ++t) {
        const std::string troop = t == 2 ? "x" + any(3) + ": " + any(4) + "x" : any(8);
        ini += "\n[Troop" + std::to_string(t) + "]\nName=" + troop + "\nPoints=" + any(3) +
               "\nType=" + group + "\nMin=1\nMax=4\nWeapons=5\nWeapon1=" + name(6) +
               "\nWeapon2=" + name(6) + "\nR_Weapon1=A," + name(6) + "," + name(6) + "," + any(2) +
               "\nR_Weapon2=B,," + name(6) + "," + any(2) + "\nR_Weapon3=C," + name(6) + "," +
               name(6) + "," + any(2) + "," + name(4) + "," + any(2) + "\nA_Weapon1=" + name(6) +
               "," + any(2) + "\nA_Weapon2=" + name(6) + "," + any(2) +
               "\nSpecials=2,1,1\nSpecial1=1," + name(6) + "," + any(2) + ",0\nSpecial2=2," +
               name(6) + "," + any(2) + ",1\nSpecial3=1," + any(6) + "\n";
    }
    return ini;
}

// A troop type whose replaceable lines share weapons (equal defaults, a substitute offered on
// several lines, empty defaults), so that slots could be paired with lines in more than one way.
AllModelRec RandomTroop(std::mt19937& rng) {
    static const char* kNames[] = {"Axe", "Pike", "Rifle", "Grenade Launcher", "Knife"};
    const auto below = [&](int n) { return int(rng() % std::uint32_t(n)); };
    AllModelRec troop;
    troop.Name = "Mixed";
    troop.Type = "TR";
    troop.Points = "5";
    troop.Min = 1;
    troop.Max = 5;
    troop.Weapons = static_cast<std::uint8_t>(1 + below(5));
    std::vector<std::string> lines;
    for (int l = below(5); l >= 0; --l) {
        std::string line =
            std::string(1, char('A' + l)) + "," + (below(3) == 0 ? "" : kNames[below(5)]);
        for (int k = 1 + below(3); k > 0; --k)
            line += std::string(",") + kNames[below(5)] + "," + std::to_string(below(3));
        lines.push_back(line);
    }
    troop.R_WeaponList.AddAll(std::move(lines));
    troop.A_WeaponList.AddAll({"Frag,1", "Smoke,2", "Flare,1"});
    return troop;
}

// The slots as pairs of entry and line, in one order.
std::vector<std::pair<std::string, int>> SlotsOf(const SquadDraft& draft) {
    std::vector<std::pair<std::string, int>> pairs;
    for (const ReplaceSlot& s : draft.Slots())
        pairs.emplace_back(s.entry, s.line);
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

}  // namespace

// The most replaceable entries that can be served by lines, each line serving one entry, found
// by augmenting paths over the rule's edges: a line serves an entry that one of its options
// equals; an entry no line has exactly is served by the lines with an option of its weapon
// name. Written apart from the squad dialog's pairing, to check that it pairs the most.
std::size_t MostEntriesServed(const std::vector<std::string>& entries, const SortedList& lines) {
    std::vector<std::vector<std::size_t>> serving(entries.size());
    for (std::size_t e = 0; e < entries.size(); ++e) {
        for (const bool exact : {true, false}) {
            for (std::size_t l = 0; l < lines.Count(); ++l) {
                for (const std::string& option : SubstituteOptions(lines[l])) {
                    const bool match =
                        exact ? option == entries[e]
                              : korvath::GetField(option, 1) == korvath::GetField(entries[e], 1);
                    if (match) {
                        serving[e].push_back(l);
                        break;
                    }
                }
            }
            if (!serving[e].empty())
                break;
        }
    }
    std::vector<int> entryOfLine(lines.Count(), -1);
    std::function<bool(std::size_t, std::vector<bool>&)> augment = [&](std::size_t e,
                                                                       std::vector<bool>& seen) {
        for (std::size_t l : serving[e]) {
            if (seen[l])
                continue;
            seen[l] = true;
            if (entryOfLine[l] < 0 || augment(static_cast<std::size_t>(entryOfLine[l]), seen)) {
                entryOfLine[l] = static_cast<int>(e);
                return true;
            }
        }
        return false;
    };
    std::size_t served = 0;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        std::vector<bool> seen(lines.Count(), false);
        served += augment(e, seen) ? 1 : 0;
    }
    return served;
}

class FileRoundTripTest : public QObject {
    Q_OBJECT
private slots:
    void byte26EndsACatalogue_data() {
        QTest::addColumn<QByteArray>("ending");  // what stands last in the catalogue
        QTest::newRow("after the last ability, no line end") << QByteArray(
            "[Troop2]\nName=Tank\nPoints=100\nType=HS\nMin=1\nMax=1\nWeapons=1\n"
            "Weapon1=Cannon\nSpecials=1,1\nSpecial1=3,Braced,5,1\x1a"
            "\n[Troop3]\nName=Ghost\nPoints=1\nType=HS\nMin=1\nMax=1\n");
        QTest::newRow("after the race's name") << QByteArray(
            "[Troop2]\nName=Tank\nPoints=100\nType=HS\nMin=1\nMax=1\nWeapons=1\n"
            "Weapon1=Cannon\nSpecials=1,1\nSpecial1=3,Braced,5,1\n"
            "[Race]\nName=Valdrin\x1a\r\nUnitName=Legion\r\n[Troop3]\r\nName=Ghost\r\n");
    }
    void byte26EndsACatalogue() {
        QFETCH(QByteArray, ending);
        const std::string catalogue =
            "[Troop1]\nName=Marshal\nPoints=50\nType=HQ\nMin=1\nMax=1\n"
            "Weapons=1\nWeapon1=Pistol\n" +
            ending.toStdString();
        auto vars = Loaded(catalogue);
        QCOMPARE(vars->RaceName, std::string(ending.contains("[Race]") ? "Valdrin" : "noname"));
        // What stands after the byte is not read: neither a troop type nor a key the catalogue
        // does not have before it.
        QVERIFY(vars->Troop(3).Name.empty());
        QCOMPARE(vars->UnitWord, std::string("Unit"));
        QCOMPARE(vars->Troop(2).SpecialList.Lines(), std::vector<std::string>{"3,Braced,5,1"});
        BuildUnit(*vars, 0, "Command", {1});
        BuildUnit(*vars, 4, "Guns", {2},
                  [](SquadDraft& draft, const AllModelRec&) { draft.TakeAbility("3,Braced,5,1"); });
        BuildUnit(*vars, 4, "More Guns", {2});
        QCOMPARE(vars->GroupList[4].First()->Points, std::string("105"));
        const ReadBack back = SaveAndRead(*vars, catalogue);
        QVERIFY(back.result.ok() && !back.result.endsEarly && back.result.notInCatalogue.empty());
        QVERIFY(back.changes.empty());
        QCOMPARE(back.text, ArmyFileText(*vars));
    }

    void controlBytesLeaveTheValue() {
        // Bytes below 32 (tab aside) are dropped from a value, the rest of it kept.
        using namespace std::string_literals;
        auto vars = Loaded(
            "[Race]\nName=Val\x01"
            "drin\n[Troop1]\nName=Mar\x1f"
            "shal\nType=HQ\n"
            "Weapon1=Pis\x00tol\nA_Weapon1=Frag\tCharges,2\n"s);
        QCOMPARE(vars->RaceName, std::string("Valdrin"));
        QCOMPARE(vars->Troop(1).Name, std::string("Marshal"));
        QCOMPARE(vars->Troop(1).WeaponList.Lines(), std::vector<std::string>{"Pistol"});
        QCOMPARE(vars->Troop(1).A_WeaponList.Lines(), std::vector<std::string>{"Frag\tCharges,2"});
    }

    void markerTextsAreLeftOutAndNamed() {
        // A troop type named "**" would end its unit in the file: it is not offered.
        CatalogueResult result;
        auto vars = Loaded(
            "[Race]\nName=Valdrin\n[Troop1]\nName=**\nType=HQ\nMin=1\nMax=1\n"
            "[Troop2]\nName=Marshal\nPoints=50\nType=HQ\nMin=1\nMax=1\n",
            &result);
        QCOMPARE(result.leftOut, std::vector<std::string>{"**: Name=**"});
        QCOMPARE(TroopRun(*vars, "HQ"), std::vector<int>{1});
        QCOMPARE(vars->Troop(1).Name, std::string("Marshal"));
        // A standard weapons line "*,*" names no weapon the file could hold: left out, named.
        std::istringstream in(
            std::string("Valdrin\r\nHQ\r\nCommand\r\nMarshal\r\n1\r\n*,Pistol,*"
                        "\r\nRW$\r\nAW$\r\nSP$\r\n**\r\n"));
        const LoadResult read = ReadArmy(*vars, in);
        QCOMPARE(read.entriesLeftOut,
                 (std::vector<std::string>{"Command / Marshal: *", "Command / Marshal: *"}));
        const ModelRec& squad = *vars->GroupList[0].First()->Squads.First();
        QCOMPARE(squad.Weapons.Lines(), std::vector<std::string>{"Pistol"});
        QVERIFY(!read.endsEarly);
    }

    void slotsKeepTheirLinesFromOneOpeningToTheNext_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("weapons");
        QTest::addColumn<QString>("swap");  // the slot's entry, and what it carries instead
        QTest::addColumn<QString>("take");  // the additional weapon taken then
        QTest::newRow("equal defaults, the empty slot swapped")
            << QStringList{"A,Axe,Pike,1", "C,,Pike,1", "F,Axe"} << 3 << "|Pike,1"
            << "Frag,1";
        QTest::newRow("a substitute offered on a line with an empty default too")
            << QStringList{"A,,Grenade Launcher,5", "B,Rifle,Grenade Launcher,5"} << 3
            << "Rifle|Grenade Launcher,5"
            << "Frag,1";
    }
    void slotsKeepTheirLinesFromOneOpeningToTheNext() {
        QFETCH(QStringList, lines);
        QFETCH(int, weapons);
        QFETCH(QString, swap);
        QFETCH(QString, take);
        AllModelRec troop;
        troop.Name = "Mixed";
        troop.Type = "TR";
        troop.Min = troop.Max = 1;
        troop.Weapons = static_cast<std::uint8_t>(weapons);
        for (const QString& line : lines)
            troop.R_WeaponList.Add(line.toStdString());
        troop.A_WeaponList.AddAll({"Frag,1", "Smoke,2"});
        ModelRec squad;
        FillSquadFromTroop(squad, troop);
        SquadDraft first(&troop, squad);
        const QStringList parts = swap.split('|');
        std::size_t slot = 0;
        while (first.Slots()[slot].entry != parts[0].toStdString())
            ++slot;
        first.Substitute(slot, parts[1].toStdString());
        QCOMPARE(first.FreeWeaponSlots(), 1);
        first.TakeWeapon(take.toStdString());
        first.Store(squad);
        SquadDraft reopened(&troop, squad);
        QCOMPARE(SlotsOf(reopened), SlotsOf(first));
        QCOMPARE(reopened.FreeWeaponSlots(), 0);
        for (std::size_t s = 0; s < reopened.Slots().size(); ++s)
            QVERIFY(reopened.Slots()[s].line >= 0);
    }

    void randomSlotsKeepTheirLines() {
        // Random troop types and clicks; accepted and reopened three times: the same slots on
        // the same lines with the same options, the same allowance, and the army check agrees
        // with what the dialog allowed.
        auto vars = CatalogueVars();
        for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
            std::mt19937 rng(seed);
            vars->Troop(10) = RandomTroop(rng);
            const AllModelRec& troop = vars->Troop(10);
            FreeArmy(*vars);
            ModelRec& squad = *NewSquad(*vars, *AddUnit(*vars, 2, "Mixed"));
            FillSquadFromTroop(squad, troop);
            for (int opening = 0; opening < 3; ++opening) {
                SquadDraft draft(&troop, squad);
                RandomSquadClicks([&](int n) { return int(rng() % std::uint32_t(n)); }, draft,
                                  troop);
                draft.Store(squad);
                SquadDraft reopened(&troop, squad);
                QByteArray context = "seed " + QByteArray::number(seed) + " lines";
                for (const std::string& l : troop.R_WeaponList)
                    context += " [" + QByteArray::fromStdString(l) + "]";
                context += " accepted";
                for (const auto& [entry, line] : SlotsOf(draft))
                    context +=
                        " " + QByteArray::fromStdString(entry) + "@" + QByteArray::number(line);
                context += " reopened";
                for (const auto& [entry, line] : SlotsOf(reopened))
                    context +=
                        " " + QByteArray::fromStdString(entry) + "@" + QByteArray::number(line);
                QVERIFY2(SlotsOf(reopened) == SlotsOf(draft), context.constData());
                QVERIFY2(reopened.FreeWeaponSlots() == draft.FreeWeaponSlots(),
                         context.constData());
                // The pairing serves as many entries as can be served at all.
                const std::vector<int> pairing =
                    PairSlotsWithLines(squad.RWeapons.Lines(), troop.R_WeaponList);
                const auto paired = static_cast<std::size_t>(
                    std::count_if(pairing.begin(), pairing.end(), [](int l) { return l >= 0; }));
                QVERIFY2(paired == MostEntriesServed(squad.RWeapons.Lines(), troop.R_WeaponList),
                         context.constData());
                for (std::size_t s = 0; s < draft.Slots().size(); ++s) {
                    std::size_t r = 0;
                    while (reopened.Slots()[r].entry != draft.Slots()[s].entry ||
                           reopened.Slots()[r].line != draft.Slots()[s].line)
                        ++r;
                    QVERIFY2(reopened.SlotOptions(r) == draft.SlotOptions(s), context.constData());
                }
                // Beyond the allowance only with additional weapons taken (slots alone may fill
                // more than the allowance: then none may be taken).
                const bool beyond = draft.FreeWeaponSlots() < 0 && !draft.Additions().Empty();
                bool flagged = false;
                for (const std::string& finding : CheckArmy(*vars, 0, {}))
                    flagged = flagged || finding.find("additional weapon") != std::string::npos;
                QVERIFY2(flagged == beyond, context.constData());
            }
        }
    }

    void randomCataloguesComeBackByteForByte() {
        // Random bytes (0-255) in every name, value and price of a catalogue; squads built
        // through SquadDraft with random clicks; saved, read, saved again: the same bytes.
        std::size_t squadsBuilt = 0;
        for (std::uint32_t seed = 1; seed <= 600; ++seed) {
            std::mt19937 rng(seed);
            const std::string group = kGroups[seed % kGroupCount].Code;
            const std::string catalogue = RandomCatalogue(rng, group);
            auto vars = Loaded(catalogue);
            const std::vector<int> troops = TroopRun(*vars, group);
            const auto clicks = [&](SquadDraft& draft, const AllModelRec& troop) {
                RandomSquadClicks([&](int n) { return int(rng() % std::uint32_t(n)); }, draft,
                                  troop);
            };
            const int g = GroupIndexOfCode(group);
            for (int u = 0; u < 3; ++u)
                BuildUnit(*vars, g, RandomBytes(rng, 8, true), troops, clicks);
            const std::string saved = ArmyFileText(*vars);
            for (const auto& chain : vars->GroupList)
                for (const UnitRec* u = chain.First(); u != nullptr; u = u->Next.get())
                    squadsBuilt += u->Squads.Count();
            const ReadBack back = SaveAndRead(*vars, catalogue);
            const QByteArray context = "seed " + QByteArray::number(seed) + ": " +
                                       QByteArray::fromStdString(saved).toPercentEncoding(" ,");
            QVERIFY2(back.result.ok() && back.result.notInCatalogue.empty() &&
                         back.result.entriesLeftOut.empty() && !back.result.endsEarly,
                     context.constData());
            QVERIFY2(back.changes.empty(), (context + "\n" + back.changes.c_str()).constData());
            QVERIFY2(back.text == saved, context.constData());
            const std::string trip = TextRoundTrip(*vars, catalogue);
            QVERIFY2(trip.empty(), (context + "\n" + trip.c_str()).constData());
        }
        QVERIFY2(squadsBuilt > 1000, qPrintable(QString::number(squadsBuilt)));  // not vacuous
    }
};

QTEST_MAIN(FileRoundTripTest)
#include "tst_FileRoundTrip.moc"
