/*
 * Prints a single unit's card, or shows a report in Qt's print preview with added tools for its
 * layout. Both ways set up a printer with a proposed file name and the last page layout, and
 * remember the layout afterwards. In the preview the tools write straight into the caller's
 * PreviewLayout and ask for a redraw; each redraw reads that layout again and prints the report to
 * the preview's printer.
 */
#include "QuickPrint.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include "common/qt/DisplayText.h"
#include "common/qt/Papers.h"
#include "common/qt/Prompts.h"
#include "ordovan/core/PrintJob.h"
#include "ordovan/print/ArmyPrinter.h"

namespace ordovan {

using korvath::ToDisplay;

namespace {

// Shared by the single card and the preview; in the preview a failure is told at each redraw that
// fails.
void Print(QWidget* owner, korvath::Prompts& prompts, QPrinter& printer, const ComVars& vars,
           const PrintChoices& choices) {
    const korvath::Outcome printed = PrintArmyTo(printer, vars, choices);
    if (!printed.ok())
        prompts.Tell(owner, "Print Army List", ToDisplay(printed.error));
}

// The layout's tools in a tool bar of their own under the preview's; each choice draws the
// preview again.
void AddLayoutTools(QPrintPreviewDialog& preview, PreviewLayout& layout, Report report) {
    auto* frame = preview.findChild<QMainWindow*>();  // holds the preview's own tool bar
    auto* view = preview.findChild<QPrintPreviewWidget*>();
    // The tools depend on how Qt builds its dialog inside; if either part is not found, the
    // preview simply opens without them.
    if (frame == nullptr || view == nullptr)
        return;
    auto* bar = new QToolBar("Layout", frame);
    bar->setObjectName("LayoutTools");
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    frame->addToolBarBreak();
    frame->addToolBar(bar);
    auto* cards = new QComboBox(bar);
    cards->setAccessibleName("Cards per page");
    cards->setObjectName("CardsPerPage");
    for (const int n : {1, 2, 4})
        cards->addItem(QString::number(n), n);
    // findData gives -1 for a number other than 1, 2 or 4, which leaves the box with no choice
    // shown. As nothing is connected yet, setting it here causes no redraw.
    cards->setCurrentIndex(cards->findData(layout.cardsPerPage));
    cards->setEnabled(report == Report::RosterCards);
    cards->setToolTip("Roster cards to a page: 1, or 2 or 4 compact cards");
    auto* label = new QLabel("&Cards per page: ", bar);
    label->setBuddy(cards);
    // addWidget returns the tool bar's action for the label, so the label is greyed together with
    // the box.
    bar->addWidget(label)->setEnabled(cards->isEnabled());
    bar->addWidget(cards);
    // The orientation: chosen for the layouts laid out to the paper; the frame's (a card a
    // page, the summary) print portrait, and the tools say why.
    const QString portraitText = QCoreApplication::translate("QPrintPreviewDialog", "Portrait");
    // The dialog's own orientation buttons are known only by their captions, so both words are
    // looked up in Qt's translations for that dialog. Without a match the list stays empty and
    // portrait stays null.
    const QString landscapeText = QCoreApplication::translate("QPrintPreviewDialog", "Landscape");
    QList<QAction*> orientation;
    QAction* portrait = nullptr;
    for (QAction* action : preview.findChildren<QAction*>()) {
        if (action->text() == portraitText || action->text() == landscapeText)
            orientation << action;
        if (action->text() == portraitText)
            portrait = action;
    }
    // Brings the orientation buttons in line with the layout. It is kept by the connection below
    // and runs after this function has returned, so the local values are copied; preview and
    // layout belong to the callers and are held by reference.
    const auto orient = [&preview, &layout, report, orientation, portrait, frame] {
        PrintChoices choices;
        choices.report = report;
        // The summary has no cards, so it counts as one to a page whatever number was last chosen
        // for the roster cards.
        choices.cardsPerPage = report == Report::RosterCards ? layout.cardsPerPage : 1;
        const bool fixed = ScaledToTheFrame(choices);
        const QString why =
            fixed ? QString(
                        "The roster card of a page and the summary print portrait, as they "
                        "are laid out; compact cards (2 or 4 a page) take either orientation")
                  : QString();
        for (QAction* action : orientation) {
            action->setEnabled(!fixed);
            action->setToolTip(fixed ? why : action->text());
        }
        for (QToolButton* tool : frame->findChildren<QToolButton*>()) {
            // When either orientation is allowed, why is empty, which clears the description given
            // before.
            if (orientation.contains(tool->defaultAction()))
                tool->setAccessibleDescription(why);
        }
        if (fixed) {
            // Checking the button only changes how it looks, so the printer is set as well. Going
            // back to compact cards leaves portrait in place until the player picks another
            // orientation.
            preview.printer()->setPageOrientation(QPageLayout::Portrait);
            if (portrait != nullptr)
                portrait->setChecked(true);
        }
    };
    // Run once now, so that a layout kept from an earlier preview is right from the first page
    // drawn.
    orient();
    QObject::connect(cards, &QComboBox::currentIndexChanged, view, [&layout, cards, view, orient] {
        // The order counts: the new number is stored first, orient then judges by it, and only
        // then are the pages drawn.
        layout.cardsPerPage = cards->currentData().toInt();
        orient();
        view->updatePreview();
    });
    // Switches of the layout, each drawing the preview again.
    const auto toggle = [&](const QString& text, const char* name, bool& on, bool enabled,
                            const QString& tip) {
        QAction* action = bar->addAction(text);
        action->setObjectName(name);
        action->setCheckable(true);
        // Set before the connection is made, so the starting state does not cause a redraw.
        action->setChecked(on);
        action->setEnabled(enabled);
        action->setToolTip(tip);
        // on refers to a field of the caller's layout, not to a local, so the switch can still
        // write to it after this function has ended.
        QObject::connect(action, &QAction::toggled, view, [&on, view](bool checked) {
            on = checked;
            view->updatePreview();
        });
    };
    toggle("Rules &Reference", "RulesReference", layout.reference, true,
           "After the report, every weapon and special ability the army holds, with its "
           "description");
    // For the roster cards these two switches are disabled but keep their values, ready for the
    // next summary.
    const bool summary = report == Report::Summary;
    toggle("&Statistics", "Statistics", layout.statistics, summary,
           "After the summary, points and models per force group, unit and troop type");
    toggle("&QR Code", "QrCode", layout.code, summary,
           "On the summary's last page, a code to scan holding the army as text");
}

}  // namespace

void PrintUnitCard(QWidget* owner, korvath::Prompts& prompts, const ComVars& vars,
                   const UnitRec& unit, const std::filesystem::path& armyFile) {
    PrintChoices choices;
    choices.unitIds = {unit.Id};  // that unit, not every unit of its name
    QPrinter printer(QPrinter::HighResolution);
    korvath::ProposePrintFile(printer, ReportPdfPath(vars, Report::RosterCards, armyFile),
                              ToDisplay(ReportTitle(vars, Report::RosterCards)));
    korvath::UseLastPageLayout(printer);
    // Giving up here prints nothing and leaves the remembered page layout as it was.
    if (!prompts.AskPrinter(owner, printer))
        return;
    korvath::RememberPageLayout(printer);
    Print(owner, prompts, printer, vars, choices);
}

// Returns only when the preview is closed. The choices made in it are then in layout, so a caller
// that passes the same object again gets them back.
void ShowPrintPreview(QWidget* owner, korvath::Prompts& prompts, const ComVars& vars, Report report,
                      PreviewLayout& layout, int pointsLimit,
                      const std::filesystem::path& armyFile) {
    QPrinter printer(QPrinter::HighResolution);
    korvath::ProposePrintFile(printer, ReportPdfPath(vars, report, armyFile),
                              ToDisplay(ReportTitle(vars, report)));
    korvath::UseLastPageLayout(printer);
    QPrintPreviewDialog preview(&printer, owner);
    preview.setObjectName("PrintPreview");
    AddLayoutTools(preview, layout, report);
    // Runs for the first drawing and after each updatePreview. Holding the arguments by reference
    // works because exec below does not return before the preview is closed.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, owner, [&](QPrinter* target) {
        PrintChoices choices;
        choices.report = report;
        choices.cardsPerPage = report == Report::RosterCards ? layout.cardsPerPage : 1;
        choices.reference = layout.reference;
        // A switch left on from a summary must not affect roster cards: with statistics true and
        // Report::RosterCards this gives false.
        choices.statistics = report == Report::Summary && layout.statistics;
        choices.code = report == Report::Summary && layout.code;
        choices.pointsLimit = pointsLimit;
        Print(owner, prompts, *target, vars, choices);
    });
    preview.exec();
    korvath::RememberPageLayout(printer);  // as its page setup left it
}

}  // namespace ordovan
