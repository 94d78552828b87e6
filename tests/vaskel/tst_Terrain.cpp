#include <QtTest>

#include <deque>
#include <map>
#include <numeric>
#include <random>

#include "common/PageMetrics.h"
#include "common/ProfileFile.h"
#include "common/TextFields.h"
#include "tests/support/RecordingCanvas.h"
#include "vaskel/core/LayoutChanges.h"
#include "vaskel/core/TerrainCatalogue.h"
#include "vaskel/core/TerrainPrint.h"

using namespace vaskel;

namespace {

// A catalogue with one world of eleven items of the given stocks (I0 .. I10).
std::string World(const std::string& name, std::vector<int> stocks, int extraLines = 0) {
    std::string ini = "[" + name + "]\n";
    for (std::size_t i = 0; i < stocks.size(); ++i)
        ini += "T" + std::to_string(i) + "=I" + std::to_string(i) + "," +
               std::to_string(stocks[i]) + "\n";
    for (int e = 0; e < extraLines; ++e)
        ini += "X" + std::to_string(e) + "=Extra,1000\n";
    return ini;
}

Globvars Load(const std::string& ini) {
    Globvars vars;
    LoadTerrainCatalogue(vars, korvath::ProfileFile::Parse(ini));
    return vars;
}

Draw Seeded(std::uint32_t seed) {
    return SeededDraw(seed);
}

std::vector<std::string> Items(const Globvars& vars) {
    std::vector<std::string> all;
    for (const auto& row : vars.SectorText)
        for (const std::string& sector : row)
            if (!sector.empty())
                for (auto f : korvath::SplitFields(sector))
                    all.emplace_back(f);
    return all;
}

// The first item drawn: sectors fill column by column, top to bottom.
std::string FirstPlaced(const Globvars& vars) {
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            if (const std::string& s = vars.SectorText[r][c]; !s.empty())
                return korvath::GetField(s, 1);
    return {};
}

}  // namespace

class TerrainTest : public QObject {
    Q_OBJECT
private slots:
    void catalogue() {
        Globvars vars;
        LoadTerrainCatalogue(vars, std::filesystem::path(KORVATH_EXAMPLES) / "terrain");
        QCOMPARE(vars.WorldList, (korvath::TextList{"Desert", "Forest World", "Ruined City"}));
        QCOMPARE(vars.WorldItems.size(), std::size_t(3));
        for (const auto& items : vars.WorldItems)
            QCOMPARE(items.size(), std::size_t(11));
        QCOMPARE(vars.WorldItems[0][0], std::string("Dune,10,8x5 round"));

        Globvars none;
        LoadTerrainCatalogue(none, "/nonexistent");
        QVERIFY(none.WorldList.empty() && none.WorldItems.empty());

        std::string many = "[Worlds]\n";
        for (int w = 1; w <= 30; ++w)
            many += "W" + std::to_string(w) + "=World " + std::to_string(w) + "\n";
        many += "w1=Same key, other case: ignored\nEmpty=\n";
        const Globvars capped = Load(many);
        QCOMPARE(capped.WorldList.size(), std::size_t(25));
        QCOMPARE(capped.WorldItems.size(), std::size_t(25));
        QCOMPARE(capped.WorldList[24], std::string("World 25"));

        // A byte-order mark before the first section does not hide it.
        const Globvars marked =
            Load("\xef\xbb\xbf[Worlds]\r\nW=Big\r\n" + World("Big", std::vector<int>(11, 2)));
        QCOMPARE(marked.WorldList, korvath::TextList{"Big"});
        QCOMPARE(marked.WorldItems[0].size(), std::size_t(11));
    }

    void density_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QList<int>>("table");
        QTest::newRow("less") << 1 << QList<int>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1};
        QTest::newRow("middle") << 2 << QList<int>{2, 2, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2};
        QTest::newRow("more") << 3 << QList<int>{3, 3, 2, 2, 2, 0, 0, 0, 0, 0, 2, 2, 2, 3, 3};
    }
    void density() {
        QFETCH(int, position);
        QFETCH(QList<int>, table);
        Globvars vars;
        SetDensity(vars, position);
        QList<int> got(vars.DensityTable.begin(), vars.DensityTable.end());
        QCOMPARE(got, table);
    }

    void itemsPerSector_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QList<int>>("forbidden");  // item counts no sector may hold
        QTest::newRow("less") << 1 << QList<int>{2, 3};
        QTest::newRow("middle") << 2 << QList<int>{3};
        QTest::newRow("more") << 3 << QList<int>{1};
    }
    void itemsPerSector() {
        QFETCH(int, position);
        QFETCH(QList<int>, forbidden);
        Globvars vars = Load("[Worlds]\nW=Big\n" + World("Big", std::vector<int>(11, 100)));
        std::map<int, int> seen;
        for (std::uint32_t seed = 1; seed <= 300; ++seed) {
            QVERIFY(Generate(vars, position, 0, Seeded(seed)).ok());
            for (const auto& row : vars.SectorText)
                for (const std::string& s : row)
                    ++seen[s.empty() ? 0 : static_cast<int>(korvath::SplitFields(s).size())];
        }
        for (int n : forbidden)
            QCOMPARE(seen[n], 0);
        QVERIFY(seen[0] > 0);
        QCOMPARE(vars.WorldName, std::string("Big"));
    }

    void stockIsNeverExceeded() {
        const std::vector<int> stocks{1, 1, 2, 3, 1, 1, 2, 0, -4, 5, 1};
        Globvars vars = Load("[Worlds]\nW=Scarce\n" + World("Scarce", stocks));
        for (std::uint32_t seed = 1; seed <= 10000; ++seed) {
            QVERIFY(Generate(vars, 3, 0, Seeded(seed)).ok());
            std::map<std::string, int> count;
            for (const std::string& item : Items(vars))
                ++count[item];
            // Every item within its own stock; a stock of 0 or less is never drawn.
            for (std::size_t i = 0; i < stocks.size(); ++i) {
                const std::string item = "I" + std::to_string(i);
                QVERIFY2(
                    count[item] <= std::max(stocks[i], 0),
                    qPrintable(QString("%1 placed %2 times").arg(item.c_str()).arg(count[item])));
            }
        }
    }

    void equalChanceWhateverTheStock() {
        // Stocks 1 and 20: the first item placed is each of them about as often.
        Globvars vars =
            Load("[Worlds]\nW=Two\n" + World("Two", {1, 20, 50, 50, 50, 50, 50, 50, 50, 50, 50}));
        int first0 = 0, first1 = 0;
        for (std::uint32_t seed = 1; seed <= 11000; ++seed) {
            Generate(vars, 3, 0, Seeded(seed));
            const std::string first = FirstPlaced(vars);
            first0 += first == "I0";
            first1 += first == "I1";
        }
        // About 1,000 each; the seeds are fixed, so this cannot flake.
        QVERIFY2(std::abs(first0 - first1) < 200,
                 qPrintable(QString("%1 vs %2").arg(first0).arg(first1)));
        QVERIFY(first0 > 800 && first1 > 800);
    }

    void onlyTheFirstElevenLines() {
        Globvars vars = Load("[Worlds]\nW=Long\n" + World("Long", std::vector<int>(11, 2), 3));
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            Generate(vars, 3, 0, Seeded(seed));
            for (const std::string& item : Items(vars))
                QVERIFY(item != "Extra");
        }
    }

    void sectorsFillColumnByColumn() {
        Globvars vars = Load("[Worlds]\nW=Big\n" + World("Big", std::vector<int>(11, 100)));
        // The world's draw first (always made); density slot 0 (2 items at position 2) for the
        // first sector, slot 5 (none) after.
        std::deque<int> script{0, 0, 4, 7, 2};
        const Draw draw = [&script](int n) {
            if (script.empty())
                return n == 15 ? 5 : 0;
            const int v = script.front();
            script.pop_front();
            return v;
        };
        QVERIFY(Generate(vars, 2, 0, draw).ok());
        QCOMPARE(vars.SectorText[0][0], std::string("I4,I7"));
        // The next density draw (2 -> slot 2, one item) goes to row 2 of column 1.
        QCOMPARE(vars.SectorText[1][0], std::string("I0"));
        QCOMPARE(vars.SectorText[0][1], std::string());
    }

    void stockRunningOutEndsTheGeneration() {
        Globvars vars =
            Load("[Worlds]\nW=Tiny\n" + World("Tiny", {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        QVERIFY(Generate(vars, 3, 0, Seeded(7)).ok());
        QCOMPARE(Items(vars).size(), std::size_t(2));

        // Every place asked for beyond the stock is counted: every sector draws slot 0 (three
        // items at "more", 45 in all), the items I0 and I1 have one each.
        int item = 0;
        const Draw scripted = [&item](int n) {
            return n == 1 ? 0 : n == kSectors ? 0 : item++ % 2;  // the world's draw: n = 1
        };
        QVERIFY(Generate(vars, 3, 0, scripted).ok());
        QCOMPARE(vars.SectorText[0][0], std::string("I0,I1"));
        QCOMPARE(vars.EmptyPlaces, 45 - 2);
        vars.LayoutNumber = 77;
        QCOMPARE(QString::fromStdString(LayoutLine(vars)),
                 QString("Layout 77 \u00b7 amount 3 of 3 \u00b7 43 empty"));
    }

    void nothingToGenerateFrom() {
        Globvars empty;
        korvath::Outcome r = Generate(empty, 1, -1, Seeded(1));
        QVERIFY(!r.ok());
        QCOMPARE(r.error, std::string(kNoWorldMessage));
        QVERIFY(!Generate(empty, 1, 0, Seeded(1)).ok());

        Globvars vars = Load("[Worlds]\nA=Big\nB=Short\n" + World("Big", std::vector<int>(11, 9)) +
                             World("Short", {1, 2, 3}));
        QVERIFY(Generate(vars, 1, 0, Seeded(1)).ok());
        r = Generate(vars, 3, 1, Seeded(2));
        QVERIFY(!r.ok());
        QVERIFY(r.error.find("\"Short\"") != std::string::npos);
        QCOMPARE(vars.WorldName, std::string("Big"));
        QVERIFY(Items(vars).empty());
    }

    void preview() {
        // Square by square: the white square, then its texts at (x + 2, y + 20 j).
        Globvars vars;
        vars.SectorText[0][0] = "Dune";
        vars.SectorText[4][2] = "Rocks,Rocks,Oasis";
        testing::RecordingCanvas canvas(96, 360);
        DrawPreview(canvas, vars);
        QCOMPARE(canvas.ops.mid(0, 3),
                 (QStringList{"rect 0,0,120,120 white", "text 2,20 Arial/9/white [Dune]",
                              "rect 0,120,120,240 white"}));
        QCOMPARE(canvas.ops.filter("rect").size(), 15);
        QCOMPARE(canvas.ops.mid(canvas.ops.size() - 4),
                 (QStringList{"rect 240,480,360,600 white", "text 242,500 Arial/9/white [Rocks]",
                              "text 242,520 Arial/9/white [Rocks]",
                              "text 242,540 Arial/9/white [Oasis]"}));
        // A name of 40 characters is drawn smaller or cut, never into the next square.
        vars.SectorText[1][1] = "Ruined Cathedral of the Forty Lost Saints";
        testing::RecordingCanvas again(96, 360);
        DrawPreview(again, vars);
        for (const auto& d : again.drawn) {
            if (d.text)
                QVERIFY2(d.area.right() < 120 * (d.area.left() / 120 + 1) - 1, qPrintable(d.shown));
        }
    }

    // The draw's rejection step on the outputs of seed 5489 (3499211612, 581869302,
    // 3890346734, ...). Over 1,500,000,000 choices the largest multiple below 2^32 is
    // 3,000,000,000: the first output is at or above it and is rejected, so the draw takes the
    // second (without the step it would give 3499211612 % 1500000000 = 499211612); the next
    // draw goes on with the third output (3890346734 % 11 = 10).
    void drawsRejectOutputsAboveTheLargestMultiple_data() {
        QTest::addColumn<QList<int>>("choices");  // one draw over each, in turn
        QTest::addColumn<QList<int>>("drawn");
        QTest::newRow("no output rejected") << QList<int>{11, 11} << QList<int>{6, 3};
        QTest::newRow("the first output rejected, the next draw after it")
            << QList<int>{1500000000, 11} << QList<int>{581869302, 10};
        QTest::newRow("a draw over one choice uses an output too")
            << QList<int>{1, 1500000000} << QList<int>{0, 581869302};
    }
    void drawsRejectOutputsAboveTheLargestMultiple() {
        QFETCH(QList<int>, choices);
        QFETCH(QList<int>, drawn);
        const Draw draw = SeededDraw(5489);
        QList<int> got;
        for (int n : choices)
            got << draw(n);
        QCOMPARE(got, drawn);
    }

    void seeds() {
        Globvars vars =
            Load("[Worlds]\nA=Big\nB=Other\n" + World("Big", std::vector<int>(11, 100)) +
                 World("Other", std::vector<int>(11, 100)));
        const auto layout = [&](int world, int density, std::uint32_t seed) {
            QVERIFY(GenerateLayout(vars, density, world, seed).ok());
            QCOMPARE(vars.LayoutNumber, seed);
        };
        for (int density = 1; density <= 3; ++density) {
            for (int world : {-1, 0, 1}) {
                layout(world, density, 1234567);
                const auto first = vars.SectorText;
                const std::string name = vars.WorldName;
                layout(world, density, 1234567);
                QCOMPARE(vars.SectorText, first);  // the same seed: the same layout
                QCOMPARE(vars.WorldName, name);
                layout(world, density, 1234568);
                QVERIFY(vars.SectorText != first);  // another seed: another layout
            }
        }
        // Seed 5489 is std::mt19937's own default: its outputs are 3499211612, 581869302,
        // 3890346734, 3586334585, 545404204, 4161255391, 3922919429, 949333985, 2715962298,
        // 1323567403, 418932835, 2350294565, 1196140740, 809094426, 2348838239, 4264392720, ...
        // The world's draw takes the first, chosen world or not: 3499211612 % 2 = 0 ("Big").
        // At "more" (3, 3, 2, 2, 2, 0 x 5, 2, 2, 2, 3, 3) the sectors of column 1 take slots
        // 581869302 % 15 = 12 (2 items: 3890346734 % 11 = 10, 3586334585 % 11 = 9),
        // 545404204 % 15 = 4 (2 items: 4161255391 % 11 = 7, 3922919429 % 11 = 0),
        // 949333985 % 15 = 5 (none), 2715962298 % 15 = 3 (2 items: 1323567403 % 11 = 4,
        // 418932835 % 11 = 2), 2350294565 % 15 = 5 (none); column 2 then begins with
        // 1196140740 % 15 = 0 (3 items: 809094426 % 11 = 8, 2348838239 % 11 = 0,
        // 4264392720 % 11 = 5). No output is rejected (each is below the largest multiple).
        for (int world : {0, -1}) {  // chosen, or drawn: one number, one table
            layout(world, 3, 5489);
            QCOMPARE(vars.WorldName, std::string("Big"));
            QCOMPARE(vars.SectorText[0][0], std::string("I10,I9"));
            QCOMPARE(vars.SectorText[1][0], std::string("I7,I0"));
            QCOMPARE(vars.SectorText[2][0], std::string());
            QCOMPARE(vars.SectorText[3][0], std::string("I4,I2"));
            QCOMPARE(vars.SectorText[4][0], std::string());
            QCOMPARE(vars.SectorText[0][1], std::string("I8,I0,I5"));
            QCOMPARE(LayoutLine(vars), std::string("Layout 5489 \u00b7 amount 3 of 3"));
        }
        // A draw over one choice uses an output too: a one-world catalogue gives the same
        // table as the same world chosen among two.
        Globvars one = Load("[Worlds]\nA=Big\n" + World("Big", std::vector<int>(11, 100)));
        QVERIFY(GenerateLayout(one, 3, -1, 5489).ok());
        QCOMPARE(one.SectorText, vars.SectorText);
    }

    void rerollRuleByHand() {
        // Layout 5489 at "more" (see seeds()); sector 2 (column 1, second from the top) holds
        // I7,I0. Its first re-roll draws from std::mt19937 seeded through
        // std::seed_seq{5489, 2, 0}, whose outputs are 963895000, 3263357960, 2754263907, ...:
        // slot 963895000 % 15 = 10 (2 items), 3263357960 % 11 = 5, 2754263907 % 11 = 10. Its
        // second, from std::seed_seq{5489, 2, 1} (3576404600, ...), takes slot
        // 3576404600 % 15 = 5: no item. No output is rejected. The other sectors stay as
        // they were, byte for byte.
        Globvars vars = Load("[Worlds]\nA=Big\n" + World("Big", std::vector<int>(11, 100)));
        QVERIFY(GenerateLayout(vars, 3, 0, 5489).ok());
        QCOMPARE(vars.SectorText[1][0], std::string("I7,I0"));
        auto expected = vars.SectorText;
        QVERIFY(Reroll(vars, 2).ok());
        expected[1][0] = "I5,I10";
        QCOMPARE(vars.SectorText, expected);
        QCOMPARE(LayoutLine(vars),
                 std::string("Layout 5489 \u00b7 amount 3 of 3 \u00b7 re-rolled 2"));
        QVERIFY(Reroll(vars, 2).ok());
        expected[1][0] = "";
        QCOMPARE(vars.SectorText, expected);
        QCOMPARE(LayoutLine(vars),
                 std::string("Layout 5489 \u00b7 amount 3 of 3 \u00b7 re-rolled 2, 2"));
        QVERIFY(!Reroll(vars, 16).ok());
        QVERIFY(!Reroll(vars, 0).ok());
    }

    void rerollsTouchTheirSectorAloneAndKeepTheStock() {
        // Over many numbers, amounts, small stocks and mirrored tables: a re-roll changes its
        // sector (and its mirror) alone, no item is placed more often than its stock, places
        // left empty are counted, and the same number with the same re-rolls gives the same
        // table again.
        for (const bool mirrored : {false, true}) {
            for (std::uint32_t seed = 1; seed <= 60; ++seed) {
                std::mt19937 rng(seed);
                std::vector<int> stocks(11);
                for (int& s : stocks)
                    s = int(rng() % 4);
                stocks[0] = 1;
                Globvars vars = Load("[Worlds]\nA=Small\n" + World("Small", stocks));
                const int amount = 1 + int(seed % 3);
                QVERIFY(GenerateLayout(vars, amount, 0, seed, mirrored).ok());
                std::vector<int> rerolls;
                for (int k = 0; k < 4; ++k) {
                    const int sector = 1 + int(rng() % 15);
                    const int mirror = mirrored ? 16 - sector : sector;
                    const auto before = vars.SectorText;
                    // What the stock holds for it: the world's, less the other sectors' items
                    // (its mirror's items go back to the stock with its own). A sector and
                    // its mirror take two of an item; the middle sector, its own mirror, one.
                    std::vector<int> left = stocks;
                    for (int n = 0; n < 15; ++n)
                        if (n != sector - 1 && n != mirror - 1)
                            for (const int item : vars.SectorItems[n])
                                --left[std::size_t(item)];
                    const int each = mirror != sector ? 2 : 1;
                    int free = 0;
                    for (const int l : left)
                        free += std::max(l, 0) / each;
                    QVERIFY(Reroll(vars, sector).ok());
                    rerolls.push_back(sector);
                    const int n = sector - 1;
                    // A sector takes as many as its count asks and the stock has.
                    QCOMPARE(int(vars.SectorItems[n].size()), std::min(vars.SectorCount[n], free));
                    for (int n = 1; n <= 15; ++n) {
                        const int r = (n - 1) % 5, c = (n - 1) / 5;
                        if (n != sector && n != mirror)
                            QCOMPARE(vars.SectorText[r][c], before[r][c]);
                    }
                }
                std::map<std::string, int> placed;
                int empty = 0;
                for (int n = 0; n < 15; ++n) {
                    empty += vars.SectorEmpty[n];
                    QCOMPARE(int(vars.SectorItems[n].size()) + vars.SectorEmpty[n],
                             vars.SectorCount[n]);
                }
                for (const std::string& item : Items(vars))
                    ++placed[item];
                for (const auto& [item, count] : placed)
                    QVERIFY2(count <= stocks[std::stoi(item.substr(1))], item.c_str());
                QCOMPARE(vars.EmptyPlaces, empty);
                Globvars again = Load("[Worlds]\nA=Small\n" + World("Small", stocks));
                QVERIFY(GenerateLayout(again, amount, 0, seed, mirrored).ok());
                for (const int sector : rerolls)
                    QVERIFY(Reroll(again, sector).ok());
                QCOMPARE(again.SectorText, vars.SectorText);
                QCOMPARE(LayoutLine(again), LayoutLine(vars));
            }
        }
    }

    void mirroredTablesAreTheSameFromEitherEdge() {
        // Sector (row r, column c) holds what (6 - r, 4 - c) holds, counted from 1, at every
        // amount and with stocks that run short; a pair takes two of an item's stock. The
        // layout's line says so, and the table differs from the unmirrored one.
        for (int amount = 1; amount <= 3; ++amount) {
            for (const std::vector<int>& stocks :
                 {std::vector<int>(11, 100), std::vector<int>(11, 1), std::vector<int>(11, 2),
                  std::vector<int>{5, 3, 1, 0, 2, 2, 1, 4, 0, 1, 3}}) {
                for (std::uint32_t seed = 100; seed < 140; ++seed) {
                    Globvars vars = Load("[Worlds]\nA=W\n" + World("W", stocks));
                    QVERIFY(GenerateLayout(vars, amount, 0, seed, true).ok());
                    for (int r = 0; r < 5; ++r)
                        for (int c = 0; c < 3; ++c)
                            QCOMPARE(vars.SectorText[r][c], vars.SectorText[4 - r][2 - c]);
                    std::map<std::string, int> placed;
                    for (const std::string& item : Items(vars))
                        ++placed[item];
                    for (const auto& [item, count] : placed)
                        QVERIFY(count <= stocks[std::stoi(item.substr(1))]);
                    QVERIFY(LayoutLine(vars).find("\u00b7 mirrored") != std::string::npos);
                }
            }
        }
    }

    void layoutAsText() {
        // The title line, then a line per sector in the order they fill; empty sectors "N:".
        Globvars vars = Load("[Worlds]\nA=Big\n" + World("Big", std::vector<int>(11, 100)));
        QVERIFY(GenerateLayout(vars, 3, 0, 5489).ok());
        const std::string text = LayoutText(vars);
        QVERIFY(
            text.starts_with("Big: Layout 5489 \u00b7 amount 3 of 3\n1: I10, I9\n2: I7, I0\n3:\n"
                             "4: I4, I2\n5:\n6: I8, I0, I5\n"));
        QCOMPARE(std::count(text.begin(), text.end(), '\n'), 16L);
    }

    void eventPagesCountTheTablesPieces() {
        // Several tables end with "What the Event Needs": each table's pieces as its page
        // shows them, and per world and item the most one table takes and the total, both
        // worked out here from the tables' pages themselves.
        Globvars vars = Load("[Worlds]\nA=Big\nB=Other\n" + World("Big", std::vector<int>(11, 3)) +
                             World("Other", std::vector<int>(11, 2)));
        testing::RecordingCanvas canvas;  // A4
        QVERIFY(PrintTables(canvas, vars, 3, -1, 1, 6).ok());
        QCOMPARE(canvas.pages, 7);
        const int grid = korvath::MmToDevice(20, 600);
        std::map<QString, std::map<QString, std::vector<int>>> counted;  // world, item, per table
        std::map<int, QString> worldOf;
        for (const auto& d : canvas.drawn)
            if (d.text && d.page <= 6 && d.shown.startsWith("Type of World: "))
                worldOf[d.page] = d.shown.mid(15);
        for (const auto& d : canvas.drawn) {
            if (!d.text || d.page > 6 || d.area.top() < grid)
                continue;
            auto& perTable = counted[worldOf[d.page]][d.shown];
            perTable.resize(6);
            ++perTable[d.page - 1];
        }
        // The event page's rows: a box, then item, most, total on one line, under "In all:
        // <world>" and the column headings.
        std::map<int, QStringList> rows;
        QString world;
        std::map<QString, std::map<QString, QStringList>> shown;
        int boxes = 0;
        for (const auto& d : canvas.drawn) {
            if (d.text && d.page == 7)
                rows[d.area.top()] << d.shown;
            boxes += !d.text && d.page == 7 ? 1 : 0;
        }
        for (const auto& [top, texts] : rows) {
            if (texts.size() == 1 && texts[0].startsWith("In all: "))
                world = texts[0].mid(8);
            else if (texts.size() == 3 && texts[0] != "Item")
                shown[world][texts[0]] = texts.mid(1);
        }
        std::size_t items = 0;
        for (const auto& [w, rowsOf] : shown)
            items += rowsOf.size();
        QCOMPARE(std::size_t(boxes), items);  // a box to tick on every item's row
        // Its texts stay on the page and clear of each other.
        std::vector<QRect> texts;
        for (const auto& d : canvas.drawn)
            if (d.text && d.page == 7)
                texts.push_back(d.area);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            QVERIFY(texts[i].left() >= 0 && texts[i].right() < canvas.PageWidth() &&
                    texts[i].bottom() < canvas.PageHeight());
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                QVERIFY(!texts[i].intersects(texts[j]));
        }
        QCOMPARE(shown.size(), counted.size());
        // Not vacuous: the tables are of several worlds, and some item's count falls after its
        // most (the last table's count is not the most).
        QVERIFY(counted.size() > 1);
        bool falls = false;
        for (const auto& [w, itemsOf] : counted)
            for (const auto& [item, perTable] : itemsOf) {
                int last = 0;
                for (int n : perTable)
                    last = n > 0 ? n : last;
                falls = falls || last < *std::max_element(perTable.begin(), perTable.end());
            }
        QVERIFY(falls);
        for (const auto& [w, items] : counted) {
            QCOMPARE(shown[w].size(), items.size());
            for (const auto& [item, perTable] : items) {
                const int most = *std::max_element(perTable.begin(), perTable.end());
                const int total = std::accumulate(perTable.begin(), perTable.end(), 0);
                QCOMPARE(shown[w][item],
                         (QStringList{QString::number(most), QString::number(total)}));
            }
        }
    }

    void eventPagesRepeatTheirHeadings() {
        // Items of long names in six worlds over many tables: the per-world tables go on over
        // pages, each page holding a world's rows under the world's heading ("(continued)" on
        // a page it goes on to) and the column headings; a long name wraps within its column,
        // its numbers on its first line.
        std::string catalogue = "[Worlds]\n";
        std::string worlds;
        for (int w = 0; w < 6; ++w) {
            const std::string world = "Crowded " + std::to_string(w);
            catalogue += "W" + std::to_string(w) + "=" + world + "\n";
            worlds += "[" + world + "]\n";
            for (int i = 0; i < 11; ++i)
                worlds += "I" + std::to_string(i) + "=Sand Crawler Wreck of the Old Kings Half " +
                          "Buried in the Dunes of World " + std::to_string(w) + " Number " +
                          std::to_string(i) + ",20\n";
        }
        Globvars vars = Load(catalogue + worlds);
        testing::RecordingCanvas canvas;
        QVERIFY(PrintTables(canvas, vars, 3, -1, 1, 40).ok());
        const int first = 41;  // the event pages follow the 40 tables' pages
        int continued = 0;
        for (int page = first; page <= canvas.pages; ++page) {
            std::map<int, QStringList> rows;
            for (const auto& d : canvas.drawn)
                if (d.text && d.page == page)
                    rows[d.area.top()] << d.shown;
            bool heading = false, columns = false;
            for (const auto& [top, texts] : rows) {
                if (texts[0].startsWith("In all: Crowded")) {
                    heading = true;
                    columns = false;
                    continued += texts[0].endsWith(" (continued)") ? 1 : 0;
                } else if (texts[0] == "Item") {
                    QVERIFY(heading);
                    columns = true;
                } else if (texts.size() == 3) {
                    // An item's row: its name's first line and its two numbers.
                    QVERIFY2(heading && columns, qPrintable(QString("page %1").arg(page)));
                    QVERIFY2(texts[0].startsWith("Sand Crawler"), qPrintable(texts[0]));
                } else if (columns) {
                    // The rest of a long name, alone on its lines under its first.
                    QCOMPARE(texts.size(), qsizetype(1));
                    QVERIFY2(texts[0].contains("Number"), qPrintable(texts[0]));
                }
            }
        }
        QVERIFY(continued > 0);  // not vacuous: a world's table went on to another page
    }

    void worldWithoutStock() {
        Globvars vars = Load("[Worlds]\nW=Bare\n" + World("Bare", std::vector<int>(11, 0)));
        const korvath::Outcome r = GenerateLayout(vars, 3, 0, 1);
        QVERIFY(!r.ok());
        QCOMPARE(r.error, std::string("The world \"Bare\" has no terrain in stock."));
    }

    void sampleWorldsCanFillTheTable() {
        // At "more" a layout asks for up to 45 items: every sample world holds that many.
        Globvars vars;
        LoadTerrainCatalogue(vars, std::filesystem::path(KORVATH_EXAMPLES) / "terrain");
        QVERIFY(!vars.WorldList.empty());
        for (std::size_t w = 0; w < vars.WorldList.size(); ++w) {
            long long stock = 0;
            for (std::size_t i = 0; i < 11; ++i)
                stock += korvath::NumberOf(korvath::GetField(vars.WorldItems[w][i], 2));
            QVERIFY2(stock >= 45, vars.WorldList[w].c_str());
        }
    }

    void printedPage() {
        Globvars vars;
        vars.WorldName = "Desert";
        vars.SectorText[0][0] = "Dune,Rocks";
        vars.SectorText[4][2] = "Oasis";
        testing::RecordingCanvas canvas;
        QVERIFY(PrintTerrain(canvas, vars));
        QCOMPARE(canvas.PenWidth(), 5);
        QCOMPARE(canvas.ops.mid(0, 2),
                 (QStringList{"start", "text 591,236 Arial/9/white [Type of World: Desert]"}));
        // The layout's line, on the title line.
        QVERIFY2(canvas.ops[2].startsWith("text ") &&
                     canvas.ops[2].endsWith(",236 Arial/9/white [Layout 0 \u00b7 amount 1 of 3]"),
                 qPrintable(canvas.ops[2]));
        // ... ending at the grid's right edge: 25 mm + 3 x 50 mm = 4134 dots.
        QCOMPARE(canvas.drawn[1].area.right() + 1, 4134);
        QCOMPARE(canvas.ops.mid(3, 3),
                 (QStringList{"rect 591,472,1772,1653 white", "text 709,708 Arial/9/white [Dune]",
                              "text 709,944 Arial/9/white [Rocks]"}));
        QVERIFY(canvas.ops.contains("rect 1772,472,2953,1653 white"));
        QVERIFY(canvas.ops.contains("rect 2953,472,4134,1653 white"));
        // Row 5 starts at 472 + 4 x 1181 = 5196; its third square at 2953.
        QVERIFY(canvas.ops.contains("rect 2953,5196,4134,6377 white"));
        QVERIFY(canvas.ops.contains("text 3071,5432 Arial/9/white [Oasis]"));
        QCOMPARE(canvas.ops.filter("rect").size(), 15);
        QCOMPARE(canvas.ops.last(), QString("end"));
        QCOMPARE(canvas.pages, 1);

        // A name far wider than its square is drawn smaller, and cut at the square's edge.
        vars.SectorText[0][1] = "Ruined Cathedral of the Forty Saints and Their Crypt";
        vars.SectorText[0][2] =
            "Dune,The Great Ruined Cathedral of the Forty Saints and Their "
            "Crypt and Cloister and Bell Tower and Graveyard";
        vars.WorldName = "A World Whose Name Goes On and On Past the Edge of Any Printable Page";
        testing::RecordingCanvas again;
        QVERIFY(PrintTerrain(again, vars));
        for (const auto& d : again.drawn) {
            if (!d.text)
                continue;
            QVERIFY2(d.area.right() < again.PageWidth(), qPrintable(d.shown));
            if (d.area.top() >= 472)  // in the grid: inside its square
                QVERIFY2(d.area.right() < 591 + 1181 * (1 + (d.area.left() - 591) / 1181),
                         qPrintable(d.shown));
        }
        QVERIFY(again.ops.contains(
            "text 1890,708 Arial/6/white [Ruined Cathedral of the Forty Saints and Their Crypt]"));
        QVERIFY(
            again.ops.contains("text 591,236 Arial/9/white [Type of World: A World Whose "
                               "Name Goes On and On Past the Edge of Any Printable Page]"));
        // Too long even at the smallest size: shortened in the middle, both ends kept.
        const QStringList elided = again.ops.filter("text 3071,944 Arial/6/white [The Great ");
        QCOMPARE(elided.size(), 1);
        QVERIFY2(elided[0].endsWith("\u2026 Graveyard]") || elided[0].endsWith("Graveyard]"),
                 qPrintable(elided[0]));
        QVERIFY2(elided[0].contains("\u2026"), qPrintable(elided[0]));
    }
};

QTEST_MAIN(TerrainTest)
#include "tst_Terrain.moc"
