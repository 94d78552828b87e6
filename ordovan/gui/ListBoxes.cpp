/*
 * Stores byte texts in Qt list widgets, which show Unicode text. SetEntry writes the display form
 * and, where needed, the original bytes under a data role, and EntryText reads them back, so
 * callers compare and save the bytes and not the display form. Filling, inserting and selecting
 * block the list's signals; its model still signals, so the view repaints.
 */
#include "ListBoxes.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>
#include <string_view>

#include "common/TextLists.h"
#include "common/qt/DisplayText.h"

namespace ordovan {

namespace {
// The entry's bytes as the catalogue or the army file gave them, kept beside the shown text
// when the text would not give them back (bytes beyond ASCII); an ASCII entry is its text.
constexpr int kBytesRole = Qt::UserRole;

// A byte such as 0xE9 (233) is not below 128, so its text counts as not ASCII. The cast matters
// where char is signed and that byte would be negative.
bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
}  // namespace

std::string EntryText(const QListWidgetItem* item) {
    const QVariant bytes = item->data(kBytesRole);
    if (!bytes.isValid())
        return item->text().toStdString();
    const QByteArray kept = bytes.toByteArray();
    return std::string(kept.constData(), static_cast<std::size_t>(kept.size()));
}

std::vector<std::string> Entries(const QListWidget* list) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(list->count()));
    for (int i = 0; i < list->count(); ++i)
        out.push_back(EntryText(list->item(i)));
    return out;
}

void SetEntry(QListWidgetItem* item, const std::string& text) {
    item->setText(korvath::ToDisplay(text));
    // An item can be given a new text. Going from non-ASCII to ASCII must clear the old bytes, or
    // EntryText would go on returning them.
    if (!IsAscii(text))
        item->setData(kBytesRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    else if (item->data(kBytesRole).isValid())
        item->setData(kBytesRole, QVariant());
}

QListWidgetItem* AddSorted(QListWidget* list, const std::string& text) {
    int row = 0;
    // Needs a list already in order. Equal entries are passed over: "axe" added to "Axe", "Bow"
    // goes to row 1, after its equal.
    while (row < list->count() && korvath::CompareNoCase(EntryText(list->item(row)), text) <= 0) {
        ++row;
    }
    auto* item = new QListWidgetItem;
    SetEntry(item, text);
    const QSignalBlocker block(list);
    // The list owns the item from here on; the pointer returned is valid while the list keeps it.
    list->insertItem(row, item);
    return item;
}

void FillEntries(QListWidget* list, const std::vector<std::string>& entries) {
    const QSignalBlocker block(list);
    list->clear();
    // All rows in one insertion; the few entries beyond ASCII then get their bytes.
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(entries.size()));
    for (const std::string& text : entries)
        texts.append(korvath::ToDisplay(text));
    list->addItems(texts);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Row i is entry i, because the list was emptied first and addItems keeps the order.
        if (!IsAscii(entries[i]))
            SetEntry(list->item(static_cast<int>(i)), entries[i]);
    }
}

int SelectedRow(const QListWidget* list) {
    // Asks for the selection, since a list can have a current row with nothing selected.
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

void SelectRow(QListWidget* list, int row) {
    const QSignalBlocker block(list);
    if (row < 0) {
        list->clearSelection();
        // Clearing the selection alone would leave the old row current.
        list->setCurrentRow(-1);
    } else {
        list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
}

void SetReportRow(QTableWidget* list, int row, const std::vector<std::string>& cells) {
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
        auto* item = new QTableWidgetItem(korvath::ToDisplay(cells[static_cast<std::size_t>(c)]));
        if (c > 0)
            item->setTextAlignment(Qt::AlignCenter);
        // The table takes the item over. The row must exist already, as setItem adds none.
        list->setItem(row, c, item);
    }
}

}  // namespace ordovan
