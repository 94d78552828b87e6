#pragma once
// The weapon and ability pop-ups (TForm7 for weapons, TForm8 for special abilities) and the error
// box (TForm6) that serve the unit and squad dialogs.

#include <QDialog>
#include <QPoint>

#include "ordovan/core/ComVars.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace ordovan {

// A pop-up with a two-row grid (a fixed header row and one data row) that closes on any click.
class SpecPopup : public QDialog {
    Q_OBJECT
public:
    QTableWidget* StringGrid1;

    // Places the pop-up 10 pixels right of and 55 above a screen point, kept inside the screen.
    void PlaceNear(QPoint screenPoint);
    void FormActivate();

protected:
    SpecPopup(const ComVars& vars, const QString& title, QSize client, QRect grid,
              const std::vector<int>& columnWidths, QStringList headers, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Finds the entry under a point of a list box; nothing when the point is over no entry.
    static bool EntryAt(QListWidget* list, QPoint pos, std::string& entry);
    void ShowRow(const std::vector<std::string>& cells);

    const ComVars& vars_;
    QStringList headers_;
};

class TForm7 : public SpecPopup {
    Q_OBJECT
public:
    explicit TForm7(const ComVars& vars, QWidget* parent = nullptr);
    // Right-click handler of the weapon lists: the catalogue line of the entry under `pos`.
    void ShowWeaponSpec(QListWidget* list, QPoint pos);
};

class TForm8 : public SpecPopup {
    Q_OBJECT
public:
    explicit TForm8(const ComVars& vars, QWidget* parent = nullptr);
    void ShowSpecialSpec(QListWidget* list, QPoint pos);
};

class TForm6 : public QDialog {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);
    QLabel* TheErrorText;
    QPushButton* BitBtn1;

    // Shows the message (its first 128 characters) modally.
    void ShowMessage(const QString& message);
};

}  // namespace ordovan
