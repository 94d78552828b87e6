// Lists written by hand or by other tools: one folder per form under fixtures/import, each
// with the list, the review it must give and the army it must build (derivation.txt says how
// they follow from the catalogue there).
#include <QtTest>

#include "ArmyFixture.h"
#include "ordovan/core/ArmyCodeParts.h"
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
        const ListRead read = ReadListText(vars, list);
        QVERIFY(!read.ownText && read.refused.ok());
        const ArmyImportReview& review = read.review;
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
        QTest::newRow("options after \"with\"") << "10 Line Troopers with Long Rifle"
                                                << "10 Line Troopers (110 points), with Long Rifle";
        QTest::newRow("points in parentheses with their word") << "5 Scouts (50 pts)"
                                                               << "5 Scouts (50 points)";
        QTest::newRow("two options for one replaceable slot")
            << "10x Line Troopers: Long Rifle, Carbine"
            << "not used: \"Long Rifle\" and \"Carbine\" name one replaceable slot (Rifle), "
               "which holds one weapon";
        QTest::newRow("the default and a substitute of one slot")
            << "10x Line Troopers: Rifle, Long Rifle"
            << "not used: \"Rifle\" and \"Long Rifle\" name one replaceable slot (Rifle), "
               "which holds one weapon";
        // A unit with its squads on one line, the commonest form on forums: used whole, or not
        // at all, and the review says why.
        QTest::newRow("a unit and its squads on one line")
            << "160 - Second Line: 10x Line Troopers, 5 Scouts"
            << "unit \"Second Line\" with 2 Squads: 10 Line Troopers (80 points); 5 Scouts (50 "
               "points)";
        QTest::newRow("a unit on one line, points in brackets, squads' options")
            << "Pickets [60pts]: 10 Line Troopers with Long Rifle; 5 Scouts (Carbine)"
            << "unit \"Pickets\" with 2 Squads: 10 Line Troopers (110 points), with Long Rifle; "
               "5 Scouts (50 points), with Carbine";
        QTest::newRow("a unit on one line, points after its name")
            << "Reserve - 50 pts: 5x Scouts"
            << "unit \"Reserve\" with 1 Squad: 5 Scouts (50 points)";
        QTest::newRow("a unit on one line with a part that is no squad")
            << "Reserve: 10x Line Troopers, Long Rifle"
            << "not used: \"Long Rifle\" is not a squad (a size and a troop type)";
        QTest::newRow("a unit on one line with a squad that cannot be")
            << "Reserve: 10x Line Troopers, 3 Scouts"
            << "not used: \"3 Scouts\": size 3 is outside 5-10 for Scouts";
        QTest::newRow("a unit on one line with an option offered by nothing")
            << "Reserve: 10x Line Troopers, 5 Scouts (Sabre)"
            << "not used: \"5 Scouts (Sabre)\": \"Sabre\" (no such option)";
        // Only the word and a number are the list's total.
        QTest::newRow("the list's total") << "Total: 640 pts"
                                          << "the list's total, passed over: the army is priced "
                                             "again";
        QTest::newRow("a unit whose name begins with Total") << "Total War Band [120pts]"
                                                             << "unit \"Total War Band\"";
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

    // What the list does not say, the importer does not make up unmarked: a squad before any
    // unit stands in a unit of the importer's, and its line is marked as a guess (not used in
    // full); a unit named as one before it in its group is renamed, and the review says so.
    void whatTheListDoesNotSayIsMarked() {
        ComVars vars;
        QVERIFY(LoadCatalogue(vars, ImportFixtures()).ok());
        const ArmyImportReview review = ImportForeignList(
            vars, "+ Troopers +\n5 Scouts\nGuard: 10 Line Troopers\nGuard: 5 Scouts\n");
        QCOMPARE(review.lines[1].became,
                 std::string("5 Scouts (50 points); a guess: the list names no unit for it, so it "
                             "stands in a unit of its own named after its troop type"));
        QVERIFY(!review.lines[1].used);
        QCOMPARE(review.lines[3].became,
                 std::string("unit \"Guard\" with 1 Squad: 5 Scouts (50 points) (named \"Guard "
                             "(2)\": its group has a \"Guard\" already)"));
        QVERIFY(!review.Complete());
        QCOMPARE(vars.GroupList[2].Count(), std::size_t(3));
    }

    // Whether a text is an army's own is told in one place: it is when it reads back whole as
    // one; a text whose first line only looks like an army's own is reviewed as a list of
    // another form, as any other; an army's own text of another race is refused.
    void anArmysOwnTextOrAListOfAnotherForm() {
        auto vars = CatalogueVars();
        LoadArmyFile(*vars, ArmyFixtures() / "example.ovn");
        const std::string own = ArmyText(*vars, 0);
        {
            auto read = CatalogueVars();
            const ListRead list = ReadListText(*read, own);
            QVERIFY(list.ownText && list.refused.ok() && list.review.lines.empty());
            QCOMPARE(ArmyFileText(*read), ArmyFileText(*vars));
        }
        {
            auto read = CatalogueVars();
            const ListRead list =
                ReadListText(*read,
                             "Valdrin army: 550 points\n\n== Troopers ==\n"
                             "First Line [160pts]\n10x Line Troopers: Long Rifle\n");
            QVERIFY(!list.ownText && list.refused.ok());
            QCOMPARE(list.review.lines.size(), std::size_t(4));
            QCOMPARE(list.review.lines[0].became, std::string("the list's title, passed over"));
            QCOMPARE(list.review.lines[1].became, std::string("group Troopers"));
            QVERIFY(list.review.Complete());
            QCOMPARE(read->GroupList[2].Count(), std::size_t(1));
        }
        {
            auto read = CatalogueVars();
            const ListRead list = ReadListText(*read, "+ HQ +\nCommand [67pts]\n");
            QVERIFY(!list.ownText && list.refused.ok() && !list.review.lines.empty());
        }
        {
            auto read = CatalogueVars();
            const ListRead list = ReadListText(*read, "Gharok army: 10 points\n");
            QVERIFY(!list.ownText && list.refused.Is(korvath::Failure::Refused));
            QVERIFY(!HasUnits(*read));
        }
    }

    void aCodesPartsReadBackInAnyOrder_data() {
        // The parts of the sample army's text as a page of codes carries them, pasted as a
        // scanner gives them: joined in their order, or scanned one by one (each without the
        // line end it ended with) in any order.
        QTest::addColumn<QList<int>>("order");  // of the parts; 0: the parts of another set
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("refusal");  // "" when the army reads back whole
        QTest::newRow("together") << QList<int>{1, 2, 3, 4} << ""
                                  << "";
        QTest::newRow("backwards, a line apart") << QList<int>{4, 3, 2, 1} << "\n"
                                                 << "";
        QTest::newRow("shuffled, blank lines apart") << QList<int>{2, 4, 1, 3} << "\n\n"
                                                     << "";
        QTest::newRow("one twice") << QList<int>{3, 1, 2, 3, 4} << "\n"
                                   << "";
        QTest::newRow("one missing") << QList<int>{1, 3, 4} << "\n"
                                     << "lacks part 2:";
        QTest::newRow("two missing") << QList<int>{4, 1} << "\n"
                                     << "lacks parts 2, 3:";
        QTest::newRow("two sets") << QList<int>{1, 2, 0, 3, 4} << "\n"
                                  << "parts of two codes";
    }
    void aCodesPartsReadBackInAnyOrder() {
        QFETCH(QList<int>, order);
        QFETCH(QString, separator);
        QFETCH(QString, refusal);
        auto vars = CatalogueVars();
        LoadArmyFile(*vars, ArmyFixtures() / "example.ovn");
        const std::string own = ArmyText(*vars, 0);
        std::size_t capacity = own.size();  // the largest part for four parts of whole lines
        while (CodePartsNeeded(own, capacity).value_or(0) < 4)
            --capacity;
        const std::vector<std::string> parts = SplitIntoCodeParts(own, capacity);
        QCOMPARE(parts.size(), std::size_t(4));
        QCOMPARE(CodePartsNeeded(own, capacity), std::optional<int>(4));
        std::string joined;
        for (const std::string& part : parts) {
            QVERIFY(part.size() <= capacity);
            QVERIFY(part.ends_with('\n'));
            joined += part.substr(part.find('\n') + 1);
        }
        QCOMPARE(joined, own);
        std::string pasted;
        for (const int n : order) {
            std::string part = n == 0 ? SplitIntoCodeParts(own, capacity / 2 + 40).front()
                                      : parts[std::size_t(n - 1)];
            if (!separator.isEmpty())
                part.pop_back();
            pasted += part + separator.toStdString();
        }
        auto read = CatalogueVars();
        const ListRead list = ReadListText(*read, pasted);
        if (refusal.isEmpty()) {
            QVERIFY2(list.ownText && list.refused.ok(), list.refused.error.c_str());
            QCOMPARE(ArmyFileText(*read), ArmyFileText(*vars));
        } else {
            QVERIFY(list.refused.Is(korvath::Failure::Refused));
            QVERIFY2(list.refused.error.find(refusal.toStdString()) != std::string::npos,
                     list.refused.error.c_str());
            QVERIFY(!HasUnits(*read));
        }
        // A line no part has room for: no parts at all.
        QCOMPARE(CodePartsNeeded(own, 40), std::optional<int>());
    }
};

QTEST_GUILESS_MAIN(ArmyImportTest)
#include "tst_ArmyImport.moc"
