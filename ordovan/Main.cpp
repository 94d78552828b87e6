/*
 * Runs the main window, in which an army is shown as a tree of groups, units and squads. An
 * undoable change takes document_.Before(), alters the chains in vars_ and passes the snapshot to
 * Step or StepAndRebuild. The tree is only a view: once vars_.TreeCurrent is false, RefreshTree
 * builds it anew and settles the total, the buttons and the unsaved flag. Nodes hold no pointers;
 * their unit or squad is found by group name and row, so tree and chains must keep the same order.
 */
#include "Main.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "common/TextFields.h"
#include "common/qt/Controls.h"
#include "common/qt/DisplayText.h"
#include "common/qt/Fonts.h"
#include "common/qt/Prompts.h"
#include "ordovan/ArmyCheckWindow.h"
#include "ordovan/Keys.h"
#include "ordovan/core/ArmyCheck.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ArmyText.h"
#include "ordovan/core/ArmyTree.h"
#include "ordovan/core/Catalogue.h"
#include "ordovan/core/CataloguePrices.h"
#include "ordovan/core/MainLayout.h"
#include "ordovan/core/Settings.h"
#include "ordovan/core/UnitRules.h"

namespace ordovan {

using korvath::FromDisplay;
using korvath::ToDisplay;

namespace {

constexpr const char* kOpenFilter = "KORVATH Ordovan files (*.ovn)";
constexpr const char* kSaveFilter = "KORVATH Ordovan Files (*.ovn)";
constexpr const char* kNotSaved = "Current Army List is not saved and will be lost! Are you sure?";
constexpr const char* kFileErrorCaption = "Korvath Ordovan";
// Remembers a node's text when its in-place editor opens, so that a refused edit can be
// undone without every node carrying a copy of its text.
class EditTextDelegate : public QStyledItemDelegate {
public:
    EditTextDelegate(QString& original, QObject* parent)
        : QStyledItemDelegate(parent), original_(original) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // Stored before the editor exists, so this is the text as it stood before any typing.
        original_ = index.data(Qt::DisplayRole).toString();
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

private:
    // Refers to the form's editingOriginal_, from which TreeView1Edited restores a refused edit.
    // Being a reference, it can be written through although createEditor is const.
    QString& original_;
};

// The program's icon: the installed theme's, else the one built in.
QIcon ProgramIcon() {
    return QIcon::fromTheme("korvath-ordovan", QIcon(":/icons/korvath-ordovan.svg"));
}

// The first 20 lines of a list, each on a line of its own, and how many more there are.
QString ListedLines(const std::vector<std::string>& lines) {
    constexpr std::size_t kShown = 20;
    QString list;
    const std::size_t shown = std::min(lines.size(), kShown);
    // Each entry begins with a line break, so the list can follow straight on the caller's
    // sentence; an empty list adds nothing.
    for (std::size_t i = 0; i < shown; ++i)
        list += "\n" + ToDisplay(lines[i]);
    // With 23 lines, 20 are listed and the last line says that there are 3 more.
    if (shown < lines.size())
        list += QString("\n... and %1 more").arg(lines.size() - shown);
    return list;
}

}  // namespace

// FormCreate writes to labels that BuildControls makes and may show a prompt over this window, so
// the order of the two calls matters.
TForm1::TForm1(ComVars& vars, korvath::Prompts& prompts, const CatalogueResult& catalogue,
               QWidget* parent)
    : QWidget(parent), vars_(vars), prompts_(prompts) {
    BuildControls();
    FormCreate(catalogue);
}

// Creates the child widgets at the places MainLayout gives for the default size. resizeEvent asks
// the same function for later sizes, so a control added here needs its place in both.
void TForm1::BuildControls() {
    setObjectName("Form1");
    setWindowTitle("Korvath Ordovan (v1.16a)");
    // CustomizeWindowHint switches off the default title bar, so each part wanted in it has to be
    // listed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());
    setFont(korvath::WindowFont());
    // It opens at its designed size, may grow (MainLayout places the controls), never shrinks.
    setMinimumSize(kMainDefaultSize);
    resize(kMainDefaultSize);
    const MainLayoutRects at = MainLayout(kMainDefaultSize);
    // primaryScreen is null when there is no screen; the window then stays where the platform puts
    // it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }

    ArmyTitle =
        korvath::PlaceLabel(this, "ArmyTitle", "Army List", at.ArmyTitle.x(), at.ArmyTitle.y());
    ArmyTitle->setFont(korvath::PixelFont("Arial", 19, true));
    ArmyTitle->setStyleSheet("color: navy");
    ArmyTitle->adjustSize();
    Label2 = korvath::PlaceLabel(this, "Label2", "Total Points:", at.Label2.x(), at.Label2.y());
    Points = korvath::PlaceLabel(this, "Points", "0", at.Points.x(), at.Points.y());
    for (QLabel* l : {Label2, Points}) {
        l->setFont(korvath::PixelFont("Arial", 15, true));
        l->setStyleSheet("color: purple");
        l->adjustSize();
    }
    // adjustSize in ShowTotal respects this minimum, so the label keeps at least 45 pixels however
    // short the total is.
    Points->setMinimumWidth(45);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setGeometry(at.TreeView1);
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setIndentation(19);
    // Editing in place starts with a click on a node already selected or with the platform's edit
    // key. A double click is left out, as the tree uses it to open and close nodes.
    TreeView1->setEditTriggers(QAbstractItemView::SelectedClicked |
                               QAbstractItemView::EditKeyPressed);
    TreeView1->setUniformRowHeights(true);
    {
        // The selection stays visible when the tree loses the focus.
        QPalette p = TreeView1->palette();
        p.setColor(QPalette::Inactive, QPalette::Highlight,
                   p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   p.color(QPalette::Active, QPalette::HighlightedText));
        TreeView1->setPalette(p);
    }

    ExpColBut = korvath::PlaceButton(this, "ExpColBut", "Expand/Collapse", at.ExpColBut);
    Label1 = korvath::PlaceLabel(this, "Label1", "Types:", at.Label1.x(), at.Label1.y());
    Label3 = korvath::PlaceLabel(this, "Label3", "Units:", at.Label3.x(), at.Label3.y());
    ClrUnitsBut = korvath::PlaceButton(this, "ClrUnitsBut", "Clear All Units", at.ClrUnitsBut);
    FileLoadBut = korvath::PlaceButton(this, "FileLoadBut", "Load", at.FileLoadBut);
    FileSaveBut = korvath::PlaceButton(this, "FileSaveBut", "Save", at.FileSaveBut);
    ClrUnitsBut->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    FileLoadBut->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    FileSaveBut->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));

    Panel2 = korvath::PlacePanel(this, "Panel2", at.Panel2);
    // These three tables are indexed by group number and must keep the order of kGroups, because
    // the click handlers use the same index there.
    static constexpr const char* kAddNames[kGroupCount] = {"AddHQBut", "AddElBut", "AddTRBut",
                                                           "AddFABut", "AddHSBut"};
    static constexpr const char* kDelNames[kGroupCount] = {"DelHQBut", "DelELBut", "DelTRBut",
                                                           "DelFABut", "DelHSBut"};
    static constexpr const char* kShort[kGroupCount] = {"HQ", "EL", "TR", "FA", "HS"};
    for (int g = 0; g < kGroupCount; ++g) {
        // The columns stand 64 pixels apart: group 4 starts at 8 + 256 = 264 and, being 57 wide,
        // ends at 321.
        const int x = 8 + 64 * g;
        AddButs[g] = korvath::PlaceButton(Panel2, kAddNames[g], QString("Add ") + kShort[g],
                                          QRect(x, 8, 57, 25));
        DelButs[g] = korvath::PlaceButton(Panel2, kDelNames[g], QString("Del ") + kShort[g],
                                          QRect(x, 48, 57, 25));
        // g is captured by value; captured by reference, it would no longer exist when the button
        // is clicked.
        connect(AddButs[g], &QPushButton::clicked, this, [this, g] { AddGroupButClick(g); });
        connect(DelButs[g], &QPushButton::clicked, this, [this, g] { DelGroupButClick(g); });
    }

    Panel3 = korvath::PlacePanel(this, "Panel3", at.Panel3);
    EditBut = korvath::PlaceButton(Panel3, "EditBut", "Edit", QRect(8, 8, 57, 25));
    DeleteBut = korvath::PlaceButton(Panel3, "DeleteBut", "Delete", QRect(8, 48, 57, 25));

    Panel1 = korvath::PlacePanel(this, "Panel1", at.Panel1);
    PrintBut = korvath::PlaceButton(Panel1, "PrintBut", "  Print", QRect(8, 8, 81, 25));
    PrintBut->setIcon(QIcon::fromTheme("document-print",
                                       style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    BitBtn2 = korvath::PlaceButton(Panel1, "BitBtn2", " &Close", QRect(8, 48, 81, 25));
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    // There is nothing to save, edit or print until RefreshTree finds an army with nodes.
    for (QPushButton* b : {ClrUnitsBut, FileSaveBut, EditBut, DeleteBut, PrintBut}) {
        b->setEnabled(false);
    }
    for (QPushButton* b : DelButs)
        b->setEnabled(false);

    connect(ExpColBut, &QPushButton::clicked, this, &TForm1::ExpColButClick);
    connect(ClrUnitsBut, &QPushButton::clicked, this, &TForm1::ClrUnitsButClick);
    connect(FileLoadBut, &QPushButton::clicked, this, &TForm1::FileLoadButClick);
    connect(FileSaveBut, &QPushButton::clicked, this, &TForm1::FileSaveButClick);
    connect(EditBut, &QPushButton::clicked, this, &TForm1::EditButClick);
    connect(DeleteBut, &QPushButton::clicked, this, &TForm1::DeleteButClick);
    connect(PrintBut, &QPushButton::clicked, this, &TForm1::PrintButClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    // Edit and Delete follow the current node however it was reached (mouse or keyboard).
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Click(); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1Click(); });
    // setItemDelegate does not take ownership, so the tree is made the delegate's parent and frees
    // it.
    TreeView1->setItemDelegate(new EditTextDelegate(editingOriginal_, TreeView1));
    connect(TreeView1, &QTreeWidget::itemChanged, this, &TForm1::TreeView1Edited);

    // From here on resizeEvent may place the controls. A resize that arrived earlier would have
    // met pointers that were not set yet.
    built_ = true;

    // Keys beyond the buttons' own (F1 lists them all).
    const auto onKeys = [this](const char* keys, auto handler) {
        connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this, handler);
    };
    onKeys("Ctrl+O", [this] { FileLoadBut->click(); });
    onKeys("Ctrl+S", [this] {
        if (FileSaveBut->isEnabled())
            FileSaveBut->click();
    });
    onKeys("Ctrl+Shift+S", [this] { FileSaveButClick(); });  // also when the army is saved
    onKeys("Ctrl+P", [this] {
        if (PrintBut->isEnabled())
            PrintBut->click();
    });
    onKeys("F1", [this] {
        // Made on the first F1 and kept, so pressing it again raises the same window.
        if (keysWindow_ == nullptr)
            keysWindow_ = new KeysWindow(this);
        keysWindow_->show();
        keysWindow_->raise();
    });

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        // Escape stands for Clear All Units. It therefore asks first only when the army is
        // unsaved, and the army cleared can be brought back with Undo.
        if (ClrUnitsBut->isEnabled())
            ClrUnitsBut->click();
    });
    BuildActions();
}

void TForm1::BuildActions() {
    const auto command = [this](const QString& text, QList<QKeySequence> keys, auto handler) {
        auto* action = new QAction(text, this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        // An action's shortcut works only while the action belongs to a widget. Belonging to the
        // window, it works whichever child has the focus.
        addAction(action);
        return action;
    };
    UndoAction = command("Undo", {QKeySequence("Ctrl+Z")}, &TForm1::UndoClick);
    RedoAction =
        command("Redo", {QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}, &TForm1::RedoClick);
    DuplicateAction = command("Duplicate Unit", {QKeySequence("Ctrl+D")}, &TForm1::DuplicateClick);
    CheckAction = command("Check Army…", {QKeySequence("Ctrl+K")}, &TForm1::CheckClick);
    LimitAction = command("Set Points Limit…", {QKeySequence("Ctrl+L")}, &TForm1::LimitClick);
    CopyTextAction =
        command("Copy Army as Text", {QKeySequence("Ctrl+Shift+C")}, &TForm1::CopyTextClick);

    auto* separator = new QAction(this);
    separator->setSeparator(true);
    // Under this policy the widget's own actions make up its context menu, in the order in which
    // they are added.
    TreeView1->setContextMenuPolicy(Qt::ActionsContextMenu);
    TreeView1->addActions({DuplicateAction, UndoAction, RedoAction, separator, CheckAction,
                           CopyTextAction, LimitAction});
    for (QLabel* total : {Label2, Points}) {
        total->setContextMenuPolicy(Qt::ActionsContextMenu);
        total->addAction(LimitAction);
    }
    UpdateActions();
}

// Commits a change as one undo step and leaves the tree alone, so the caller has to see to the
// nodes, as TreeView1Edited does by setting the text itself. The snapshot must have been taken
// before the army was altered.
void TForm1::Step(ArmyChains before) {
    document_.Commit(std::move(before));
    UpdateActions();
    UpdateArmyCheck();
}

// For changes that add, remove or reprice nodes. The commit comes first because RefreshTree asks
// the document whether the army differs and what can be undone; TreeCurrent must be false, or
// RefreshTree returns at once.
void TForm1::StepAndRebuild(ArmyChains before) {
    document_.Commit(std::move(before));
    vars_.TreeCurrent = false;
    RefreshTree();  // which updates the actions and the army check
}

// Undo and redo follow the history, while the check and the text need a catalogue.
void TForm1::UpdateActions() {
    UndoAction->setEnabled(document_.CanUndo());
    RedoAction->setEnabled(document_.CanRedo());
    CheckAction->setEnabled(!vars_.CatalogMissing);
    CopyTextAction->setEnabled(!vars_.CatalogMissing);
}

// With a limit of 1500, a total of 1520 shows as 1520 / 1500 in red, and exactly 1500 stays
// purple. A limit of 0 means none and shows the number alone. The total is kept in total_ so that
// LimitClick can show it again without counting the army.
void TForm1::ShowTotal(std::int32_t total) {
    total_ = total;
    const int limit = pointsLimit_;
    Points->setText(limit > 0 ? QString("%1 / %2").arg(total).arg(limit) : QString::number(total));
    Points->setStyleSheet(limit > 0 && total > limit ? "color: red" : "color: purple");
    Points->adjustSize();
}

void TForm1::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (!built_)
        return;
    const MainLayoutRects at = MainLayout(size());
    // Labels are only moved, since adjustSize has fitted them to their text; the tree and the
    // controls below take the whole rectangle.
    for (auto [label, rect] : {std::pair{ArmyTitle, at.ArmyTitle},
                               {Label2, at.Label2},
                               {Points, at.Points},
                               {Label1, at.Label1},
                               {Label3, at.Label3}})
        label->move(rect.topLeft());
    TreeView1->setGeometry(at.TreeView1);
    for (auto [widget, rect] : {std::pair<QWidget*, QRect>{ExpColBut, at.ExpColBut},
                                {ClrUnitsBut, at.ClrUnitsBut},
                                {FileLoadBut, at.FileLoadBut},
                                {FileSaveBut, at.FileSaveBut},
                                {Panel2, at.Panel2},
                                {Panel3, at.Panel3},
                                {Panel1, at.Panel1}})
        widget->setGeometry(rect);
}

void TForm1::FormCreate(const CatalogueResult& catalogue) {
    ListUnsaved = false;
    // The empty tree already shows the empty army, so the first activation has nothing to rebuild.
    vars_.TreeCurrent = true;
    TreeExpanded = false;
    Points->setText("0");
    FreeArmy(vars_);
    // The catalogue was looked for and loaded before the window (the command line shares
    // that); the window tells the player what came of it.
    if (catalogue.status != CatalogueStatus::Loaded) {
        // The next RefreshTree sees this flag and closes the window; closeEvent then skips its
        // question and FormClose has nothing to free.
        vars_.CatalogMissing = true;
        prompts_.Tell(this, "FILE NOT FOUND", ToDisplay(CatalogueProblem(catalogue)));
        return;
    }
    vars_.CatalogMissing = false;
    if (!catalogue.leftOut.empty()) {
        prompts_.Tell(this, "CATALOGUE ENTRIES LEFT OUT",
                      "These entries of the race catalogue are lines the army file keeps for "
                      "itself and were left out:" +
                          ListedLines(catalogue.leftOut));
    }
    // The word comes from vars_, so a UnitWord of Unit gives Units: here. A label does not grow
    // with its text by itself, hence the adjustSize after each change.
    Label3->setText(ToDisplay(vars_.UnitWord) + "s:");
    Label3->adjustSize();
    ArmyTitle->setText(ToDisplay(vars_.RaceName) + " Army List");
    ArmyTitle->adjustSize();
}

bool TForm1::event(QEvent* e) {
    // The first Show counts as an activation, in case the platform sends no WindowActivate for it;
    // later ones do not. Since activation runs RefreshTree, coming back to this window also shows
    // changes for which TreeCurrent was cleared meanwhile.
    if (e->type() == QEvent::WindowActivate || (e->type() == QEvent::Show && !activated_)) {
        activated_ = true;
        FormActivate();
    }
    return QWidget::event(e);
}

void TForm1::FormActivate() {
    RefreshTree();
}

// quitConfirmed_ tells that BitBtn2Click has already asked, so the player is not asked twice.
// Without a catalogue there is no army to lose and no question.
void TForm1::closeEvent(QCloseEvent* e) {
    // Closing by the close box or Alt+F4 asks the same question as the Close button.
    if (ListUnsaved && !quitConfirmed_ && !vars_.CatalogMissing &&
        !prompts_.AskYesNo(this, "*** QUIT WITHOUT SAVING ***",
                           "The Armylist is not saved! Are you sure you want to quit?")) {
        e->ignore();
        return;
    }
    // The answer counts for this one close; if the window is shown and closed again, the question
    // comes back.
    quitConfirmed_ = false;
    e->accept();
    // The army is freed before Closed is emitted, so a receiver can no longer read it.
    FormClose();
    emit Closed();
}

void TForm1::FormClose() {
    if (vars_.CatalogMissing)
        return;
    // The tree goes before the army, so no node is left whose row stands for a unit already freed.
    TreeView1->clear();
    FreeArmy(vars_);
}

void TForm1::BitBtn2Click() {
    if (ListUnsaved &&
        !prompts_.AskYesNo(this, "*** QUIT WITHOUT SAVING ***",
                           "The Armylist is not saved! Are you sure you want to quit?")) {
        return;
    }
    // Must be set before close(), which runs closeEvent at once. If the close is refused, the
    // confirmation is withdrawn so that the next attempt asks again.
    quitConfirmed_ = true;
    if (!close())
        quitConfirmed_ = false;
}

void TForm1::SetArmyButtons(bool enabled) {
    FileSaveBut->setEnabled(enabled);
    PrintBut->setEnabled(enabled);
    ClrUnitsBut->setEnabled(enabled);
}

// A group can be deleted only while it holds a unit, even an empty one.
void TForm1::UpdateGroupButtons() {
    for (int g = 0; g < kGroupCount; ++g) {
        DelButs[static_cast<std::size_t>(g)]->setEnabled(
            !vars_.GroupList[static_cast<std::size_t>(g)].Empty());
    }
}

// Does nothing while TreeCurrent is true, so it can run on each activation. Otherwise it throws
// the whole tree away and builds it from the army, and the selection goes with the old nodes.
void TForm1::RefreshTree() {
    if (vars_.CatalogMissing) {
        // Closed from the event loop, not from inside the activation that asked for it.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    if (vars_.TreeCurrent)
        return;

    const ArmyTreeTexts texts = BuildArmyTree(vars_);
    // While this is set, TreeView1Edited ignores itemChanged, so that building nodes is not taken
    // for a player's renaming.
    rebuilding_ = true;
    TreeView1->setUpdatesEnabled(false);
    TreeView1->clear();
    TreeTopNode = nullptr;
    QList<QTreeWidgetItem*> groups;
    // parents[n] is the node made last at level n, so a line of level 2 hangs under parents[1],
    // the latest unit. This needs levels from 0 to 4 and each parent's line before those of its
    // children.
    std::array<QTreeWidgetItem*, 5> parents{};
    for (const TreeLine& line : texts.lines) {
        const QString text = ToDisplay(line.text);
        QTreeWidgetItem* item =
            line.level == 0 ? new QTreeWidgetItem(QStringList(text))
                            : new QTreeWidgetItem(parents[static_cast<std::size_t>(line.level - 1)],
                                                  QStringList(text));
        // All nodes are made editable, squads and groups included; TreeView1Edited puts the old
        // text back where the node is no unit.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        parents[static_cast<std::size_t>(line.level)] = item;
        if (line.level == 0)
            groups.append(item);
    }
    // The groups were built outside the tree with their children attached, so the view is told of
    // one insertion instead of one for each node.
    TreeView1->addTopLevelItems(groups);
    if (!groups.isEmpty())
        TreeTopNode = groups.first();
    // New nodes start closed. Expand All is restored from TreeExpanded, but nodes that were opened
    // one by one are not remembered.
    if (TreeExpanded) {
        TreeView1->expandAll();
        if (TreeTopNode != nullptr)
            TreeView1->scrollToItem(TreeTopNode, QAbstractItemView::PositionAtTop);
    }
    TreeView1->setUpdatesEnabled(true);
    rebuilding_ = false;
    ShowTotal(texts.total);

    vars_.TreeCurrent = true;
    UpdateGroupButtons();
    const bool hasNodes = TreeView1->topLevelItemCount() > 0;
    SetArmyButtons(hasNodes);
    // Unsaved: an army that differs from the one last saved or loaded (an empty army is never
    // kept, so never unsaved).
    ListUnsaved = hasNodes && document_.Differs();
    // SetArmyButtons has just enabled Save for any army with nodes, so this must come after it to
    // disable Save again when the army matches the saved one.
    FileSaveBut->setEnabled(ListUnsaved);
    // The former current node is gone, so Edit, Delete and Duplicate are set again for whatever is
    // current now.
    TreeView1Click();
    UpdateActions();
    UpdateArmyCheck();
}

// Switches between all open and all closed by the flag alone, without looking at nodes opened by
// hand. RefreshTree reads the same flag, so a rebuilt tree keeps the choice.
void TForm1::ExpColButClick() {
    if (TreeExpanded) {
        TreeExpanded = false;
        TreeView1->collapseAll();
    } else {
        TreeExpanded = true;
        TreeView1->expandAll();
        if (TreeView1->topLevelItemCount() > 0) {
            TreeView1->scrollToItem(TreeView1->topLevelItem(0), QAbstractItemView::PositionAtTop);
        }
    }
}

void TForm1::AddGroupButClick(int group) {
    const GroupInfo& info = kGroups[static_cast<std::size_t>(group)];
    // Taken before NewUnit, so undoing the step also removes the unit itself and not just what was
    // entered for it.
    ArmyChains before = document_.Before();
    vars_.CurrentGroup = info.Code;
    vars_.CurrentUnit = NewUnit(vars_);
    vars_.CurrentUnit->Group = info.DisplayName;
    // The dialog is passed only a caption. It finds its unit through CurrentUnit, and this flag
    // tells a new unit from one being edited.
    vars_.EditingUnit = false;
    if (seams.showUnitDialog)
        seams.showUnitDialog(info.AddCaption);
    Step(std::move(before));
}

void TForm1::DelGroupButClick(int group) {
    const GroupInfo& info = kGroups[static_cast<std::size_t>(group)];
    if (!prompts_.AskYesNo(this, "DELETING GROUP",
                           QString("This will delete all units and squads in the group ") +
                               info.DisplayName + ". Are you sure?")) {
        return;
    }
    ArmyChains before = document_.Before();
    vars_.GroupList[static_cast<std::size_t>(group)].Clear();
    // Both pointers may refer to something in the chain just cleared and would dangle if they were
    // kept.
    vars_.CurrentUnit = nullptr;
    vars_.LastSquad = nullptr;
    StepAndRebuild(std::move(before));
}

// Counts the parents: 0 is a group, 1 a unit, 2 a squad, and anything higher lies below a squad.
int TForm1::NodeLevel(const QTreeWidgetItem* item) {
    int level = 0;
    for (const QTreeWidgetItem* p = item->parent(); p != nullptr; p = p->parent())
        ++level;
    return level;
}

namespace {
// A node without a parent is its own group node; item must not be null.
const QTreeWidgetItem* GroupNodeOf(const QTreeWidgetItem* item) {
    while (item->parent() != nullptr)
        item = item->parent();
    return item;
}
// Gives the row among the siblings, which UnitAtNode and SquadAtNode use as the place in the
// chain. The casts are there because Qt's look-ups take non-const pointers although they change
// nothing.
int PositionOf(const QTreeWidgetItem* item) {
    const QTreeWidgetItem* parent = item->parent();
    return parent != nullptr
               ? parent->indexOfChild(const_cast<QTreeWidgetItem*>(item))
               : item->treeWidget()->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
}
}  // namespace

// Expects a node of level 1. The group is found by its shown name and not by its row, so it does
// not matter which groups have a node. An unknown name gives null.
UnitRec* TForm1::UnitAtNode(const QTreeWidgetItem* unitNode) {
    const int g = GroupIndexOfName(FromDisplay(GroupNodeOf(unitNode)->text(0)));
    if (g < 0)
        return nullptr;
    return vars_.GroupList[static_cast<std::size_t>(g)].At(
        static_cast<std::size_t>(PositionOf(unitNode)));
}

// Reads the node's parent without a test, so callers make sure of level 2 first.
ModelRec* TForm1::SquadAtNode(const QTreeWidgetItem* squadNode) {
    UnitRec* unit = UnitAtNode(squadNode->parent());
    if (unit == nullptr)
        return nullptr;
    return unit->Squads.At(static_cast<std::size_t>(PositionOf(squadNode)));
}

// Brings the buttons and CurrentGroup into line with the current node. Besides the tree's signals,
// RefreshTree and CurrentNode call it directly. A group name that is not known leaves CurrentGroup
// as it was.
void TForm1::TreeView1Click() {
    QTreeWidgetItem* item = TreeView1->currentItem();
    if (item == nullptr) {
        EditBut->setEnabled(false);
        DeleteBut->setEnabled(false);
        DuplicateAction->setEnabled(false);
        return;
    }
    const int level = NodeLevel(item);
    const int g = GroupIndexOfName(FromDisplay(GroupNodeOf(item)->text(0)));
    if (g >= 0)
        vars_.CurrentGroup = kGroups[static_cast<std::size_t>(g)].Code;
    const bool unitOrSquad = level == 1 || level == 2;
    EditBut->setEnabled(unitOrSquad);
    DeleteBut->setEnabled(unitOrSquad);
    DuplicateAction->setEnabled(level == 1);
}

// Updates CurrentGroup before returning the node, so a handler that starts here acts in the group
// of the node it was given.
QTreeWidgetItem* TForm1::CurrentNode() {
    TreeView1Click();
    return TreeView1->currentItem();
}

// Opens the squad dialog for level 2 and the unit dialog for level 1; other nodes do nothing. The
// dialogs find what to edit through vars_, so the pointers and modes are set before they open.
void TForm1::EditButClick() {
    QTreeWidgetItem* item = CurrentNode();
    if (item == nullptr)
        return;
    const int level = NodeLevel(item);
    if (level == 2) {
        UnitRec* unit = UnitAtNode(item->parent());
        ModelRec* squad = SquadAtNode(item);
        // No unit or squad at that row means that tree and army do not match; nothing has been
        // changed yet, so leaving here is enough.
        if (unit == nullptr || squad == nullptr)
            return;
        ArmyChains before = document_.Before();
        vars_.CurrentUnit = unit;
        vars_.LastSquad = squad;
        vars_.SquadEditMode = 2;
        if (seams.showSquadDialog)
            seams.showSquadDialog("Edit the " + ToDisplay(vars_.SquadWord));
        Step(std::move(before));
    } else if (level == 1) {
        UnitRec* unit = UnitAtNode(item);
        if (unit == nullptr)
            return;
        ArmyChains before = document_.Before();
        vars_.CurrentUnit = unit;
        vars_.EditingUnit = true;
        if (seams.showUnitDialog)
            seams.showUnitDialog(ToDisplay(unit->Name));
        Step(std::move(before));
    }
}

// Deletes without asking, as the whole removal is one undo step.
void TForm1::DeleteButClick() {
    QTreeWidgetItem* item = CurrentNode();
    if (item == nullptr)
        return;
    const int level = NodeLevel(item);
    if (level == 2) {
        vars_.CurrentUnit = UnitAtNode(item->parent());
        // DeleteSquad unlinks what it finds without testing it, so a missing squad has to be
        // stopped here, before the snapshot is taken.
        if (vars_.CurrentUnit == nullptr || SquadAtNode(item) == nullptr)
            return;
        ArmyChains before = document_.Before();
        DeleteSquad(item);
        StepAndRebuild(std::move(before));
    } else if (level == 1) {
        vars_.CurrentUnit = UnitAtNode(item);
        if (vars_.CurrentUnit == nullptr)
            return;
        ArmyChains before = document_.Before();
        DeleteUnit(item);
        StepAndRebuild(std::move(before));
    }
}

// The caller must have set CurrentUnit to the unit of this node's parent, as DeleteButClick does.
void TForm1::DeleteSquad(QTreeWidgetItem* squadNode) {
    UnitRec* unit = vars_.CurrentUnit;
    const int p = PositionOf(squadNode);
    ModelRec* squad = unit->Squads.At(static_cast<std::size_t>(p));
    // Forgotten before the squad is unlinked, so LastSquad does not go on pointing at it.
    if (vars_.LastSquad == squad)
        vars_.LastSquad = nullptr;
    unit->Squads.Unlink(squad);
    // The only squad of the last unit of its group takes the unit with it; a unit with units
    // behind it stays, empty.
    if (p == 0 && unit->Squads.Empty() && unit->Next == nullptr) {
        // This works because the tree is not rebuilt yet: the unit's node still has the row that
        // matches its place in the chain.
        DeleteUnit(squadNode->parent());
    }
}

// Finds the unit by the node's row, so it must run before the tree is rebuilt. A unit that cannot
// be found leaves the army unchanged.
void TForm1::DeleteUnit(QTreeWidgetItem* unitNode) {
    const int g = GroupIndexOfName(FromDisplay(GroupNodeOf(unitNode)->text(0)));
    if (g < 0)
        return;
    Chain<UnitRec>& chain = vars_.GroupList[static_cast<std::size_t>(g)];
    UnitRec* unit = chain.At(static_cast<std::size_t>(PositionOf(unitNode)));
    if (unit == nullptr)
        return;
    if (vars_.CurrentUnit == unit)
        vars_.CurrentUnit = nullptr;
    // Dropped whatever it points to, since it may be one of the squads that go with the unit.
    vars_.LastSquad = nullptr;
    chain.Unlink(unit);
}

void TForm1::TreeView1Edited(QTreeWidgetItem* item) {
    if (rebuilding_ || item == nullptr)
        return;
    // The level is tested first because the row of a squad, looked up among the units, would give
    // an unrelated unit.
    UnitRec* unit = NodeLevel(item) == 1 ? UnitAtNode(item) : nullptr;
    // The setText calls below would emit itemChanged and enter this method again; the blocker
    // prevents that until it returns.
    const QSignalBlocker block(TreeView1);
    if (unit == nullptr) {
        // Only unit names can be edited in place; anything else keeps its text.
        item->setText(0, editingOriginal_);
        return;
    }
    // The name keeps to one line, and no other unit of the group may have it.
    const std::string name = OneLineName(FromDisplay(item->text(0)));
    const int g = GroupIndexOfName(FromDisplay(GroupNodeOf(item)->text(0)));
    if (!UnitNameIsFree(vars_.GroupList[static_cast<std::size_t>(g)], unit, name)) {
        item->setText(0, editingOriginal_);
        if (seams.showErrorBox)
            seams.showErrorBox(ToDisplay(NameInUseMessage(vars_.UnitWord)));
        return;
    }
    // Shows the name as it will be stored, which may differ from what was typed. It comes before
    // the next test so that this also holds when the stored name turns out unchanged.
    item->setText(0, ToDisplay(name));
    // An edit that ends in the same name makes no undo step.
    if (unit->Name == name)
        return;
    ArmyChains before = document_.Before();
    unit->Name = name;
    Step(std::move(before));
    // RefreshTree does not run for a renaming, so the unsaved flag and the Save button are set
    // here.
    ListUnsaved = document_.Differs();
    FileSaveBut->setEnabled(ListUnsaved);
}

void TForm1::PrintButClick() {
    if (seams.showPrintDialog)
        seams.showPrintDialog();
}

void TForm1::ShowFileError(const std::string& message) {
    prompts_.Tell(this, kFileErrorCaption, ToDisplay(message));
}

void TForm1::FileSaveButClick() {
    // The dialog proposes the file last loaded or saved, else the race's name.
    const QString offered = armyFile_.isEmpty() ? ToDisplay(vars_.RaceName) + ".ovn" : armyFile_;
    const auto name = prompts_.AskSaveFileName(this, kSaveFilter, offered, "ovn");
    if (!name)
        return;
    const SaveResult result = SaveArmyFile(vars_, std::filesystem::path(name->toStdString()));
    // A failed save leaves before document_.Saved(), so the army still counts as unsaved and the
    // name offered next time is the old one.
    if (!result.ok) {
        ShowFileError(result.error);
        return;
    }
    // This name is remembered only after the file is written; Saved() makes the present army the
    // one later changes are compared with.
    armyFile_ = *name;
    document_.Saved();
    ListUnsaved = false;
    FileSaveBut->setEnabled(false);
}

void TForm1::FileLoadButClick() {
    if (ListUnsaved && !prompts_.AskYesNo(this, "REPLACE ARMY LIST", kNotSaved))
        return;
    const auto name = prompts_.AskOpenFileName(this, kOpenFilter, lastOpened_);
    if (!name)
        return;  // the army stays as it was, and so do its flags
    LoadArmy(*name);
}

// The old army is freed before the file is read, so it is gone whatever the outcome. A read error
// keeps what was read as unsaved, a refused file leaves an empty army, and an accepted one becomes
// the saved state. lastOpened_ is set even when loading fails, so the next dialog starts from the
// same file.
void TForm1::LoadArmy(const QString& name) {
    lastOpened_ = name;
    TreeView1->clear();
    FreeArmy(vars_);
    const std::filesystem::path path(name.toStdString());
    LoadResult result;
    if (seams.openArmyFile) {
        // The stream is used without a test, so openArmyFile must return one.
        const auto in = seams.openArmyFile(path);
        result = LoadArmyStream(vars_, *in, path);
    } else {
        result = LoadArmyFile(vars_, path);
    }
    if (!result.error.empty()) {
        ShowFileError(result.error);
        // What was read stays, unsaved: it is not what the file holds.
        document_.Loaded(result.leftOut, false);
        vars_.TreeCurrent = false;
        RefreshTree();
        return;
    }
    // After a refusal the name is forgotten, so Save does not offer to write over a file that
    // could not be used.
    armyFile_ = result.accepted ? name : QString();
    if (!result.accepted) {
        prompts_.Tell(this, "*** RACE INCORRECT ***",
                      "File is invalid or contains other race than currently selected! Please "
                      "check your KORVATH.INI file to select correct race");
        // Drops anything taken in before the file was refused, so that no part of it stays in the
        // army.
        FreeArmy(vars_);
        document_.Loaded({});
    } else {
        document_.Loaded(result.leftOut);
        if (!result.leftOut.empty()) {
            prompts_.Tell(this, "UNKNOWN TROOPS",
                          "These squads name troop types that the race catalogue does not hold "
                          "and were left out:" +
                              ListedLines(result.leftOut));
        }
        // Tested apart from the squads left out, so one file can bring up both messages.
        if (result.endsEarly) {
            prompts_.Tell(this, "FILE ENDS EARLY",
                          QString("The army list \"%1\" ends where no saved army list ends: it "
                                  "may have been cut short. What it holds was loaded; the last "
                                  "unit read is \"%2\".")
                              .arg(name, ToDisplay(result.lastUnit)));
        }
    }
    // The tree is rebuilt in every case, so the total and the buttons show the army as loaded
    // (an empty one when the file was refused).
    vars_.TreeCurrent = false;
    RefreshTree();
    // Asked after the rebuild, so the player sees the loaded army behind the question, and taking
    // the prices becomes a step that can be undone back to the army as loaded.
    if (result.accepted)
        OfferCataloguePrices();
}

void TForm1::OfferCataloguePrices() {
    const std::vector<PriceChange> changes = ChangedPrices(vars_);
    // No question is asked when the prices agree.
    if (changes.empty())
        return;
    std::vector<std::string> lines;
    for (const PriceChange& change : changes)
        lines.push_back(DescribeChange(change));
    // No (the default) keeps the prices the army list was saved with.
    if (!prompts_.AskYesNo(this, "CATALOGUE PRICES CHANGED",
                           "The race catalogue prices these entries of the army list "
                           "differently now:" +
                               ListedLines(lines) +
                               "\n\nTake the catalogue's prices? No keeps the army list's "
                               "prices.")) {
        return;
    }
    ArmyChains before = document_.Before();
    // All the changes are taken, even those beyond the 20 that the question lists.
    TakeCataloguePrices(vars_, changes);
    StepAndRebuild(std::move(before));
}

// Empties the army and does by hand what RefreshTree would do for an empty one: buttons, total,
// flag and tree.
void TForm1::ClrUnitsButClick() {
    if (ListUnsaved && !prompts_.AskYesNo(this, "CLEAR ARMY LIST", kNotSaved))
        return;
    for (QPushButton* b : {ClrUnitsBut, FileSaveBut, PrintBut, EditBut, DeleteBut}) {
        b->setEnabled(false);
    }
    ShowTotal(0);
    // The snapshot is taken before the army is freed, so Undo can bring back everything cleared.
    ArmyChains before = document_.Before();
    FreeArmy(vars_);
    Step(std::move(before));
    // With the name forgotten, the next Save proposes the race's name and not the file of the army
    // just cleared.
    armyFile_.clear();
    UpdateGroupButtons();
    ListUnsaved = false;
    // Set around clear() so that TreeView1Edited ignores any change reported while the nodes go.
    rebuilding_ = true;
    TreeView1->clear();
    rebuilding_ = false;
    TreeTopNode = nullptr;
}

void TForm1::UndoClick() {
    // Undo gives false when there is no step to take back; the tree then stays as it is, with its
    // selection.
    if (document_.Undo()) {
        vars_.TreeCurrent = false;
        RefreshTree();
    }
}

void TForm1::RedoClick() {
    // As with Undo, the tree is rebuilt only if a step was really made again.
    if (document_.Redo()) {
        vars_.TreeCurrent = false;
        RefreshTree();
    }
}

void TForm1::DuplicateClick() {
    QTreeWidgetItem* item = CurrentNode();
    if (item == nullptr || NodeLevel(item) != 1)
        return;
    UnitRec* unit = UnitAtNode(item);
    const int g = GroupIndexOfName(FromDisplay(GroupNodeOf(item)->text(0)));
    if (unit == nullptr || g < 0)
        return;
    // The group's name and the row are noted now because the rebuild deletes the node that item
    // points to.
    const QString group = ToDisplay(kGroups[static_cast<std::size_t>(g)].DisplayName);
    const int position = PositionOf(item);
    ArmyChains before = document_.Before();
    DuplicateUnit(vars_.GroupList[static_cast<std::size_t>(g)], *unit);
    StepAndRebuild(std::move(before));
    // The copy, right behind the original, becomes the selected node.
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = TreeView1->topLevelItem(i);
        // The group is looked for by name among the new nodes. For a unit at row 2 the copy is at
        // row 3; the bound keeps the row inside the group.
        if (top->text(0) == group && position + 1 < top->childCount()) {
            TreeView1->setCurrentItem(top->child(position + 1));
            TreeView1->scrollToItem(top->child(position + 1));
        }
    }
}

void TForm1::CheckClick() {
    if (vars_.CatalogMissing)
        return;
    if (checkWindow_ == nullptr)
        checkWindow_ = new ArmyCheckWindow(this);
    // The window must be shown before UpdateArmyCheck, which passes over a hidden one.
    checkWindow_->show();
    checkWindow_->raise();
    UpdateArmyCheck();
}

// Called after each step and rebuild; the army is checked only while the window is open, so a
// closed one costs nothing.
void TForm1::UpdateArmyCheck() {
    if (checkWindow_ != nullptr && checkWindow_->isVisible())
        checkWindow_->ShowFindings(CheckArmy(vars_, pointsLimit_, document_.LeftOut()));
}

void TForm1::LimitClick() {
    const std::optional<int> limit = prompts_.AskNumber(
        this, "Points Limit", "Points limit of the army (0 for none):", pointsLimit_, 0,
        kMaxPointsLimit);
    if (!limit)
        return;
    SetPointsLimit(*limit);
    // Read back instead of using the number entered, so the window goes by the limit as the
    // settings hold it.
    pointsLimit_ = PointsLimit();
    // The army has not changed, so the stored total is shown again with the new limit and colour.
    ShowTotal(total_);
    UpdateArmyCheck();
}

void TForm1::CopyTextClick() {
    if (vars_.CatalogMissing)
        return;
    QGuiApplication::clipboard()->setText(QString::fromUtf8(ArmyText(vars_, pointsLimit_)));
}

}  // namespace ordovan
