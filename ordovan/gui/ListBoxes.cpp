#include "ListBoxes.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QTableWidget>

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
    while (row < list->count() && korvath::CompareNoCase(EntryText(list->item(row)), text) <= 0) {
        ++row;
    }
    auto* item = new QListWidgetItem;
    SetEntry(item, text);
    const QSignalBlocker block(list);
    list->insertItem(row, item);
    return item;
}

void FillEntries(QListWidget* list, const std::vector<std::string>& entries) {
    const QSignalBlocker block(list);
    list->clear();
    for (const std::string& text : entries) {
        auto* item = new QListWidgetItem;
        SetEntry(item, text);
        list->addItem(item);
    }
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

void SetReportRow(QTableWidget* list, int row, const std::vector<std::string>& cells) {
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
        auto* item = new QTableWidgetItem(korvath::ToDisplay(cells[static_cast<std::size_t>(c)]));
        if (c > 0)
            item->setTextAlignment(Qt::AlignCenter);
        list->setItem(row, c, item);
    }
}

}  // namespace ordovan
