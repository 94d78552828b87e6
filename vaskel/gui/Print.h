#pragma once
// The preview window (TForm3): the layout as 3 x 5 squares, printed on one page on request.

#include <QDialog>
#include <QPrinter>

#include "vaskel/core/Globvars.h"

class QLabel;
class QPushButton;

namespace korvath {
class Prompts;
}

namespace vaskel {

class TForm3 : public QDialog {
    Q_OBJECT
public:
    TForm3(const Globvars& vars, korvath::Prompts& prompts, QWidget* parent = nullptr);

    QWidget* PaintBox1;
    QLabel* LayoutLab;     // "Layout 1234567", and whether the stock ran out
    QPushButton* BitBtn1;  // "Print"
    QPushButton* BitBtn2;  // Cancel

    void PaintBox1Paint(QPainter& painter);
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    const Globvars& vars_;
    korvath::Prompts& prompts_;
    QPrinter printer_{QPrinter::HighResolution};
};

}  // namespace vaskel
