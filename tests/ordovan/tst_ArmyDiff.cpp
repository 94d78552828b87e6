// How one army differs from another: pairs of armies that differ in one thing each (ArmyPairs),
// with the difference as it must read.
#include <QtTest>
#include <sstream>

#include "ArmyFixture.h"
#include "ArmyPairs.h"
#include "ordovan/core/ArmyDiff.h"
#include "ordovan/core/ArmyFile.h"

using namespace ordovan;
using namespace testing;

namespace {

std::unique_ptr<ComVars> Read(const std::string& bytes) {
    auto vars = CatalogueVars();
    std::istringstream in(bytes);
    ReadArmy(*vars, in);
    return vars;
}

}  // namespace

class ArmyDiffTest : public QObject {
    Q_OBJECT
private slots:
    void pairs_data() { ArmyPairs(); }
    void pairs() {
        QFETCH(QString, what);
        QFETCH(QString, with);
        QFETCH(QString, diff);
        const auto [first, second] =
            ArmyPair(ReadBytes(ArmyFixtures() / "example.ovn"), what, with);
        const ArmyDifference difference = DiffArmies(*Read(first), *Read(second));
        QCOMPARE(QString::fromStdString(ArmyDiffText(difference)), diff);
        QCOMPARE(difference.Same(), diff == "The armies are the same.\n");
    }

    void unitsOfOneNameArePairedInOrder() {
        // Two units named alike: the first with the first, the second with the second.
        const std::string base = ReadBytes(ArmyFixtures() / "example.ovn");
        const std::string twice = base + "TR\r\nFirst Line\r\n" + kScouts;
        const std::string resized =
            base + "TR\r\nFirst Line\r\n" + Replaced(kScouts, "5\r\n", "6\r\n");
        QCOMPARE(QString::fromStdString(ArmyDiffText(DiffArmies(*Read(twice), *Read(resized)))),
                 QString("Troopers\n  First Line: 50 -> 60 points\n"
                         "    Scouts: 5 -> 6 models, 50 -> 60 points\nTotal: 277 -> 287 (+10)\n"));
    }
};

QTEST_GUILESS_MAIN(ArmyDiffTest)
#include "tst_ArmyDiff.moc"
