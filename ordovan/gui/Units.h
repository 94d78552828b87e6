#pragma once
// The unit dialog (TForm2): names a unit, lists the troop types of its group, adds squads
// (configured in the squad dialog), edits and deletes them and shows the unit's points. It
// works on a draft of the unit (UnitDraft), never on the army: Accept hands the draft back to
// the caller, which gives it to the army; Cancel drops it.

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "ordovan/core/ComVars.h"
#include "ordovan/core/SquadDraft.h"
#include "ordovan/core/UnitDraft.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ordovan {

class TForm6;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(const ComVars& vars, QWidget* parent = nullptr);

    TForm6* Form6 = nullptr;
    // Opens the squad dialog on LastSquad of CurrentUnit; gives what it accepted.
    std::function<std::optional<SquadDraft>(const QString& caption)> EditSquad;

    // Shows the dialog modally on a draft of a unit of CurrentGroup (an existing unit when
    // EditingUnit, then CurrentUnit) with the given title; gives the draft as accepted, or
    // nothing when the player cancelled. CurrentUnit is the draft's unit while it is open.
    std::optional<UnitDraft> ShowModal(const QString& title, UnitDraft draft);
    // Takes the draft the dialog shows, without showing it (ShowModal's first half; the
    // screenshots show the dialog so).
    void Open(const QString& title, UnitDraft draft);
    // The unit as drafted so far; empty while the dialog is closed.
    const std::optional<UnitDraft>& Draft() const { return draft_; }
    // The draft when it holds work the army does not (a new unit with squads, a unit of the
    // army changed), for a session that ends while the dialog is open; nullptr otherwise.
    const UnitRec* UnitInProgress() const;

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
    const ModelRec* SelectedSquad() const;

    const ComVars& vars_;
    std::vector<int> troopSlots_;  // catalogue slot of each troop row
    std::optional<UnitDraft> draft_;
    // The unit of the army the draft is of (nullptr for a new unit): its name is its own.
    const UnitRec* editing_ = nullptr;
    std::string openedName_;  // the unit's name when the dialog opened
    bool filling_ = false;
};

}  // namespace ordovan
