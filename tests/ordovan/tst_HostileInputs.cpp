// Files no player writes: each loads or is refused, never crashes (this suite also runs under
// the sanitizers). How the time grows with size is measured in bench/, not here.
#include <QtTest>

#include <sstream>

#include "ArmyFixture.h"
#include "common/ProfileFile.h"
#include "common/qt/DisplayText.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ArmyTree.h"
#include "ordovan/core/Catalogue.h"

using namespace ordovan;
using namespace testing;

namespace {

// Reserves the full size first, so a million 11-byte pieces fill one 11,000,000-byte buffer
// instead of regrowing it along the way.
std::string Repeat(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

LoadResult Read(ComVars& vars, const std::string& bytes) {
    std::istringstream in(bytes);
    return ReadArmy(vars, in);
}

// Adds up the chains of every group, so a unit counts whichever group it was read into.
std::size_t Units(const ComVars& vars) {
    std::size_t n = 0;
    for (const auto& chain : vars.GroupList)
        n += chain.Count();
    return n;
}

}  // namespace

// Inputs are built in memory rather than kept as sample files. The army rows share one test body
// that reads, counts, builds the tree, writes the text and frees; the other slots check exact
// bytes and catalogue values.
class HostileInputsTest : public QObject {
    Q_OBJECT
private slots:
    // Column names and types must match the QFETCH calls in armyFiles. The two refused rows are
    // those that do not begin with the Valdrin line.
    void armyFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("units");
        QTest::newRow("50 MB single line") << QByteArray(50 * 1024 * 1024, 'x') << false << 0;
        QTest::newRow("a million units")
            << QByteArray(("Valdrin\r\n" + Repeat("TR\r\nU\r\n**\r\n", 1000000)).c_str()) << true
            << 1000000;
        QTest::newRow("a million * lines")
            << QByteArray(
                   ("Valdrin\r\nTR\r\nU\r\nScouts\r\n5\r\n" + Repeat("*\r\n", 1000000)).c_str())
            << true << 1;
        // Here ** comes with no unit open: the file is still accepted and no unit results.
        QTest::newRow("a million ** lines")
            << QByteArray(("Valdrin\r\n" + Repeat("**\r\n", 1000000)).c_str()) << true << 0;
        // The length is passed explicitly because the one-argument constructor would stop at the
        // first NUL, inside the unit's name.
        QTest::newRow("NUL bytes")
            << QByteArray(
                   "Valdrin\r\nTR\r\nU\0nit\r\nScouts\r\n5\r\nCar\0bine\r\nRW$\r\nAW$\r\nSP$\r\n",
                   52)
            << true << 1;
        QTest::newRow("only CR bytes") << QByteArray(1000000, '\r') << false << 0;
        QTest::newRow("a 10 MB entry line")
            << QByteArray(("Valdrin\r\nTR\r\nU\r\nScouts\r\n5\r\n" +
                           std::string(10 * 1024 * 1024, ',') + "\r\nRW$\r\n" +
                           std::string(1000, 'r') + "\r\nAW$\r\nSP$\r\n")
                              .c_str())
            << true << 1;
    }
    void armyFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        QFETCH(int, units);
        auto vars = CatalogueVars();
        const LoadResult r = Read(*vars, bytes.toStdString());
        // Only Refused counts as not accepted; a read that reports some other failure still passes
        // as accepted.
        QCOMPARE(!r.Is(korvath::Failure::Refused), accepted);
        // For refused rows this checks that no units were left in vars.
        QCOMPARE(Units(*vars), std::size_t(units));
        (void)BuildArmyTree(*vars);
        (void)ArmyFileText(*vars);
        // Comes last, since the tree and the text above are built from the units it frees.
        FreeArmy(*vars);
    }

    void invalidUtf8KeepsItsBytes() {
        auto vars = CatalogueVars();
        const std::string file =
            "Valdrin\r\nTR\r\nK\xf6nigs \xff\x80\r\nScouts\r\n5\r\nRW$\r\nAW$\r\nSP$\r\n**\r\n";
        QVERIFY(Read(*vars, file).ok());
        QCOMPARE(ArmyFileText(*vars), file);  // written back byte for byte
        // Bytes that are not valid UTF-8 are shown as Windows-1252: F6 gives ö, FF gives ÿ and 80
        // gives the euro sign.
        QCOMPARE(korvath::ToDisplay("K\xf6nigs \xff\x80"),
                 QString::fromUtf8("K\u00f6nigs \u00ff\u20ac"));
        // Valid UTF-8 is decoded as such, so C3 B6 becomes one ö and not two characters.
        // FromDisplay writes that same pair, never the single byte F6.
        QCOMPARE(korvath::ToDisplay("K\xc3\xb6nigs"), QString::fromUtf8("K\u00f6nigs"));
        QCOMPARE(korvath::FromDisplay(QString::fromUtf8("K\u00f6nigs")),
                 std::string("K\xc3\xb6nigs"));
    }

    void catalogues() {
        // 10,000 troop sections: 99 are read, the rest ignored.
        std::string many = "[Race]\r\nName=Many\r\n";
        for (int t = 1; t <= 10000; ++t)
            many += "[Troop" + std::to_string(t) + "]\r\nName=T" + std::to_string(t) +
                    "\r\nMin=300\r\nMax=-1\r\n";
        ComVars vars;
        LoadCatalogue(vars, korvath::ProfileFile::Parse(many));
        QCOMPARE(vars.Troop(99).Name, std::string("T99"));
        // Min and Max wrap to one byte: 300 - 256 = 44, and -1 becomes 255.
        QCOMPARE(int(vars.Troop(1).Min), 44);
        QCOMPARE(int(vars.Troop(1).Max), 255);
        // A 50 MB single line, and a file of NUL bytes.
        ComVars big;
        LoadCatalogue(
            big, korvath::ProfileFile::Parse("[Race]\nName=" + std::string(50 * 1024 * 1024, 'n')));
        // The name is kept at full length, with no cap or truncation.
        QCOMPARE(big.RaceName.size(), std::size_t(50 * 1024 * 1024));
        ComVars nul;
        LoadCatalogue(nul, korvath::ProfileFile::Parse(std::string(1000, '\0')));
        // With no Name entry to read, the race gets this fallback name.
        QCOMPARE(nul.RaceName, std::string("noname"));
    }
};

QTEST_GUILESS_MAIN(HostileInputsTest)
#include "tst_HostileInputs.moc"
