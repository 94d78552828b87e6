#pragma once
// The unit dialog (TForm2): names a unit, lists the troop types of its group, adds squads
// (configured in the squad dialog), edits and deletes them and shows the unit's points.

#include <QDialog>
#include <memory>
#include <vector>

#include "ordovan/core/ComVars.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ordovan {

class TForm1;
class TForm4;
class TForm6;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(ComVars& vars, QWidget* parent = nullptr);

    TForm1* Form1 = nullptr;
    TForm4* Form4 = nullptr;
    TForm6* Form6 = nullptr;

    // Shows the dialog modally for CurrentUnit with the given title.
    void ShowModal(const QString& title);

    QLabel* Label1;
    QTableWidget* ListView1;
    QLabel* Label2;
    QLineEdit* UnitEdit;
    QLabel* Label3;
    QTableWidget* SqInUnit;
    QLabel* Label4;
    QLabel* UnitPoints;
    QPushButton* EditSqBut;
    QPushButton* DelSqBut;
    QPushButton* CancelBut;
    QPushButton* AcceptBut;
    QPushButton* NextBut;

    void FillUnitDialog();
    void RefreshSquadList();
    void ListView1Click();
    void SqInUnitClick();
    void SqInUnitChange();
    void SqInUnitExit();
    void UnitEditChange();
    void NextButClick();
    // Whether no other unit of the group has the name (letter case counts).
    bool UnitNameIsFree(const std::string& name) const;
    void EditSqButClick();
    void DelSqButClick();
    void AcceptButClick();
    void CancelButClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;  // Esc acts as Cancel
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // Tells that the name typed is in use; false when it is free, and when an existing unit
    // keeps the name it had (a loaded army may hold two units of one name).
    bool RefuseNameInUse();
    // The name in the edit box as the unit keeps it: the bytes it had when the dialog opened
    // while the box shows them unchanged (a name read as Windows-1252 stays so), else what
    // was typed, on one line.
    std::string TypedName() const;
    int SelectedSquadRow() const;
    ModelRec* SelectedSquad() const;

    ComVars& vars_;
    std::vector<int> troopSlots_;  // catalogue slot of each troop row
    // The unit as it was when the dialog opened on it, for Cancel (editing an existing unit).
    std::unique_ptr<UnitRec> original_;
    std::string openedName_;  // the unit's name when the dialog opened
    bool filling_ = false;
};

}  // namespace ordovan
