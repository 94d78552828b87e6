// Where the programs look for their catalogue: the folders in order, the first that holds the
// file, and the message naming them all when none does.
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <map>

#include "common/DataFolders.h"

using namespace korvath;
using Paths = std::vector<std::filesystem::path>;

// The first test compares paths it never creates. The others build real folders under a temporary
// root, because their results depend on what is on the disk. Each fills a SearchEnvironment by
// hand, so the expected folders do not depend on the user's own settings.
class DataFoldersTest : public QObject {
    Q_OBJECT
private slots:
    void foldersInOrder() {
        SearchEnvironment env;
        env.current = "/work/here";
        env.home = "/home/player";
        env.executableFolder = "/opt/korvath/bin";
        // With dataHome and dataDirs unset, the XDG defaults apply: .local/share under the home
        // folder, then /usr/local/share and /usr/share. The last folder is found from the
        // executable's: /opt/korvath/bin leads to /opt/korvath/share. The player's folder ends at
        // korvath, while the installed ones go on to examples and the name passed last.
        QCOMPARE(
            CatalogueFolders(env, std::nullopt, std::filesystem::path("/armies/a.ovn"), "valdrin"),
            (Paths{"/work/here", "/armies", "/home/player/.local/share/korvath",
                   "/usr/local/share/korvath/examples/valdrin",
                   "/usr/share/korvath/examples/valdrin",
                   "/opt/korvath/share/korvath/examples/valdrin"}));
        env.dataHome = "/data";
        // The empty entry between the two colons must vanish and the trailing slash must not show
        // in the result. Setting dataDirs replaces both /usr defaults.
        env.dataDirs = "/one::/two/";
        QCOMPARE(CatalogueFolders(env, std::nullopt, std::nullopt, "terrain"),
                 (Paths{"/work/here", "/data/korvath", "/one/korvath/examples/terrain",
                        "/two/korvath/examples/terrain",
                        "/opt/korvath/share/korvath/examples/terrain"}));
        // Relative entries of the XDG variables are ignored (the base directory rules).
        env.dataHome = "data";
        // A relative dataHome counts as unset and brings back the folder under home. A relative
        // entry in dataDirs is merely dropped: /one stays and the /usr defaults do not return.
        env.dataDirs = "share:/one";
        QCOMPARE(CatalogueFolders(env, std::nullopt, std::nullopt, "terrain"),
                 (Paths{"/work/here", "/home/player/.local/share/korvath",
                        "/one/korvath/examples/terrain",
                        "/opt/korvath/share/korvath/examples/terrain"}));
        // The absolute values are put back because the count below relies on them: the current
        // folder, /data, /one, /two and /opt make five. Listing the army's folder again would make
        // six.
        env.dataHome = "/data";
        env.dataDirs = "/one::/two/";
        // The army in the current folder: that folder once.
        QCOMPARE(CatalogueFolders(env, std::nullopt, std::filesystem::path("/work/here/a.ovn"),
                                  "terrain")
                     .size(),
                 std::size_t(5));
        // A folder given on the command line is the only one.
        QCOMPARE(CatalogueFolders(env, std::filesystem::path("/mine"), std::nullopt, "valdrin"),
                 Paths{"/mine"});
    }

    void raceFoldersInOrder() {
        // The player's folders first, then each installed sample folder's, each in name order;
        // files and missing folders are passed over.
        QTemporaryDir root;
        const std::filesystem::path base = root.path().toStdString();
        // Zeta is created before alpha and valdrin before gharok, so a listing in order of
        // creation would not match the expected order.
        for (const char* folder :
             {"data/korvath/zeta", "data/korvath/alpha", "one/korvath/examples/valdrin",
              "one/korvath/examples/gharok", "opt/share/korvath/examples/x"})
            std::filesystem::create_directories(base / folder);
        // A plain file beside the race folders, which must not be listed as a race.
        std::ofstream(base / "data/korvath/korvath.ini") << "[Race]\n";
        SearchEnvironment env;
        env.dataHome = (base / "data").string();
        // The second entry is never created, so the search must get past a folder that does not
        // exist.
        env.dataDirs = (base / "one").string() + ":" + (base / "missing").string();
        // This bin folder is not created either; only its parent matters, leading to opt/share.
        env.executableFolder = base / "opt/bin";
        QCOMPARE(RaceFolders(env),
                 (Paths{base / "data/korvath/alpha", base / "data/korvath/zeta",
                        base / "one/korvath/examples/gharok", base / "one/korvath/examples/valdrin",
                        base / "opt/share/korvath/examples/x"}));
    }

    void theFirstThatHoldsTheFile_data() {
        QTest::addColumn<QStringList>("holding");  // which places hold korvath.ini
        QTest::addColumn<QString>("found");        // "" for none
        // Listed in the order of the search, so in each row the first place that holds the file is
        // the one expected.
        const QStringList all{"current", "army", "dataHome", "dataDirs", "prefix"};
        QTest::newRow("current folder") << all << "current";
        QTest::newRow("army's folder") << QStringList{"army", "prefix"} << "army";
        QTest::newRow("XDG_DATA_HOME") << QStringList{"dataHome", "dataDirs"} << "dataHome";
        QTest::newRow("XDG_DATA_DIRS") << QStringList{"dataDirs", "prefix"} << "dataDirs";
        QTest::newRow("the executable's prefix") << QStringList{"prefix"} << "prefix";
        QTest::newRow("none") << QStringList{} << "";
    }
    void theFirstThatHoldsTheFile() {
        QFETCH(QStringList, holding);
        QFETCH(QString, found);
        QTemporaryDir root;
        const std::filesystem::path r = root.path().toStdString();
        // These must match what CatalogueFolders derives from the environment set below: it adds
        // korvath to dataHome, and korvath/examples/valdrin to a dataDirs entry and to the
        // prefix's share folder. The names are those used in the rows.
        const std::map<QString, std::filesystem::path> places{
            {"current", r / "current"},
            {"army", r / "armies"},
            {"dataHome", r / "data/korvath"},
            {"dataDirs", r / "share/korvath/examples/valdrin"},
            {"prefix", r / "prefix/share/korvath/examples/valdrin"}};
        // Every folder is made, even where the file is left out, so a search that only looked for
        // an existing folder would stop too early and fail.
        for (const auto& [name, folder] : places) {
            std::filesystem::create_directories(folder);
            if (holding.contains(name))
                std::ofstream(folder / "korvath.ini") << "[Race]\n";
        }
        std::filesystem::create_directories(r / "prefix/bin");
        SearchEnvironment env;
        env.current = r / "current";
        env.dataHome = (r / "data").string();
        env.dataDirs = (r / "share").string();
        env.executableFolder = r / "prefix/bin";
        // The army file itself is never written; only the folder in its path counts.
        const Paths folders = CatalogueFolders(env, std::nullopt, r / "armies/a.ovn", "valdrin");
        const auto first = FirstFolderHolding(folders, "korvath.ini");
        if (found.isEmpty()) {
            QVERIFY(!first.has_value());
            const std::string message = NotFoundMessage("KORVATH.INI", "ordovan", folders, true);
            // Checks each folder searched, so leaving even one out of the message fails the test,
            // which then prints the message.
            for (const auto& folder : folders)
                QVERIFY2(message.find(folder.string()) != std::string::npos, message.c_str());
            QVERIFY(message.find("ordovan --catalogue FOLDER") != std::string::npos);
        } else {
            QVERIFY(first.has_value());
            // Paths compare by their elements, without consulting the disk, so the expected one is
            // put into normal form first.
            QCOMPARE(*first, places.at(found).lexically_normal());
        }
    }
};

QTEST_GUILESS_MAIN(DataFoldersTest)
#include "tst_DataFolders.moc"
