#include "PrintJob.h"

#include "common/TextFields.h"
#include "ordovan/core/ArmySummary.h"
#include "ordovan/core/RosterCard.h"
#include "ordovan/core/UnitRules.h"

#include <algorithm>

namespace ordovan {

std::string ReportTitle(const ComVars& vars, Report report) {
    return (report == Report::Summary ? "Korvath Army Summary (" : "Korvath Roster Cards (") +
           vars.RaceName + ")";
}

std::string ReportFileName(const ComVars& vars, Report report) {
    return korvath::SafeFileName(vars.RaceName) +
           (report == Report::Summary ? "-summary.pdf" : "-roster-cards.pdf");
}

namespace {

bool Chosen(const PrintChoices& choices, const UnitRec& unit) {
    if (choices.unitNames.empty())
        return true;
    return std::any_of(choices.unitNames.begin(), choices.unitNames.end(),
                       [&](const std::string& name) { return SameDisplayedName(unit.Name, name); });
}

}  // namespace

korvath::Outcome PrintArmy(korvath::PrintCanvas& canvas, const ComVars& vars,
                       const PrintChoices& choices) {
    if (!canvas.StartJob()) {
        canvas.AbortJob();
        return korvath::Outcome::Failed("The printer could not start the job.");
    }
    const ReportPage page{canvas, vars, choices};
    if (choices.report == Report::RosterCards) {
        bool printed = false;
        for (const Chain<UnitRec>& group : vars.GroupList) {
            for (const UnitRec* unit = group.First(); unit != nullptr; unit = unit->Next.get()) {
                if (unit->Squads.Empty() || !Chosen(choices, *unit))
                    continue;
                if (printed)
                    canvas.NewPage();
                PrintRosterCard(page, *unit);
                printed = true;
            }
        }
    } else {
        PrintArmySummary(page);
    }
    if (!canvas.EndJob()) {
        canvas.AbortJob();
        return korvath::Outcome::Failed("The printer reported an error; the job was cancelled.");
    }
    return {};
}

}  // namespace ordovan
