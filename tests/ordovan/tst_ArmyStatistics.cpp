// The army's statistics against the army file read on its own: the sample armies and random
// armies saved and read back; the shares; what the drawing shows.
#include <QtTest>

#include <map>
#include <random>
#include <set>
#include <sstream>

#include "ArmyFixture.h"
#include "common/TextFields.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ArmyStatistics.h"
#include "tests/support/RecordingCanvas.h"

using namespace ordovan;
using namespace testing;

namespace {

// A squad as the army file states it: the code of its unit's group, its unit's name (and place
// in the file), its troop type and its size.
struct FiledSquad {
    // Group code as the file writes it; DisplayNameOf turns it into the name the statistics use.
    std::string code;
    std::string unit;
    // Counts units through the whole file from 0. It keeps two units apart when they share a name,
    // so the checks count units by this number and not by name.
    int unitIndex;
    std::string troop;
    int size;
};

// The squads of an army file, read here line by line: the race; then per unit its group code
// and name, and per squad its troop type, its size and its entries up to "*" (another squad),
// "**" (the unit's end) or the file's end (after the last unit of the last group).
std::vector<FiledSquad> ReadSquads(const std::string& file) {
    // A carriage return is taken off each line, so a file with CRLF line ends compares equal to
    // plain text such as "**".
    std::vector<std::string> lines;
    std::istringstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    std::vector<FiledSquad> squads;
    int unitIndex = 0;
    // Reading past the last line gives "**", so the file's end closes the last unit just as a
    // written terminator does, and the loops that look for a terminator stop there.
    const auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : "**"; };
    for (std::size_t i = 1; i + 1 < lines.size(); ++unitIndex) {
        const std::string code = lines[i++];
        const std::string unit = lines[i++];
        if (line(i) == "**") {  // a unit without squads
            ++i;
            continue;
        }
        for (std::string end; end != "**";) {
            const std::string troop = lines[i++];
            const int size = std::stoi(lines[i++]);
            // The entries are skipped because the points come from the loaded army. For the lines
            // "Scouts", "5", "Carbine", "*" the squad is Scouts of size 5, and "*" sends the loop
            // back for the next squad of the same unit.
            while (line(i) != "*" && line(i) != "**")
                ++i;
            end = line(i++);
            squads.push_back({code, unit, unitIndex, troop, size});
        }
    }
    return squads;
}

std::string DisplayNameOf(const std::string& code) {
    for (const GroupInfo& group : kGroups)
        if (code == group.Code)
            return group.DisplayName;
    // A code that is in no group gives an empty name.
    return {};
}

// The statistics worked out here from the file's squads, with each squad's points as the army
// read from the file prices it.
void CheckAgainstTheFile(const std::filesystem::path& path, const QString& what,
                         const std::filesystem::path& catalogue = ArmyFixtures()) {
    auto vars = std::make_unique<ComVars>();
    LoadCatalogue(*vars, catalogue);
    // A failing QVERIFY2 or QCOMPARE returns from this helper and not from the test that called
    // it. A caller that loops has to look at QTest::currentTestFailed() itself.
    QVERIFY2(LoadArmyFile(*vars, path).ok(), qPrintable(what));
    const std::vector<FiledSquad> filed = ReadSquads(ReadBytes(path));
    // Squads in the order of the group, unit and squad chains. Pairing them by position with the
    // file's squads works because the file lists them in the same order; the name comparison below
    // catches a slip. The pointers lead into vars, which must stay unchanged while they are used.
    std::vector<const ModelRec*> priced;
    for (const Chain<UnitRec>& group : vars->GroupList)
        for (const UnitRec* u = group.First(); u != nullptr; u = u->Next.get())
            for (const ModelRec* s = u->Squads.First(); s != nullptr; s = s->Next.get())
                priced.push_back(s);
    // Must come before the loop below, which uses one index for both lists.
    QCOMPARE(priced.size(), filed.size());

    // A new map entry starts with zeros. Slot 1, units, stays unused in these two maps: adding one
    // per squad would count a unit with two Scouts squads twice, so sets of unit indices count
    // them instead.
    std::map<std::string, std::array<std::int64_t, 4>> groups,
        troops;                                        // points units squads models
    std::map<int, std::array<std::int64_t, 3>> units;  // points squads models
    std::map<std::string, std::set<int>> troopUnits;
    std::int64_t total = 0, models = 0;
    for (std::size_t k = 0; k < filed.size(); ++k) {
        const FiledSquad& s = filed[k];
        QCOMPARE(priced[k]->Name, s.troop);
        // The points are taken from the loaded army, so what is tested is how they are added up
        // and not how a squad is priced.
        const std::int64_t points = priced[k]->SquadTotal;
        total += points;
        models += s.size;
        auto& g = groups[DisplayNameOf(s.code)];
        g[0] += points, g[2] += 1, g[3] += s.size;
        auto& u = units[s.unitIndex];
        u[0] += points, u[1] += 1, u[2] += s.size;
        auto& t = troops[s.troop];
        t[0] += points, t[2] += 1, t[3] += s.size;
        troopUnits[s.troop].insert(s.unitIndex);
    }
    std::map<std::string, std::set<int>> groupUnits;
    for (const FiledSquad& s : filed)
        groupUnits[DisplayNameOf(s.code)].insert(s.unitIndex);

    // The limit of 500 is just a value to find again in stats.limit; the sums compared here do not
    // depend on it.
    const ArmyStatistics stats = StatisticsOf(*vars, 500);
    const QString at = what + ": ";
    QVERIFY2(stats.total == total && total == ArmyTotal(*vars), qPrintable(at + "total"));
    QVERIFY2(stats.models == models && stats.squads == int(filed.size()),
             qPrintable(at + "models, squads"));
    QCOMPARE(stats.limit, 500);
    QCOMPARE(stats.perGroup.size(), std::size_t(kGroupCount));
    for (const StatisticsLine& line : stats.perGroup) {
        // perGroup has a line for each group, even one without squads. The lookup then makes an
        // entry of zeros, which is what that line must show.
        const auto g = groups[line.name];
        QVERIFY2(line.points == g[0] && line.squads == g[2] && line.models == g[3] &&
                     line.units == int(groupUnits[line.name].size()),
                 qPrintable(at + QString::fromStdString(line.name)));
    }
    QCOMPARE(stats.perUnit.size(), units.size());
    for (std::size_t k = 0; k < stats.perUnit.size(); ++k) {
        const StatisticsLine& line = stats.perUnit[k];
        // k is both the place in perUnit and the unit's index in the file, so perUnit must keep
        // the file's order. This counts on each unit having a squad, since one without squads
        // takes an index but adds nothing to units.
        const auto u = units[int(k)];
        const auto first = std::find_if(filed.begin(), filed.end(),
                                        [&](const FiledSquad& s) { return s.unitIndex == int(k); });
        QVERIFY2(line.name == first->unit && line.group == DisplayNameOf(first->code) &&
                     line.points == u[0] && line.squads == u[1] && line.models == u[2],
                 qPrintable(at + QString::fromStdString(line.name)));
    }
    QCOMPARE(stats.perTroop.size(), troops.size());
    for (std::size_t k = 0; k < stats.perTroop.size(); ++k) {
        const StatisticsLine& line = stats.perTroop[k];
        // Troop types are gathered by name over the whole army, so squads of one name in two
        // groups share a line, and a unit holding several of them counts once.
        const auto t = troops[line.name];
        QVERIFY2(line.points == t[0] && line.squads == t[2] && line.models == t[3] &&
                     line.units == int(troopUnits[line.name].size()),
                 qPrintable(at + QString::fromStdString(line.name)));
        if (k > 0)
            QVERIFY(stats.perTroop[k - 1].points >= line.points);  // most points first
    }
}

// The troop types of a group in the test catalogue, by slot.
std::vector<int> TroopsOf(const ComVars& vars, const char* code) {
    // Slots count from 1, and an empty name marks an unused one.
    std::vector<int> troopSlots;
    for (int slot = 1; slot <= 99; ++slot)
        if (!vars.Troop(slot).Name.empty() && vars.Troop(slot).Type == code)
            troopSlots.push_back(slot);
    return troopSlots;
}

}  // namespace

// Compares StatisticsOf with sums made from the army file's own lines, then checks the text of a
// share and what DrawStatistics puts on a canvas.
class ArmyStatisticsTest : public QObject {
    Q_OBJECT
private slots:
    void sharesOfTheTotal_data() {
        QTest::addColumn<qint64>("points");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("share");
        QTest::newRow("a third") << qint64(1) << qint64(3) << "33.3%";
        QTest::newRow("two thirds") << qint64(2) << qint64(3) << "66.7%";
        // 1 of 16 is exactly 6.25%, a tie between 6.2 and 6.3; rounding ties to even would give
        // 6.2.
        QTest::newRow("half a tenth, away from zero") << qint64(1) << qint64(16) << "6.3%";
        QTest::newRow("all") << qint64(573) << qint64(573) << "100.0%";
        QTest::newRow("nothing of something") << qint64(0) << qint64(573) << "0.0%";
        // A total of zero must give a share as well, without a division by zero.
        QTest::newRow("nothing of nothing") << qint64(0) << qint64(0) << "0.0%";
        // This total does not fit a signed 32-bit number, so the sum has to be done in 64 bits.
        QTest::newRow("a large army") << qint64(2147483647) << qint64(4294967294) << "50.0%";
    }
    void sharesOfTheTotal() {
        QFETCH(qint64, points);
        QFETCH(qint64, total);
        QFETCH(QString, share);
        QCOMPARE(QString::fromStdString(ShareText(points, total)), share);
    }

    void theSampleArmiesAsTheirFilesStateThem() {
        CheckAgainstTheFile(ArmyFixtures() / "example.ovn", "the test army");
        // Each sample army is priced with the catalogue in its own folder, not with the test
        // catalogue.
        for (const char* race : {"valdrin", "gharok"}) {
            const std::filesystem::path folder = std::filesystem::path(KORVATH_EXAMPLES) / race;
            CheckAgainstTheFile(folder / (std::string(race) + ".ovn"), race, folder);
        }
    }

    void randomArmiesAsTheirFilesStateThem() {
        // Units of random troop types and sizes in random groups (names repeating across
        // groups), saved and read back.
        int squads = 0;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            // The seed fixes the army, so a failure reported as "seed 7" can be repeated. Taking
            // the remainder, instead of using a standard distribution, gives the same numbers with
            // each standard library. below(n) needs n above zero.
            std::mt19937 rng(seed);
            const auto below = [&](int n) { return int(rng() % std::uint32_t(n)); };
            auto vars = CatalogueVars();
            // May be 0, so empty armies are saved and read back too.
            const int count = below(12);
            for (int u = 0; u < count; ++u) {
                const int group = below(int(kGroupCount));
                const std::vector<int> troopSlots =
                    TroopsOf(*vars, kGroups[std::size_t(group)].Code);
                // Without this, below(0) would divide by zero. The check also stands before
                // AddUnit, so no unit is left without squads.
                if (troopSlots.empty())
                    continue;
                AddUnit(*vars, group, "Unit " + std::to_string(below(4)));
                // One to four squads. AddSquad is given no unit: they go to the unit just added.
                for (int n = 1 + below(4); n > 0; --n) {
                    const AllModelRec& troop =
                        vars->Troop(troopSlots[std::size_t(below(int(troopSlots.size())))]);
                    // Keeps the range usable when Min is 0 or Max is below Min. Limits of 5 and 10
                    // give 5 + below(6), so 5 to 10; limits of 0 and 0 give size 1.
                    const int low = std::max<int>(1, troop.Min);
                    const int high = std::max<int>(low, troop.Max);
                    AddSquad(*vars, troop.Name, low + below(high - low + 1));
                }
            }
            QTemporaryDir dir;
            const std::filesystem::path file = dir.filePath("army.ovn").toStdString();
            QVERIFY(SaveArmyFile(*vars, file).ok());
            CheckAgainstTheFile(file, QString("seed %1").arg(seed));
            // Stops at the first failing seed, as the helper's own return does not end this loop.
            if (QTest::currentTestFailed())
                return;
            squads += StatisticsOf(*vars, 0).squads;
        }
        // Shows that the loop had something to compare: if the catalogue offered no troop types,
        // the armies would be empty and would agree trivially.
        QVERIFY(squads > 100);
    }

    void theDrawingShowsTheNumbers() {
        // Every line's name, points and share, the totals and the limit, drawn unbounded.
        auto vars = CatalogueVars();
        QVERIFY(LoadArmyFile(*vars, ArmyFixtures() / "example.ovn").ok());
        const ArmyStatistics stats = StatisticsOf(*vars, 200);
        RecordingCanvas canvas;
        canvas.StartJob();
        // INT_MAX as the lower bound keeps the drawing on one page. It starts at 354, so the
        // returned end must lie below that, at a larger number.
        const int end = DrawStatistics(canvas, stats, {118, 4441, 354, INT_MAX, [] { return 0; }});
        QCOMPARE(canvas.pages, 1);
        QVERIFY(end > 354);
        QStringList shown;
        for (const RecordingCanvas::Drawn& d : canvas.drawn)
            if (d.text)
                shown << d.shown;
        QVERIFY(shown.contains("Total: " + QString::number(stats.total) + " points"));
        // The limit of 200 is under the sample army's total, so the line has to say by how much it
        // is over.
        QVERIFY(shown.contains(QString("Points limit: 200, %1 over").arg(stats.total - 200)));
        for (const auto* table : {&stats.perGroup, &stats.perUnit, &stats.perTroop})
            for (const StatisticsLine& line : *table) {
                // Looks for each text anywhere on the canvas; position and order are not compared.
                QVERIFY(shown.contains(QString::fromStdString(line.name)));
                QVERIFY(shown.contains(QString::number(line.points)));
                QVERIFY(
                    shown.contains(QString::fromStdString(ShareText(line.points, stats.total))));
            }
    }
};

QTEST_MAIN(ArmyStatisticsTest)
#include "tst_ArmyStatistics.moc"
