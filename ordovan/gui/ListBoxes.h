#pragma once
// List controls whose entries are byte texts. List boxes: each item shows the display form and
// keeps the bytes (beside the text, when the text would not give them back). Entries are added
// at their case-insensitive alphabetical place.

#include <string>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QTableWidget;

namespace ordovan {

std::string EntryText(const QListWidgetItem* item);
std::vector<std::string> Entries(const QListWidget* list);
// Adds at the first position whose entry sorts after the text, ignoring case.
QListWidgetItem* AddSorted(QListWidget* list, const std::string& text);
void SetEntry(QListWidgetItem* item, const std::string& text);
// Replaces the list's entries by these, in this order, with nothing selected.
void FillEntries(QListWidget* list, const std::vector<std::string>& entries);
// The selected entry's row, or -1.
int SelectedRow(const QListWidget* list);
// Selects a row (or none with -1) without the user-selection handlers running.
void SelectRow(QListWidget* list, int row);

// Fills a row of a report-style list: one cell per text, all but the first centred.
void SetReportRow(QTableWidget* list, int row, const std::vector<std::string>& cells);

}  // namespace ordovan
