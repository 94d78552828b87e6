#pragma once
// The preview window (TForm3): the layout as 3 x 5 squares, printed on one page on request.

#include <QDialog>
#include <QPrinter>
#include <functional>

#include "vaskel/core/Globvars.h"
#include "vaskel/core/LayoutChanges.h"

class QAction;
class QLabel;
class QPushButton;

namespace korvath {
class Prompts;
}

namespace vaskel {

class TablePictureWindow;

// Asks for a printer (a file is offered as <world>-terrain.pdf in the current folder) and
// prints the layout's page, with the table's picture after it when asked; tells a failure.
void AskAndPrintLayout(QWidget* owner, QPrinter& printer, korvath::Prompts& prompts,
                       const Globvars& vars, bool picture);

class TForm3 : public QDialog {
    Q_OBJECT
public:
    TForm3(const Globvars& vars, korvath::Prompts& prompts, QWidget* parent = nullptr);

    QWidget* PaintBox1;
    QLabel* LayoutLab;     // "Layout 1234567", and whether the stock ran out
    QPushButton* BitBtn1;  // "Print"
    QPushButton* BitBtn2;  // Cancel

    // Draws a sector (1..15) of the layout again; the generator window, which owns the layout,
    // does it.
    std::function<korvath::Result<Rerolled>(int sector)> RerollSector;
    // The square selected by a click or the arrow keys (a sector number, 1..15), which R and the
    // square's context menu re-roll.
    int SelectedSector() const { return selected_; }
    // "Re-roll Sector N" (R, the square's context menu) and "Copy Layout as Text"
    // (Ctrl+Shift+C).
    void RerollClick(int sector);
    void CopyTextClick();
    QAction* CopyTextAction;
    // "Table Picture" (P, the square's context menu): the table from above in a window of its
    // own, which follows the re-rolls and closes with the preview.
    QAction* PictureAction;
    void PictureClick();
    TablePictureWindow* Picture() const { return picture_; }

    void PaintBox1Paint(QPainter& painter);
    void BitBtn1Click();
    void BitBtn2Click();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The sector of a point of the paint box, 1..15; 0 outside the squares.
    static int SectorAt(QPoint point);
    // "Sector 7: Dune,Rocks", or "Sector 7" when empty.
    QString SectorTip(int sector) const;
    bool PaintBoxEvent(QEvent* event);
    void ShowSectorMenu(int sector, QPoint global);

    const Globvars& vars_;
    korvath::Prompts& prompts_;
    int selected_ = 1;
    TablePictureWindow* picture_ = nullptr;
    QPrinter printer_{QPrinter::HighResolution};
};

}  // namespace vaskel
