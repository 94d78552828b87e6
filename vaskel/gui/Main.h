#pragma once
// The terrain generator's window (TForm1): random or chosen world, the amount of terrain, and
// "Generate!", which fills the layout and shows the preview.

#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "common/Result.h"
#include "vaskel/core/Globvars.h"
#include "vaskel/core/LayoutChanges.h"

class QAction;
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
    // Reads "terrain.ini" from the first of the folders holding one; when none does, says so,
    // naming them, and opens with no worlds.
    TForm1(Globvars& vars, korvath::Prompts& prompts,
           const std::vector<std::filesystem::path>& catalogueFolders, QWidget* parent = nullptr);

    TForm3* Form3 = nullptr;
    // The seed of each Generate's layout: the clock, unless a test puts another in place.
    std::function<std::uint32_t()> Seed;
    // The next Generate draws from this seed instead (the command line's --seed).
    void UseSeedOnce(std::uint32_t seed) { nextSeed_ = seed; }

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

    // "Print Tables…" (the window's context menu, Ctrl+T): asks how many tables, then prints
    // them through the printer dialog, a page each, numbered from the next layout's number.
    QAction* PrintTablesAction;
    // "Mirrored Tables" (the window's context menu, Ctrl+M): Generate and Print Tables draw
    // tables the same from either long edge.
    QAction* MirrorAction;
    // Draws a sector (1..15) of the layout shown again (the preview asks for it).
    korvath::Result<Rerolled> RerollSector(int sector);

    void FormActivate();
    void RadioGroup1Click();
    void ListBox1Click();
    void BitBtn1Click();
    void PrintTablesClick();

protected:
    bool event(QEvent* e) override;

private:
    Globvars& vars_;
    korvath::Prompts& prompts_;
    // The world Generate would use: the one chosen, -1 to draw it; nothing (after telling
    // why) when the list has none chosen.
    std::optional<int> ChosenWorld();
    std::optional<std::uint32_t> nextSeed_;
    bool activated_ = false;
};

}  // namespace vaskel
