/*
 * Shows short modal pop-ups: the catalogue line of a weapon or ability picked in a list, and an
 * error message. SpecPopup owns the shared grid, placing and closing; TForm7 and TForm8 differ in
 * their columns, in the field of the list entry that holds the name, and in the catalogue list
 * they search. A request runs in a fixed order: find the entry under the point, place the window,
 * look the line up, fill the data row, then exec(), which blocks until a click closes it. The
 * catalogue is held by reference and read at each request, so it must outlive the pop-ups.
 */
#include "Specs.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include "common/TextFields.h"
#include "common/qt/DisplayText.h"
#include "common/qt/Fonts.h"
#include "ordovan/gui/ListBoxes.h"

namespace ordovan {

using korvath::GetField;
using korvath::ToDisplay;

// The number of columns comes from `columnWidths`, and `headers` must not hold more texts than
// that. The widths should add up to less than the grid's: TForm7's come to 134 + 23 + 22 + 20 + 84
// + 212 = 495 in a grid of 505, which matters because the scroll bars are off.
SpecPopup::SpecPopup(const ComVars& vars, const QString& title, QSize client, QRect grid,
                     const std::vector<int>& columnWidths, QStringList headers, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      vars_(vars),
      headers_(std::move(headers)) {
    setWindowTitle(title);
    setFixedSize(client);
    StringGrid1 = new QTableWidget(2, static_cast<int>(columnWidths.size()), this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setAccessibleName(title);
    StringGrid1->setGeometry(grid);
    StringGrid1->setFont(korvath::PixelFont("Arial", 9));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid1->setFocusPolicy(Qt::NoFocus);
    for (int c = 0; c < static_cast<int>(columnWidths.size()); ++c) {
        StringGrid1->setColumnWidth(c, columnWidths[static_cast<std::size_t>(c)]);
        for (int r = 0; r < 2; ++r) {
            // Every cell gets its item here because FormActivate and ShowRow use item() without a
            // null test.
            auto* item = new QTableWidgetItem;
            if (r == 0)
                item->setBackground(palette().button());
            StringGrid1->setItem(r, c, item);
        }
    }
    // Set before the row heights: the header raises a smaller section to its minimum, which
    // depends on the style and can exceed 14.
    StringGrid1->verticalHeader()->setMinimumSectionSize(1);
    StringGrid1->setRowHeight(0, 14);
    StringGrid1->setRowHeight(1, 14);
    // A press on the grid goes to the grid's viewport and not to the dialog, so mousePressEvent
    // alone would miss it.
    StringGrid1->viewport()->installEventFilter(this);
}

void SpecPopup::FormActivate() {
    for (int c = 0; c < headers_.size(); ++c)
        StringGrid1->item(0, c)->setText(headers_[c]);
}

void SpecPopup::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

bool SpecPopup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StringGrid1->viewport() && event->type() == QEvent::MouseButtonPress) {
        accept();  // StringGrid1Click
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SpecPopup::mousePressEvent(QMouseEvent*) {
    accept();
}  // FormClick

void SpecPopup::PlaceNear(QPoint screenPoint) {
    // screenAt gives null when the point lies on no screen, for instance in a gap between two
    // monitors; the primary screen then stands in.
    const QScreen* screen = QGuiApplication::screenAt(screenPoint);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    int sx = screenPoint.x();
    int sy = screenPoint.y();
    if (sx > area.width() - 538)
        sx = area.width() - 538;
    if (sy > area.height() - 23)
        sy = area.height() - 23;
    move(sx + 10, sy - 55);
}

// `pos` is in the coordinates of the list's viewport, as itemAt expects. `entry` is left untouched
// when the result is false.
bool SpecPopup::EntryAt(QListWidget* list, QPoint pos, std::string& entry) {
    QListWidgetItem* item = list->itemAt(pos);
    if (item == nullptr)
        return false;
    entry = EntryText(item);
    return true;
}

// Writes every column, so a row shorter than the one shown before leaves no old text behind:
// missing cells become blank. Cells beyond the last column are ignored.
void SpecPopup::ShowRow(const std::vector<std::string>& cells) {
    for (int c = 0; c < StringGrid1->columnCount(); ++c) {
        StringGrid1->item(1, c)->setText(c < static_cast<int>(cells.size())
                                             ? ToDisplay(cells[static_cast<std::size_t>(c)])
                                             : QString());
    }
}

TForm7::TForm7(const ComVars& vars, QWidget* parent)
    : SpecPopup(vars, "Weapon Specifications", QSize(520, 52), QRect(8, 8, 505, 33),
                {134, 23, 22, 20, 84, 212}, {"Name", "R", "S", "AP", "Type", "Description"},
                parent) {
    setObjectName("Form7");
}

void TForm7::ShowWeaponSpec(QListWidget* list, QPoint pos) {
    std::string entry;
    if (!EntryAt(list, pos, entry))
        return;
    PlaceNear(list->viewport()->mapToGlobal(pos));
    const std::string name = GetField(entry, 1);
    const std::string line = FindLineByName(name, vars_.WeaponSpecList);
    std::vector<std::string> cells{name};
    // The name comes from the list entry and fields 2 to 6 from the catalogue line, which makes
    // six cells for the six columns.
    for (int f = 2; f <= 6; ++f)
        cells.push_back(GetField(line, f));
    ShowRow(cells);
    exec();
}

TForm8::TForm8(const ComVars& vars, QWidget* parent)
    : SpecPopup(vars, "Special Ability Specification", QSize(535, 52), QRect(16, 8, 505, 33),
                {166, 332}, {"Name", "Description"}, parent) {
    setObjectName("Form8");
    setFont(korvath::PixelFont("Arial", 9));
}

void TForm8::ShowSpecialSpec(QListWidget* list, QPoint pos) {
    std::string entry;
    if (!EntryAt(list, pos, entry))
        return;
    PlaceNear(list->viewport()->mapToGlobal(pos));
    const std::string name = GetField(entry, 2);  // field 1 is the ability's group
    const std::string line = FindLineByName(name, vars_.SpecialSpecList);
    // Only field 2 of the catalogue line is shown, beside the name taken from the entry.
    ShowRow({name, GetField(line, 2)});
    exec();
}

TForm6::TForm6(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("Form6");
    setWindowTitle("### ERROR ###");
    setFont(korvath::WindowFont());
    setFixedSize(182, 102);  // an outer size of 190 x 129 with the title bar and border
    // The message can run to 128 characters, far wider than the box: it wraps in the space
    // above the button instead of being cut off at the box's edge.
    TheErrorText = new QLabel("Unit name already exists!", this);
    TheErrorText->setObjectName("TheErrorText");
    TheErrorText->setGeometry(16, 8, 150, 52);
    TheErrorText->setWordWrap(true);
    TheErrorText->setAlignment(Qt::AlignCenter);
    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(56, 64, 75, 25);
    // Enter presses the default button and so closes the box.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

// Replaces the text of the previous message, so one box can serve many calls. It returns only once
// the player has closed the box.
void TForm6::ShowMessage(const QString& message) {
    TheErrorText->setText(message.left(128));
    exec();
}

}  // namespace ordovan
