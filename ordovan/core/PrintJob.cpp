#include "PrintJob.h"

#include "common/TextFields.h"
#include "ordovan/core/ArmySummary.h"
#include "ordovan/core/RosterCard.h"

namespace ordovan {

std::string ReportTitle(const ComVars& vars, Report report) {
    return (report == Report::Summary ? "Korvath Army Summary (" : "Korvath Roster Cards (") +
           vars.RaceName + ")";
}

std::string ReportFileName(const ComVars& vars, Report report) {
    return korvath::SafeFileName(vars.RaceName) +
           (report == Report::Summary ? "-summary.pdf" : "-roster-cards.pdf");
}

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
                if (unit->Squads.Empty())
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
