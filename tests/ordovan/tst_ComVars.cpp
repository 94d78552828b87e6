/*
 * Checks the roster's data model in memory, with no files read: troop slots and their lookup, the
 * mapping from group names to codes and lists, and the chains that hold units and squads. Each
 * test builds its own state, so none relies on another having run. The creation tests follow the
 * order the helpers work in: CurrentGroup picks the list that NewUnit appends to, NewSquad adds to
 * that unit, and CopyTroopToSquad fills the squad from a catalogue slot.
 */
#include <QtTest>

#include "common/TextFields.h"
#include "ordovan/core/ComVars.h"

using namespace ordovan;

class ComVarsTest : public QObject {
    Q_OBJECT
private slots:
    void emptySlotValues() {
        ComVars vars;
        const AllModelRec& slot = vars.Troop(99);
        QCOMPARE(slot.Points, std::string("0"));
        QCOMPARE(slot.Chars, std::string("0,0,0,0,0,0,0,0,0+"));
        QVERIFY(slot.Name.empty() && slot.Type.empty());
        QVERIFY(vars.TreeCurrent);
        QVERIFY(!vars.CatalogMissing);
    }

    void findTroop() {
        ComVars vars;
        vars.Troop(2) = {.Name = "Scouts", .Type = "FA"};
        vars.Troop(4) = {.Name = "Scouts", .Type = "TR"};
        vars.Troop(9) = {.Name = "Scouts", .Type = "TR"};
        // Slots 4 and 9 hold the same name and type, and the lower slot wins. Slot 2 shares only
        // the name, so the type has to match too. 0 means not found, and the match is
        // case-sensitive.
        QCOMPARE(FindTroop(vars, "Scouts", "TR"), 4);
        QCOMPARE(FindTroop(vars, "Scouts", "FA"), 2);
        QCOMPARE(FindTroop(vars, "scouts", "TR"), 0);
        QCOMPARE(FindTroop(vars, "Nobody", "TR"), 0);
        // An empty name and type find the first empty slot.
        QCOMPARE(FindTroop(vars, "", ""), 1);
        // The search has to include slot 99; a loop that stopped one short would return 0 here.
        vars.Troop(99) = {.Name = "Last", .Type = "HS"};
        QCOMPARE(FindTroop(vars, "Last", "HS"), 99);
    }

    void groupCodes() {
        // GroupCodeOf writes to its argument only when it knows the name, so the caller's old
        // value survives a miss: "keep" here, and "TR" from the previous call further down.
        std::string code = "keep";
        GroupCodeOf("Troops", code);
        QCOMPARE(code, std::string("keep"));
        GroupCodeOf("Troopers", code);
        QCOMPARE(code, std::string("TR"));
        GroupCodeOf("heavy support units", code);
        QCOMPARE(code, std::string("TR"));
        for (const GroupInfo& g : kGroups) {
            // A fresh string for each group, since a code left from the previous round would hide
            // a miss.
            std::string c;
            GroupCodeOf(g.DisplayName, c);
            QCOMPARE(c, std::string(g.Code));
        }
        ComVars vars;
        vars.CurrentGroup = "FA";
        QCOMPARE(CurrentGroupList(vars), &vars.GroupList[3]);
        vars.CurrentGroup = "fa";
        QVERIFY(CurrentGroupList(vars) == nullptr);
    }

    void newUnitAppendsBehindLast() {
        ComVars vars;
        vars.UnitWord = "Company";
        vars.CurrentGroup = "HQ";
        UnitRec* first = NewUnit(vars);
        UnitRec* second = NewUnit(vars);
        QCOMPARE(vars.GroupList[0].First(), first);
        QCOMPARE(first->Next.get(), second);
        QCOMPARE(second->Name, std::string("Company"));
        QVERIFY(second->Group.empty() && second->Points.empty());
        // A code without a list still yields a unit, but no list takes it: the HQ count stays at
        // 2.
        vars.CurrentGroup = "XX";
        UnitRec* detached = NewUnit(vars);
        QVERIFY(detached != nullptr);
        QCOMPARE(vars.GroupList[0].Count(), std::size_t(2));
    }

    void newSquadChainsInOrder() {
        ComVars vars;
        vars.CurrentGroup = "TR";
        UnitRec* unit = NewUnit(vars);
        vars.CurrentUnit = unit;
        ModelRec* a = NewSquad(vars, *unit);
        ModelRec* b = NewSquad(vars, *unit);
        QCOMPARE(unit->Squads.First(), a);
        QCOMPARE(a->Next.get(), b);
        // The cast gives both sides of QCOMPARE the same pointer type.
        QCOMPARE(vars.LastSquad, static_cast<const ModelRec*>(b));
    }

    void copyTroopToSquad() {
        ComVars vars;
        vars.Troop(3) = {.Name = "Walker",
                         .Points = "80",
                         .Type = "HS",
                         .Min = 1,
                         .Max = 3,
                         .F_Arm = 12,
                         .S_Arm = 11,
                         .R_Arm = 10,
                         .Chars = "4,3,5,6,2,3,2,8,3+"};
        vars.CurrentGroup = "HS";
        UnitRec* unit = NewUnit(vars);
        vars.CurrentUnit = unit;
        // NewSquad has to run before LastSquad is read below, because it is what points LastSquad
        // at the new squad.
        CopyTroopToSquad(vars.Troop(3), *NewSquad(vars, *unit));
        const ModelRec& s = *vars.LastSquad;
        QCOMPARE(s.Name, std::string("Walker"));
        QCOMPARE(s.Points, std::string("80"));
        QCOMPARE(int(s.Size), 1);
        QCOMPARE(int(s.Max), 3);
        QCOMPARE(int(s.Min), 1);
        QCOMPARE(int(s.F_Arm), 12);
        QCOMPARE(int(s.S_Arm), 11);
        QCOMPARE(int(s.R_Arm), 10);
        QCOMPARE(s.Chars, std::string("4,3,5,6,2,3,2,8,3+"));
        QVERIFY(s.Weapons.Empty());
    }

    void findLineByName() {
        // The name is the whole text before the first comma. "Long" must pass over "Long Rifle",
        // which begins with it and comes earlier; a miss gives an empty string.
        const TextList list{"Long Rifle,36,4,5,Heavy,x", "Long,1", "Rifle,24"};
        QCOMPARE(FindLineByName("Long", list), std::string("Long,1"));
        QCOMPARE(FindLineByName("rifle", list), std::string());
        QCOMPARE(FindLineByName("Rifle", list), std::string("Rifle,24"));
    }

    void chainUnlinkAndRelease() {
        Chain<UnitRec> chain;
        std::vector<UnitRec*> units;
        for (int i = 0; i < 4; ++i)
            units.push_back(chain.Append(std::make_unique<UnitRec>()));
        chain.Unlink(units[2]);
        QCOMPARE(chain.Count(), std::size_t(3));
        QCOMPARE(chain.At(2), units[3]);
        // Removing the tail must move the chain's end back to units[1], or the next Append would
        // not link behind it.
        chain.Unlink(units[3]);
        QCOMPARE(chain.Last(), units[1]);
        UnitRec* added = chain.Append(std::make_unique<UnitRec>());
        QCOMPARE(units[1]->Next.get(), added);
        // A very long chain is released without recursion.
        Chain<ModelRec> squads;
        // Each node owns the next, so plain nested destruction would take stack for every link and
        // could overflow it at this length.
        for (int i = 0; i < 1000000; ++i)
            squads.Append(std::make_unique<ModelRec>());
        squads.Clear();
        QVERIFY(squads.Empty());
    }

    void unitTotalSaturates() {
        UnitRec unit;
        QCOMPARE(UnitTotal(unit), 0);
        // The two squads add up to 4294966000, beyond the int maximum of 2147483647, so the total
        // stops at that maximum instead of overflowing.
        unit.Squads.Append(std::make_unique<ModelRec>())->SquadTotal = 2147483000;
        unit.Squads.Append(std::make_unique<ModelRec>())->SquadTotal = 2147483000;
        QCOMPARE(UnitTotal(unit), 2147483647);
    }
};

QTEST_GUILESS_MAIN(ComVarsTest)
#include "tst_ComVars.moc"
