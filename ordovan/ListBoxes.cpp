/*
 * Keeps the exact bytes of a list entry beside the text shown for it, so that reading a list box
 * gives back what was put in, whatever the conversion for display did. SetEntry stores both forms,
 * and the reading and sorting functions use the bytes. Inserting and selecting block the list's
 * signals, so the window's handlers do not take them for the player's clicks.
 */
#include "ListBoxes.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "common/TextLists.h"
#include "common/qt/DisplayText.h"

namespace ordovan {

namespace {
constexpr int kBytesRole = Qt::UserRole;
}

std::string EntryText(const QListWidgetItem* item) {
    const QByteArray bytes = item->data(kBytesRole).toByteArray();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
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
    item->setData(kBytesRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

QListWidgetItem* AddSorted(QListWidget* list, const std::string& text) {
    int row = 0;
    // Equal entries are passed over too, so a duplicate lands behind those present. The list must
    // already be sorted.
    while (row < list->count() && korvath::CompareNoCase(EntryText(list->item(row)), text) <= 0) {
        ++row;
    }
    auto* item = new QListWidgetItem;
    SetEntry(item, text);
    const QSignalBlocker block(list);
    list->insertItem(row, item);
    return item;
}

int SelectedRow(const QListWidget* list) {
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

void SelectRow(QListWidget* list, int row) {
    const QSignalBlocker block(list);
    if (row < 0) {
        list->clearSelection();
        list->setCurrentRow(-1);
    } else {
        list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
}

}  // namespace ordovan
