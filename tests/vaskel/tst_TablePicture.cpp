#include <QtTest>
#include <set>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "common/PageMetrics.h"
#include "common/ProfileFile.h"
#include "common/TextFields.h"
#include "tests/support/RecordingCanvas.h"
#include "vaskel/core/LayoutChanges.h"
#include "vaskel/core/TablePicture.h"
#include "vaskel/core/TerrainCatalogue.h"
#include "vaskel/core/TerrainPrint.h"

using namespace vaskel;

namespace {

constexpr double kEps = 1e-9;

Globvars Load(const std::string& ini) {
    Globvars vars;
    LoadTerrainCatalogue(vars, korvath::ProfileFile::Parse(ini));
    return vars;
}

// The sample catalogue, as it stands or with every item's third field taken off.
std::string Sample(bool footprints) {
    std::ifstream in(std::string(KORVATH_EXAMPLES) + "/terrain/terrain.ini");
    std::stringstream all;
    all << in.rdbuf();
    if (footprints)
        return all.str();
    std::string stripped, line;
    while (std::getline(all, line)) {
        const std::size_t second = line.find(',', line.find(',') + 1);
        if (line.rfind(";", 0) != 0 && line.find('=') != std::string::npos &&
            line.find(',') != std::string::npos && second != std::string::npos)
            line.resize(second);
        stripped += line + "\n";
    }
    return stripped;
}

// One world of eleven items I0..I10 of stock 5, each with the third field given ("" for none).
std::string World(const std::vector<std::string>& footprints, const std::string& extra = "") {
    std::string ini = "[Worlds]\nW=Crowded\n[Crowded]\n";
    for (std::size_t i = 0; i < 11; ++i) {
        const std::string& f = footprints[i % footprints.size()];
        ini += "T" + std::to_string(i) + "=I" + std::to_string(i) + ",5" +
               (f.empty() ? "" : "," + f) + "\n";
    }
    return ini + extra;
}

struct Rect {
    double x1, y1, x2, y2;
    bool Near(const Rect& o, double gap) const {
        return x1 < o.x2 + gap - kEps && o.x1 < x2 + gap - kEps && y1 < o.y2 + gap - kEps &&
               o.y1 < y2 + gap - kEps;
    }
};

// What an item takes of its sector: its footprint and the band its name stands on.
Rect Taken(const PlacedItem& p) {
    return {std::min(p.x, p.label.x), std::min(p.y, p.label.y),
            std::max(p.x + p.footprint.width, p.label.x + p.label.width),
            std::max(p.y + p.footprint.depth, p.label.y + p.label.depth)};
}

// What is wrong with a sector's picture against its layout, or "": every item of the sector is
// placed or left out, and the placed ones lie inside the sector, apart from each other and
// from the number's corners, each with its catalogue footprint and its name inside it or on a
// band beneath; an item said to find no room finds none on the quarter-inch grid, and one too
// large is larger than the sector holds.
QString SectorFault(const Globvars& vars, const SectorPicture& s, int n) {
    const korvath::TextList& items = vars.WorldItems[static_cast<std::size_t>(vars.World)];
    const double width = vars.TableWidth / 3, depth = vars.TableLength / 5;
    if (std::abs(s.left - (n / 5) * width) > kEps || std::abs(s.top - (n % 5) * depth) > kEps ||
        std::abs(s.width - width) > kEps || std::abs(s.depth - depth) > kEps)
        return "the sector's place";
    QStringList held, drawn;
    std::map<std::string, Footprint> footprints;
    for (const int i : vars.SectorItems[static_cast<std::size_t>(n)]) {
        const std::string& line = items[static_cast<std::size_t>(i)];
        held << QString::fromStdString(korvath::GetField(line, 1));
        footprints[korvath::GetField(line, 1)] = FootprintOf(line);
    }
    for (const PlacedItem& p : s.placed)
        drawn << QString::fromStdString(p.name);
    for (const LeftOutItem& l : s.leftOut)
        drawn << QString::fromStdString(l.name);
    held.sort();
    drawn.sort();
    if (held != drawn)
        return "items " + drawn.join(",") + " for " + held.join(",");
    const double inset = kItemGap / 2;
    const Rect inside{s.left + inset, s.top + inset, s.left + s.width - inset,
                      s.top + s.depth - inset};
    std::vector<Rect> taken{{s.left, s.top, s.left + kTagInches, s.top + kTagInches},
                            {s.left + s.width - kTagInches, s.top + s.depth - kTagInches,
                             s.left + s.width, s.top + s.depth}};
    for (const PlacedItem& p : s.placed) {
        const Rect r = Taken(p);
        const QString name = QString::fromStdString(p.name);
        if (!(p.footprint == footprints[p.name]))
            return name + ": not its catalogue footprint";
        if (r.x1 < inside.x1 - kEps || r.y1 < inside.y1 - kEps || r.x2 > inside.x2 + kEps ||
            r.y2 > inside.y2 + kEps)
            return name + ": outside its sector";
        for (const Rect& t : taken)
            if (r.Near(t, kItemGap))
                return name + ": on another item or a number's corner";
        const bool band = std::abs(p.label.y - (p.y + p.footprint.depth)) < kEps ||
                          std::abs(p.label.y + p.label.depth - p.y) < kEps;  // turned: above
        if (LabelInside(p.footprint)
                ? (p.label.x != p.x || p.label.y != p.y || p.label.width != p.footprint.width ||
                   p.label.depth != p.footprint.depth)
                : (!band || p.label.depth != kLabelBandDepth || p.label.width < p.footprint.width))
            return name + ": its name's place";
        taken.push_back(r);
    }
    for (const LeftOutItem& l : s.leftOut) {
        const Footprint& f = l.footprint;
        const bool inLabel = LabelInside(f);
        const double w = inLabel ? f.width : std::max(f.width, kLabelBandWidth);
        const double d = f.depth + (inLabel ? 0 : kLabelBandDepth);
        const bool tooLarge = w > inside.x2 - inside.x1 + kEps || d > inside.y2 - inside.y1 + kEps;
        if (l.tooLarge != tooLarge)
            return QString::fromStdString(l.name) + ": the reason it is left out";
        for (double y = inside.y1; !tooLarge && y + d <= inside.y2 + kEps; y += kPlacementStep)
            for (double x = inside.x1; x + w <= inside.x2 + kEps; x += kPlacementStep)
                if (std::none_of(taken.begin(), taken.end(), [&](const Rect& t) {
                        return Rect{x, y, x + w, y + d}.Near(t, kItemGap);
                    }))
                    return QString::fromStdString(l.name) + ": left out with room at " +
                           QString::number(x) + "," + QString::number(y);
    }
    return {};
}

QString PictureFault(const Globvars& vars, const TablePicture& picture) {
    for (int n = 0; n < kSectors; ++n) {
        const QString fault = SectorFault(vars, picture.sectors[static_cast<std::size_t>(n)], n);
        if (!fault.isEmpty())
            return QString("sector %1: ").arg(n + 1) + fault;
    }
    return {};
}

// The picture as text, to compare two.
QString Written(const TablePicture& picture) {
    QString text;
    for (const SectorPicture& s : picture.sectors) {
        for (const PlacedItem& p : s.placed)
            text += QString("%1:%2@%3,%4;").arg(s.number).arg(p.name.c_str()).arg(p.x).arg(p.y);
        for (const LeftOutItem& l : s.leftOut)
            text += QString("%1:%2 out;").arg(s.number).arg(l.name.c_str());
    }
    return text;
}

struct Paper {
    const char* name;
    int width, height;  // the PDF printer's printable area at 600 dots per inch
};
constexpr Paper kPapers[] = {
    {"A4", 4800, 6849}, {"Letter", 4933, 6433}, {"Legal", 4933, 8233}, {"A5", 3329, 4794}};

// The surface the terrain pages are drawn on for a paper: scaled down whole where the paper is
// smaller than the page reaches, as the printing surface does.
testing::RecordingCanvas OnPaper(const Paper& paper) {
    const double scale = std::min({1.0, paper.width / (kPageWidthMm * 600 / 25.4),
                                   paper.height / (kPageHeightMm * 600 / 25.4)});
    return testing::RecordingCanvas(scale < 1 ? int(std::floor(600 * scale)) : 600, paper.width,
                                    paper.height);
}

}  // namespace

class TablePictureTest : public QObject {
    Q_OBJECT
private slots:
    void footprintsAsWritten_data() {
        QTest::addColumn<QByteArray>("text");  // as the catalogue's bytes hold it
        QTest::addColumn<bool>("reads");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("depth");
        QTest::addColumn<bool>("round");
        const auto row = [](const char* name, const char* text, bool reads, double width = 0,
                            double depth = 0, bool round = false) {
            QTest::newRow(name) << QByteArray(text) << reads << width << depth << round;
        };
        row("round", "6x4 round", true, 6, 4, true);
        row("rect by default", "6x4", true, 6, 4);
        row("blanks and capitals", " 2.5 X 3  RECT ", true, 2.5, 3);
        row("times sign",
            "6\xc3\x97"
            "4 round",
            true, 6, 4, true);
        row("times sign, Windows-1252",
            "6\xd7"
            "4",
            true, 6, 4);
        row("no blank before the shape", "3x3round", true, 3, 3, true);
        row("one length", "6", false);
        row("no depth", "6x", false);
        row("no width", "x4", false);
        row("zero", "0x4", false);
        row("negative", "-6x4", false);
        row("over 1000", "1001x4", false);
        row("not a number", "nanx4", false);
        row("another shape", "6x4 square", false);
        row("three lengths", "6x4x2", false);
        row("a comma for the point", "6;5x4", false);
    }
    void footprintsAsWritten() {
        QFETCH(QByteArray, text);
        QFETCH(bool, reads);
        const std::string bytes = text.toStdString();
        const auto footprint = ParseFootprint(bytes);
        QCOMPARE(footprint.has_value(), reads);
        if (reads) {
            QFETCH(double, width);
            QFETCH(double, depth);
            QFETCH(bool, round);
            QCOMPARE(*footprint, (Footprint{width, depth, round}));
        }
        // An item line without one, or with one that does not read, has the default.
        QCOMPARE(FootprintOf("Dune,4," + bytes), reads ? *footprint : kDefaultFootprint);
        QCOMPARE(FootprintOf("Dune,4"), kDefaultFootprint);
    }

    void theTableSize() {
        // [Table] sizes the table; a value that does not read keeps its default, and a world
        // named Table keeps its section.
        const std::string worlds = "[Worlds]\nW=Desert\n";
        struct Case {
            std::string table;
            double length, width;
        };
        for (const Case& c :
             {Case{"", 72, 48}, Case{"[Table]\nLength=60\nWidth=44.5\n", 60, 44.5},
              Case{"[table]\nlength=90\n", 90, 48}, Case{"[Table]\nLength=long\nWidth=0\n", 72, 48},
              Case{"[Table]\nWidth=241\nLength=30\n", 30, 48},
              Case{"[Table]\nWidth=240\n", 72, 240}}) {
            const Globvars vars = Load(worlds + c.table);
            QCOMPARE(vars.TableLength, c.length);
            QCOMPARE(vars.TableWidth, c.width);
        }
        const Globvars world = Load("[Worlds]\nW=Table\n[Table]\nLength=60\n");
        QCOMPARE(world.TableLength, 72.0);
        QCOMPARE(world.WorldItems[0], (korvath::TextList{"60"}));
        QCOMPARE(InchesText(14.4), std::string("14.4"));
        QCOMPARE(InchesText(16), std::string("16"));
        QCOMPARE(InchesText(2.25), std::string("2.25"));
    }

    void footprintsLeaveTheLayoutAsItWas() {
        // The third field is the picture's alone: every layout is drawn as without it.
        Globvars with = Load(Sample(true));
        Globvars without = Load(Sample(false));
        QVERIFY(with.WorldItems[0][0] != without.WorldItems[0][0]);
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            const int amount = 1 + static_cast<int>(seed % 3);
            QVERIFY(GenerateLayout(with, amount, -1, seed, seed % 2 == 0).ok());
            QVERIFY(GenerateLayout(without, amount, -1, seed, seed % 2 == 0).ok());
            QCOMPARE(LayoutText(with), LayoutText(without));
        }
    }

    void everyItemInsideItsSectorAndApart() {
        // Over many layouts of every amount, mirrored or not, re-rolled or not: the sample
        // worlds with their footprints and without, small items, and a crowded world of large
        // ones where many are left out.
        struct Catalogue {
            const char* name;
            std::string ini;
            int layouts;
        };
        const std::vector<Catalogue> catalogues{
            {"sample", Sample(true), 150},
            {"no footprints", Sample(false), 60},
            {"small", World({"1x1", "2x0.5 round", "0.25x6", "3x1.5", "4x2.5 round"}), 60},
            {"crowded", World({"9x7", "7x9 round", "12x3", "5x5", "15x1", "6x6 round"}), 60},
            {"a small table", World({"", "4x4 round", "3x2"}, "[Table]\nLength=36\nWidth=30\n"),
             60}};
        for (const Catalogue& c : catalogues) {
            Globvars vars = Load(c.ini);
            int leftOut = 0;
            for (int k = 0; k < c.layouts; ++k) {
                const auto seed = static_cast<std::uint32_t>(1000 + 7 * k);
                const int amount = 1 + k % 3;
                QVERIFY(GenerateLayout(vars, amount, -1, seed, k % 4 == 1).ok());
                if (k % 5 == 2) {
                    (void)Reroll(vars, 1 + k % 15);
                    (void)Reroll(vars, 1 + k % 15);
                }
                const TablePicture picture = PictureOf(vars);
                const QString fault = PictureFault(vars, picture);
                if (!fault.isEmpty())
                    QFAIL(qPrintable(QString("%1, layout %2: ").arg(c.name).arg(seed) + fault));
                leftOut += picture.AnyLeftOut() ? 1 : 0;
            }
            if (std::string(c.name) == "crowded")
                QVERIFY(leftOut > 10);
            if (std::string(c.name) == "no footprints")
                QCOMPARE(leftOut, 0);
        }
    }

    void theSameLineTheSamePicture() {
        Globvars vars = Load(Sample(true));
        const auto draw = [&](std::uint32_t seed, bool mirrored, std::vector<int> rerolls) {
            (void)GenerateLayout(vars, 3, 1, seed, mirrored);
            for (const int sector : rerolls)
                (void)Reroll(vars, sector);
            return PictureOf(vars);
        };
        for (const bool mirrored : {false, true}) {
            const TablePicture first = draw(41, mirrored, {7, 12, 7});
            QCOMPARE(Written(draw(41, mirrored, {7, 12, 7})), Written(first));
            // A re-roll moves its own sector (and its mirror) alone.
            const TablePicture plain = draw(41, mirrored, {});
            const TablePicture once = draw(41, mirrored, {4});
            for (int n = 0; n < kSectors; ++n) {
                const bool touched = n == 3 || (mirrored && n == 11);
                TablePicture a, b;
                a.sectors[0] = plain.sectors[static_cast<std::size_t>(n)];
                b.sectors[0] = once.sectors[static_cast<std::size_t>(n)];
                if (!touched)
                    QCOMPARE(Written(b), Written(a));
            }
            // A mirrored table's picture is the same turned half round: sector 16 - n holds
            // sector n's items at the turned places.
            if (mirrored) {
                for (int n = 0; n < kSectors; ++n) {
                    if (n == kSectors / 2)
                        continue;  // the middle sector is its own mirror, drawn alone
                    const auto& s = first.sectors[static_cast<std::size_t>(n)];
                    const auto& m = first.sectors[static_cast<std::size_t>(kSectors - 1 - n)];
                    QCOMPARE(s.placed.size(), m.placed.size());
                    for (std::size_t i = 0; i < s.placed.size(); ++i) {
                        const PlacedItem& p = s.placed[i];
                        const PlacedItem& q = m.placed[i];
                        QCOMPARE(q.name, p.name);
                        QVERIFY(std::abs(q.x - (48 - p.x - p.footprint.width)) < kEps);
                        QVERIFY(std::abs(q.y - (72 - p.y - p.footprint.depth)) < kEps);
                    }
                }
            }
        }
        // Another number places the same items elsewhere.
        QVERIFY(Written(draw(41, false, {})) != Written(draw(42, false, {})));
    }

    void aFootprintOfExactlyTheSectorsRoomIsNotTooLarge() {
        // A footprint as wide and deep as a sector's room (the sector less the gap kept from
        // its edges) is no larger than the sector: it is left out only for the numbers'
        // corners ("no room"), never as too large; one a hundredth of an inch larger is.
        const Footprint room = SectorRoom(72, 48);
        const auto inches = [](double v) { return QString::number(v, 'g', 10).toStdString(); };
        std::string ini = "[Worlds]\nW=Exact\n[Exact]\n";
        ini += "T0=Exact," + std::to_string(100) + "," + inches(room.width) + "x" +
               inches(room.depth) + "\n";
        ini += "T1=Larger,100," + inches(room.width + 0.01) + "x" + inches(room.depth) + "\n";
        for (int i = 2; i < 11; ++i)
            ini += "T" + std::to_string(i) + "=None,0\n";
        Globvars vars = Load(ini);
        QVERIFY(GenerateLayout(vars, 3, 0, 9).ok());
        const TablePicture picture = PictureOf(vars);
        QCOMPARE(PictureFault(vars, picture), QString());
        std::map<std::string, std::set<bool>> reasons;
        for (const SectorPicture& sector : picture.sectors)
            for (const LeftOutItem& l : sector.leftOut)
                reasons[l.name].insert(l.tooLarge);
        QCOMPARE(reasons["Exact"], std::set<bool>{false});
        QCOMPARE(reasons["Larger"], std::set<bool>{true});
    }

    void whatCannotFitIsListedBesideItsSector() {
        // Items larger than a sector, and items that fit alone but not beside the number's
        // corners, are all left out with their reason, listed beside their row; never an
        // overlap, never a hang. Long names run the list to the page's foot, where it ends
        // in "…".
        std::string longName;
        for (int w = 0; w < 80; ++w)
            longName += "Long ";
        std::string ini = "[Worlds]\nW=Huge\n[Huge]\n";
        for (int i = 0; i < 11; ++i)
            ini += "T" + std::to_string(i) + "=" + (i < 6 ? "Giant " : longName) +
                   std::to_string(i) + ",9," + (i % 2 ? "20x20" : "15x13") + "\n";
        Globvars vars = Load(ini);
        QVERIFY(GenerateLayout(vars, 3, 0, 5).ok());
        const TablePicture picture = PictureOf(vars);
        QCOMPARE(PictureFault(vars, picture), QString());
        int large = 0, noRoom = 0;
        for (const SectorPicture& s : picture.sectors) {
            QVERIFY(s.placed.size() <= 1);
            for (const LeftOutItem& l : s.leftOut)
                ++(l.tooLarge ? large : noRoom);
        }
        QVERIFY(large > 0 && noRoom > 0);
        testing::RecordingCanvas canvas;
        QVERIFY(PrintTerrain(canvas, vars, true));
        QCOMPARE(canvas.pages, 2);
        QStringList list;
        int bottom = 0;
        for (const auto& d : canvas.drawn) {
            if (d.text && d.page == 2 && d.area.left() >= korvath::MmToDevice(146, 600)) {
                list << d.shown;
                bottom = std::max(bottom, d.area.bottom());
            }
        }
        QVERIFY2(list.first().startsWith("Sector "), qPrintable(list.join("\n")));
        QVERIFY(list.join(" ").contains("larger than the sector: "));
        QVERIFY(list.join(" ").contains("20 \xc3\x97 20 in"));
        QVERIFY2(list.last() == QString("\xe2\x80\xa6"),
                 qPrintable(list.mid(list.size() - 4).join("\n")));
        QVERIFY(bottom < korvath::MmToDevice(270, 600));
    }

    void picturePagesOnEveryPaper() {
        // The picture's page under the layout's: every text on the paper's printable area and
        // clear of every other, every item's name inside its footprint or band, and every
        // placed item drawn.
        for (const std::string& ini :
             {Sample(true), World({"9x7", "7x9 round", "12x3", "1x1", "15x1", "6x6 round"})}) {
            Globvars vars = Load(ini);
            for (const Paper& paper : kPapers) {
                for (std::uint32_t seed = 3; seed < 9; ++seed) {
                    QVERIFY(GenerateLayout(vars, 3, -1, seed, seed % 2 == 0).ok());
                    (void)Reroll(vars, 8);
                    testing::RecordingCanvas canvas = OnPaper(paper);
                    QVERIFY(PrintTerrain(canvas, vars, true));
                    QCOMPARE(canvas.pages, 2);
                    const TablePicture picture = PictureOf(vars);
                    const PictureFrame frame = PageFrame(canvas, picture);
                    const auto at = [&](double inches, int origin) {
                        return origin + static_cast<int>(std::lround(inches * frame.unitsPerInch));
                    };
                    std::vector<QRect> boxes;  // each placed item's name box
                    int placed = 0;
                    for (const SectorPicture& s : picture.sectors)
                        for (const PlacedItem& p : s.placed) {
                            ++placed;
                            boxes.push_back(
                                QRect(QPoint(at(p.label.x, frame.left), at(p.label.y, frame.top)),
                                      QPoint(at(p.label.x + p.label.width, frame.left),
                                             at(p.label.y + p.label.depth, frame.top))));
                        }
                    std::vector<QRect> texts;
                    int shapes = 0;
                    for (const auto& d : canvas.drawn) {
                        if (d.page != 2)
                            continue;
                        if (!d.text) {
                            ++shapes;
                            continue;
                        }
                        const QString what =
                            QString("%1, layout %2: \"%3\"").arg(paper.name).arg(seed).arg(d.shown);
                        if (d.area.left() < 0 || d.area.top() < 0 ||
                            d.area.right() >= canvas.PageWidth() ||
                            d.area.bottom() >= canvas.PageHeight())
                            QFAIL(qPrintable(what + " leaves the page"));
                        for (const QRect& t : texts)
                            if (t.intersects(d.area))
                                QFAIL(qPrintable(what + " is on another text"));
                        texts.push_back(d.area);
                        const QRect table(
                            QPoint(frame.left, frame.top),
                            QPoint(at(picture.width, frame.left), at(picture.length, frame.top)));
                        const bool number = d.shown.toInt() > 0 && d.font.cellPoints == 7 &&
                                            d.font.style == korvath::FontStyle::Bold;
                        if (table.contains(d.area.topLeft()) && !number &&
                            std::none_of(boxes.begin(), boxes.end(),
                                         [&](const QRect& b) { return b.contains(d.area); }))
                            QFAIL(qPrintable(what + " is outside every item's name box"));
                    }
                    // 15 sectors, the table's 4 edges and 2 deployment marks, and the items.
                    QCOMPARE(shapes, 15 + 4 + 2 + placed);
                }
            }
        }
    }
};

QTEST_MAIN(TablePictureTest)
#include "tst_TablePicture.moc"
