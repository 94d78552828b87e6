// Roster cards and the army summary on a recording canvas at 600 dots per inch: exact device
// coordinates of what the page model asks for.
#include <QtTest>
#include <set>

#include <functional>
#include <map>

#include "ArmyFixture.h"
#include "common/TextFields.h"
#include "ordovan/core/ArmySummary.h"
#include "ordovan/core/CompactCards.h"
#include "ordovan/core/PrintJob.h"
#include "ordovan/core/RosterCard.h"
#include "ordovan/core/RulesReference.h"
#include "ordovan/core/UnitRules.h"
#include "tests/support/RecordingCanvas.h"

using namespace ordovan;
using namespace testing;

namespace {

struct Printout {
    std::unique_ptr<ComVars> vars = CatalogueVars();
    RecordingCanvas canvas;
    PrintChoices choices;
    Printout() {}
    ReportPage Page() { return ReportPage{canvas, *vars, choices}; }
    void Card(const UnitRec& unit) {
        canvas.StartJob();
        PrintRosterCard(Page(), unit);
    }
};

ModelRec* Squad(ComVars& vars, const char* troop, int size) {
    return AddSquad(vars, troop, size);
}

// Whether a text drawn is the name, whole or shortened in its middle ("Gun of…Name").
bool Shows(const QString& drawn, const QString& name) {
    if (drawn == name)
        return true;
    const qsizetype cut = drawn.indexOf(QChar(0x2026));
    return cut > 0 && drawn.size() < name.size() + 1 && name.startsWith(drawn.left(cut)) &&
           name.endsWith(drawn.mid(cut + 1));
}

// How many texts drawn read so (or shortened), on the pages that `onPage` takes.
int Count(const RecordingCanvas& c, const QString& text,
          const std::function<bool(int)>& onPage = {}) {
    return static_cast<int>(std::count_if(c.drawn.begin(), c.drawn.end(), [&](const auto& d) {
        return d.text && Shows(d.shown, text) && (!onPage || onPage(d.page));
    }));
}

// The pages whose title starts so.
std::set<int> PagesTitled(const RecordingCanvas& c, const QString& title) {
    std::set<int> pages;
    for (const RecordingCanvas::Drawn& d : c.drawn)
        if (d.text && d.area.top() == korvath::MmToDevice(5, c.Resolution()) &&
            d.shown.startsWith(title))
            pages.insert(d.page);
    return pages;
}

// Every page says "Page n of m" once, m the pages printed.
void CheckPageNumbers(const RecordingCanvas& c) {
    for (int page = 1; page <= c.pages; ++page) {
        const QString number = QString("Page %1 of %2").arg(page).arg(c.pages);
        const auto found = std::count_if(c.drawn.begin(), c.drawn.end(), [&](const auto& d) {
            return d.text && d.page == page && d.shown == number;
        });
        QVERIFY2(found == 1, qPrintable(number + QString(": %1 times").arg(found)));
    }
}

// The pages of the rules reference and of the statistics never end with a table's headings:
// below the last ones (their "Name" or "Share", bold) stands a row.
void CheckReferenceHeadings(const RecordingCanvas& c) {
    for (const auto& [title, heading] : {std::pair{"Korvath Rules Reference", "Name"},
                                         std::pair{"Korvath Army Statistics", "Share"}})
        for (const int page : PagesTitled(c, title)) {
            int lastHeading = -1, lastRow = -1;
            for (const RecordingCanvas::Drawn& d : c.drawn) {
                if (!d.text || d.page != page || d.shown.startsWith("Page "))
                    continue;
                if (d.shown == heading && d.font.style == korvath::FontStyle::Bold)
                    lastHeading = std::max(lastHeading, d.area.top());
                else
                    lastRow = std::max(lastRow, d.area.top());
            }
            QVERIFY2(lastHeading < lastRow,
                     qPrintable(QString("page %1 ends with its headings").arg(page)));
        }
}

// The printable areas at 600 dots per inch that the PDF printer's papers give (10 pt margins).
struct Paper {
    const char* name;
    int width, height;
};
constexpr Paper kPapers[] = {
    {"A4", 4800, 6849}, {"Letter", 4933, 6433}, {"Legal", 4933, 8233}, {"A5", 3329, 4794}};

// The surface a print on the paper draws on: a layout of the 188 mm frame is scaled down whole
// to a paper narrower than it reaches (193.5 mm), through a lower resolution.
RecordingCanvas OnPaper(const Paper& paper, const PrintChoices& choices) {
    const double reach = kReportWidthMm * 600 / 25.4;
    const bool scaled = ScaledToTheFrame(choices) && paper.width < reach;
    return RecordingCanvas(scaled ? int(std::floor(600 * paper.width / reach)) : 600, paper.width,
                           paper.height);
}

// The layouts a print can have.
struct Layout {
    const char* name;
    Report report;
    int cardsPerPage;
    bool reference;
    bool statisticsAndCode = false;
    void Choose(PrintChoices& choices) const {
        choices.report = report;
        choices.cardsPerPage = cardsPerPage;
        choices.reference = reference;
        choices.statistics = statisticsAndCode;
        choices.code = statisticsAndCode;
        choices.pointsLimit = 100;
    }
};
constexpr Layout kLayouts[] = {
    {"cards", Report::RosterCards, 1, false},
    {"summary", Report::Summary, 1, false},
    {"2 cards a page, reference", Report::RosterCards, 2, true},
    {"4 cards a page, reference", Report::RosterCards, 4, true},
    {"summary, reference", Report::Summary, 1, true},
    {"summary, statistics, code, reference", Report::Summary, 1, true, true}};

// Every page of a printout: everything inside the printable area and above
// the border's bottom line (15 mm below the page-full line, which short paper moves up); every text
// inside the box it starts in and clear of every other text; no page with only its title and
// border.
void CheckLayout(const RecordingCanvas& c) {
    using Drawn = RecordingCanvas::Drawn;
    const int borderBottom = korvath::MmToDevice(15, c.Resolution()) + korvath::PageFullLine(c);
    QVERIFY(borderBottom < c.PageHeight());
    const int title = korvath::MmToDevice(5, c.Resolution());
    std::map<int, std::vector<const Drawn*>> texts, boxes;
    std::map<int, int> content;  // page -> items besides title and border
    // (Failure messages are made only on failure: this runs over thousands of items.)
    for (const Drawn& d : c.drawn) {
        if (!(d.area.left() >= 0 && d.area.right() < c.PageWidth() && d.area.top() >= 0 &&
              d.area.bottom() < borderBottom))
            QFAIL(qPrintable(QString("page %1: [%2] at %3,%4-%5,%6 leaves the page")
                                 .arg(d.page)
                                 .arg(d.shown)
                                 .arg(d.area.left())
                                 .arg(d.area.top())
                                 .arg(d.area.right())
                                 .arg(d.area.bottom())));
        const bool isTitle = d.text && d.area.top() == title;
        const bool isBorder = !d.text && d.area.height() > korvath::MmToDevice(200, c.Resolution());
        const bool isPageNumber = d.text && d.shown.startsWith("Page ");
        if (!isTitle && !isBorder && !isPageNumber)
            ++content[d.page];
        // Boxes lower than 2 mm hold no text (a code's modules): no text starts in one.
        if (d.text || d.area.height() >= korvath::MmToDevice(2, c.Resolution()))
            (d.text ? texts : boxes)[d.page].push_back(&d);
    }
    for (auto& [page, onPage] : texts) {
        std::sort(onPage.begin(), onPage.end(),
                  [](const Drawn* a, const Drawn* b) { return a->area.top() < b->area.top(); });
        for (std::size_t i = 0; i < onPage.size(); ++i) {
            const Drawn& d = *onPage[i];
            // The smallest box the text starts in holds all of it.
            const QRect* box = nullptr;
            for (const Drawn* r : boxes[page]) {
                if (r->area.contains(d.area.topLeft()) &&
                    (box == nullptr ||
                     r->area.width() * r->area.height() < box->width() * box->height()))
                    box = &r->area;
            }
            if (box != nullptr && d.area.right() > box->right())
                QFAIL(qPrintable(
                    QString("page %1: [%2] runs out of its box").arg(page).arg(d.shown)));
            for (std::size_t j = i + 1;
                 j < onPage.size() && onPage[j]->area.top() <= d.area.bottom(); ++j) {
                if (onPage[j]->area.intersects(d.area))
                    QFAIL(qPrintable(QString("page %1: [%2] runs into [%3]")
                                         .arg(page)
                                         .arg(d.shown, onPage[j]->shown)));
            }
        }
    }
    for (int page = 1; page <= c.pages; ++page)
        if (content[page] == 0)
            QFAIL(qPrintable(QString("page %1 is bare").arg(page)));
}

// A weapon and an ability the catalogue describes, so that their rows print their names.
void DescribeWeapon(ComVars& vars, const std::string& name,
                    const std::string& fields = "24,4,5,Heavy 1,A weapon") {
    vars.WeaponSpecList.push_back(name + "," + fields);
    vars.WeaponNameList.push_back(name);
}
void DescribeAbility(ComVars& vars, const std::string& name,
                     const std::string& text = "What it does") {
    vars.SpecialSpecList.push_back(name + "," + text);
    vars.SpecialNameList.push_back(name);
}

// A squad of a troop type with described weapons and abilities, priced.
ModelRec* SquadWith(ComVars& vars, const char* troop, int size, const std::string& tag, int weapons,
                    int abilities) {
    ModelRec* s = AddSquad(vars, troop, size);
    for (int i = 0; i < weapons; ++i) {
        const std::string name = "Gun " + tag + "." + std::to_string(100 + i);
        s->AWeapons.Add(name + ",1");
        DescribeWeapon(vars, name);
    }
    for (int i = 0; i < abilities; ++i) {
        const std::string name = "Gift " + tag + "." + std::to_string(100 + i);
        s->Specials.Add("1," + name + ",1,0");
        DescribeAbility(vars, name);
    }
    PriceAndStoreSquad(*s, "10");
    CurrentUnitOf(vars).Points = korvath::DecimalText(UnitTotal(*vars.CurrentUnit));
    return s;
}

// How often the army holds each weapon (field 1) and ability (field 2).
std::map<QString, int> Holdings(const ComVars& vars) {
    std::map<QString, int> held;
    for (const auto& chain : vars.GroupList)
        for (const UnitRec* u = chain.First(); u != nullptr; u = u->Next.get())
            for (const ModelRec* s = u->Squads.First(); s != nullptr; s = s->Next.get()) {
                for (const SortedList* list : {&s->Weapons, &s->RWeapons, &s->AWeapons})
                    for (const std::string& e : *list)
                        ++held[QString::fromStdString(korvath::GetField(e, 1))];
                for (const std::string& e : s->Specials)
                    ++held[QString::fromStdString(korvath::GetField(e, 2))];
            }
    return held;
}

struct GeneratedArmy {
    QString name;
    std::function<void(ComVars&)> build;
    bool statisticsOnly = false;       // made for the statistics' tables: printed with them alone
    bool cardsAndSummaryOnly = false;  // a step of a family the other layouts take every third of
};

std::vector<GeneratedArmy> GeneratedArmies() {
    std::vector<GeneratedArmy> armies;
    // Twelve abilities after a squad of k weapons: their heading and rows fall at every
    // position near the page end.
    for (int k = 24; k <= 44; ++k) {
        armies.push_back({QString("12 abilities after %1 weapons").arg(k),
                          [k](ComVars& v) {
                              AddUnit(v, 0, "Command");
                              SquadWith(v, "Marshal", 1, "a", k, 0);
                              SquadWith(v, "Marshal", 1, "b", 0, 12);
                          },
                          false, k % 3 != 0});
    }
    // Squads of 3 weapons and 2 abilities after a first squad of k weapons: their tables
    // fall on and around the page-full line.
    for (int k = 0; k <= 6; ++k) {
        armies.push_back({QString("tables near the line, shifted by %1").arg(k), [k](ComVars& v) {
                              AddUnit(v, 2, "Line");
                              SquadWith(v, "Scouts", 5, "lead", k, 0);
                              for (int i = 0; i < 14; ++i)
                                  SquadWith(v, "Scouts", 5 + i % 5, std::to_string(i), 3, 2);
                          }});
    }
    // Units of many squads: unit headers and last rows near and on the page-full line.
    for (int n = 36; n <= 42; ++n) {
        armies.push_back({QString("units of %1 squads").arg(n), [n](ComVars& v) {
                              for (int u = 0; u < 3; ++u) {
                                  AddUnit(v, 2, "Unit " + std::to_string(u));
                                  for (int i = 0; i < n - u; ++i)
                                      SquadWith(v, "Scouts", 5, std::to_string(u * 100 + i), 0, 0);
                              }
                          }});
    }
    // Many units of a squad each: the statistics' tables run over pages, the next table's
    // headings falling at every place near a page's foot.
    for (int n = 60; n <= 66; ++n) {
        armies.push_back({QString("%1 units of a squad").arg(n),
                          [n](ComVars& v) {
                              for (int u = 0; u < n; ++u) {
                                  AddUnit(v, 2 + u % 2, "Unit " + std::to_string(u));
                                  SquadWith(v, u % 3 ? "Scouts" : "Line Troopers", 5,
                                            "u" + std::to_string(u), 0, 0);
                              }
                          },
                          true});
    }
    armies.push_back({"long names in every field", [](ComVars& v) {
                          v.RaceName =
                              "V\xc3\xa2ldr\xc3\xafn \xc3\x86r\xc3\xb8 of the Long-Named "
                              "Northern River Kingdoms and Marches";
                          v.UnitWord = "Companionship";
                          v.SquadWord = "Fellowship";
                          v.Troop(3).Name = "Scouts of the Very Long Name Indeed, Riders";
                          AddUnit(v, 4,
                                  "The Exceedingly Long-Named Company of the Northern "
                                  "River Marches and Fords");
                          ModelRec* s = SquadWith(v, "Scouts", 7, "x", 0, 0);
                          s->Name = v.Troop(3).Name;
                          s->Chars = "10,10,10,10,10,10,10,10,10+";
                          s->F_Arm = 255;
                          s->S_Arm = 255;
                          s->R_Arm = 255;
                          const std::string gun =
                              "Gun of an Exceedingly Long and Descriptive Name, Mark II";
                          s->AWeapons.Add("Gun of an Exceedingly Long and Descriptive Name,1");
                          DescribeWeapon(v, "Gun of an Exceedingly Long and Descriptive Name",
                                         "Unlimited range,Strength beyond measure,Armour "
                                         "piercing everything,Heavy Ordnance Barrage 3,A weapon "
                                         "whose description runs on far past its box");
                          s->Specials.Add("1,Gift of a Very Long Name That Runs On,1,0");
                          DescribeAbility(v, "Gift of a Very Long Name That Runs On",
                                          "A description that runs on and on, well past the "
                                          "right edge of its box and the page");
                          CurrentUnitOf(v).Points = "2147483647";
                      }});
    armies.push_back({"a three-digit size", [](ComVars& v) {
                          AddUnit(v, 2, "Big");
                          SquadWith(v, "Scouts", 255, "s", 2, 1);
                      }});
    return armies;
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

    void weaponRowsBreakThePageWithTheSquadContinued() {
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
        // title, border and unit box, then the squad's two grey rows again, named as continued,
        // and the row under them at d(15) + d(16) + 2 x d(6).
        QCOMPARE(ops.mid(page + 1, 2),
                 (QStringList{"text 1000,118 Arial/24/white [Korvath Roster Card (Valdrin)]",
                              "rect 118,354,4559,6496 white"}));
        QCOMPARE(ops[page + 12], QString("rect 2008,732,2221,874 grey"));
        QVERIFY(ops.indexOf("text 449,897 Arial/12B/grey [Marshal (continued)]") > page);
        QCOMPARE(ops.indexOf("rect 118,1016,4559,1158 white"),
                 ops.indexOf("text 449,897 Arial/12B/grey [Marshal (continued)]") + 25);
        QVERIFY(ops.indexOf("rect 118,6128,4559,6270 white") < page);  // row 35 ends below the line
        CheckLayout(p.canvas);
    }

    void abilitiesBreakWithTheSquadContinued() {
        Printout p;
        AddUnit(*p.vars, 0, "Command");
        ModelRec* s = Squad(*p.vars, "Marshal", 1);
        for (int i = 0; i < 60; ++i) {
            const std::string name = "Ability " + std::to_string(100 + i);
            s->Specials.Add("1," + name + ",1,0");
            p.vars->SpecialSpecList.push_back(name + ",What it does");
            p.vars->SpecialNameList.push_back(name);
        }
        p.Card(*p.vars->GroupList[0].First());
        QCOMPARE(p.canvas.pages, 2);
        for (int i = 0; i < 60; ++i)
            QCOMPARE(Count(p.canvas, "Ability " + QString::number(100 + i)), 1);
        QCOMPARE(Count(p.canvas, "Marshal (continued)"), 1);
        // The abilities' heading stands again on the page they go on to.
        std::set<int> headed;
        for (const RecordingCanvas::Drawn& d : p.canvas.drawn) {
            if (d.text && d.shown.startsWith("Special Abilities"))
                headed.insert(d.page);
        }
        QCOMPARE(headed, (std::set<int>{1, 2}));
        CheckLayout(p.canvas);
    }

    void abilitiesHeadingStandsWithItsFirstRow() {
        // Whatever number of weapon rows comes before, the heading of the abilities is never
        // left alone at a page's foot: it stands on the page of the first ability.
        for (int weapons = 25; weapons <= 45; ++weapons) {
            Printout p;
            AddUnit(*p.vars, 0, "Command");
            ModelRec* s = Squad(*p.vars, "Marshal", 1);
            for (int i = 0; i < weapons; ++i)
                s->Weapons.Add("W" + std::to_string(100 + i));
            s->Specials.Add("1,Battle Standard,15,1");
            p.Card(*p.vars->GroupList[0].First());
            int headingPage = -1;
            int rowPage = -2;
            for (const RecordingCanvas::Drawn& d : p.canvas.drawn) {
                if (d.text && d.shown.startsWith("Special Abilities"))
                    headingPage = d.page;
                if (d.text && d.shown == "Battle Standard")
                    rowPage = d.page;
            }
            QVERIFY2(headingPage == rowPage,
                     qPrintable(QString("%1 weapon rows: the heading on page %2, the row on %3")
                                    .arg(weapons)
                                    .arg(headingPage)
                                    .arg(rowPage)));
            CheckLayout(p.canvas);
        }
    }

    void fittedTextsKeepAGapToTheNext_data() {
        QTest::addColumn<QString>("strength");
        // Too wide for its 9 mm: made smaller. Just as wide at full size: it would end a third
        // of a millimetre before "AP:".
        QTest::newRow("too wide") << "User+10";
        QTest::newRow("just fits") << "User";
    }
    void fittedTextsKeepAGapToTheNext() {
        // Every text of a weapon row ends at least 1 mm before the next one.
        QFETCH(QString, strength);
        Printout p;
        p.vars->WeaponSpecList = {"Gun,Close," + strength.toStdString() + ",-,Melee,A heavy gun"};
        p.vars->WeaponNameList = {"Gun"};
        AddUnit(*p.vars, 0, "Command");
        Squad(*p.vars, "Marshal", 1)->Weapons.Add("Gun");
        p.Card(*p.vars->GroupList[0].First());
        const RecordingCanvas::Drawn* shown = nullptr;
        const RecordingCanvas::Drawn* piercing = nullptr;
        for (const RecordingCanvas::Drawn& d : p.canvas.drawn) {
            if (d.text && d.shown.startsWith("S:"))
                shown = &d;
            if (d.text && d.shown.startsWith("AP:"))
                piercing = &d;
        }
        QVERIFY(shown != nullptr && piercing != nullptr);
        QVERIFY2(
            shown->area.right() + korvath::MmToDevice(1, 600) <= piercing->area.left(),
            qPrintable(QString("%1 .. %2").arg(shown->area.right()).arg(piercing->area.left())));
        CheckLayout(p.canvas);
    }

    void everyPageSaysItsNumber() {
        // "Page n of m" at the foot of every page of every layout, right-aligned 2 mm inside
        // the border (193 - 2 = 191 mm: 4512 dots) and 5 mm above its bottom line (270 mm:
        // 6378 dots), clear of everything else (CheckLayout).
        for (const Layout& layout : kLayouts) {
            const Report report = layout.report;
            Printout p;
            layout.Choose(p.choices);
            for (int u = 0; u < 3; ++u) {
                AddUnit(*p.vars, 2, "Line " + std::to_string(u));
                ModelRec* s = Squad(*p.vars, "Scouts", 5);
                for (int i = 0; i < 30; ++i)
                    s->Weapons.Add("W" + std::to_string(100 + i));
                for (int i = 0; i < 30; ++i)
                    Squad(*p.vars, "Scouts", 5);
            }
            p.choices.report = report;
            QVERIFY(PrintArmy(p.canvas, *p.vars, p.choices).ok());
            QVERIFY(p.canvas.pages > 1);
            for (int page = 1; page <= p.canvas.pages; ++page) {
                const QString number = QString("Page %1 of %2").arg(page).arg(p.canvas.pages);
                int found = 0;
                for (const RecordingCanvas::Drawn& d : p.canvas.drawn) {
                    if (!d.text || d.shown != number)
                        continue;
                    ++found;
                    QCOMPARE(d.page, page);
                    QCOMPARE(d.area.top(), 6378);
                    QCOMPARE(d.area.right() + 1, 4512);
                }
                QCOMPARE(found, 1);
            }
            CheckLayout(p.canvas);
            if (report == Report::Summary)  // the repeated unit header says it goes on
                QVERIFY(Count(p.canvas, "Line 0 (continued)") +
                            Count(p.canvas, "Line 1 (continued)") +
                            Count(p.canvas, "Line 2 (continued)") >=
                        1);
        }
    }

    void aSquadWithoutWeaponsKeepsItsAbilitiesWithItsTable() {
        // Whatever stands before it, a squad without weapon rows keeps its table, its weapons
        // heading, its abilities heading and its first ability on one page: never "continued".
        for (int before = 25; before <= 40; ++before) {
            Printout p;
            AddUnit(*p.vars, 0, "Command");
            ModelRec* first = Squad(*p.vars, "Marshal", 1);
            for (int i = 0; i < before; ++i)
                first->Weapons.Add("W" + std::to_string(100 + i));
            ModelRec* bare = Squad(*p.vars, "Marshal", 1);
            bare->Name = "Standard Bearer";
            bare->Specials.Add("1,Battle Standard,15,1");
            p.Card(*p.vars->GroupList[0].First());
            int tablePage = -1;
            int abilityPage = -2;
            for (const RecordingCanvas::Drawn& d : p.canvas.drawn) {
                if (d.text && d.shown.startsWith("Standard Bearer"))
                    tablePage = d.page;
                if (d.text && d.shown == "Battle Standard")
                    abilityPage = d.page;
            }
            QCOMPARE(Count(p.canvas, "Standard Bearer (continued)"), 0);
            QVERIFY2(tablePage == abilityPage,
                     qPrintable(QString("%1 rows before: the table on page %2, the ability on %3")
                                    .arg(before)
                                    .arg(tablePage)
                                    .arg(abilityPage)));
            CheckLayout(p.canvas);
        }
    }

    void shortenedNamesKeepBothEnds() {
        // Nine units whose names differ at their end only: on the summary each stays apart,
        // shortened in the middle with "…"; a long troop name continued on the next page
        // keeps its "(continued)" whole.
        Printout p;
        for (int n = 1; n <= 9; ++n) {
            AddUnit(*p.vars, 2,
                    "The Most Honourable and Ancient Company of the Northern River Wardens No. " +
                        std::to_string(n));
            Squad(*p.vars, "Scouts", 5);
        }
        p.choices.report = Report::Summary;
        QVERIFY(PrintArmy(p.canvas, *p.vars, p.choices).ok());
        QStringList names;
        for (const RecordingCanvas::Drawn& d : p.canvas.drawn) {
            if (d.text && d.shown.startsWith("The Most Honourable"))
                names << d.shown;
        }
        QCOMPARE(names.size(), 9);
        for (int n = 1; n <= 9; ++n) {
            QVERIFY2(names[n - 1].contains(QString::fromUtf8("\u2026")) &&
                         names[n - 1].endsWith("Wardens No. " + QString::number(n)),
                     qPrintable(names[n - 1]));
        }
        CheckLayout(p.canvas);

        Printout card;
        AddUnit(*card.vars, 0, "Command");
        ModelRec* s = Squad(*card.vars, "Marshal", 1);
        s->Name = "Marshal of the Most Honourable Outer Isles Company of Northern Wardens";
        for (int i = 0; i < 40; ++i)
            s->Weapons.Add("W" + std::to_string(100 + i));
        card.Card(*card.vars->GroupList[0].First());
        int continued = 0;
        for (const RecordingCanvas::Drawn& d : card.canvas.drawn)
            continued +=
                d.text && d.shown.startsWith("Marshal of") && d.shown.endsWith("(continued)");
        QCOMPARE(continued, 1);
        CheckLayout(card.canvas);
    }

    void fastPrintingRemovesOnlyTheBorder() {
        for (Report report : {Report::RosterCards, Report::Summary}) {
            Printout slow, fast;
            fast.choices.fastPrint = true;
            for (Printout* p : {&slow, &fast}) {
                AddUnit(*p->vars, 0, "Command");
                Squad(*p->vars, "Marshal", 1)->Weapons.Add("Pistol");
                p->choices.report = report;
                QVERIFY(PrintArmy(p->canvas, *p->vars, p->choices).ok());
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
        QVERIFY(PrintArmy(p.canvas, *p.vars, p.choices).ok());
        QCOMPARE(p.canvas.pages, 2);
        QVERIFY(p.canvas.With("[Empty]").isEmpty());
        // An army with no squads still gives the printer one (empty) page.
        Printout none;
        AddUnit(*none.vars, 0, "Empty");
        QVERIFY(PrintArmy(none.canvas, *none.vars, none.choices).ok());
        QCOMPARE(none.canvas.ops, (QStringList{"start", "end"}));
    }

    void failingPrinterAbortsTheJob() {
        Printout p;
        p.canvas.failEnd = true;
        const korvath::Outcome outcome = PrintArmy(p.canvas, *p.vars, p.choices);
        QVERIFY(!outcome.ok());
        QVERIFY(!outcome.error.empty());
        QCOMPARE(p.canvas.ops.last(), QString("abort"));
        Printout q;
        q.canvas.failStart = true;
        QVERIFY(!PrintArmy(q.canvas, *q.vars, q.choices).ok());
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
        QVERIFY(PrintArmy(p.canvas, *p.vars, p.choices).ok());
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
        QVERIFY(ops.contains("text 4087,389 Comic Sans MS/14B/grey [50]"));  // Total: the army's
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

    void generatedArmiesKeepToThePage() {
        // Every layout on A4, US Letter (whose printable area ends 2.7 mm above the A4 layout's
        // border), Legal and A5 (narrower than the frame).
        for (const GeneratedArmy& army : GeneratedArmies()) {
            for (const Layout& layout : kLayouts) {
                // The card of a page and the summary alone were checked on all four papers by
                // the audit, on A4 and Letter here; the other layouts on all four.
                const bool framed =
                    layout.cardsPerPage == 1 && !layout.reference && !layout.statisticsAndCode;
                if (army.statisticsOnly ? !layout.statisticsAndCode
                                        : army.cardsAndSummaryOnly && !framed)
                    continue;
                for (const Paper& paper : kPapers) {
                    if (framed &&
                        (paper.name == std::string("Legal") || paper.name == std::string("A5")))
                        continue;
                    Printout p;
                    army.build(*p.vars);
                    layout.Choose(p.choices);
                    p.canvas = OnPaper(paper, p.choices);
                    QVERIFY(PrintArmy(p.canvas, *p.vars, p.choices).ok());
                    const QString what = army.name + " (" + layout.name + ") on " + paper.name;
                    CheckLayout(p.canvas);
                    CheckPageNumbers(p.canvas);
                    CheckReferenceHeadings(p.canvas);
                    if (QTest::currentTestFailed())
                        QFAIL(qPrintable(what));
                    const std::set<int> reference =
                        PagesTitled(p.canvas, "Korvath Rules Reference");
                    if (!ScaledToTheFrame(p.choices))
                        for (const RecordingCanvas::Drawn& d : p.canvas.drawn) {
                            if (d.text && d.font.cellPoints < 6)
                                QFAIL(qPrintable(what + ": " + d.shown));
                            // On compact cards no value of a weapon's profile, no heading
                            // and no characteristic is shortened: only names and
                            // descriptions may be.
                            const bool profile = d.shown.startsWith("R:") ||
                                                 d.shown.startsWith("S:") ||
                                                 d.shown.startsWith("AP:");
                            if (d.text && !reference.count(d.page) &&
                                (profile || d.shown.size() <= 4) && d.shown.contains(QChar(0x2026)))
                                QFAIL(qPrintable(what + ": shortened " + d.shown));
                        }
                    // Every weapon and ability the army holds is on the cards as often as it
                    // is held, and once in the reference: the texts drawn counted once, whole
                    // or shortened.
                    const std::map<QString, int> held = Holdings(*p.vars);
                    std::map<QString, std::pair<int, int>>
                        shown;  // on the report, in the reference
                    for (const RecordingCanvas::Drawn& d : p.canvas.drawn) {
                        if (!d.text)
                            continue;
                        const bool inReference = reference.count(d.page) > 0;
                        const auto count = [&](const QString& name) {
                            auto& [report, listed] = shown[name];
                            ++(inReference ? listed : report);
                        };
                        if (held.count(d.shown))
                            count(d.shown);
                        else if (d.shown.contains(QChar(0x2026)))
                            for (const auto& entry : held)
                                if (Shows(d.shown, entry.first))
                                    count(entry.first);
                    }
                    for (const auto& [name, times] : held) {
                        const auto [onCards, listed] = shown[name];
                        QVERIFY2(layout.report != Report::RosterCards || onCards == times,
                                 qPrintable(what + ": " + name + " printed " +
                                            QString::number(onCards) + " times"));
                        QVERIFY2(!layout.reference || listed == 1,
                                 qPrintable(what + ": " + name + " not once in the reference"));
                    }
                }
            }
        }
    }

    // Where each compact card's header shows its unit's name (the card's first header, then one
    // for each column it goes on in): page, left, top.
    static std::map<QString, std::vector<std::tuple<int, int, int>>> CardHeaders(
        const RecordingCanvas& canvas) {
        std::map<QString, std::vector<std::tuple<int, int, int>>> at;
        for (const RecordingCanvas::Drawn& d : canvas.drawn)
            if (d.text && d.font.face == kComic && d.shown != "Troopers" &&
                !d.shown.front().isDigit())
                at[d.shown].push_back({d.page, d.area.left(), d.area.top()});
        return at;
    }

    void compactCardsPackByTheirHeights() {
        // The cards fill each column top to bottom by their own heights (a short card under or
        // beside a tall one), the columns left to right, two cards beginning in a column at the
        // most; a card taller than what its column has left begins the next column, and one
        // taller than a whole column goes on in the next (or on the next page) under its header
        // again, with its squad "(continued)". Cards of every size near a column's height, on
        // either side of it: a card is split only when it began at a column's top and is taller
        // than the column.
        for (const int perPage : {2, 4}) {
            for (int weapons = 20; weapons <= 70; ++weapons) {
                for (const Paper& paper : kPapers) {
                    Printout p;
                    for (int u = 0; u < 3; ++u) {
                        AddUnit(*p.vars, 2, "Small " + std::to_string(u));
                        SquadWith(*p.vars, "Scouts", 5, "s" + std::to_string(u), 2, 1);
                    }
                    AddUnit(*p.vars, 2, "Near");
                    SquadWith(*p.vars, "Scouts", 5, "n", weapons, 3);
                    AddUnit(*p.vars, 2, "Tall");
                    for (int i = 0; i < 6; ++i)
                        SquadWith(*p.vars, "Scouts", 5, "t" + std::to_string(i), 8, 4);
                    AddUnit(*p.vars, 2, "After");
                    SquadWith(*p.vars, "Scouts", 5, "a", 1, 0);
                    p.choices.cardsPerPage = perPage;
                    p.canvas = OnPaper(paper, p.choices);
                    QVERIFY(PrintArmy(p.canvas, *p.vars, p.choices).ok());
                    const QString what = QString("%1 a page, %2 weapons, %3")
                                             .arg(perPage)
                                             .arg(weapons)
                                             .arg(paper.name);
                    CheckLayout(p.canvas);
                    CheckPageNumbers(p.canvas);
                    if (QTest::currentTestFailed())
                        QFAIL(qPrintable(what));
                    const auto at = CardHeaders(p.canvas);
                    const int top = korvath::MmToDevice(15, 600);
                    const int column = korvath::PageFullLine(p.canvas) - top;
                    const ReportPage page = p.Page();
                    std::map<std::pair<int, int>, int> begun;  // per column
                    std::tuple<int, int, int> last{0, 0, 0};
                    for (const char* name :
                         {"Small 0", "Small 1", "Small 2", "Near", "Tall", "After"}) {
                        const auto& headers = at.at(name);
                        const auto& [page0, left0, top0] = headers.front();
                        QVERIFY2(headers.front() > last, qPrintable(what + ": " + name));
                        last = headers.back();
                        const std::pair<int, int> where{page0, left0};
                        QVERIFY2(++begun[where] <= 2, qPrintable(what + ": " + name));
                        const UnitRec* unit = UnitsNamed(*p.vars, name).front();
                        if (headers.size() > 1) {
                            // Split: it began a column and is taller than one.
                            QVERIFY2(top0 < top + korvath::MmToDevice(3, 600) &&
                                         CompactCardHeight(page, *unit) > column,
                                     qPrintable(what + ": " + name + " split"));
                            for (std::size_t k = 1; k < headers.size(); ++k)
                                QVERIFY(std::get<2>(headers[k]) <
                                        top + korvath::MmToDevice(3, 600));
                        }
                    }
                    QCOMPARE(at.at("Small 0").front(),
                             std::make_tuple(1, int(std::get<1>(at.at("Small 0").front())),
                                             int(std::get<2>(at.at("Small 0").front()))));
                    // The tall card goes on beside itself: in the next column of a page of two.
                    const auto& tall = at.at("Tall");
                    QVERIFY(tall.size() >= 2);
                    if (perPage == 4)
                        QVERIFY(std::get<0>(tall[1]) == std::get<0>(tall[0]) ||
                                std::get<1>(tall[0]) > std::get<1>(at.at("Small 0").front()));
                    QVERIFY(Count(p.canvas, "Scouts (continued)") >= 1);
                }
            }
        }
    }

    void aPaperTooNarrowForFourCardsTakesTwoAndSaysSo() {
        // Characteristics too wide for half of A5 at the smallest readable type: the cards go
        // two to a page, one column, and the first page says why; on A4 they go four.
        for (const Paper& paper : {kPapers[3], kPapers[0]}) {
            Printout p;
            for (int u = 0; u < 4; ++u) {
                AddUnit(*p.vars, 2, "Wide " + std::to_string(u));
                SquadWith(*p.vars, "Scouts", 5, "w" + std::to_string(u), 1, 0)->Chars =
                    "10/12,10/12,10/12,10/12,10/12,10/12,10/12,10/12,10+/12++";
            }
            p.choices.cardsPerPage = 4;
            p.canvas = OnPaper(paper, p.choices);
            QVERIFY(PrintArmy(p.canvas, *p.vars, p.choices).ok());
            CheckLayout(p.canvas);
            const bool narrow = paper.name == std::string("A5");
            QCOMPARE(Count(p.canvas,
                           "Cards four to a page do not fit this paper at the smallest "
                           "readable type: two to a page."),
                     narrow ? 1 : 0);
            std::set<int> lefts;
            for (const auto& [name, headers] : CardHeaders(p.canvas))
                lefts.insert(std::get<1>(headers.front()));
            QCOMPARE(int(lefts.size()), narrow ? 1 : 2);
            for (const RecordingCanvas::Drawn& d : p.canvas.drawn)
                QVERIFY2(!d.text || !d.shown.contains(QChar(0x2026)) || d.shown.size() > 6,
                         qPrintable(d.shown));
        }
    }

    void fourCardsAPageTakeFewerPagesThanTwo() {
        // By their real heights, four to a page take fewer pages than two, on every paper.
        for (const GeneratedArmy& army : GeneratedArmies()) {
            if (army.statisticsOnly || army.cardsAndSummaryOnly)
                continue;
            for (const Paper& paper : kPapers) {
                std::map<int, int> pages;
                for (const int perPage : {2, 4}) {
                    Printout p;
                    army.build(*p.vars);
                    p.choices.cardsPerPage = perPage;
                    p.canvas = OnPaper(paper, p.choices);
                    QVERIFY(PrintArmy(p.canvas, *p.vars, p.choices).ok());
                    pages[perPage] = p.canvas.pages;
                }
                QVERIFY2(
                    pages[4] < pages[2] || pages[2] == 1,
                    qPrintable(army.name + " on " + paper.name + ": " + QString::number(pages[4]) +
                               " pages four a page, " + QString::number(pages[2]) + " two"));
            }
        }
    }

    void rulesReferenceListsEachRuleOnceSorted() {
        // Each weapon and ability the army holds once, sorted by name whatever the letter case;
        // what the catalogue does not describe is said so; a description runs on over lines,
        // and over pages when it is longer than one, under its headings again.
        Printout p;
        AddUnit(*p.vars, 2, "Line");
        ModelRec* first = SquadWith(*p.vars, "Scouts", 5, "x", 0, 0);
        first->AWeapons.Add("beta Gun,1");
        DescribeWeapon(*p.vars, "beta Gun");
        first->AWeapons.Add("Alpha Gun,1");
        DescribeWeapon(*p.vars, "Alpha Gun", "12,3,-,Pistol,Short and sharp");
        first->AWeapons.Add("Unknown Gun,1");
        first->Specials.Add("1,Mystery,1,0");
        std::string words;
        for (int i = 0; i < 900; ++i)
            words += (i > 0 ? " word" : "word") + std::to_string(i);
        first->Specials.Add("1,Long Gift,1,0");
        DescribeAbility(*p.vars, "Long Gift", words);
        ModelRec* second = SquadWith(*p.vars, "Scouts", 5, "y", 0, 0);
        second->AWeapons.Add("Alpha Gun,1");
        p.choices.report = Report::Summary;
        p.choices.reference = true;
        QVERIFY(PrintArmy(p.canvas, *p.vars, p.choices).ok());
        CheckLayout(p.canvas);
        CheckPageNumbers(p.canvas);
        CheckReferenceHeadings(p.canvas);
        const std::set<int> pages = PagesTitled(p.canvas, "Korvath Rules Reference");
        QCOMPARE(*pages.begin(), 2);  // after the summary's page
        QCOMPARE(int(pages.size()), p.canvas.pages - 1);
        // The texts of the name column and of the abilities' description column, in order.
        const int names = korvath::MmToDevice(5, 600) + korvath::MmToDevice(1, 600);
        const int descriptions =
            korvath::MmToDevice(5, 600) + int(4441 * 70.0 / 188) + korvath::MmToDevice(1, 600);
        QStringList listed, described;
        for (const RecordingCanvas::Drawn& d : p.canvas.drawn) {
            if (!d.text || !pages.count(d.page) || d.font.cellPoints != 9)
                continue;
            if (d.area.left() == names && d.shown != "Name")
                listed << d.shown;
            if (d.area.left() == descriptions && d.shown != "Description")
                described << d.shown;
        }
        QCOMPARE(listed,
                 (QStringList{"Alpha Gun", "beta Gun", "Unknown Gun", "Long Gift", "Mystery"}));
        QCOMPARE(Count(p.canvas, "Short and sharp"), 1);
        QCOMPARE(Count(p.canvas, kNotDescribed), 2);
        QVERIFY(described.size() > 40);  // the long description's lines
        QCOMPARE(described.mid(0, described.size() - 1).join(' '), QString::fromStdString(words));
        QCOMPARE(described.last(), QString(kNotDescribed));
        QVERIFY(Count(p.canvas, "Special Abilities (continued) ") >= 1);
    }

    void summaryEndsWithoutABarePage() {
        Printout p;
        // Header 8 mm, table heading 6 mm, then rows of 6 mm: 1 unit with n squads ends at
        // 354 + 189 + 142 + 142 n; the last row ends at or past the line at 6142, and nothing
        // follows it: no page with only the title and border.
        AddUnit(*p.vars, 2, "Long");
        int n = 0;
        while (354 + 189 + 142 + 142 * n < 6142) {
            Squad(*p.vars, "Scouts", 5);
            ++n;
        }
        p.choices.report = Report::Summary;
        QVERIFY(PrintArmy(p.canvas, *p.vars, p.choices).ok());
        QCOMPARE(p.canvas.pages, 1);
        QVERIFY(!p.canvas.ops.contains("page"));
        CheckLayout(p.canvas);
        // One more squad: its row starts on a new page, under the unit's header and headings.
        Squad(*p.vars, "Scouts", 5);
        RecordingCanvas more;
        QVERIFY(PrintArmy(more, *p.vars, p.choices).ok());
        QCOMPARE(more.pages, 2);
        const QStringList next = more.ops.mid(more.ops.indexOf("page") + 1, 5);
        QCOMPARE(next.mid(0, 4),
                 (QStringList{"text 900,118 Arial/24/white [Korvath Army Summary (Valdrin)]",
                              "rect 118,354,4559,6496 white", "rect 118,354,1913,543 grey",
                              "text 142,401 Arial/12/grey [Unit Name: ]"}));
        CheckLayout(more);
    }
};

QTEST_MAIN(PrintoutsTest)
#include "tst_Printouts.moc"
