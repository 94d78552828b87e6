#pragma once
// The squad dialog (TForm4): size, weapon substitutions, additional weapons and special
// abilities of one squad within its troop type's limits, priced after every change. It shows a
// draft of the squad (SquadDraft) and hands it back on Accept; the squad itself is not touched.

#include <QDialog>
#include <optional>

#include "ordovan/core/ComVars.h"
#include "ordovan/core/SquadDraft.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QTableWidget;

namespace ordovan {

class TForm7;
class TForm8;

class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(const ComVars& vars, QWidget* parent = nullptr);

    // The pop-ups this one opens; set when the windows are created.
    TForm7* Form7 = nullptr;
    TForm8* Form8 = nullptr;

    // Shows the dialog modally for LastSquad of CurrentUnit with the given title; gives the
    // squad as configured when the player accepted it, else nothing.
    std::optional<SquadDraft> ShowModal(const QString& title);

    QTableWidget* ListView1;
    QLabel* Label2;
    QListWidget* StandardList;
    QLabel* Label4;
    QListWidget* ReplaceList;
    QPushButton* ReplaceBut;
    QLabel* Label6;
    QListWidget* R_WeaponList;
    QLabel* AdWeapLab;
    QListWidget* AdditionList;
    QPushButton* AdditionBut;
    QLabel* Label5;
    QListWidget* A_WeaponList;
    QLabel* SLab;
    QListWidget* SpecialList;
    QPushButton* SpecialBut;
    QLabel* Label11;
    QListWidget* A_SpecialList;
    QLabel* Label7;
    QLabel* SquadSize;
    QSlider* TrackBar1;
    QLabel* TrackMin;
    QLabel* TrackMax;
    QLabel* Label3;
    QLabel* ModelPoints;
    QLabel* Label8;
    QLabel* SquadPoints;
    QLabel* Label1;
    QLabel* TotalPoints;
    QPushButton* CancelBut;
    QPushButton* AcceptBut;

    bool ReplaceChosen = false;
    bool SubstituteChosen = false;
    // The squad as configured so far; empty while the dialog is closed.
    const std::optional<SquadDraft>& Draft() const { return draft_; }

    void FormActivate();
    void UpdatePoints();
    // Lists the options of a replaceable slot (its position in ReplaceList).
    void FillSubstitutes(int slot);
    void TrackBar1Change(int position);
    void ReplaceListClick();
    void R_WeaponListClick();
    void ReplaceButClick();
    void AdditionListClick();
    void A_WeaponListClick();  // CheckAdditionRoom
    void AdditionButClick();
    void SpecialListClick();
    void A_SpecialListClick();  // CheckSpecialRoom
    void SpecialButClick();
    void AcceptButClick();
    void CancelButClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;  // Esc acts as Cancel
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The details of the entry at `pos` of the list (viewport coordinates) in its pop-up.
    void ShowSpec(QListWidget* list, QPoint pos);
    // A click in an "available" list: the entry may move over (the other list's selection is
    // cleared) or not (its own selection is cleared); the move button follows.
    void OfferMove(QListWidget* available, QListWidget* taken, QPushButton* button, bool allowed);
    // The move button: the selected taken entry goes back, else the selected available entry
    // is taken; then both lists show the draft again with nothing selected, the button is
    // disabled and the squad priced again.
    void MoveEitherWay(QListWidget* taken, QListWidget* available, QPushButton* button,
                       void (SquadDraft::*take)(const std::string&),
                       void (SquadDraft::*giveBack)(const std::string&));
    void ShowLists();
    void BuildControls();
    void ConnectControls();
    // "Additional Weapons [n]" while n weapon slots are free, else "Additional Weapons".
    void ShowWeaponAllowance();

    const ComVars& vars_;
    std::optional<SquadDraft> draft_;
    std::int32_t unitFigure_ = 0;
};

}  // namespace ordovan
