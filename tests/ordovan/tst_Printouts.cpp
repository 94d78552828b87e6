// Roster cards and the army summary on a recording canvas at 600 dots per inch: exact device
// coordinates of what the page model asks for.
#include <QtTest>

#include "ArmyFixture.h"
#include "ordovan/core/ArmySummary.h"
#include "ordovan/core/PrintJob.h"
#include "ordovan/core/RosterCard.h"
#include "tests/support/RecordingCanvas.h"

using namespace ordovan;
using namespace testing;

namespace {

struct Printout {
    std::unique_ptr<ComVars> vars = CatalogueVars();
    RecordingCanvas canvas;
    PrintChoices choices;
    Printout() { choices.total = "227"; }
    ReportPage Page() { return ReportPage{canvas, *vars, choices}; }
    void Card(const UnitRec& unit) {
        canvas.StartJob();
        PrintRosterCard(Page(), unit);
    }
};

ModelRec* Squad(ComVars& vars, const char* troop, int size) {
    return AddSquad(vars, troop, size);
}

}  // namespace

class PrintoutsTest : public QObject {
    Q_OBJECT
private slots:
    void checkNewPageAtTheLine() {
        RecordingCanvas c;
        int y = 354, s = 5787;  // 6141: above the line
        QVERIFY(!korvath::CheckNewPage(c, y, s));
        QCOMPARE(s, 5787);
        s = 5788;  // 6142: on the line
        QVERIFY(korvath::CheckNewPage(c, y, s));
        QCOMPARE(y, 354);
        QCOMPARE(s, 0);
        QCOMPARE(c.ops, QStringList{"page"});
    }

    void rosterCardHeader() {
        Printout p;
        UnitRec* unit = AddUnit(*p.vars, 0, "Command");
        unit->Points = "67";
        p.Card(*unit);
        const QStringList expected{
            "start",
            "text 1000,118 Arial/24/white [Korvath Roster Card (Valdrin)]",
            "rect 118,354,4559,6496 white",
            "rect 118,354,2008,732 white",
            "rect 2008,354,3709,732 white",
            "rect 3709,354,4559,732 white",
            "text 165,401 Arial/12/white [Unit Name:]",
            "text 165,543 Comic Sans MS/18BI/white [Command]",
            "text 2055,401 Arial/12/white [Unit Type:]",
            "text 2055,543 Comic Sans MS/18BI/white [HeadQuarters]",
            "text 3756,401 Arial/12/white [Unit Points Cost:]",
            "text 3756,543 Comic Sans MS/18BI/white [67]",
        };
        QCOMPARE(p.canvas.ops, expected);
        QCOMPARE(p.canvas.PenWidth(), 5);
        QCOMPARE(p.canvas.Font(), (korvath::FontSpec{"Arial", 12, korvath::FontStyle::Regular}));
    }

    void rosterCardSquadBlock() {
        Printout p;
        AddUnit(*p.vars, 2, "Line");
        ModelRec* s = Squad(*p.vars, "Scouts", 5);
        s->Chars = "0,3,3,3,1,3,1,7,0+";
        s->F_Arm = 0;
        s->S_Arm = 12;
        s->R_Arm = 10;
        s->Weapons.Add("Pistol");
        s->AWeapons.Add("Unlisted,2");
        p.Card(*p.vars->GroupList[2].First());
        const QStringList& ops = p.canvas.ops;
        const int from = ops.indexOf("rect 2008,732,2221,874 grey");  // WS heading cell
        QVERIFY(from > 0);
        QCOMPARE(ops.mid(from + 12, 5),
                 (QStringList{"rect 118,732,401,874 grey", "rect 401,732,2008,874 grey",
                              "text 212,756 Arial/12/grey [No.]",
                              "text 449,756 Arial/12/grey [Squad Name:]",
                              "text 2031,756 Arial/12/grey [WS]"}));
        QVERIFY(ops.contains("rect 118,874,401,1015 grey"));
        QVERIFY(ops.contains("text 212,897 Arial/12/grey [5]"));
        QVERIFY(ops.contains("text 449,897 Arial/12B/grey [Scouts]"));
        QVERIFY(ops.contains("text 2055,897 Arial/12/grey [0]"));   // WS "0" stays "0"
        QVERIFY(ops.contains("text 3756,897 Arial/12/grey [0+]"));  // Sv
        QVERIFY(ops.contains("text 3968,897 Arial/12/grey [-]"));   // FA 0
        QVERIFY(ops.contains("text 4181,897 Arial/12/grey [12]"));  // SA
        QVERIFY(ops.contains("text 4393,897 Arial/12/grey [10]"));  // RA
        // The weapons heading with its symbols, white.
        QVERIFY(ops.contains("text 165,1040 Wingdings/12/white [M ]"));
        QVERIFY(ops.contains("text 283,1040 Arial/12/white [Weapons ]"));
        QVERIFY(ops.contains("text 732,1040 Wingdings/12/white [M ]"));
        // The first weapon row, with the weapon's catalogue fields.
        const int row = ops.indexOf("rect 118,1158,4559,1300 white");
        QVERIFY(row > 0);
        QCOMPARE(ops.mid(row, 9),
                 (QStringList{
                     "rect 118,1158,4559,1300 white", "rect 118,1158,1441,1300 white",
                     "rect 1441,1158,3142,1300 white", "text 142,1205 Arial/9/white [Pistol]",
                     "text 1464,1205 Arial/9/white [R:12]", "text 1748,1205 Arial/9/white [S:3]",
                     "text 1961,1205 Arial/9/white [AP:-]", "text 2220,1205 Arial/9/white [Pistol]",
                     "clip 3165,1182,4535,1288 3165,1205 Arial/9/white [Sidearm]"}));
        // A weapon without a catalogue line: its boxes stay empty.
        const int empty = ops.indexOf("rect 118,1300,4559,1442 white");
        QCOMPARE(ops.size(), empty + 3);
        QVERIFY(p.canvas.With("Unlisted").isEmpty());
        QVERIFY(p.canvas.With("[N ]").isEmpty());  // no abilities: no heading
    }

    void specialAbilityRows() {
        Printout p;
        AddUnit(*p.vars, 0, "Command");
        ModelRec* s = Squad(*p.vars, "Marshal", 1);
        s->Specials.Add("1,Battle Standard,15,1");
        p.Card(*p.vars->GroupList[0].First());
        const QStringList& ops = p.canvas.ops;
        // Heading at Y + S + 1 with S = 284 + 142 (no weapons), then the row at Y + S.
        QVERIFY(ops.contains("text 165,1182 Wingdings/12/white [N ]"));
        QVERIFY(ops.contains("text 283,1182 Arial/12/white [Special Abilities ]"));
        QVERIFY(ops.contains("text 992,1182 Wingdings/12/white [N ]"));
        QVERIFY(ops.contains("rect 118,1300,4559,1442 white"));
        QVERIFY(ops.contains("rect 118,1300,1772,1442 white"));
        QVERIFY(ops.contains("text 142,1347 Arial/9/white [Battle Standard]"));
        QVERIFY(ops.contains(
            "clip 1795,1326,4535,1430 1795,1347 Arial/9/white [Re-roll morale nearby]"));
    }

    void weaponRowsBreakThePageWithTheHeaderAgain() {
        Printout p;
        AddUnit(*p.vars, 0, "Command");
        ModelRec* s = Squad(*p.vars, "Marshal", 1);
        for (int i = 0; i < 37; ++i)
            s->Weapons.Add(QString("W%1").arg(i, 2, 10, QChar('0')).toStdString());
        p.Card(*p.vars->GroupList[0].First());
        const QStringList& ops = p.canvas.ops;
        QCOMPARE(p.canvas.pages, 2);
        const int page = ops.indexOf("page");
        // Row 36 would start at 732 + 426 + 36 x 142 = 6270, past the line: a new page with the
        // title, border and unit box, and the row at d(15) + d(16).
        QCOMPARE(ops.mid(page + 1, 2),
                 (QStringList{"text 1000,118 Arial/24/white [Korvath Roster Card (Valdrin)]",
                              "rect 118,354,4559,6496 white"}));
        QCOMPARE(ops[page + 12], QString("rect 118,732,4559,874 white"));
        QVERIFY(ops.indexOf("rect 118,6128,4559,6270 white") < page);  // row 35 ends below the line
    }

    void abilitiesRunOnWithoutABreak() {
        Printout p;
        AddUnit(*p.vars, 0, "Command");
        ModelRec* s = Squad(*p.vars, "Marshal", 1);
        for (int i = 0; i < 60; ++i)
            s->Specials.Add("1,Ability " + std::to_string(100 + i) + ",1,0");
        p.Card(*p.vars->GroupList[0].First());
        QCOMPARE(p.canvas.pages, 1);
        QVERIFY(p.canvas.ops.contains("rect 118,9678,4559,9820 white"));  // far below the line
    }

    void fastPrintingRemovesOnlyTheBorder() {
        for (Report report : {Report::RosterCards, Report::Summary}) {
            Printout slow, fast;
            fast.choices.fastPrint = true;
            for (Printout* p : {&slow, &fast}) {
                AddUnit(*p->vars, 0, "Command");
                Squad(*p->vars, "Marshal", 1)->Weapons.Add("Pistol");
                p->choices.report = report;
                QVERIFY(PrintArmy(p->canvas, *p->vars, p->choices).ok);
            }
            QStringList withoutBorder = slow.canvas.ops;
            withoutBorder.removeAll("rect 118,354,4559,6496 white");
            QCOMPARE(withoutBorder.size(), slow.canvas.ops.size() - 1);
            QCOMPARE(fast.canvas.ops, withoutBorder);
        }
    }

    void cardsOnePagePerUnitWithSquads() {
        Printout p;
        AddUnit(*p.vars, 0, "A");
        Squad(*p.vars, "Marshal", 1);
        AddUnit(*p.vars, 0, "Empty");
        AddUnit(*p.vars, 2, "B");
        Squad(*p.vars, "Scouts", 5);
        QVERIFY(PrintArmy(p.canvas, *p.vars, p.choices).ok);
        QCOMPARE(p.canvas.pages, 2);
        QVERIFY(p.canvas.With("[Empty]").isEmpty());
        // An army with no squads still gives the printer one (empty) page.
        Printout none;
        AddUnit(*none.vars, 0, "Empty");
        QVERIFY(PrintArmy(none.canvas, *none.vars, none.choices).ok);
        QCOMPARE(none.canvas.ops, (QStringList{"start", "end"}));
    }

    void failingPrinterAbortsTheJob() {
        Printout p;
        p.canvas.failEnd = true;
        const PrintOutcome outcome = PrintArmy(p.canvas, *p.vars, p.choices);
        QVERIFY(!outcome.ok);
        QVERIFY(!outcome.error.empty());
        QCOMPARE(p.canvas.ops.last(), QString("abort"));
        Printout q;
        q.canvas.failStart = true;
        QVERIFY(!PrintArmy(q.canvas, *q.vars, q.choices).ok);
    }

    void findExact() {
        const TextList list{"Rifle", "rifle", "Rifle"};
        QCOMPARE(FindExact("rifle", list).index, std::size_t(1));
        QCOMPARE(FindExact("Rifle", list).index, std::size_t(0));
        QVERIFY(!FindExact("RIFLE", list).found);
        QCOMPARE(FindExact("RIFLE", list).index, std::size_t(3));
    }

    void summaryCentredCells() {
        Printout p;
        const ReportPage page = p.Page();
        p.canvas.SetFont({"Arial", 9, korvath::FontStyle::Regular});   // cell height 75
        QCOMPARE(CentredValueX(page, 118, 76, "4"), 118 + 1890 - 38);  // 37.5 -> 38
        QCOMPARE(CentredValueX(page, 118, 76, "12345"), 118 + 1819);   // pushed to L + 1
        p.canvas.SetFont({"Arial", 10, korvath::FontStyle::Regular});  // cell height 83
        QCOMPARE(CentredHeadingX(page, 118, 76, "WS"), 118 + 1902 - 83);
        QCOMPARE(CentredHeadingX(page, 118, 76, "WSWSWSWS"), 118 + 1902 - 332);  // may pass the box
        RecordingCanvas at584(584);  // 9-point cell of 73: 36.5 -> 36
        const ReportPage odd{at584, *p.vars, p.choices};
        at584.SetFont({"Arial", 9, korvath::FontStyle::Regular});
        QCOMPARE(CentredValueX(odd, 0, 76, "4"), korvath::MmToDevice(80, 584) - 36);
    }

    void summaryRows() {
        Printout p;
        AddUnit(*p.vars, 2, "Line")->Points = "160";
        ModelRec* s = Squad(*p.vars, "Scouts", 5);
        s->Chars = "0,3,3,3,1,3,1,7,0+";
        for (const char* w : {"A", "B", "C"})
            s->Weapons.Add(w);
        s->RWeapons.Add("R1");
        s->RWeapons.Add("R2");
        s->AWeapons.Add("Extra,1");
        p.choices.report = Report::Summary;
        QVERIFY(PrintArmy(p.canvas, *p.vars, p.choices).ok);
        const QStringList& ops = p.canvas.ops;
        // 30 characters: 2400 - (15 x 200) / 2.
        QCOMPARE(ops.mid(1, 2),
                 (QStringList{"text 900,118 Arial/24/white [Korvath Army Summary (Valdrin)]",
                              "rect 118,354,4559,6496 white"}));
        // Unit header row, grey, from Y + S = 354.
        QCOMPARE(
            ops.mid(3, 6),
            (QStringList{"rect 118,354,1913,543 grey", "text 142,401 Arial/12/grey [Unit Name: ]",
                         "text 685,389 Comic Sans MS/14B/grey [Line]",
                         "rect 1913,354,3047,543 grey", "text 1937,401 Arial/12/grey [Type: ]",
                         "text 2173,389 Comic Sans MS/14B/grey [Troopers]"}));
        QVERIFY(ops.contains("text 3378,389 Comic Sans MS/14B/grey [160]"));
        QVERIFY(ops.contains("text 4087,389 Comic Sans MS/14B/grey [227]"));  // Total: the window's
        // Table heading row at 354 + 189 = 543.
        QVERIFY(ops.contains("text 142,567 Arial/12/white [No.]"));
        QVERIFY(ops.contains("text 331,567 Arial/12/white [Squad Name]"));
        QVERIFY(ops.contains("text 1937,573 Arial/10/white [WS]"));
        // Squad row at 543 + 142 = 685; values in the 9-point cell.
        QVERIFY(ops.contains("text 165,709 Arial/12/white [5]"));
        QVERIFY(ops.contains("text 331,726 Arial/9/white [Scouts]"));
        const int wpLeft = 118 + korvath::MmToDevice(172 + 4, 600) - 38;
        QVERIFY(
            ops.contains(QString("text %1,726 Arial/9/white [4]").arg(wpLeft)));  // 3 + 1, not RW
        const int spLeft = 118 + korvath::MmToDevice(180 + 4, 600) - 38;
        QVERIFY(ops.contains(QString("text %1,726 Arial/9/white [-]").arg(spLeft)));
        QVERIFY(ops.contains("text 1970,726 Arial/9/white [-]"));  // WS "0" prints "-"
        // "0+" would start left of L + 1 mm: it starts there.
        QVERIFY(ops.contains(QString("text %1,726 Arial/9/white [0+]")
                                 .arg(118 + korvath::MmToDevice(140 + 1, 600))));
    }

    void summaryEndsWithABarePageWhenTheLastRowEndsOnTheLine() {
        Printout p;
        // Header 8 mm, table heading 6 mm, then rows of 6 mm: 1 unit with n squads ends at
        // 354 + 189 + 142 + 142 n; the row that ends at or past 6142 starts a new page.
        AddUnit(*p.vars, 2, "Long");
        int n = 0;
        while (354 + 189 + 142 + 142 * n < 6142) {
            Squad(*p.vars, "Scouts", 5);
            ++n;
        }
        p.choices.report = Report::Summary;
        QVERIFY(PrintArmy(p.canvas, *p.vars, p.choices).ok);
        QCOMPARE(p.canvas.pages, 2);
        const QStringList afterBreak = p.canvas.ops.mid(p.canvas.ops.indexOf("page") + 1);
        QCOMPARE(afterBreak,
                 (QStringList{"text 900,118 Arial/24/white [Korvath Army Summary (Valdrin)]",
                              "rect 118,354,4559,6496 white", "end"}));
    }
};

QTEST_GUILESS_MAIN(PrintoutsTest)
#include "tst_Printouts.moc"
