#pragma once
// How the main window opens the other windows (see TForm1::seams).

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>

#include "ordovan/core/ArmyImport.h"
#include "ordovan/core/ReportPage.h"
#include "ordovan/core/SquadDraft.h"
#include "ordovan/core/UnitDraft.h"

namespace ordovan {

// How the main window opens the other windows. Each window set fills these in; tests may put
// their own in place. The modal dialogs hand back what the player accepted, or nothing.
struct DialogSeams {
    // The unit dialog on a draft of a unit (CurrentGroup its group, EditingUnit whether it
    // is a unit of the army).
    std::function<std::optional<UnitDraft>(const QString& caption, UnitDraft draft)> showUnitDialog;
    // The squad dialog on LastSquad of CurrentUnit.
    std::function<std::optional<SquadDraft>(const QString& caption)> showSquadDialog;
    // The unit the unit dialog holds while it is open, when it is work the army does not hold
    // (TForm2::UnitInProgress): a session ending meanwhile keeps it in the recovery copy.
    std::function<const UnitRec*()> unitInProgress;
    std::function<void()> showPrintDialog;                     // modeless
    std::function<void(const QString& message)> showErrorBox;  // modal
    // The report last chosen in the print dialog (roster cards at first), for the preview.
    std::function<Report()> chosenReport;
    // Opens an army file for Load; nothing set means the file itself. Tests put a stream in
    // place whose device fails part way.
    std::function<std::unique_ptr<std::istream>(const std::filesystem::path&)> openArmyFile;
    // Starts another ordovan with these arguments, detached (an army of another race opens in a
    // window of its own); nothing set means this program. False when it could not start.
    std::function<bool(const QStringList& arguments)> startOrdovan;
    // The review of a list of another form before it joins the army (`anything`: whether it
    // gave any unit); true when the player builds the army from it. Nothing set means the
    // review dialog, modal.
    std::function<bool(const ArmyImportReview& review, bool anything)> reviewImport;
};

}  // namespace ordovan
