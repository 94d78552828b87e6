#pragma once
// The terrain generator's window (TForm1): random or chosen world, the amount of terrain, and
// "Generate!", which fills the layout and shows the preview.

#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "vaskel/core/Globvars.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;

namespace korvath {
class Prompts;
}

namespace vaskel {

class TForm3;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(Globvars& vars, korvath::Prompts& prompts, const std::filesystem::path& catalogueDir,
           QWidget* parent = nullptr);

    TForm3* Form3 = nullptr;
    // Seeds the generator at every Generate; the clock unless a test sets another.
    std::function<std::uint32_t()> Seed;

    QGroupBox* RadioGroup1;
    QRadioButton* RandomWorldItem;  // "Random World"
    QRadioButton* ChosenWorldItem;  // "Choosen World"
    QListWidget* ListBox1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QLabel* Label3;
    QSlider* TrackBar1;
    QLabel* Label1;
    QLabel* Label2;

    void FormActivate();
    void RadioGroup1Click();
    void ListBox1Click();
    void BitBtn1Click();

protected:
    bool event(QEvent* e) override;

private:
    Globvars& vars_;
    korvath::Prompts& prompts_;
};

}  // namespace vaskel
