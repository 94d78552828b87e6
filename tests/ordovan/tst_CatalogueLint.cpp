// The catalogue checkers of both programs: a folder of small broken catalogues under fixtures/lint,
// each with the report it must give (line numbers included); the sample catalogues give none; every
// message points at the line that holds what it names.
#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#include "ArmyFixture.h"
#include "common/ProfileFile.h"
#include "ordovan/core/CatalogueLint.h"
#include "vaskel/core/TerrainLint.h"

using namespace ordovan;

namespace {

std::filesystem::path LintFixtures() {
    return std::filesystem::path(KORVATH_FIXTURES) / "lint";
}

korvath::ProfileFile Load(const std::filesystem::path& path) {
    std::string reason;
    auto file = korvath::ProfileFile::Load(path, reason);
    if (!file)
        qFatal("cannot read %s: %s", path.c_str(), reason.c_str());
    return std::move(*file);
}

// The file's lines as written (CR LF, CR or LF ends one).
QStringList Lines(const std::filesystem::path& path) {
    QString text = QString::fromLatin1(QByteArray::fromStdString(testing::ReadBytes(path)));
    text.replace("\r\n", "\n").replace('\r', '\n');
    return text.split('\n');
}

}  // namespace

class CatalogueLintTest : public QObject {
    Q_OBJECT
private slots:
    void goldenReports_data() {
        QTest::addColumn<QString>("folder");
        for (const QString& name : QDir(QString::fromStdString(LintFixtures().string()))
                                       .entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QTest::newRow(qPrintable(name)) << name;
    }
    void goldenReports() {
        QFETCH(QString, folder);
        // A race catalogue (korvath.ini) or a terrain catalogue (terrain.ini).
        const std::filesystem::path dir = LintFixtures() / folder.toStdString();
        const bool terrain = std::filesystem::exists(dir / "terrain.ini");
        const std::string name = terrain ? "terrain.ini" : "korvath.ini";
        const auto messages = terrain ? vaskel::LintTerrainCatalogue(Load(dir / name))
                                      : LintCatalogue(Load(dir / name));
        QCOMPARE(QString::fromStdString(LintReport(name, messages)),
                 QString::fromStdString(testing::ReadBytes(dir / "expected.txt")));
        // Every message's line holds what the message names: a section, or a key.
        const QStringList lines = Lines(dir / name);
        static const QRegularExpression named(
            "^(?:the key |the troop name |the standard weapon )?(\"[^\"]*\"|\\[[^\\]]+\\]|"
            "[A-Za-z_]+\\d*)(?:=| is| holds| has| needs)");
        for (const LintMessage& m : messages) {
            QVERIFY2(m.line >= 1 && m.line <= static_cast<std::size_t>(lines.size()),
                     m.text.c_str());
            const auto match = named.match(QString::fromStdString(m.text));
            if (!match.hasMatch())
                continue;
            QString name = match.captured(1);
            name.remove('"');
            QVERIFY2(lines[static_cast<qsizetype>(m.line - 1)].contains(name),
                     qPrintable(QString("line %1 does not hold %2").arg(m.line).arg(name)));
        }
    }

    void theSampleCataloguesAreClean_data() {
        QTest::addColumn<QString>("file");
        for (const char* file :
             {"valdrin/korvath.ini", "gharok/korvath.ini", "terrain/terrain.ini"})
            QTest::newRow(file) << file;
    }
    void theSampleCataloguesAreClean() {
        QFETCH(QString, file);
        const auto catalogue = Load(std::filesystem::path(KORVATH_EXAMPLES) / file.toStdString());
        const auto messages = file.endsWith("terrain.ini") ? vaskel::LintTerrainCatalogue(catalogue)
                                                           : LintCatalogue(catalogue);
        QCOMPARE(QString::fromStdString(LintReport(file.toStdString(), messages)), QString());
    }
};

QTEST_GUILESS_MAIN(CatalogueLintTest)
#include "tst_CatalogueLint.moc"
