// Units and squads on the clipboard: the records travel with every byte, they go only where
// their troop types and entries are offered, and pasting, moving and cutting are steps that
// undo and redo exactly.
#include <QtTest>
#include <sstream>

#include "ArmyFixture.h"
#include "common/ProfileFile.h"
#include "common/TextFields.h"
#include "ordovan/core/ArmyClipboard.h"
#include "ordovan/core/ArmyDocument.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ArmyText.h"

using namespace ordovan;
using namespace testing;

namespace {

// The fixture catalogue, with Scouts also in Fast Attack and Line Troopers there without the
// Long Rifle: a unit of Scouts fits Fast Attack, "First Line" does not.
std::unique_ptr<ComVars> CatalogueWithFastAttack() {
    // The added sections give Scouts and Line Troopers a second troop type each, of Type FA, so
    // that one name can offer different entries in different groups. The text starts with a
    // newline so that "[Troop4]" stands on a line of its own even when the fixture does not end
    // with one.
    auto vars = std::make_unique<ComVars>();
    const std::string ini = ReadBytes(ArmyFixtures() / "korvath.ini") +
                            "\n[Troop4]\nName=Scouts\nPoints=10\nType=FA\nMin=5\nMax=10\n"
                            "Chars=3,3,3,3,1,3,1,7,5+\nWeapons=1\nWeapon1=Carbine\n"
                            "\n[Troop5]\nName=Line Troopers\nPoints=8\nType=FA\nMin=10\nMax=20\n"
                            "Chars=3,3,3,3,1,3,1,7,5+\nWeapons=1\nWeapon1=Rifle\n";
    LoadCatalogue(*vars, korvath::ProfileFile::Parse(ini));
    return vars;
}

// The example army (HQ "Command"; TR "First Line" of Line Troopers and Scouts) with a TR unit
// "Pickets" of one squad of Scouts after it.
const std::string kPickets = "TR\r\nPickets\r\nScouts\r\n5\r\nCarbine\r\nRW$\r\nAW$\r\nSP$\r\n";

// The Pickets are joined to the bytes of the example file before reading, so they go through the
// same reader as the rest and end up last in TR. Tests refer to units by name and place, so a
// change to the example army shifts the expected listings too.
std::unique_ptr<ComVars> StartArmy() {
    auto vars = CatalogueWithFastAttack();
    std::istringstream in(ReadBytes(ArmyFixtures() / "example.ovn") + kPickets);
    ReadArmy(*vars, in);
    return vars;
}

// The army as "CODE: Unit(Squad,Squad) Unit(...)" for each group that has units.
QString Listing(const ComVars& vars) {
    // Groups come out in the order of GroupList. One without units is left out whole, so moving
    // Pickets to FA makes " | FA: ..." appear and undoing it makes it vanish.
    QStringList groups;
    for (std::size_t g = 0; g < kGroupCount; ++g) {
        QStringList units;
        for (const UnitRec* u = vars.GroupList[g].First(); u != nullptr; u = u->Next.get()) {
            QStringList squads;
            for (const ModelRec* s = u->Squads.First(); s != nullptr; s = s->Next.get())
                squads << QString::fromStdString(s->Name);
            units << QString::fromStdString(u->Name) + "(" + squads.join(",") + ")";
        }
        // GroupList and kGroups share one index; the steps below use 0 for HQ, 2 for TR and 3 for
        // FA.
        if (!units.isEmpty())
            groups << QString(kGroups[g].Code) + ": " + units.join(" ");
    }
    return groups.join(" | ");
}

// Searches the groups in order and gives the first match, so with Pickets in both TR and FA it
// finds the one in TR. The reference points into the army itself: do not keep it past a step that
// may remove the unit. An unknown name throws, as there is no record to refer to.
const UnitRec& UnitNamed(const ComVars& vars, const std::string& name) {
    for (const Chain<UnitRec>& chain : vars.GroupList) {
        for (const UnitRec* u = chain.First(); u != nullptr; u = u->Next.get()) {
            if (u->Name == name)
                return *u;
        }
    }
    throw std::runtime_error("no unit " + name);
}

// Gives the first squad of that name. Where a unit holds two squads of Scouts, the later one
// cannot be reached this way.
const ModelRec& SquadNamed(const UnitRec& unit, const std::string& name) {
    for (const ModelRec* s = unit.Squads.First(); s != nullptr; s = s->Next.get()) {
        if (s->Name == name)
            return *s;
    }
    throw std::runtime_error("no squad " + name);
}

// Takes the way a real copy and paste takes: the unit is written out as records and read back
// against the catalogue. What is pasted is therefore built from text and shares nothing with the
// unit it came from.
ClipboardRecords UnitRecords(const ComVars& vars, const UnitRec& unit) {
    korvath::Result<ClipboardRecords> read = ReadClipboardUnits(vars, CopyUnit(vars, unit).records);
    if (!read.ok())
        throw std::runtime_error(read.error);
    return std::move(read);
}

// The same round trip for one squad, through the reader that refuses records holding anything but
// a single squad.
ClipboardRecords SquadRecords(const ComVars& vars, const UnitRec& unit, const ModelRec& squad) {
    korvath::Result<ClipboardRecords> read =
        ReadClipboardSquad(vars, CopySquad(vars, unit, squad).records);
    if (!read.ok())
        throw std::runtime_error(read.error);
    return std::move(read);
}

// One paste, move or cut by name, on the start army.
PlaceResult Place(ArmyDocument& document, const ComVars& vars, const QString& step) {
    // Looked up as each step needs them: an earlier step may have taken another away.
    const auto unit = [&vars](const char* name) -> const UnitRec& { return UnitNamed(vars, name); };
    // These are calls and not stored references, so a step looks up only the units it names. The
    // cost is a repeated search where one is called twice in an expression; both calls give the
    // same unit, since arguments are evaluated before the document changes anything.
    const auto command = [&]() -> const UnitRec& { return unit("Command"); };
    const auto line = [&]() -> const UnitRec& { return unit("First Line"); };
    const auto pickets = [&]() -> const UnitRec& { return unit("Pickets"); };
    // With no place given the unit goes to the end of the group, here behind Pickets.
    if (step == "paste First Line")
        return document.PasteUnits(UnitRecords(vars, line()), 2);
    // The last argument is the place in the group, counted from 0 at the top.
    if (step == "paste First Line first")
        return document.PasteUnits(UnitRecords(vars, line()), 2, 0);
    if (step == "paste Pickets into FA")
        return document.PasteUnits(UnitRecords(vars, pickets()), 3);
    // A group of -1 sends each unit back to the group its records name, here HQ.
    if (step == "paste Command where it came from")
        return document.PasteUnits(UnitRecords(vars, command()), -1);
    if (step == "paste Command into TR")
        return document.PasteUnits(UnitRecords(vars, command()), 2);
    if (step == "paste First Line into FA")
        return document.PasteUnits(UnitRecords(vars, line()), 3);
    if (step == "paste Scouts into Pickets")
        return document.PasteSquad(SquadRecords(vars, line(), SquadNamed(line(), "Scouts")),
                                   pickets());
    if (step == "paste Marshal into Pickets")
        return document.PasteSquad(SquadRecords(vars, command(), *command().Squads.First()),
                                   pickets());
    if (step == "move Pickets to FA")
        return document.MoveUnit(pickets(), 3);
    if (step == "move Pickets first")
        return document.MoveUnit(pickets(), 2, 0);
    if (step == "move First Line last")
        return document.MoveUnit(line(), 2);
    // The place is counted in the list as it is before the move. First Line stands at 0 and
    // Pickets at 1, so place 1 means "before Pickets", which is where First Line already is: no
    // step may result.
    if (step == "move First Line to where it stands")
        return document.MoveUnit(line(), 2, 1);
    if (step == "move Command to TR")
        return document.MoveUnit(command(), 2);
    if (step == "move Scouts to Pickets")
        return document.MoveSquad(line(), SquadNamed(line(), "Scouts"), pickets());
    if (step == "move Pickets' Scouts to First Line")
        return document.MoveSquad(pickets(), *pickets().Squads.First(), line());
    if (step == "move Line Troopers to Command")
        return document.MoveSquad(line(), *line().Squads.First(), command());
    if (step == "cut Pickets") {
        document.CutUnit(pickets());
        // An empty result counts as ok, with no error, no unit and no squad. The caller checks a
        // cut by the army it leaves.
        return {};
    }
    if (step == "cut Line Troopers") {
        document.CutSquad(line(), *line().Squads.First());
        return {};
    }
    // A mistyped step has to throw. An empty result would pass for the move to where the unit
    // stands, whose row expects no error, no step name and an unchanged army.
    throw std::runtime_error("no step " + step.toStdString());
}

}  // namespace

// Every run of a test builds its own ComVars, so no row depends on another. An ArmyDocument edits
// the ComVars it is given, and the tests read the outcome from there; the ComVars is therefore
// declared first and outlives the document.
class ArmyClipboardTest : public QObject {
    Q_OBJECT
private slots:
    // Every unit copied into an empty army of the same catalogue, each to the group it came
    // from, gives the same file: names that are not UTF-8, prices stored before the catalogue
    // changed, abilities and replaced weapons keep every byte.
    void copiesCarryEveryByte_data() {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("army");
        const QString examples = KORVATH_EXAMPLES, fixtures = KORVATH_FIXTURES;
        // The race name is both the folder, which holds the catalogue, and the name of the army
        // file in it.
        for (const char* race : {"valdrin", "gharok"})
            QTest::newRow(race) << examples + "/" + race
                                << examples + "/" + race + "/" + race + ".ovn";
        QTest::newRow("Windows-1252 name")
            << fixtures + "/text/every-entry" << fixtures + "/text/every-entry/army.ovn";
        QTest::newRow("old prices") << fixtures + "/armies" << fixtures + "/armies/oldprices.ovn";
    }
    void copiesCarryEveryByte() {
        QFETCH(QString, catalogue);
        QFETCH(QString, army);
        // Two separate sets of data on one catalogue: "from" is loaded with the army and only
        // read, "to" starts without units and is filled by pasting alone.
        ComVars from, to;
        QVERIFY(LoadCatalogue(from, catalogue.toStdString()).ok());
        QVERIFY(LoadCatalogue(to, catalogue.toStdString()).ok());
        QVERIFY(LoadArmyFile(from, army.toStdString()).ok());
        ArmyDocument document(to);
        for (const Chain<UnitRec>& chain : from.GroupList) {
            for (const UnitRec* u = chain.First(); u != nullptr; u = u->Next.get()) {
                const ClipboardCopy copy = CopyUnit(from, *u);
                // Read against the receiving army, since that is the one whose race and catalogue
                // a paste has to suit.
                korvath::Result<ClipboardRecords> read = ReadClipboardUnits(to, copy.records);
                QVERIFY2(read.ok(), read.error.c_str());
                // Units are pasted in file order and each goes to the end of its own group, so the
                // order is kept. The armies used here need different unit names within a group: a
                // name already in use would get "(2)" and the files would differ.
                const PlaceResult placed = document.PasteUnits(std::move(read), -1);
                QVERIFY2(placed.ok(), placed.error.c_str());
                // The text beside the records reads back as an army's text.
                QVERIFY(ArmyTextRace(copy.text) == from.RaceName);
            }
        }
        // The file holds no points for a unit, so equal bytes say nothing about the sums; the
        // totals are compared separately.
        QCOMPARE(ArmyFileText(to), ArmyFileText(from));
        QCOMPARE(ArmyTotal(to), ArmyTotal(from));
    }

    // What the clipboard holds but is no unit of this army is refused, naming why.
    void recordsThatAreNotUnits_data() {
        QTest::addColumn<QString>("records");
        QTest::addColumn<bool>("squad");
        QTest::addColumn<QString>("error");
        QTest::newRow("another race")
            << "Gharok\r\nHQ\r\nBoss\r\nWarboss\r\n1\r\n"
            << false << "What the clipboard holds is not of the Valdrin army.";
        // The race line alone: it matches, so the refusal has to come from finding no unit after
        // it.
        QTest::newRow("no unit") << "Valdrin\r\n" << false << "The clipboard holds no unit.";
        // Loading an army file keeps a unit under an unknown code outside the army and goes on;
        // from the clipboard the same unit is refused.
        QTest::newRow("a unit under no group")
            << "Valdrin\r\nXX\r\nLost\r\nScouts\r\n5\r\n"
            << false << "What the clipboard holds cannot be read as units.";
        QTest::newRow("two squads for a squad")
            << QString::fromStdString("Valdrin\r\n" + kPickets + "*\r\n" + kPickets.substr(12))
            << true << "What the clipboard holds is not one squad.";
    }
    void recordsThatAreNotUnits() {
        QFETCH(QString, records);
        QFETCH(bool, squad);
        QFETCH(QString, error);
        auto vars = CatalogueVars();
        const std::string bytes = records.toStdString();
        const korvath::Result<ClipboardRecords> read =
            squad ? ReadClipboardSquad(*vars, bytes) : ReadClipboardUnits(*vars, bytes);
        // Each row expects a message, so records that were read without error fail here as well.
        QCOMPARE(QString::fromStdString(read.error), error);
    }

    // A squad fits a group when its troop type is there and offers every entry it holds, at
    // any price; the message names what does not fit.
    void fit_data() {
        QTest::addColumn<QString>("unit");
        // An entry added to the unit's first squad, or to the squad its number names ("2A:").
        QTest::addColumn<QString>("extra");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("misfit");
        QTest::newRow("its own group") << "First Line"
                                       << "" << 2 << "";
        QTest::newRow("no such troop type there")
            << "Command"
            << "" << 2 << "Troopers has no troop type \"Marshal\".";
        QTest::newRow("an entry not offered there")
            << "First Line"
            << "" << 3 << "\"Line Troopers\" of Fast Attack Force does not offer \"Long Rifle\".";
        QTest::newRow("offered there") << "Pickets"
                                       << "" << 3 << "";
        // Entries are matched by name alone, so the price behind the comma does not count.
        QTest::newRow("an entry at another price fits") << "First Line"
                                                        << "R:Long Rifle,4" << 2 << "";
        QTest::newRow("an entry offered nowhere")
            << "Pickets"
            << "A:Frag Charges,2" << 2 << "\"Scouts\" of Troopers does not offer \"Frag Charges\".";
        // An ability's text starts with its category, so its name is the second field; a weapon's
        // name is the first. The message has to pick the right one of the two.
        QTest::newRow("an ability not offered")
            << "Command"
            << "S:1,Veterans,5,0" << 0
            << "\"Marshal\" of HeadQuarters does not offer \"Veterans\".";
        // Every squad counts, not the first alone.
        QTest::newRow("a later squad's entry not offered")
            << "First Line"
            << "2A:Frag Charges,2" << 2
            << "\"Scouts\" of Troopers does not offer \"Frag Charges\".";
    }
    void fit() {
        QFETCH(QString, unit);
        QFETCH(QString, extra);
        QFETCH(int, group);
        QFETCH(QString, misfit);
        auto vars = StartArmy();
        // The extra entry goes into a clone, so the army stays as loaded and the question is asked
        // of a unit outside it, as it is for a paste.
        std::unique_ptr<UnitRec> copy = CloneUnit(UnitNamed(*vars, unit.toStdString()));
        if (!extra.isEmpty()) {
            // One digit, counted from 1: "2A:Frag Charges,2" gives index 1, the Scouts of First
            // Line. The digit is then removed, leaving "A:" in front for the choice of list and
            // "Frag Charges,2" after it as the entry. Without a digit the first squad is meant.
            // The unit must have a squad at that index, as it is used unchecked.
            const std::size_t at = extra[0].isDigit() ? std::size_t(extra[0].digitValue() - 1) : 0;
            if (extra[0].isDigit())
                extra.remove(0, 1);
            ModelRec& squad = *copy->Squads.At(at);
            (extra.startsWith("A:")   ? squad.AWeapons
             : extra.startsWith("R:") ? squad.RWeapons
                                      : squad.Specials)
                .Add(extra.mid(2).toStdString());
        }
        // An empty text means that the unit fits.
        QCOMPARE(QString::fromStdString(UnitMisfit(*vars, group, *copy)), misfit);
    }

    // Each paste, move and cut is one named step: the army after it is as listed, every unit
    // is worth its squads, undo gives the army back byte for byte and redo the army after it.
    // A paste or a move that does not fit changes nothing and says why.
    void placeUndoAndRedo_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("after");  // the army after the step, or the refusal
        QTest::addColumn<QString>("name");   // the step's name
        const QString hq = "HQ: Command(Marshal)";
        const QString line = "First Line(Line Troopers,Scouts)";
        QTest::newRow("paste a unit: a name in use gets (2)")
            << "paste First Line"
            << hq + " | TR: " + line + " Pickets(Scouts) First Line (2)(Line Troopers,Scouts)"
            << "Paste Unit \"First Line\"";
        QTest::newRow("paste at the top of a group")
            << "paste First Line first"
            << hq + " | TR: First Line (2)(Line Troopers,Scouts) " + line + " Pickets(Scouts)"
            << "Paste Unit \"First Line\"";
        // Names are compared within one group only: Pickets keeps its name in FA although TR has a
        // unit of that name.
        QTest::newRow("paste into another group that offers it")
            << "paste Pickets into FA"
            << hq + " | TR: " + line + " Pickets(Scouts) | FA: Pickets(Scouts)"
            << "Paste Unit \"Pickets\"";
        QTest::newRow("paste with nothing selected: where it came from")
            << "paste Command where it came from"
            << "HQ: Command(Marshal) Command (2)(Marshal) | TR: " + line + " Pickets(Scouts)"
            << "Paste Unit \"Command\"";
        QTest::newRow("paste a squad into a unit")
            << "paste Scouts into Pickets" << hq + " | TR: " + line + " Pickets(Scouts,Scouts)"
            << "Paste Squad \"Scouts\"";
        QTest::newRow("move a unit to another group")
            << "move Pickets to FA" << hq + " | TR: " + line + " | FA: Pickets(Scouts)"
            << "Move Unit \"Pickets\"";
        QTest::newRow("move a unit up")
            << "move Pickets first" << hq + " | TR: Pickets(Scouts) " + line
            << "Move Unit \"Pickets\"";
        QTest::newRow("move a unit down")
            << "move First Line last" << hq + " | TR: Pickets(Scouts) " + line
            << "Move Unit \"First Line\"";
        QTest::newRow("move a squad to another unit")
            << "move Scouts to Pickets"
            << hq + " | TR: First Line(Line Troopers) Pickets(Scouts,Scouts)"
            << "Move Squad \"Scouts\"";
        // Pickets would be left without squads, so the unit goes with its last one. Undo has to
        // bring back both.
        QTest::newRow("the only squad of the last unit takes it along")
            << "move Pickets' Scouts to First Line"
            << hq + " | TR: First Line(Line Troopers,Scouts,Scouts)"
            << "Move Squad \"Scouts\"";
        QTest::newRow("cut a unit")
            << "cut Pickets" << hq + " | TR: " + line << "Cut Unit \"Pickets\"";
        QTest::newRow("cut a squad")
            << "cut Line Troopers" << hq + " | TR: First Line(Scouts) Pickets(Scouts)"
            << "Cut Squad \"Line Troopers\"";
        QTest::newRow("a unit that does not fit")
            << "paste Command into TR"
            << "\"Command\" cannot go there: Troopers has no troop type \"Marshal\"."
            << "";
        QTest::newRow("a unit whose entry is not offered")
            << "paste First Line into FA"
            << "\"First Line\" cannot go there: \"Line Troopers\" of Fast Attack Force does not "
               "offer \"Long Rifle\"."
            << "";
        QTest::newRow("a squad that does not fit")
            << "paste Marshal into Pickets"
            << "\"Marshal\" cannot go there: Troopers has no troop type \"Marshal\"."
            << "";
        QTest::newRow("moving a unit that does not fit")
            << "move Command to TR"
            << "\"Command\" cannot go there: Troopers has no troop type \"Marshal\"."
            << "";
        QTest::newRow("moving a squad that does not fit")
            << "move Line Troopers to Command"
            << "\"Line Troopers\" cannot go there: HeadQuarters has no troop type \"Line "
               "Troopers\"."
            << "";
        // Neither a message nor a step: a move that changes nothing is not a refusal, but it must
        // not leave an undo step either.
        QTest::newRow("a move to where it stands") << "move First Line to where it stands"
                                                   << ""
                                                   << "";
    }
    void placeUndoAndRedo() {
        QFETCH(QString, step);
        QFETCH(QString, after);
        QFETCH(QString, name);
        auto vars = StartArmy();
        ArmyDocument document(*vars);
        const std::string before = ArmyFileText(*vars);
        // The Id is copied before the step, while the unit is sure to be found under its name. It
        // is used only for moves of a whole unit, to show that the same record arrived and not a
        // new one.
        const RecordId moved =
            UnitNamed(*vars, step.contains("First Line") ? "First Line" : "Pickets").Id;
        const PlaceResult placed = Place(document, *vars, step);
        // Compared for every row: an empty name also states that a refused step left nothing to
        // undo.
        QCOMPARE(QString::fromStdString(document.UndoName()), name);
        // A row without a step name is one that changes nothing; its "after" column then holds the
        // message, not a listing.
        if (name.isEmpty()) {
            QCOMPARE(QString::fromStdString(placed.error), after);
            QCOMPARE(ArmyFileText(*vars), before);
            QVERIFY(!document.CanUndo());
            return;
        }
        QVERIFY2(placed.ok(), placed.error.c_str());
        QCOMPARE(Listing(*vars), after);
        // Points is stored text, so a step that changes a unit's squads has to bring it up to
        // date; it is checked here against a fresh sum for every unit, not just those the step
        // touched.
        for (const Chain<UnitRec>& chain : vars->GroupList) {
            for (const UnitRec* u = chain.First(); u != nullptr; u = u->Next.get())
                QCOMPARE(u->Points, korvath::DecimalText(UnitTotal(*u)));
        }
        // A squad move is recognised by the squad in its result, and any other must return the
        // unit with the Id noted before. The row with the apostrophe is left out, since its source
        // unit disappears with the move.
        if (step.startsWith("move ") && !step.contains("'"))
            QVERIFY(placed.unit != nullptr &&
                    (placed.squad != nullptr || placed.unit->Id == moved));
        const std::string changed = ArmyFileText(*vars);
        QVERIFY(document.Undo());
        QCOMPARE(ArmyFileText(*vars), before);
        QVERIFY(document.Redo());
        QCOMPARE(ArmyFileText(*vars), changed);
        // A second undo shows that redo put the step back in a state that can be undone again.
        QVERIFY(document.Undo());
        QCOMPARE(ArmyFileText(*vars), before);
    }

    // Steps of a few units and steps that keep a copy of the army, undone and redone in turn,
    // come back exactly.
    void mixedStepsUndoAndRedo() {
        auto vars = StartArmy();
        ArmyDocument document(*vars);
        // states[0] is the army at the start and states[k] the army after step k, so the seven
        // steps give eight states. Each step must be followed by keep(), or the indexes no longer
        // match the undo steps.
        std::vector<std::string> states{ArmyFileText(*vars)};
        const auto keep = [&] { states.push_back(ArmyFileText(*vars)); };
        Place(document, *vars, "paste First Line");
        keep();
        // Relies on the name the paste before it gave the copy.
        document.RenameUnit(UnitNamed(*vars, "First Line (2)"), "Reserve");
        keep();
        Place(document, *vars, "move Scouts to Pickets");
        keep();
        // Takes Command out of the army, so no later step may look it up: UnitNamed would throw.
        document.DeleteGroup(0);
        keep();
        Place(document, *vars, "move Pickets first");
        keep();
        document.DuplicateUnit(UnitNamed(*vars, "Pickets"));
        keep();
        // First Line gave its Scouts away in the third step, so this cuts the only squad it has
        // left.
        Place(document, *vars, "cut Line Troopers");
        keep();
        // k runs from 7 down to 1, and undoing step k must give states[k - 1]. Stopping at 1 also
        // keeps the unsigned index from passing below zero.
        for (std::size_t k = states.size() - 1; k > 0; --k) {
            QVERIFY(document.Undo());
            QCOMPARE(ArmyFileText(*vars), states[k - 1]);
        }
        // Seven undos have used up the history, so each call above made exactly one step.
        QVERIFY(!document.CanUndo());
        for (std::size_t k = 1; k < states.size(); ++k) {
            QVERIFY(document.Redo());
            QCOMPARE(ArmyFileText(*vars), states[k]);
        }
    }
};

// Runs without a GUI application: the clipboard is tested as text records and documents, so no
// display is needed.
QTEST_GUILESS_MAIN(ArmyClipboardTest)
#include "tst_ArmyClipboard.moc"
