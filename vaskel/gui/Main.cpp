/*
 * Builds the generator's fixed-size main window, loads the terrain catalogue and turns a button
 * press or the print action into layouts drawn from a seed. Both ways ask ChosenWorld for the
 * world, then take the seed waiting in nextSeed_ or a new one from Seed. The waiting seed is
 * cleared only after success, so a refused or cancelled attempt can be repeated with it. Layouts
 * are written to vars_, the state the form shares with the code in core.
 */
#include "Main.h"

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <chrono>

#include "common/qt/Controls.h"
#include "common/qt/DisplayText.h"
#include "common/qt/Fonts.h"
#include "common/qt/PdfFile.h"
#include "common/qt/ProgramStart.h"
#include "common/qt/Prompts.h"
#include "vaskel/core/TerrainCatalogue.h"
#include "vaskel/core/TerrainPrint.h"
#include "vaskel/gui/Print.h"

namespace vaskel {

// Child widgets have the form or its group box as parent, so Qt deletes them with it. The
// catalogue is read here, but the list is filled only by FormActivate at the first show.
TForm1::TForm1(Globvars& vars, korvath::Prompts& prompts,
               const std::vector<std::filesystem::path>& catalogueFolders, QWidget* parent)
    : QWidget(parent), vars_(vars), prompts_(prompts) {
    setObjectName("Form1");
    setWindowTitle("Korvath Terrain Generator (v1.0)");
    setFont(korvath::WindowFont());
    setFixedSize(333, 246);  // an outer size of 341 x 273 with the title bar and border
    // The cast keeps the low 32 bits of the clock's tick count, the width of a layout number.
    Seed = [] {
        return static_cast<std::uint32_t>(
            std::chrono::system_clock::now().time_since_epoch().count());
    };

    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->setGeometry(40, 16, 129, 65);
    RandomWorldItem = new QRadioButton("Random World", RadioGroup1);
    RandomWorldItem->setGeometry(8, 12, 115, 20);
    ChosenWorldItem = new QRadioButton("Choosen World", RadioGroup1);
    ChosenWorldItem->setGeometry(8, 36, 115, 20);
    // The starting state has to agree with what RadioGroup1Click sets for a random world: the list
    // disabled and the button enabled.
    RandomWorldItem->setChecked(true);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setAccessibleName("Worlds");
    ListBox1->setGeometry(40, 88, 129, 137);
    ListBox1->setEnabled(false);
    BitBtn1 = korvath::PlaceButton(this, "BitBtn1", "Generate!", QRect(200, 24, 97, 25));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setDefault(true);
    BitBtn2 = korvath::PlaceButton(this, "BitBtn2", "&Close", QRect(200, 64, 97, 25));
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    Label3 = korvath::PlaceLabel(this, "Label3", "number of terrain items", 192, 120);
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setObjectName("TrackBar1");
    TrackBar1->setAccessibleName("Number of terrain items");
    TrackBar1->setGeometry(192, 144, 105, 32);
    // The slider's value is passed on unchanged as the density position, which runs from 1 to 3.
    TrackBar1->setRange(1, 3);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(1);
    TrackBar1->setTickInterval(1);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setValue(1);
    Label1 = korvath::PlaceLabel(this, "Label1", "less", 192, 176);
    Label2 = korvath::PlaceLabel(this, "Label2", "more", 272, 176);

    // clicked comes only from the button pressed, whereas toggled would come from both buttons on
    // each change.
    connect(RandomWorldItem, &QRadioButton::clicked, this, &TForm1::RadioGroup1Click);
    connect(ChosenWorldItem, &QRadioButton::clicked, this, &TForm1::RadioGroup1Click);
    connect(ListBox1, &QListWidget::itemClicked, this, &TForm1::ListBox1Click);
    // Selecting with the keyboard gives no itemClicked, so the selection signal is needed too;
    // running the slot twice does no harm.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TForm1::ListBox1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);

    setWindowIcon(korvath::ProgramIcon("org.korvath.vaskel"));
    PrintTablesAction =
        korvath::AddWindowAction(this, "Print Tables\u2026", {QKeySequence("Ctrl+T")});
    connect(PrintTablesAction, &QAction::triggered, this, &TForm1::PrintTablesClick);
    MirrorAction = korvath::AddWindowAction(this, "Mirrored Tables", {QKeySequence("Ctrl+M")});
    MirrorAction->setObjectName("MirrorAction");
    MirrorAction->setCheckable(true);
    // With this policy Qt builds the context menu from the window's own actions.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    korvath::UseContextMenuKeys();
    // FormCreate: the catalogue, looked for where a launcher finds it too.
    const TerrainResult catalogue = FindAndLoadTerrainCatalogue(vars_, catalogueFolders);
    // A failed read still leaves a usable window with an empty list; the count of worlds left out
    // is looked at only after a good read.
    if (!catalogue.ok())
        prompts_.Tell(this, "FILE NOT FOUND", korvath::ToDisplay(catalogue.error));
    else if (const std::string leftOut = WorldsLeftOutMessage(catalogue); !leftOut.empty())
        prompts_.Tell(this, "WORLDS LEFT OUT", korvath::ToDisplay(leftOut));
}

bool TForm1::event(QEvent* e) {
    // At start (and after the preview closes, see BitBtn1Click); not whenever the player comes
    // back from another program, which would drop the world chosen.
    if (e->type() == QEvent::Show && !activated_) {
        activated_ = true;
        FormActivate();
    }
    // Enter presses the default button, as in a dialog.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // While the button is disabled, Enter falls through to the base class, so the key cannot
        // get round the need to choose a world.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && BitBtn1->isEnabled()) {
            BitBtn1->click();
            return true;
        }
    }
    return QWidget::event(e);
}

// Rows are added in the order of WorldList, and ChosenWorld relies on this when it returns a row
// as the world's index. Signals are blocked so that refilling does not run ListBox1Click.
void TForm1::FormActivate() {
    const QSignalBlocker block(ListBox1);
    ListBox1->clear();
    for (const std::string& world : vars_.WorldList)
        ListBox1->addItem(korvath::ToDisplay(world));
    ListBox1->setCurrentRow(-1);
    ListBox1->clearSelection();
}

void TForm1::RadioGroup1Click() {
    if (ChosenWorldItem->isChecked()) {
        ListBox1->setEnabled(true);
        // Stays disabled until ListBox1Click sees a selection.
        BitBtn1->setEnabled(false);
    } else {
        {
            const QSignalBlocker block(ListBox1);
            ListBox1->clearSelection();
            ListBox1->setCurrentRow(-1);
        }
        ListBox1->setEnabled(false);
        BitBtn1->setEnabled(true);
    }
}

void TForm1::ListBox1Click() {
    // The signal also comes when a selection is cleared, hence the test; this slot only ever
    // enables the button.
    if (ListBox1->selectionModel()->hasSelection())
        BitBtn1->setEnabled(true);
}

// Gives -1 for a random world, the row for a chosen one, and nullopt once the player has been told
// that none is chosen. Callers must test for nullopt, as -1 is a valid answer.
std::optional<int> TForm1::ChosenWorld() {
    if (!ChosenWorldItem->isChecked())
        return -1;
    const auto rows = ListBox1->selectionModel()->selectedRows();
    // Can happen although the button waits for a choice: the print action does not depend on the
    // button, and FormActivate clears the selection after a layout while leaving the button
    // enabled.
    if (rows.isEmpty()) {
        prompts_.Tell(this, windowTitle(),
                      vars_.WorldList.empty() ? kNoWorldMessage : kChooseWorldMessage);
        return std::nullopt;
    }
    return rows.first().row();
}

void TForm1::PrintTablesClick() {
    const std::optional<int> world = ChosenWorld();
    if (!world)
        return;
    const std::optional<int> count =
        prompts_.AskNumber(this, "Print Tables", "How many tables (a page each)?", 12, 1, 1000);
    if (!count)
        return;
    std::uint32_t seed = nextSeed_.value_or(Seed());
    // A new seed too near the top is moved down so that the last number fits: 12 tables from
    // 4294967290 would end at 4294967301, so they start at 4294967284 and end at 4294967295. A
    // waiting seed is not moved, and CheckTables refuses it instead. The sum is made in 64 bits
    // because 32 would wrap.
    if (std::uint64_t{seed} + static_cast<std::uint64_t>(*count) - 1 > 0xFFFFFFFFull && !nextSeed_)
        seed = static_cast<std::uint32_t>(0xFFFFFFFFull - (*count - 1));
    // Every table is drawn before the printer dialog: a refusal asks for no file.
    if (const korvath::Outcome drawn =
            CheckTables(vars_, TrackBar1->value(), *world, seed, *count, MirrorAction->isChecked());
        !drawn.ok()) {
        prompts_.Tell(this, windowTitle(), korvath::ToDisplay(drawn.error));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    korvath::ProposePrintFile(printer, QDir::current().filePath("terrain-tables.pdf"),
                              "Korvath Terrain Layouts");
    if (!prompts_.AskPrinter(this, printer))
        return;
    const korvath::Outcome printed =
        korvath::PrintOn(printer, {kPageWidthMm, kPageHeightMm}, [&](korvath::PrintCanvas& canvas) {
            // The same seed, count and settings as in the check give the same tables. The defaults
            // apply to the rest: no list of lines and no picture pages.
            return PrintTables(canvas, vars_, TrackBar1->value(), *world, seed, *count,
                               MirrorAction->isChecked());
        });
    if (!printed.ok()) {
        prompts_.Tell(this, windowTitle(), korvath::ToDisplay(printed.error));
        return;
    }
    nextSeed_.reset();
}

korvath::Result<Rerolled> TForm1::RerollSector(int sector) {
    return Reroll(vars_, sector);
}

void TForm1::BitBtn1Click() {
    const std::optional<int> chosen = ChosenWorld();
    if (!chosen)
        return;
    const int world = *chosen;
    // The waiting seed, when there is one, becomes the layout's number, which makes a known layout
    // repeatable.
    const std::uint32_t seed = nextSeed_.value_or(Seed());
    const korvath::Outcome result =
        GenerateLayout(vars_, TrackBar1->value(), world, seed, MirrorAction->isChecked());
    if (!result.ok()) {
        // A --seed still waits for a Generate that draws it.
        prompts_.Tell(this, windowTitle(), korvath::ToDisplay(result.error));
        return;
    }
    nextSeed_.reset();
    // exec returns only when the preview is closed, so the list is reset after that and not behind
    // it.
    if (Form3 != nullptr)
        Form3->exec();
    FormActivate();
}

}  // namespace vaskel
