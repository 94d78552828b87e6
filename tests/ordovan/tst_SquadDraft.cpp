// The squad dialog's rules without the dialog: which catalogue line serves which replaceable
// slot, what a slot is offered, the slots that carry the empty entry, and what Store writes.
#include <QtTest>

#include <fstream>

#include "common/ProfileFile.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/Catalogue.h"
#include "ordovan/core/SquadDraft.h"

using namespace ordovan;
using Lines = std::vector<std::string>;
using Pairing = std::vector<int>;
Q_DECLARE_METATYPE(Lines)
Q_DECLARE_METATYPE(Pairing)

namespace {

SortedList Sorted(const Lines& lines) {
    SortedList list;
    list.AddAll(lines);
    return list;
}

// A troop type of the given replaceable lines, everything else plain.
AllModelRec Troop(const Lines& replaceable, int weapons = 9) {
    AllModelRec troop;
    troop.Name = "T";
    troop.Points = "10";
    troop.Type = "HQ";
    troop.Min = 1;
    troop.Max = 5;
    troop.Weapons = static_cast<std::uint8_t>(weapons);
    troop.R_WeaponList = Sorted(replaceable);
    return troop;
}

Lines SlotEntries(const SquadDraft& draft) {
    Lines out;
    for (const ReplaceSlot& s : draft.Slots())
        out.push_back(s.entry);
    return out;
}

}  // namespace

class SquadDraftTest : public QObject {
    Q_OBJECT
private slots:
    void pairing_data() {
        QTest::addColumn<Lines>("lines");    // R_WeaponList, sorted as the catalogue keeps it
        QTest::addColumn<Lines>("entries");  // the squad's replaceable entries, sorted
        QTest::addColumn<Pairing>("expected");
        QTest::newRow("slots sort unlike their lines")
            << Lines{"A,Rifle,Long Rifle,3", "B,Pistol,Plasma Pistol,5"} << Lines{"Pistol", "Rifle"}
            << Pairing{1, 0};
        QTest::newRow("a substitute changed the order")
            << Lines{"A,Pistol,Zweihander,2", "B,Rifle,Axe,1"} << Lines{"Axe,1", "Pistol"}
            << Pairing{1, 0};
        // Taking the default first would leave Bow,2 without its only line.
        QTest::newRow("augmenting path")
            << Lines{"A,Axe,Bow,2", "B,Club,Axe"} << Lines{"Axe", "Bow,2"} << Pairing{1, 0};
        QTest::newRow("default before substitute")
            << Lines{"A,Club,Axe", "B,Axe"} << Lines{"Axe"} << Pairing{1};
        QTest::newRow("older price pairs by name")
            << Lines{"A,Rifle,Long Rifle,3"} << Lines{"Long Rifle,2"} << Pairing{0};
        QTest::newRow("exact before name only")
            << Lines{"A,Rifle,Long Rifle,3", "B,Bow,Long Rifle,2"} << Lines{"Long Rifle,2"}
            << Pairing{1};
        // The exact entry keeps its line though the name-only entry sorts first.
        QTest::newRow("exact entries are matched first")
            << Lines{"A,Rifle,Long Rifle,3"} << Lines{"Long Rifle,2", "Long Rifle,3"}
            << Pairing{-1, 0};
        QTest::newRow("letter case counts") << Lines{"A,Rifle"} << Lines{"rifle"} << Pairing{-1};
        QTest::newRow("no line serves it") << Lines{"A,Rifle"} << Lines{"Club"} << Pairing{-1};
        QTest::newRow("more slots than lines")
            << Lines{"A,Rifle"} << Lines{"Pistol", "Rifle"} << Pairing{-1, 0};
        QTest::newRow("defaults equal ignoring case: the first line")
            << Lines{"A,Pistol,X,1", "B,pistol,Y,2"} << Lines{"Pistol"} << Pairing{0};
        QTest::newRow("no lines") << Lines{} << Lines{"Rifle"} << Pairing{-1};
    }
    void pairing() {
        QFETCH(Lines, lines);
        QFETCH(Lines, entries);
        QFETCH(Pairing, expected);
        QCOMPARE(PairSlotsWithLines(entries, Sorted(lines)), expected);
    }

    void manyIdenticalSlotsPairQuickly() {
        // 20,000 entries of one weapon name against 255 lines offering it: each line serves one
        // entry, the rest none, without searching again for every entry.
        Lines lines, entries;
        for (int i = 0; i < 255; ++i)
            lines.push_back("K" + std::to_string(1000 + i) + ",Gun,Gun," + std::to_string(i));
        for (int i = 0; i < 20000; ++i)
            entries.push_back("Gun," + std::to_string(100000 + i));
        const Pairing p = PairSlotsWithLines(entries, Sorted(lines));
        QCOMPARE(std::count_if(p.begin(), p.end(), [](int l) { return l >= 0; }), 255L);
    }

    void newSquadFromTheCatalogue() {
        AllModelRec troop =
            Troop({"A,Rifle,Long Rifle,3", "B,Pistol,Plasma Pistol,5", "C,pistol,Axe,1", "D,,X,1"});
        troop.WeaponList = Sorted({"Sword"});
        ModelRec squad;
        FillSquadFromTroop(squad, troop);
        QCOMPARE(int(squad.Size), 1);
        QCOMPARE(squad.Weapons.Lines(), Lines{"Sword"});
        // One entry per default; equal defaults make one; the empty default makes none.
        QCOMPARE(squad.RWeapons.Lines(), (Lines{"Pistol", "Rifle"}));
    }

    void slotsOfTheEmptyEntry() {
        // A line without a default and one ending in a comma: their slots are kept while their
        // empty entry is never stored.
        const AllModelRec troop = Troop({"A,,Plasma Pistol,5", "B,Rifle,Long Rifle,3,"}, 3);
        ModelRec squad;
        FillSquadFromTroop(squad, troop);
        SquadDraft draft(&troop, squad);
        QCOMPARE(SlotEntries(draft), (Lines{"", "Rifle"}));
        QCOMPARE(draft.Slots()[0].line, 0);
        QCOMPARE(draft.FreeWeaponSlots(), 1);  // the empty slot counts
        // The Rifle slot is not offered the empty option: another slot carries it.
        QCOMPARE(draft.SlotOptions(1), (Lines{"Long Rifle,3"}));
        QCOMPARE(draft.SlotOptions(0), (Lines{"Plasma Pistol,5"}));
        draft.Store(squad);
        QCOMPARE(squad.RWeapons.Lines(), Lines{"Rifle"});
        // Taken, the substitute is stored; the line's slot comes back empty when it is given up.
        draft.Substitute(0, "Plasma Pistol,5");
        draft.Store(squad);
        QCOMPARE(squad.RWeapons.Lines(), (Lines{"Plasma Pistol,5", "Rifle"}));
        SquadDraft again(&troop, squad);
        QCOMPARE(SlotEntries(again), (Lines{"Plasma Pistol,5", "Rifle"}));
        QCOMPARE(again.SlotOptions(0), Lines{""});
        again.Substitute(0, "");
        again.Store(squad);
        QCOMPARE(SlotEntries(SquadDraft(&troop, squad)), (Lines{"", "Rifle"}));
    }

    void optionsNeverMergeTwoSlots() {
        const AllModelRec troop = Troop({"A,Rifle,Axe,1", "B,Pistol,axe,1,Club,2"});
        ModelRec squad;
        FillSquadFromTroop(squad, troop);
        SquadDraft draft(&troop, squad);
        QCOMPARE(SlotEntries(draft), (Lines{"Pistol", "Rifle"}));
        QCOMPARE(draft.SlotOptions(1), Lines{"Axe,1"});
        draft.Substitute(1, "Axe,1");
        // "axe,1" equals the Rifle slot's entry ignoring case: the Pistol slot cannot take it.
        QCOMPARE(draft.SlotOptions(0), Lines{"Club,2"});
        draft.Store(squad);
        QCOMPARE(squad.RWeapons.Count(), std::size_t(2));
    }

    void storedPointsAreThePriceOfTheStoredLists() {
        AllModelRec troop = Troop({"A,Rifle,Long Rifle,3"}, 4);
        troop.A_WeaponList = Sorted({"Frag,2", "Smoke,1"});
        troop.SpecialList = Sorted({"1,Banner,15,1", "1,Drill,1,0"});
        troop.Specials = "2,2";
        troop.SpecialCount = 2;
        ModelRec squad;
        FillSquadFromTroop(squad, troop);
        SquadDraft draft(&troop, squad);
        draft.size = 4;
        draft.Substitute(0, "Long Rifle,3");
        draft.TakeWeapon("Frag,2");
        QCOMPARE(draft.AvailableWeapons().Lines(), Lines{"Smoke,1"});
        QVERIFY(draft.MayTakeAbility("1,Banner,15,1"));
        draft.TakeAbility("1,Banner,15,1");
        draft.TakeAbility("1,Drill,1,0");
        QVERIFY(!draft.MayTakeAbility("1,Other,1,0"));  // the total is reached
        draft.GiveBackAbility("1,Drill,1,0");
        QCOMPARE(draft.AvailableAbilities().Lines(), Lines{"1,Drill,1,0"});
        draft.Store(squad);
        QCOMPARE(int(squad.Size), 4);
        QCOMPARE(squad.Points, std::string("15"));  // 10 + 3 + 2
        QCOMPARE(squad.SquadTotal, 4 * 15 + 15);    // Banner once for the squad
        QCOMPARE(draft.Price().squad, squad.SquadTotal);
    }

    void markersLeftOutOfTheCatalogue() {
        ComVars vars;
        const CatalogueResult r = LoadCatalogue(
            vars, korvath::ProfileFile::Parse("[Troop1]\nName=Odd\nWeapon1=RW$\nWeapon2=Knife\n"
                                              "R_Weapon1=A,**,Axe,1\nR_Weapon2=B,Rifle,X,1,*\n"
                                              "A_Weapon1=AW$\nA_Weapon2=Frag,1\nSpecial1=SP$\n"));
        const AllModelRec& t = vars.Troop(1);
        QCOMPARE(t.WeaponList.Lines(), Lines{"Knife"});
        QCOMPARE(t.R_WeaponList.Lines(), (Lines{"A,,Axe,1", "B,Rifle,X,1"}));
        QCOMPARE(t.A_WeaponList.Lines(), Lines{"Frag,1"});
        QVERIFY(t.SpecialList.Empty());
        QCOMPARE(r.leftOut, (Lines{"Odd: Weapon1=RW$", "Odd: R_Weapon1=A,**,Axe,1",
                                   "Odd: R_Weapon2=B,Rifle,X,1,*", "Odd: A_Weapon1=AW$",
                                   "Odd: Special1=SP$"}));
    }

    void takenNamesAreNotOfferedAgain() {
        // The squad was saved when Frag cost 1; the catalogue now says 2. The new price is not
        // offered beside the old one, so Frag cannot be taken twice.
        AllModelRec troop = Troop({"A,Rifle,Long Rifle,3", "B,Pistol,Long Rifle,4"}, 9);
        troop.A_WeaponList = Sorted({"Frag,2", "Smoke,1", "Flare,1", "flare,2"});
        troop.SpecialList = Sorted({"1,Banner,15,1", "2,Drill,1,0"});
        troop.Specials = "2,1,1";
        troop.SpecialCount = 2;
        ModelRec squad;
        FillSquadFromTroop(squad, troop);
        squad.AWeapons.Add("Frag,1");
        squad.AWeapons.Add("Flare,1");
        squad.Specials.Add("1,Banner,10,1");
        SquadDraft draft(&troop, squad);
        QCOMPARE(draft.OfferedWeapons(), (Lines{"flare,2", "Smoke,1"}));  // flare: another name
        QCOMPARE(draft.OfferedAbilities(), Lines{"2,Drill,1,0"});
        draft.GiveBackWeapon("Frag,1");
        QCOMPARE(draft.OfferedWeapons(), (Lines{"flare,2", "Frag,1", "Frag,2", "Smoke,1"}));
        draft.TakeWeapon("Frag,2");
        QCOMPARE(draft.OfferedWeapons(), (Lines{"flare,2", "Smoke,1"}));
        // Long Rifle is offered by two lines: whole lines are compared for it, as before.
        draft.Substitute(0, "Long Rifle,4");
        QCOMPARE(draft.SlotOptions(1), Lines{"Long Rifle,3"});
        // A slot saved with an older price is not offered the new one: only the default.
        const AllModelRec single = Troop({"A,Rifle,Long Rifle,3"});
        ModelRec old;
        old.RWeapons.Add("Long Rifle,2");
        QCOMPARE(SquadDraft(&single, old).SlotOptions(0), Lines{"Rifle"});
    }

    void unknownTroopOffersNothing() {
        ModelRec squad;
        squad.RWeapons.Add("Rifle");
        squad.Size = 3;
        SquadDraft draft(nullptr, squad);
        QCOMPARE(SlotEntries(draft), Lines{"Rifle"});
        QVERIFY(draft.SlotOptions(0).empty());
        QVERIFY(draft.AvailableWeapons().Empty());
        QVERIFY(!draft.MayTakeAbility("1,A,1,0"));
    }
};

QTEST_GUILESS_MAIN(SquadDraftTest)
#include "tst_SquadDraft.moc"
