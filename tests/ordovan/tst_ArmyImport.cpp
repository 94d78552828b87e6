// Lists written by hand or by other tools: one folder per form under fixtures/import, each
// with the list, the review it must give and the army it must build (derivation.txt says how
// they follow from the catalogue there).
#include <QtTest>

#include "ArmyFixture.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ArmyImport.h"
#include "ordovan/core/ArmyText.h"

using namespace ordovan;
using namespace testing;

namespace {

std::filesystem::path ImportFixtures() {
    return std::filesystem::path(KORVATH_FIXTURES) / "import";
}

}  // namespace

class ArmyImportTest : public QObject {
    Q_OBJECT
private slots:
    void listsOfOtherForms_data() {
        QTest::addColumn<QString>("form");
        for (const char* form : {"brackets", "dashes", "plain"})
            QTest::newRow(form) << form;
    }
    void listsOfOtherForms() {
        QFETCH(QString, form);
        const std::filesystem::path folder = ImportFixtures() / form.toStdString();
        ComVars vars;
        QVERIFY(LoadCatalogue(vars, ImportFixtures()).ok());
        const std::string list = ReadBytes(folder / "list.txt");
        QVERIFY(IsForeignList(list));
        const ArmyImportReview review = ImportForeignList(vars, list);
        QCOMPARE(QString::fromStdString(ImportReviewText(review)),
                 QString::fromStdString(ReadBytes(folder / "review.txt")));
        QCOMPARE(QString::fromStdString(ArmyFileText(vars)),
                 QString::fromStdString(ReadBytes(folder / "army.ovn")));
        QVERIFY(!review.Complete());  // each list has lines that are not used
    }

    void nothingIsGuessed_data() {
        QTest::addColumn<QString>("line");  // under "+ Troopers +" and a unit line
        QTest::addColumn<QString>("became");
        QTest::newRow("case, spaces and punctuation do not count")
            << "10x LINE-troopers: long  rifle."
            << "10 Line Troopers (110 points), with Long Rifle";
        QTest::newRow("a misspelt troop type")
            << "10x Line Trooper"
            << "not used: no troop type \"Line Trooper\" in Troopers";
        QTest::newRow("a troop type of another group")
            << "1x Marshal"
            << "not used: no troop type \"Marshal\" in Troopers";
        QTest::newRow("a size outside the limits")
            << "21 Line Troopers"
            << "not used: size 21 is outside 10-20 for Line Troopers";
        QTest::newRow("an option offered by nothing")
            << "5 Scouts (Sabre)"
            << "5 Scouts (50 points); not used: \"Sabre\" (no such option)";
        QTest::newRow("a standard weapon named is already there")
            << "5 Scouts: Carbine"
            << "5 Scouts (50 points), with Carbine";
    }
    void nothingIsGuessed() {
        QFETCH(QString, line);
        QFETCH(QString, became);
        ComVars vars;
        QVERIFY(LoadCatalogue(vars, ImportFixtures()).ok());
        const ArmyImportReview review =
            ImportForeignList(vars, "+ Troopers +\nFirst Line [0pts]\n" + line.toStdString());
        QCOMPARE(review.lines.size(), std::size_t(3));
        QCOMPARE(QString::fromStdString(review.lines[2].became), became);
        QCOMPARE(review.Complete(), !became.contains("not used"));
    }

    void anArmysOwnTextIsNotAListOfAnotherForm() {
        auto vars = CatalogueVars();
        LoadArmyFile(*vars, ArmyFixtures() / "example.ovn");
        QVERIFY(!IsForeignList(ArmyText(*vars, 0)));
        QVERIFY(IsForeignList("+ HQ +\nCommand [67pts]\n"));
    }
};

QTEST_GUILESS_MAIN(ArmyImportTest)
#include "tst_ArmyImport.moc"
