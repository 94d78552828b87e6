// The army document (its file, saved state, history and notifications) and the rules of units:
// duplicating, deleting a squad that takes its unit.
#include <QtTest>
#include <sstream>

#include "ArmyFixture.h"
#include "common/TextFields.h"
#include "ordovan/core/ArmyClipboard.h"
#include "ordovan/core/ArmyDocument.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/CatalogueChanges.h"
#include "ordovan/core/Settings.h"
#include "ordovan/core/SquadRules.h"
#include "ordovan/core/UnitRules.h"

using namespace ordovan;
using namespace testing;
using Names = std::vector<std::string>;
Q_DECLARE_METATYPE(Names)

namespace {

// The example army, as loaded.
std::unique_ptr<ComVars> LoadedExample() {
    auto vars = CatalogueVars();
    LoadArmyFile(*vars, ArmyFixtures() / "example.ovn");
    return vars;
}

// The squad dialog's draft of a squad of a unit, with a size.
SquadDraft Resized(const ComVars& vars, const UnitRec& unit, const ModelRec& squad, int size) {
    const int slot = TroopOfSquad(vars, unit, squad);
    SquadDraft draft(slot != 0 ? &vars.Troop(slot) : nullptr, squad);
    draft.size = size;
    return draft;
}

// One step of the player's, by name, through the document's verbs, on the loaded example
// army (TR: "First Line" with two squads; HQ: one unit).
void Apply(ArmyDocument& document, ComVars& vars, const QString& step) {
    const Chain<UnitRec>& hq = vars.GroupList[0];
    const Chain<UnitRec>& tr = vars.GroupList[2];
    const UnitRec& line = *tr.First();
    if (step == "add unit") {
        document.AddUnit(4, DraftUnit(vars, 4, "Guns", {{"Marshal", 1}}));
    } else if (step == "edit unit") {
        UnitDraft draft(line);
        draft.SetName("Edited");
        draft.DeleteSquad(*draft.Unit().Squads.Last());
        document.EditUnit(line, std::move(draft));
    } else if (step == "rename") {
        document.RenameUnit(line, "Renamed");
    } else if (step == "resize") {
        const ModelRec& squad = *line.Squads.First();
        document.EditSquad(line, squad, Resized(vars, line, squad, 12));
    } else if (step == "delete squad") {
        document.DeleteSquad(line, *line.Squads.First());
    } else if (step == "delete unit") {
        document.DeleteUnit(line);
    } else if (step == "delete group") {
        document.DeleteGroup(0);
    } else if (step == "duplicate") {
        document.DuplicateUnit(line);
    } else if (step == "paste unit") {
        document.PasteUnits(ReadClipboardUnits(vars, CopyUnit(vars, line).records), 2, 0);
    } else if (step == "paste squad") {
        const ModelRec& squad = *line.Squads.Last();
        document.PasteSquad(ReadClipboardSquad(vars, CopySquad(vars, line, squad).records), line);
    } else if (step == "cut unit") {
        document.CutUnit(line);
    } else if (step == "cut squad") {
        document.CutSquad(line, *line.Squads.First());
    } else if (step == "clear") {
        document.Clear();
    } else if (step == "comma weapon") {
        // A standard weapon whose name holds a comma: the file would split it in two.
        auto unit = CloneUnit(*hq.First());
        unit->Squads.First()->Weapons.Add("Pistol, Heavy");
        document.EditUnit(*hq.First(), UnitDraft(std::move(unit)));
    } else if (step == "rename to the name it has") {
        document.RenameUnit(line, line.Name);
    } else if (step == "edit unit, nothing changed") {
        document.EditUnit(line, UnitDraft(line));
    } else if (step == "edit squad, nothing changed") {
        const ModelRec& squad = *line.Squads.First();
        document.EditSquad(line, squad, Resized(vars, line, squad, squad.Size));
    } else if (step == "delete an empty group") {
        document.DeleteGroup(3);
    } else if (step == "catalogue repairs, none apply") {
        document.RepairCatalogueChanges(AllChanges(FindCatalogueChanges(vars)), kRepairArmyName);
    } else if (step == "a record the army does not hold") {
        const UnitDraft stray(line);
        document.DeleteUnit(stray.Unit());
    } else {
        QFAIL(qPrintable("no such step: " + step));
    }
}

// Every unit's points are the sum of its squads'.
bool UnitPointsAreTheirSquads(const ComVars& vars) {
    for (const Chain<UnitRec>& chain : vars.GroupList) {
        for (const UnitRec* u = chain.First(); u != nullptr; u = u->Next.get()) {
            if (u->Points != korvath::DecimalText(UnitTotal(*u)))
                return false;
        }
    }
    return true;
}

}  // namespace

class ArmyDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void everyVerbIsOneNamedStep_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("name");  // the step undo names; "" when none is kept
        QTest::newRow("add unit") << "add unit"
                                  << "Add Unit \"Guns\"";
        QTest::newRow("edit unit") << "edit unit"
                                   << "Edit Unit \"Edited\"";
        QTest::newRow("edit squad") << "resize"
                                    << "Edit Squad \"Line Troopers\"";
        QTest::newRow("rename") << "rename"
                                << "Rename Unit \"First Line\"";
        QTest::newRow("delete squad") << "delete squad"
                                      << "Delete Squad \"Line Troopers\"";
        QTest::newRow("delete unit") << "delete unit"
                                     << "Delete Unit \"First Line\"";
        QTest::newRow("delete group") << "delete group"
                                      << "Delete Group \"HeadQuarters\"";
        QTest::newRow("duplicate") << "duplicate"
                                   << "Duplicate Unit \"First Line\"";
        QTest::newRow("clear") << "clear"
                               << "Clear All Units";
        QTest::newRow("paste unit") << "paste unit"
                                    << "Paste Unit \"First Line\"";
        QTest::newRow("paste squad") << "paste squad"
                                     << "Paste Squad \"Scouts\"";
        QTest::newRow("cut unit") << "cut unit"
                                  << "Cut Unit \"First Line\"";
        QTest::newRow("cut squad") << "cut squad"
                                   << "Cut Squad \"Line Troopers\"";
        for (const char* none :
             {"rename to the name it has", "edit unit, nothing changed",
              "edit squad, nothing changed", "delete an empty group",
              "catalogue repairs, none apply", "a record the army does not hold"})
            QTest::newRow(none) << none << "";
    }
    void everyVerbIsOneNamedStep() {
        QFETCH(QString, step);
        QFETCH(QString, name);
        auto vars = LoadedExample();
        ArmyDocument document(*vars);
        std::vector<DocumentChange> told;
        document.Observe([&](const DocumentChange& change) { told.push_back(change); });
        const std::string loaded = ArmyFileText(*vars);
        Apply(document, *vars, step);
        QCOMPARE(QString::fromStdString(document.UndoName()), name);
        QVERIFY(UnitPointsAreTheirSquads(*vars));
        if (name.isEmpty()) {
            // Nothing changed: no step, nobody told, still saved.
            QVERIFY(told.empty() && !document.CanUndo() && !document.Unsaved());
            QCOMPARE(ArmyFileText(*vars), loaded);
            return;
        }
        QCOMPARE(told.size(), std::size_t(1));
        QVERIFY(told[0].army);
        QCOMPARE(told[0].saved, document.Unsaved());  // an emptied army is never unsaved
        QCOMPARE(told[0].fileName, step == "clear");
        QVERIFY(ArmyFileText(*vars) != loaded);
        // Undo brings the army as loaded back, saved again, and told once more.
        QVERIFY(document.Undo());
        QCOMPARE(ArmyFileText(*vars), loaded);
        QVERIFY(UnitPointsAreTheirSquads(*vars));
        QVERIFY(!document.Unsaved());
        QCOMPARE(told.size(), std::size_t(2));
    }

    void undoAndRedo_data() {
        QTest::addColumn<QStringList>("steps");
        // U undo, R redo, S save, a letter from "abc": one more step of that kind ("a" add
        // unit, "b" rename, "c" resize).
        QTest::addColumn<QString>("moves");
        QTest::newRow("every kind of step, undone and redone")
            << QStringList{"add unit",     "paste unit", "edit unit",    "resize",
                           "paste squad",  "duplicate",  "comma weapon", "cut squad",
                           "delete squad", "cut unit",   "paste unit",   "delete unit",
                           "delete group", "clear"}
            << "UUUUUUUUUUUUUURRRRRRRRRRRRRRUUUUUUU";
        QTest::newRow("undo past the first step does nothing") << QStringList{"rename"} << "UUURR";
        QTest::newRow("a new step after undo forgets the redo")
            << QStringList{"rename", "resize"} << "UUaR";
        QTest::newRow("a standard weapon holding a comma comes back whole")
            << QStringList{"comma weapon", "rename", "duplicate"} << "UUURRR";
        QTest::newRow("undo back to the saved state")
            << QStringList{"rename", "resize"} << "USUURRUUR";
        QTest::newRow("a step after undoing past the save: the saved state is gone")
            << QStringList{"rename"} << "SUcRU";
    }
    void undoAndRedo() {
        QFETCH(QStringList, steps);
        QFETCH(QString, moves);
        auto vars = LoadedExample();
        ArmyDocument document(*vars);
        QTemporaryDir dir;
        // Every state the army passes through, as a copy and as the bytes it saves to; the
        // history is a stack over them.
        std::vector<ArmyChains> states;
        std::vector<std::string> bytes;
        const auto record = [&] {
            states.push_back(CopyArmy(vars->GroupList));
            bytes.push_back(ArmyFileText(*vars));
        };
        const auto step = [&](const QString& name) {
            Apply(document, *vars, name);
            QVERIFY(document.CanUndo() && !document.CanRedo());
        };
        record();
        for (const QString& s : steps) {
            step(s);
            QVERIFY2(ArmyFileText(*vars) != bytes.back(), qPrintable(s + " changed nothing"));
            record();
        }
        std::size_t at = states.size() - 1;
        std::size_t top = at;
        // The state last saved; -1 once it was undone and a new step made it unreachable.
        std::ptrdiff_t saved = 0;
        for (const QChar move : moves) {
            if (move == 'U') {
                QCOMPARE(document.CanUndo(), at > 0);
                document.Undo();
                at = at > 0 ? at - 1 : 0;
            } else if (move == 'R') {
                QCOMPARE(document.CanRedo(), at < top);
                document.Redo();
                at = std::min(at + 1, top);
            } else if (move == 'S') {
                QVERIFY(document.Save(dir.filePath("army.ovn").toStdString()).ok());
                saved = static_cast<std::ptrdiff_t>(at);
            } else {
                step(move == 'a' ? "add unit" : move == 'b' ? "rename" : "resize");
                states.resize(at + 1);
                bytes.resize(at + 1);
                if (saved > static_cast<std::ptrdiff_t>(at))
                    saved = -1;
                record();
                top = at = states.size() - 1;
            }
            QVERIFY2(SameArmy(vars->GroupList, states[at]),
                     qPrintable(QString("after %1 moves").arg(move)));
            QCOMPARE(ArmyFileText(*vars), bytes[at]);
            QVERIFY(UnitPointsAreTheirSquads(*vars));
            QCOMPARE(document.Unsaved(),
                     !document.Empty() && saved != static_cast<std::ptrdiff_t>(at));
        }
    }

    void historyAndSavedState() {
        auto vars = CatalogueVars();
        ArmyDocument document(*vars);
        std::istringstream withGhosts(ReadBytes(ArmyFixtures() / "example.ovn") +
                                      "TR\r\nMixed\r\nGhosts\r\n5\r\nRW$\r\nAW$\r\nSP$\r\n");
        QVERIFY(document.Load(withGhosts, "ghosts.ovn").ok());
        QVERIFY(!document.Unsaved() && !document.CanUndo());
        QCOMPARE(vars->GroupList[2].Last()->Squads.First()->Name, std::string("Ghosts"));
        // Only the last 100 steps are kept.
        for (int i = 1; i <= 120; ++i)
            QCOMPARE(document.RenameUnit(*vars->GroupList[2].First(), "Line " + std::to_string(i)),
                     Rename::Renamed);
        int undone = 0;
        for (; document.CanUndo(); ++undone)
            document.Undo();
        QCOMPARE(undone, int(ArmyDocument::kHistory));
        QCOMPARE(vars->GroupList[2].First()->Name, std::string("Line 20"));
        // The records the windows pointed at are gone with the army they were part of.
        QVERIFY(vars->CurrentUnit == nullptr && vars->LastSquad == nullptr);
        QVERIFY(document.Unsaved());
        // A load starts afresh; an army read only in part matches no file.
        FailingStream cut(ArmyOfEmptyUnits(6000), 100000);  // past the first 64 KB read
        QVERIFY(document.Load(cut, "cut.ovn").Is(korvath::Failure::PartRead));
        QVERIFY(!document.CanUndo() && !document.CanRedo());
        QVERIFY(document.Unsaved());
        document.Clear();
        QVERIFY(!document.Unsaved());
    }

    void historyOfAnEnormousArmyIsBounded() {
        // 20,000 squads a copy: the copies kept hold 400,000 squads at the most.
        auto vars = CatalogueVars();
        AddUnit(*vars, 2, "Horde");
        for (int i = 0; i < 20000; ++i)
            AddSquad(*vars, "Scouts", 5);
        ArmyDocument document(*vars);
        const UnitRec& horde = *vars->GroupList[2].First();
        for (int i = 1; i <= 25; ++i)
            QCOMPARE(document.RenameUnit(horde, "Horde " + std::to_string(i)), Rename::Renamed);
        int undone = 0;
        for (; document.CanUndo(); ++undone)
            document.Undo();
        QCOMPARE(undone, int(ArmyDocument::kHistorySquads / 20000));
        QCOMPARE(vars->GroupList[2].First()->Name, std::string("Horde 5"));
        // However large the army, its last step can be undone.
        std::vector<std::pair<std::string, int>> many(400001, {"Scouts", 5});
        QVERIFY(document.AddUnit(2, DraftUnit(*vars, 2, "More", many)) != nullptr);
        QVERIFY(document.Undo());
        QVERIFY(!document.CanUndo());
        QCOMPARE(vars->GroupList[2].Count(), std::size_t(1));
        QCOMPARE(vars->GroupList[2].First()->Name, std::string("Horde 5"));
    }

    void documentOwnsFileSavedStateAndTellsEveryChange() {
        auto vars = CatalogueVars();
        ArmyDocument document(*vars);
        int told = 0;
        document.Observe([&](const DocumentChange&) { ++told; });
        QTemporaryDir dir;
        const QString here = QDir::currentPath();
        // Back where it was however the test ends (a test that fails stops part way).
        const auto back = qScopeGuard([&] { QDir::setCurrent(here); });
        QVERIFY(QDir::setCurrent(dir.path()));
        WriteBytes("odd.ovn", ReadBytes(ArmyFixtures() / "example.ovn") +
                                  "TR\r\nMixed\r\nGhosts\r\n5\r\nRW$\r\nAW$\r\nSP$\r\n**\r\n");
        const LoadResult loaded = document.Load("odd.ovn");  // a relative name
        QVERIFY(loaded.ok());
        QCOMPARE(document.FileName(), std::filesystem::path(dir.filePath("odd.ovn").toStdString()));
        QCOMPARE(told, 1);
        QVERIFY(!document.Unsaved());
        // A step: unsaved, named, told.
        QCOMPARE(document.RenameUnit(*vars->GroupList[2].First(), "Renamed"), Rename::Renamed);
        QCOMPARE(told, 2);
        QVERIFY(document.Unsaved());
        QCOMPARE(document.UndoName(), "Rename " + vars->UnitWord + " \"First Line\"");
        // A save writes the squad the catalogue does not hold as it was read; the file is the
        // army's.
        QVERIFY(document.Save("saved.ovn").ok());
        QCOMPARE(told, 3);
        QVERIFY(!document.Unsaved());
        QVERIFY(ReadBytes("saved.ovn").find("\r\nMixed\r\nGhosts\r\n5\r\nRW$") !=
                std::string::npos);
        QCOMPARE(document.FileName().filename(), std::filesystem::path("saved.ovn"));
        QVERIFY(document.FileName().is_absolute());
        // Clear All Units: a step, with the file name; undo brings both back.
        const std::filesystem::path file = document.FileName();
        document.Clear();
        QVERIFY(document.Empty() && !document.Unsaved() && document.FileName().empty());
        QCOMPARE(document.UndoName(), std::string("Clear All Units"));
        QVERIFY(document.Undo());
        QCOMPARE(document.FileName(), file);
        QCOMPARE(document.RedoName(), std::string("Clear All Units"));
        QVERIFY(!document.Unsaved());
        QVERIFY(document.Redo());
        QVERIFY(document.FileName().empty());
        QCOMPARE(told, 6);
        // A file refused (another race, no army at all, not to be opened) leaves the army as it
        // was, with its file, history and saved state, and tells nobody.
        QVERIFY(document.Undo());
        const std::string before = ArmyFileText(*vars);
        WriteBytes("orcs.ovn", "Orcs\r\nHQ\r\nBoss\r\n");
        WriteBytes("picture.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
        for (const char* refused : {"orcs.ovn", "picture.png", "missing.ovn", "."}) {
            const LoadResult result = document.Load(refused);
            QVERIFY2(!result.ok() && !result.Is(korvath::Failure::PartRead), refused);
            QCOMPARE(ArmyFileText(*vars), before);
            QCOMPARE(document.FileName(), file);
            QVERIFY(!document.Unsaved() && document.CanUndo());
            QCOMPARE(told, 7);
        }
        QVERIFY(QDir::setCurrent(here));
    }

    // Undo of Clear All Units brings back everything the army was: its file, its limit and
    // the units it held; the next save keeps the army's own limit.
    void undoOfClearBringsBackTheLimitAndTheNotes() {
        QTemporaryDir dir;
        const std::filesystem::path a = dir.filePath("a.ovn").toStdString();
        WriteBytes(a, ReadBytes(ArmyFixtures() / "example.ovn") +
                          "TR\r\nMixed\r\nGhosts\r\n5\r\nRW$\r\nAW$\r\nSP$\r\n**\r\n");
        SetArmyPointsLimit(a, 1000);
        SetLastPointsLimit(500);
        auto vars = CatalogueVars();
        ArmyDocument document(*vars);
        QVERIFY(document.Load(a).ok());
        QCOMPARE(document.PointsLimit(), 1000);
        document.Clear();
        QCOMPARE(document.PointsLimit(), 500);
        QVERIFY(document.Undo());
        QCOMPARE(document.PointsLimit(), 1000);
        QCOMPARE(ArmyFileText(*vars), ReadBytes(a));
        QVERIFY(document.RenameUnit(*vars->GroupList[2].First(), "Renamed") == Rename::Renamed);
        QVERIFY(document.Save(a).ok());
        QCOMPARE(ArmyPointsLimit(a), std::optional<int>(1000));
        // Redo after the undo has been replaced by a step: nothing to redo.
        QVERIFY(!document.CanRedo());
    }

    // Save As keeps the limit under the army's absolute file name, and carries it there.
    void saveAsCarriesTheLimitToTheAbsoluteName() {
        QTemporaryDir dir;
        const QString here = QDir::currentPath();
        // Back where it was however the test ends (a test that fails stops part way).
        const auto back = qScopeGuard([&] { QDir::setCurrent(here); });
        QVERIFY(QDir::setCurrent(dir.path()));
        auto vars = LoadedExample();
        ArmyDocument document(*vars);
        document.SetPointsLimit(750);
        QVERIFY(document.Save("first.ovn").ok());
        document.SetPointsLimit(800);
        QVERIFY(document.Save("second.ovn").ok());
        const std::filesystem::path second = dir.filePath("second.ovn").toStdString();
        QCOMPARE(document.FileName(), second);
        QCOMPARE(ArmyPointsLimit(second), std::optional<int>(800));
        QVERIFY(QDir::setCurrent(here));
        // Looked up from elsewhere, by the absolute name: the limit is found.
        auto other = CatalogueVars();
        ArmyDocument reopened(*other);
        QVERIFY(reopened.Load(second).ok());
        QCOMPARE(reopened.PointsLimit(), 800);
    }

    // Freeing the army never leaves CurrentUnit or LastSquad pointing at a freed record (a
    // load leaves them on the last unit and squad it read).
    void freeingTheArmyForgetsTheSelection() {
        auto vars = LoadedExample();
        ArmyDocument document(*vars);
        for (const QString& how : QStringList{"release", "load", "clear"}) {
            vars->CurrentUnit = vars->GroupList[2].First();
            vars->LastSquad = vars->CurrentUnit->Squads.First();
            if (how == "release")
                document.Release();
            else if (how == "load")
                QVERIFY(document.Load(ArmyFixtures() / "example.ovn").ok());
            else
                document.Clear();
            const bool held = vars->CurrentUnit == nullptr ||
                              (vars->GroupList[2].Last() == vars->CurrentUnit &&
                               vars->CurrentUnit->Squads.Last() == vars->LastSquad);
            QVERIFY2(held, qPrintable(how));
            QVERIFY2(how == "load" || vars->LastSquad == nullptr, qPrintable(how));
            if (how != "load")
                QVERIFY(document.Load(ArmyFixtures() / "example.ovn").ok());
        }
    }

    // A copy kept for undo keeps the identities of the records it copies, so that the windows
    // find the same unit and squad again after an undo.
    void undoKeepsTheIdentityOfRecords() {
        auto vars = LoadedExample();
        ArmyDocument document(*vars);
        const RecordId unit = vars->GroupList[2].First()->Id;
        const RecordId squad = vars->GroupList[2].First()->Squads.First()->Id;
        QCOMPARE(document.RenameUnit(*vars->GroupList[2].First(), "Renamed"), Rename::Renamed);
        QVERIFY(document.Undo());
        QCOMPARE(vars->GroupList[2].First()->Id, unit);
        QCOMPARE(vars->GroupList[2].First()->Squads.First()->Id, squad);
        QVERIFY(document.Redo());
        QCOMPARE(vars->GroupList[2].First()->Id, unit);
        // A duplicate is another unit.
        const UnitRec* copy = document.DuplicateUnit(*vars->GroupList[2].First());
        QVERIFY(copy != nullptr && copy->Id != unit);
    }

    void namesCompareAsDisplayed_data() {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("the same bytes") << QByteArray("Twin") << QByteArray("Twin") << true;
        QTest::newRow("Windows-1252 and UTF-8 of one name")
            << QByteArray("Caf\xE9") << QByteArray("Caf\xC3\xA9") << true;
        QTest::newRow("letter case counts") << QByteArray("Twin") << QByteArray("twin") << false;
        QTest::newRow("two UTF-8 names")
            << QByteArray("Caf\xC3\xA9") << QByteArray("Cafe") << false;
    }
    void namesCompareAsDisplayed() {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(bool, same);
        QCOMPARE(SameDisplayedName(a.toStdString(), b.toStdString()), same);
        auto vars = CatalogueVars();
        UnitRec* first = AddUnit(*vars, 0, a.toStdString());
        UnitRec* second = AddUnit(*vars, 0, "Other");
        QCOMPARE(UnitNameIsFree(vars->GroupList[0], second, b.toStdString()), !same);
        // Renaming a unit to what it shows already keeps its bytes.
        QCOMPARE(RenameUnit(vars->GroupList[0], *first, b.toStdString()),
                 same ? Rename::Unchanged : Rename::Renamed);
        QCOMPARE(first->Name, (same ? a : b).toStdString());
    }

    // Units named on the command line: by their whole name first; only when no unit has it,
    // GROUP/NAME with the group's code or name in any letter case. An HQ unit "Command" and a
    // TR unit named "HQ/Command": "HQ/Command" names the second alone.
    void unitsAnswerToTheirNameOrGroupAndName_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("named");  // the units named, "GROUP:Name" joined by "|"
        QTest::newRow("its name") << "Guard/Post"
                                  << "TR:Guard/Post";
        QTest::newRow("group code") << "TR/Guard/Post"
                                    << "TR:Guard/Post";
        QTest::newRow("group code, lower case") << "tr/Guard/Post"
                                                << "TR:Guard/Post";
        QTest::newRow("group name") << "Troopers/Guard/Post"
                                    << "TR:Guard/Post";
        QTest::newRow("another group") << "EL/Guard/Post"
                                       << "";
        QTest::newRow("no such group") << "XX/Guard/Post"
                                       << "";
        QTest::newRow("part of its name") << "Guard"
                                          << "";
        QTest::newRow("a whole name wins over the group form") << "HQ/Command"
                                                               << "TR:HQ/Command";
        QTest::newRow("the group form where no whole name is") << "hq/Command"
                                                               << "HQ:Command";
        QTest::newRow("every unit of the name") << "Command"
                                                << "HQ:Command|FA:Command";
    }
    void unitsAnswerToTheirNameOrGroupAndName() {
        QFETCH(QString, given);
        QFETCH(QString, named);
        auto vars = CatalogueVars();
        AddUnit(*vars, 0, "Command");
        AddUnit(*vars, 2, "Guard/Post");
        AddUnit(*vars, 2, "HQ/Command");
        AddUnit(*vars, 3, "Command");
        QStringList found;
        for (const UnitRec* u : UnitsNamed(*vars, given.toStdString()))
            found << QString("%1:%2").arg(kGroups[std::size_t(GroupIndexOfName(u->Group))].Code,
                                          QString::fromStdString(u->Name));
        QCOMPARE(found.join("|"), named);
    }

    void deletingASquad_data() {
        QTest::addColumn<Names>("units");     // the group's units; each has the squads "A", "B"
        QTest::addColumn<QString>("unit");    // whose squads are deleted, in this order
        QTest::addColumn<Names>("expected");  // the group afterwards
        QTest::newRow("a squad of two: the unit stays") << Names{"One"} << "One:A" << Names{"One"};
        QTest::newRow("the last squad of the group's last unit takes the unit")
            << Names{"One", "Two"} << "Two:AB" << Names{"One"};
        QTest::newRow("the last squad of the only unit takes the unit")
            << Names{"One"} << "One:BA" << Names{};
        QTest::newRow("a unit with units behind it stays, empty")
            << Names{"One", "Two"} << "One:AB" << Names{"One", "Two"};
    }
    void deletingASquad() {
        QFETCH(Names, units);
        QFETCH(QString, unit);
        QFETCH(Names, expected);
        auto vars = CatalogueVars();
        for (const std::string& name : units) {
            AddUnit(*vars, 2, name);
            AddSquad(*vars, "Line Troopers", 10)->Name = "A";
            AddSquad(*vars, "Line Troopers", 10)->Name = "B";
        }
        Chain<UnitRec>& chain = vars->GroupList[2];
        const QStringList parts = unit.split(':');
        UnitRec* target = chain.First();
        while (target->Name != parts[0].toStdString())
            target = target->Next.get();
        for (const QChar squad : parts[1]) {
            ModelRec* s = target->Squads.First();
            while (s->Name != std::string(1, squad.toLatin1()))
                s = s->Next.get();
            vars->CurrentUnit = target;
            const bool took = DeleteSquad(*vars, chain, *target, *s);
            if (took)
                QVERIFY(vars->CurrentUnit == nullptr && vars->LastSquad == nullptr);
        }
        Names names;
        for (const UnitRec* u = chain.First(); u != nullptr; u = u->Next.get())
            names.push_back(u->Name);
        QCOMPARE(names, expected);
    }

    void copyNames_data() {
        QTest::addColumn<Names>("units");  // the group's units, the one copied first
        QTest::addColumn<int>("copies");
        QTest::addColumn<Names>("expected");  // the group afterwards
        QTest::newRow("one copy") << Names{"Alpha", "Beta"} << 1
                                  << Names{"Alpha", "Alpha (2)", "Beta"};
        QTest::newRow("two copies, in number order")
            << Names{"Alpha"} << 2 << Names{"Alpha", "Alpha (2)", "Alpha (3)"};
        QTest::newRow("ten copies, in number order")
            << Names{"Alpha", "Beta"} << 10
            << Names{"Alpha",     "Alpha (2)", "Alpha (3)", "Alpha (4)",  "Alpha (5)",  "Alpha (6)",
                     "Alpha (7)", "Alpha (8)", "Alpha (9)", "Alpha (10)", "Alpha (11)", "Beta"};
        QTest::newRow("a copy of a copy is named from the original, after the last below it")
            << Names{"Alpha (2)", "Alpha", "Beta"} << 1
            << Names{"Alpha (2)", "Alpha", "Alpha (3)", "Beta"};
        QTest::newRow("a copy filling a gap stands before the higher copies")
            << Names{"Alpha", "Alpha (3)", "Alpha (4)"} << 1
            << Names{"Alpha", "Alpha (2)", "Alpha (3)", "Alpha (4)"};
        QTest::newRow("the smallest free number")
            << Names{"Alpha", "Alpha (3)"} << 1 << Names{"Alpha", "Alpha (2)", "Alpha (3)"};
        QTest::newRow("brackets without a number are part of the name")
            << Names{"Guard (Old)"} << 1 << Names{"Guard (Old)", "Guard (Old) (2)"};
    }
    void copyNames() {
        QFETCH(Names, units);
        QFETCH(int, copies);
        QFETCH(Names, expected);
        auto vars = CatalogueVars();
        for (const std::string& name : units)
            AddUnit(*vars, 2, name);
        Chain<UnitRec>& chain = vars->GroupList[2];
        for (int i = 0; i < copies; ++i)
            DuplicateUnit(chain, *chain.First());
        Names names;
        for (const UnitRec* u = chain.First(); u != nullptr; u = u->Next.get())
            names.push_back(u->Name);
        QCOMPARE(names, expected);
    }

    void duplicateCopiesEverythingAndSharesNothing() {
        auto vars = LoadedExample();
        Chain<UnitRec>& tr = vars->GroupList[2];
        UnitRec& original = *tr.First();
        const std::int32_t total = ArmyTotal(*vars);
        const std::string originalBytes = ArmyFileText(*vars);
        UnitRec* copy = DuplicateUnit(tr, original);
        QCOMPARE(original.Next.get(), copy);
        QCOMPARE(tr.Last(), copy);
        QCOMPARE(ArmyTotal(*vars), total + UnitTotal(original));
        QCOMPARE(copy->Group, original.Group);
        QCOMPARE(copy->Squads.Count(), original.Squads.Count());
        // The copy's records are its own.
        copy->Squads.First()->RWeapons.Add("Carbine,1");
        copy->Squads.First()->Size = 20;
        QCOMPARE(original.Squads.First()->Size, std::uint8_t(10));
        QCOMPARE(original.Squads.First()->RWeapons.Count(), std::size_t(1));
        // Appending after a copy at the end of the chain still appends at the end.
        AddUnit(*vars, 2, "Last");
        QCOMPARE(copy->Next->Name, std::string("Last"));
        tr.Unlink(copy);
        tr.Unlink(tr.Last());
        QCOMPARE(ArmyFileText(*vars), originalBytes);
    }
};

QTEST_MAIN(ArmyDocumentTest)
#include "tst_ArmyDocument.moc"
