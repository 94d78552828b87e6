// The army list window's controls: built from tables of their names, captions and places
// (MainLayout's rectangles, at the default size the window's design), connected to their
// handlers, and placed again when the window is resized.
#include <QFrame>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <utility>

#include "common/qt/Controls.h"
#include "common/qt/Fonts.h"
#include "common/qt/ProgramStart.h"
#include "ordovan/core/MainLayout.h"
#include "ordovan/gui/ArmyOpeners.h"
#include "ordovan/gui/ArmyTreeModel.h"
#include "ordovan/gui/ArmyTreeView.h"
#include "ordovan/gui/Keys.h"
#include "ordovan/gui/Main.h"

namespace ordovan {

namespace {

// The controls that MainLayout places, by their place in its rectangles.
struct PlacedButton {
    // A pointer to a member of the form, so that one loop over the table can fill and later move
    // different fields. The rect member works the same way on whichever MainLayoutRects is at
    // hand: the default one when building, the current one when resizing.
    QPushButton* TForm1::*control;
    const char* name;
    const char* caption;
    QRect MainLayoutRects::*rect;
    // SP_CustomBase stands for no glyph: BuildButtons gives such a button no icon.
    QStyle::StandardPixmap icon;
};
constexpr PlacedButton kPlacedButtons[] = {
    {&TForm1::ExpColBut, "ExpColBut", "Expand/Collapse", &MainLayoutRects::ExpColBut,
     QStyle::SP_CustomBase},
    {&TForm1::ClrUnitsBut, "ClrUnitsBut", "Clear All Units", &MainLayoutRects::ClrUnitsBut,
     QStyle::SP_DialogResetButton},
    {&TForm1::FileLoadBut, "FileLoadBut", "Load", &MainLayoutRects::FileLoadBut,
     QStyle::SP_DialogOpenButton},
    {&TForm1::FileSaveBut, "FileSaveBut", "Save", &MainLayoutRects::FileSaveBut,
     QStyle::SP_DialogSaveButton},
};
struct PlacedPanel {
    QFrame* TForm1::*control;
    const char* name;
    QRect MainLayoutRects::*rect;
    const char* accessibleName;  // what a screen reader calls it
};
constexpr PlacedPanel kPlacedPanels[] = {
    {&TForm1::Panel2, "Panel2", &MainLayoutRects::Panel2, "Force groups"},
    {&TForm1::Panel3, "Panel3", &MainLayoutRects::Panel3, "Units"},
    {&TForm1::Panel1, "Panel1", &MainLayoutRects::Panel1, "Print and close"},
};
// Only the top left corner of a label's rectangle is used; its size comes from its text and font.
struct PlacedLabel {
    QLabel* TForm1::*control;
    const char* name;
    const char* caption;
    QRect MainLayoutRects::*rect;
};
constexpr PlacedLabel kPlacedLabels[] = {
    {&TForm1::ArmyTitle, "ArmyTitle", "Army List", &MainLayoutRects::ArmyTitle},
    {&TForm1::Label2, "Label2", "Total Points:", &MainLayoutRects::Label2},
    {&TForm1::Points, "Points", "0", &MainLayoutRects::Points},
    {&TForm1::Label1, "Label1", "Types:", &MainLayoutRects::Label1},
    {&TForm1::Label3, "Label3", "Units:", &MainLayoutRects::Label3},
};
// The buttons inside the panels keep their places there.
struct PanelButton {
    QFrame* TForm1::*panel;
    QPushButton* TForm1::*control;
    const char* name;
    const char* caption;
    // Relative to the panel, not the window, so a panel that moves takes its buttons along and
    // resizeEvent need not touch them.
    QRect place;
};
// The panels must exist before this table is used, as each is its buttons' parent. The & in a
// caption makes the next letter its Alt key.
const PanelButton kPanelButtons[] = {
    {&TForm1::Panel3, &TForm1::EditBut, "EditBut", "Edit", QRect(8, 8, 57, 25)},
    {&TForm1::Panel3, &TForm1::DeleteBut, "DeleteBut", "Delete", QRect(8, 48, 57, 25)},
    {&TForm1::Panel1, &TForm1::PrintBut, "PrintBut", "  Print", QRect(8, 8, 81, 25)},
    {&TForm1::Panel1, &TForm1::BitBtn2, "BitBtn2", " &Close", QRect(8, 48, 81, 25)},
};

}  // namespace

// The order matters: afterFirstPaint_ is there before BuildButtons hands it glyphs, the tree has
// its model before ConnectControls asks for the selection model, and FileLoadBut is made before
// the ArmyOpeners that receive it.
void TForm1::BuildControls() {
    setObjectName("Form1");
    setWindowTitle("Korvath Ordovan (v1.16a)");
    // CustomizeWindowHint turns off the default title bar hints, so each wanted part has to be
    // named here.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The icon is decoded once the window has been painted.
    afterFirstPaint_ = new korvath::AfterFirstPaint(this);
    afterFirstPaint_->Add([this] { setWindowIcon(korvath::ProgramIcon("org.korvath.ordovan")); });
    setFont(korvath::WindowFont());
    // It opens at its designed size, may grow (MainLayout places the controls), never shrinks.
    setMinimumSize(kMainDefaultSize);
    resize(kMainDefaultSize);
    const MainLayoutRects at = MainLayout(kMainDefaultSize);
    // rect() starts at 0,0, so taking its centre from the screen's gives the top left corner to
    // move to. With 1920 x 1040 available and a window of 800 x 600 that is (959, 519) - (399,
    // 299) = (560, 220). With no primary screen the placing is left to the platform.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The brackets in (at.*l.rect).x() are needed, because a plain .x() binds tighter than .*
    // does.
    for (const PlacedLabel& l : kPlacedLabels)
        this->*l.control =
            korvath::PlaceLabel(this, l.name, l.caption, (at.*l.rect).x(), (at.*l.rect).y());
    ArmyTitle->setFont(korvath::PixelFont("Arial", 19, true));
    korvath::SetTextColour(ArmyTitle, QColor("navy"));
    // The label was placed before it got its larger font, so it is fitted to its text again;
    // otherwise the caption could be cut off.
    ArmyTitle->adjustSize();
    for (QLabel* l : {Label2, Points}) {
        l->setFont(korvath::PixelFont("Arial", 15, true));
        korvath::SetTextColour(l, QColor("purple"));
        l->adjustSize();
    }
    // The box was just fitted to the caption "0"; the minimum leaves room for totals of more
    // digits.
    Points->setMinimumWidth(45);
    // The text is a bare number, so a screen reader needs a name to go with it.
    Points->setAccessibleName("Total points");

    auto* tree = new ArmyTreeView(this);
    TreeView1 = tree;
    TreeView1->setObjectName("TreeView1");
    TreeView1->setAccessibleName("Army");
    TreeModel = new ArmyTreeModel(TreeView1);
    // Units and squads drag within the tree (Ctrl: a copy) and to other windows.
    TreeModel->dragData = [this](const QModelIndex& node) { return RecordsData(node); };
    // The drop is handed to the window with everything the model was told about it; dropRefusal
    // gets the same four arguments, so both can judge the same drop.
    TreeModel->dropData = [this](const QMimeData& data, Qt::DropAction action,
                                 const QModelIndex& parent,
                                 int row) { return DropRecords(data, action, parent, row); };
    TreeModel->dropRefusal = [this](const QMimeData& data, Qt::DropAction action,
                                    const QModelIndex& parent,
                                    int row) { return DropRefusal(data, action, parent, row); };
    tree->movedAway = [this](const QModelIndex& node) { TakeOut(node); };
    TreeView1->setDragDropMode(QAbstractItemView::DragDrop);
    // Without this Qt takes a plain drag as a copy wherever the model supports copying.
    TreeView1->setDefaultDropAction(Qt::MoveAction);
    TreeView1->setDropIndicatorShown(true);
    // This also gives the view a new selection model, so anything connected to the selection has
    // to be connected afterwards, and again if the model is ever replaced.
    TreeView1->setModel(TreeModel);
    TreeView1->setGeometry(at.TreeView1);
    TreeView1->setHeaderHidden(true);
    TreeView1->setIndentation(19);
    // Editing starts with a click on a node already selected or with the platform's edit key, not
    // with a double click. The result comes back through the model's Edited signal.
    TreeView1->setEditTriggers(QAbstractItemView::SelectedClicked |
                               QAbstractItemView::EditKeyPressed);
    // Lets the view measure one row instead of all of them; it holds only while every row has the
    // same height.
    TreeView1->setUniformRowHeights(true);
    // The selection stays visible when the tree loses the focus.
    QPalette p = TreeView1->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
    TreeView1->setPalette(p);

    BuildButtons();
    ConnectControls();
    // From here on resizeEvent may touch the controls, as all those in its tables now exist.
    built_ = true;
    AddWindowKeys(*this);
    korvath::UseContextMenuKeys();
    BuildActions();
    // A path chosen there goes through OpenArmy, so the present army is not replaced before
    // MayReplaceArmy agrees.
    recent_ = new ArmyOpeners(this, FileLoadBut, prompts_,
                              [this](const QString& path) { OpenArmy(path); });
    // Without this Qt delivers neither dragEnterEvent nor dropEvent to the window.
    setAcceptDrops(true);
}

// Makes the buttons and panels at the default size. The panels come before the group buttons and
// the panel buttons, which are created as their children.
void TForm1::BuildButtons() {
    const MainLayoutRects at = MainLayout(kMainDefaultSize);
    for (const PlacedButton& b : kPlacedButtons) {
        QPushButton* button = korvath::PlaceButton(this, b.name, b.caption, at.*b.rect);
        // The glyph is fetched after this loop has ended, so the lambda keeps its own copy of the
        // icon number.
        if (b.icon != QStyle::SP_CustomBase)
            afterFirstPaint_->Glyph(button,
                                    [this, icon = b.icon] { return style()->standardIcon(icon); });
        this->*b.control = button;
    }
    for (const PlacedPanel& panel : kPlacedPanels) {
        this->*panel.control = korvath::PlacePanel(this, panel.name, at.*panel.rect);
        (this->*panel.control)->setAccessibleName(panel.accessibleName);
    }
    // The position in these tables is the group's number, shared with AddButs, DelButs and the
    // click handlers. If kGroupCount grew, the entries not filled in would be null pointers, so
    // all three tables have to grow with it.
    static constexpr const char* kAddNames[kGroupCount] = {"AddHQBut", "AddElBut", "AddTRBut",
                                                           "AddFABut", "AddHSBut"};
    static constexpr const char* kDelNames[kGroupCount] = {"DelHQBut", "DelELBut", "DelTRBut",
                                                           "DelFABut", "DelHSBut"};
    static constexpr const char* kShort[kGroupCount] = {"HQ", "EL", "TR", "FA", "HS"};
    for (std::size_t g = 0; g < kGroupCount; ++g) {
        // Buttons 57 wide stand 64 apart, which leaves gaps of 7: group 0 starts at 8, group 1 at
        // 72 and group 4 at 264, ending at 321.
        const int x = 8 + 64 * static_cast<int>(g);
        AddButs[g] = korvath::PlaceButton(Panel2, kAddNames[g], QString("Add ") + kShort[g],
                                          QRect(x, 8, 57, 25));
        DelButs[g] = korvath::PlaceButton(Panel2, kDelNames[g], QString("Del ") + kShort[g],
                                          QRect(x, 48, 57, 25));
    }
    for (const PanelButton& b : kPanelButtons)
        this->*b.control = korvath::PlaceButton(this->*b.panel, b.name, b.caption, b.place);
    // The desktop theme's printer icon is preferred; the style's own icon serves where the theme
    // has none.
    afterFirstPaint_->Glyph(PrintBut, [this] {
        return QIcon::fromTheme("document-print",
                                style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    });
    afterFirstPaint_->Glyph(BitBtn2,
                            [this] { return style()->standardIcon(QStyle::SP_DialogCloseButton); });
    // These and the Del buttons start disabled; Load, Close, Expand/Collapse and the Add buttons
    // can be used at once.
    for (QPushButton* b : {ClrUnitsBut, FileSaveBut, EditBut, DeleteBut, PrintBut})
        b->setEnabled(false);
    for (QPushButton* b : DelButs)
        b->setEnabled(false);
}

void TForm1::ConnectControls() {
    // Each lambda copies g, so every button keeps its own group number: "Del TR" is DelButs[2] and
    // calls DelGroupButClick(2).
    for (int g = 0; g < kGroupCount; ++g) {
        connect(AddButs[static_cast<std::size_t>(g)], &QPushButton::clicked, this,
                [this, g] { AddGroupButClick(g); });
        connect(DelButs[static_cast<std::size_t>(g)], &QPushButton::clicked, this,
                [this, g] { DelGroupButClick(g); });
    }
    connect(ExpColBut, &QPushButton::clicked, this, &TForm1::ExpColButClick);
    connect(ClrUnitsBut, &QPushButton::clicked, this, &TForm1::ClrUnitsButClick);
    connect(FileLoadBut, &QPushButton::clicked, this, &TForm1::FileLoadButClick);
    connect(FileSaveBut, &QPushButton::clicked, this, &TForm1::FileSaveButClick);
    connect(EditBut, &QPushButton::clicked, this, &TForm1::EditButClick);
    connect(DeleteBut, &QPushButton::clicked, this, &TForm1::DeleteButClick);
    connect(PrintBut, &QPushButton::clicked, this, &TForm1::PrintButClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    // Edit and Delete follow the current node however it was reached (mouse or keyboard).
    connect(TreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { TreeView1Click(); });
    // Clicking the node that is already current raises no currentChanged, so the click is
    // connected too. A click on another node therefore runs TreeView1Click twice, which it has to
    // bear.
    connect(TreeView1, &QTreeView::clicked, this, [this] { TreeView1Click(); });
    connect(TreeModel, &ArmyTreeModel::Edited, this, &TForm1::TreeView1Edited);
}

// The style reads its glyphs with format detection on, which loads every image plugin first: a
// cost the window's first showing need not wait for. Until the window has been painted once,
// each button holds a blank icon of the glyph's size, so that its caption already stands where
// it will stay.
void TForm1::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A resize that arrives before BuildControls is through would reach controls not yet made.
    if (!built_)
        return;
    // The same tables as in BuildControls, now read against the rectangles for the present size; a
    // control added to a table is thus both built and moved.
    const MainLayoutRects at = MainLayout(size());
    for (const PlacedLabel& l : kPlacedLabels)
        (this->*l.control)->move((at.*l.rect).topLeft());
    TreeView1->setGeometry(at.TreeView1);
    for (const PlacedButton& b : kPlacedButtons)
        (this->*b.control)->setGeometry(at.*b.rect);
    for (const PlacedPanel& panel : kPlacedPanels)
        (this->*panel.control)->setGeometry(at.*panel.rect);
}

}  // namespace ordovan
