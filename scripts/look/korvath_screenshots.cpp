// Saves a PNG of every window into the folder given as the first argument; the second argument
// is the examples folder (sample catalogue and army).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPdfWriter>
#include <QRadioButton>

#include "common/TextFields.h"
#include "common/qt/PainterCanvas.h"
#include "ordovan/core/ArmyImport.h"
#include "ordovan/core/Catalogue.h"
#include "ordovan/core/ComVars.h"
#include "ordovan/core/MainLayout.h"
#include "ordovan/core/PrintJob.h"
#include "ordovan/core/SquadDraft.h"
#include "ordovan/core/SquadPoints.h"
#include "ordovan/gui/ImportReviewDialog.h"
#include "ordovan/gui/Windows.h"
#include "tests/support/DarkPalette.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/ScriptedPrompts.h"
#include "vaskel/core/TerrainCatalogue.h"
#include "vaskel/core/TerrainPrint.h"
#include "vaskel/gui/PictureWindow.h"
#include "vaskel/gui/Windows.h"

namespace {

void Save(QWidget& w, const QDir& out, const QString& name) {
    QTest::qWait(20);  // what the window does after its first paint (the buttons' glyphs)
    w.grab().save(out.filePath(name + ".png"));
}

// Opens a dialog without blocking, saves it and closes it again.
void SaveDialog(QWidget& w, const QDir& out, const QString& name) {
    w.show();
    Save(w, out, name);
    w.hide();
}

// Prints one report of the army to a PDF as a printer with 5 mm margins would.
// `cardsPerPage`, `reference`, the statistics and the code as the preview's tool bar chooses
// them.
void SavePdf(const ordovan::ComVars& vars, ordovan::Report report, const QDir& out,
             const QString& name, int cardsPerPage = 1, bool reference = false,
             bool statisticsAndCode = false) {
    QPdfWriter pdf(out.filePath(name + ".pdf"));
    pdf.setResolution(600);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    ordovan::PrintChoices choices;
    choices.report = report;
    choices.cardsPerPage = cardsPerPage;
    choices.reference = reference;
    choices.statistics = statisticsAndCode;
    choices.code = statisticsAndCode;
    korvath::PainterCanvas canvas(
        pdf, nullptr, {ordovan::ScaledToTheFrame(choices) ? ordovan::kReportWidthMm : 0, 0});
    ordovan::PrintArmy(canvas, vars, choices);
}

// The print preview with its layout tools: four cards to a page and the rules reference.
void SavePreview(ordovan::TForm1& main, const QDir& out) {
    const bool ran =
        testing::RunModal([&] { main.PreviewAction->trigger(); }, "PrintPreview",
                          [&](QWidget* preview) {
                              preview->resize(1000, 700);
                              if (auto* cards = preview->findChild<QComboBox*>("CardsPerPage"))
                                  cards->setCurrentIndex(cards->findText("4"));
                              if (auto* reference = preview->findChild<QAction*>("RulesReference"))
                                  reference->setChecked(true);
                              Save(*preview, out, "ordovan-print-preview");
                              // The session keeps the choice: the next preview starts from one card
                              // a page.
                              if (auto* cards = preview->findChild<QComboBox*>("CardsPerPage"))
                                  cards->setCurrentIndex(0);
                              if (auto* reference = preview->findChild<QAction*>("RulesReference"))
                                  reference->setChecked(false);
                          });
    if (!ran)
        qWarning("The print preview did not open.");
}

// The sample army as an older edition of its catalogue left it: prices since changed, a troop
// type since renamed, a unit under a code no group has. The catalogue changes open at load.
void SaveCatalogueChanges(ordovan::TForm1& main, korvath::ScriptedPrompts& prompts, const QDir& out,
                          const QString& examples) {
    QFile sample(examples + "/valdrin/valdrin.ovn");
    sample.open(QIODevice::ReadOnly);
    QByteArray army = sample.readAll();
    army.replace("Frag Charges,2", "Frag Charges,1")
        .replace("Long Rifle,3", "Long Rifle,2")
        .replace("Scouts\r\n5", "Pathfinders\r\n5")
        .append("**\r\nXX\r\nOld Guard\r\nVeterans\r\n5\r\nRW$\r\nAW$\r\nSP$\r\n");
    QFile older(out.filePath("older-edition.ovn"));
    older.open(QIODevice::WriteOnly);
    older.write(army);
    older.close();
    prompts.fileNames.push_back(older.fileName());
    main.FileLoadBut->click();
    if (auto* changes = main.findChild<QWidget*>("CatalogueChangesWindow")) {
        Save(*changes, out, "ordovan-catalogue-changes");
        changes->hide();
    }
    const QModelIndex unit =
        main.TreeView1->model()->index(0, 0, main.TreeView1->model()->index(2, 0));
    main.TreeView1->expandRecursively(unit);
    main.TreeView1->scrollTo(unit, QAbstractItemView::PositionAtTop);
    Save(main, out, "ordovan-main-not-in-catalogue");
}

// The army list window: empty, loaded, expanded, its tree's context menu, larger, its keys, a
// points limit within and above the total, and the army check.
void SaveMainWindow(ordovan::TForm1& main, korvath::ScriptedPrompts& prompts, const QDir& out,
                    const QString& examples) {
    main.show();
    Save(main, out, "ordovan-main-empty");

    prompts.fileNames.push_back(examples + "/valdrin/valdrin.ovn");
    main.FileLoadBut->click();
    Save(main, out, "ordovan-main-loaded");
    main.ExpColBut->click();
    const QModelIndex group = main.TreeView1->model()->index(2, 0);
    main.TreeView1->setCurrentIndex(main.TreeView1->model()->index(0, 0, group));
    main.TreeView1->scrollTo(group, QAbstractItemView::PositionAtTop);
    Save(main, out, "ordovan-main-expanded");
    {
        // The tree's context menu, on the unit selected.
        QMenu menu;
        menu.addActions(main.TreeView1->actions());
        menu.popup(main.mapToGlobal(QPoint(200, 150)));
        QApplication::processEvents();
        Save(menu, out, "ordovan-tree-menu");
        menu.hide();
    }
    main.resize(1000, 700);
    Save(main, out, "ordovan-main-larger");
    main.resize(ordovan::kMainDefaultSize);
    QTest::keyClick(&main, Qt::Key_F1);
    if (auto* keys = main.findChild<QWidget*>("KeysWindow")) {
        Save(*keys, out, "ordovan-keys");
        keys->hide();
    }

    main.activateWindow();
    QApplication::processEvents();
    prompts.numbers.push_back(1000);
    QTest::keyClick(&main, Qt::Key_L, Qt::ControlModifier);
    Save(main, out, "ordovan-main-limit");
    prompts.numbers.push_back(500);
    QTest::keyClick(&main, Qt::Key_L, Qt::ControlModifier);
    Save(main, out, "ordovan-main-over-limit");
    QTest::keyClick(&main, Qt::Key_K, Qt::ControlModifier);
    if (auto* check = main.findChild<QWidget*>("ArmyCheckWindow")) {
        Save(*check, out, "ordovan-army-check");
        check->hide();
    }
    main.activateWindow();
    QApplication::processEvents();
    QTest::keyClick(&main, Qt::Key_I, Qt::ControlModifier);
    if (auto* statistics = main.findChild<QWidget*>("ArmyStatisticsWindow")) {
        Save(*statistics, out, "ordovan-statistics");
        statistics->hide();
    }
    {
        // Compared with a version of the sample army: a squad resized, a unit renamed.
        QFile sample(examples + "/valdrin/valdrin.ovn");
        sample.open(QIODevice::ReadOnly);
        QByteArray other = sample.readAll();
        other.replace("Line Troopers\r\n10\r\n", "Line Troopers\r\n15\r\n");
        other.replace("Outer Lances", "Far Lances");
        const QString file = out.filePath("ordovan-compared.ovn");
        QFile written(file);
        written.open(QIODevice::WriteOnly);
        written.write(other);
        written.close();
        prompts.fileNames.push_back(file);
        main.activateWindow();
        QApplication::processEvents();
        QTest::keyClick(&main, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        if (auto* compare = main.findChild<QWidget*>("ArmyCompareWindow")) {
            Save(*compare, out, "ordovan-compare");
            compare->hide();
        }
    }
    {
        // The review of a list written by hand, pasted into the army.
        std::unique_ptr<ordovan::ComVars> read = ordovan::CatalogueOnly(main.Vars());
        const ordovan::ArmyImportReview review = ordovan::ImportForeignList(
            *read,
            "Valdrin list for Saturday\n+ HQ +\nCommand [67pts]\n1x marshal: battle standard\n"
            "+ Troops +\nFirst Line - 160pts\n10x Line Troopers: Long Rifle, Bayonet\n"
            "5 Scouts\n25 Militia\nTotal: 227\n");
        ordovan::ImportReviewDialog dialog(review, true, &main);
        dialog.show();
        QApplication::processEvents();
        Save(dialog, out, "ordovan-import-review");
    }
    prompts.numbers.push_back(0);
    QTest::keyClick(&main, Qt::Key_L, Qt::ControlModifier);
    SaveCatalogueChanges(main, prompts, out, examples);
}

// The same race with texts too long for their boxes and a squad long enough to run over a
// page: what the printouts do with them.
void SaveStretchedPrintouts(const std::filesystem::path& valdrin, const QDir& out) {
    auto stretched = std::make_unique<ordovan::ComVars>();
    ordovan::LoadCatalogue(*stretched, valdrin);
    stretched->RaceName = "V\xc3\xa2ldr\xc3\xafn \xc3\x86r\xc3\xb8 of the Northern Marches";
    stretched->CurrentGroup = "HS";
    ordovan::UnitRec* unit = ordovan::NewUnit(*stretched);
    unit->Name = "The Exceedingly Long-Named Company of the River Fords";
    unit->Group = "Heavy Support Units";
    stretched->CurrentUnit = unit;
    const ordovan::AllModelRec& walker =
        stretched->Troop(ordovan::FindTroop(*stretched, "Steam Walker", "HS"));
    for (int n = 0; n < 3; ++n) {
        ordovan::ModelRec* squad = ordovan::NewSquad(*stretched, *unit);
        ordovan::FillSquadFromTroop(*squad, walker);
        squad->Size = 255;
        for (const std::string& line : walker.A_WeaponList)
            squad->AWeapons.Add(line);
        for (int k = 0; k < 14; ++k)
            squad->AWeapons.Add("Volley Gun,1" + std::string(k, '0'));
        for (const std::string& line : stretched->SpecialSpecList)
            squad->Specials.Add("1," + korvath::GetField(line, 1) + ",5,0");
        ordovan::PriceAndStoreSquad(*squad, walker.Points);
    }
    unit->Points = std::to_string(ordovan::UnitTotal(*unit));
    SavePdf(*stretched, ordovan::Report::RosterCards, out, "ordovan-roster-cards-stretched");
    SavePdf(*stretched, ordovan::Report::Summary, out, "ordovan-summary-stretched");
    SavePdf(*stretched, ordovan::Report::RosterCards, out, "ordovan-cards-4-per-page-stretched", 4,
            true);
}

// The print dialog with its busy panel, the unit and squad dialogs on the Troopers unit, the
// pop-ups and the error box.
void SaveDialogs(ordovan::OrdovanWindows& windows, ordovan::ComVars& vars, const QDir& out) {
    ordovan::TForm5& print = *windows.Form5;
    print.show();
    Save(print, out, "ordovan-print-dialog");
    print.Panel1->show();
    print.Panel1->raise();
    Save(print, out, "ordovan-print-busy");
    print.hide();

    // The unit dialog on the Troopers unit, its second squad selected.
    vars.CurrentGroup = "TR";
    const ordovan::UnitRec& troopers = *vars.GroupList[2].First();
    vars.CurrentUnit = &troopers;
    vars.EditingUnit = true;
    windows.Form2->Open(QString::fromStdString(troopers.Name), ordovan::UnitDraft(troopers));
    windows.Form2->show();
    windows.Form2->ListView1->selectRow(0);
    windows.Form2->SqInUnit->selectRow(1);
    Save(*windows.Form2, out, "ordovan-unit-dialog");
    windows.Form2->hide();

    // The squad dialog on Line Troopers, with its substitution chosen.
    vars.CurrentUnit = &troopers;
    vars.LastSquad = troopers.Squads.First();
    vars.SquadEditMode = 2;
    ordovan::TForm4& squad = *windows.Form4;
    squad.setWindowTitle("Edit the Lance");
    squad.show();
    squad.ReplaceList->setCurrentRow(0);
    squad.R_WeaponList->setCurrentRow(0);
    squad.ReplaceBut->click();  // Long Rifle,3 back to Rifle: a substitution chosen
    squad.A_WeaponList->setCurrentRow(0);
    Save(squad, out, "ordovan-squad-dialog");

    // The pop-ups, filled as a right click fills them.
    ordovan::TForm7& weapon = *windows.Form7;
    weapon.show();
    weapon.StringGrid1->item(1, 0)->setText("Long Rifle");
    const QStringList cells{"36", "4", "5", "Heavy 1", "Rifled for sharpshooting at range"};
    for (int c = 0; c < cells.size(); ++c)
        weapon.StringGrid1->item(1, c + 1)->setText(cells[c]);
    Save(weapon, out, "ordovan-weapon-popup");
    weapon.hide();
    ordovan::TForm8& special = *windows.Form8;
    special.show();
    special.StringGrid1->item(1, 0)->setText("Signal Banner");
    special.StringGrid1->item(1, 1)->setText("Reserves arrive on a roll of 3 or more");
    Save(special, out, "ordovan-special-popup");
    special.hide();
    squad.hide();

    windows.Form6->TheErrorText->setText(
        "Cohort name is already in use! Choose another name for this Cohort");
    SaveDialog(*windows.Form6, out, "ordovan-error-box");
}

// vaskel: the generator window, a generated layout in the preview and its picture, and its
// printed pages (the layout and the picture); with a suffix, the windows alone.
void SaveVaskel(const QDir& out, const QString& examples, const QString& suffix = "") {
    korvath::ScriptedPrompts vaskelPrompts;
    vaskel::Globvars terrain;
    vaskel::VaskelWindows vaskelWindows(
        terrain, vaskelPrompts,
        std::vector<std::filesystem::path>{(examples + "/terrain").toStdString()});
    vaskel::TForm1& generator = *vaskelWindows.Form1;
    generator.show();
    Save(generator, out, "vaskel-main" + suffix);
    vaskel::GenerateLayout(terrain, 3, 2, 2026);
    SaveDialog(*vaskelWindows.Form3, out, "vaskel-preview" + suffix);
    vaskelWindows.Form3->PictureClick();
    SaveDialog(*vaskelWindows.Form3->Picture(), out, "vaskel-picture" + suffix);
    if (!suffix.isEmpty())
        return;
    QPdfWriter pdf(out.filePath("vaskel-page.pdf"));
    pdf.setResolution(600);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    korvath::PainterCanvas canvas(pdf);
    vaskel::PrintTerrain(canvas, terrain, true);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? argv[1] : ".");
    const QString examples = argc > 2 ? argv[2] : "examples";
    const std::filesystem::path valdrin = (examples + "/valdrin").toStdString();

    korvath::ScriptedPrompts prompts;
    auto vars = std::make_unique<ordovan::ComVars>();
    ordovan::OrdovanWindows windows(*vars, prompts, valdrin);
    SaveMainWindow(*windows.Form1, prompts, out, examples);
    SavePdf(*vars, ordovan::Report::RosterCards, out, "ordovan-roster-cards");
    SavePdf(*vars, ordovan::Report::Summary, out, "ordovan-summary");
    SavePdf(*vars, ordovan::Report::RosterCards, out, "ordovan-cards-2-per-page", 2);
    SavePdf(*vars, ordovan::Report::RosterCards, out, "ordovan-cards-4-per-page", 4, true);
    SavePdf(*vars, ordovan::Report::Summary, out, "ordovan-summary-statistics-code", 1, false,
            true);
    SavePreview(*windows.Form1, out);
    SaveStretchedPrintouts(valdrin, out);
    SaveDialogs(windows, *vars, out);
    SaveVaskel(out, examples);

    // The same windows on a dark desktop: the army over its limit, its unit and squad dialogs.
    const testing::DarkDesktop dark;
    windows.Form1->Document().SetPointsLimit(500);
    QApplication::processEvents();
    Save(*windows.Form1, out, "ordovan-main-dark");
    for (auto [dialog, name] : {std::pair<QWidget*, const char*>{windows.Form2.get(), "unit"},
                                {windows.Form4.get(), "squad"}}) {
        SaveDialog(*dialog, out, QString("ordovan-%1-dialog-dark").arg(name));
    }
    SaveVaskel(out, examples, "-dark");
    return 0;
}
