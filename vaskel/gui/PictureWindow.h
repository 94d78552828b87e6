#pragma once
// The table seen from above, in a window of its own beside the preview: every item as its
// footprint to scale, drawn as the printed picture draws it.

#include <QDialog>
#include <QPrinter>

#include "vaskel/core/Globvars.h"
#include "vaskel/core/TablePicture.h"

class QLabel;
class QPushButton;

namespace korvath {
class Prompts;
}

namespace vaskel {

class TablePictureWindow : public QDialog {
    Q_OBJECT
public:
    TablePictureWindow(const Globvars& vars, korvath::Prompts& prompts, QWidget* parent);

    QLabel* TitleLab;       // the world and the layout's line, as the page's title band
    QWidget* View;          // the picture, scaled to the window
    QPushButton* PrintBtn;  // "Print…": the layout's page and the picture
    QPushButton* CloseBtn;

    // Draws the layout again (after a re-roll, or a new layout).
    void Refresh();
    // The frame the view draws in at its present size.
    PictureFrame ViewFrame() const;
    // What a point of the view shows: "Sector 7: Dune, 6 × 4 in, round", "Sector 7", or "".
    QString TipAt(QPoint point) const;
    void PrintClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Globvars& vars_;
    korvath::Prompts& prompts_;
    TablePicture picture_;
    QPrinter printer_{QPrinter::HighResolution};
};

}  // namespace vaskel
