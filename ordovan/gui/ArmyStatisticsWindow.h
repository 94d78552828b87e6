#pragma once
// The army's statistics in a window of their own (Ctrl+I): drawn as the printed statistics
// pages draw them, through the same drawing, and following the army while open.

#include <QDialog>

#include "ordovan/core/ArmyStatistics.h"

namespace ordovan {

// The drawing itself, as tall as it needs (the window scrolls it).
class StatisticsView : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsView(QWidget* parent = nullptr);
    void Show(ArmyStatistics statistics);
    const ArmyStatistics& Shown() const { return statistics_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ArmyStatistics statistics_;
};

class ArmyStatisticsWindow : public QDialog {
    Q_OBJECT
public:
    explicit ArmyStatisticsWindow(QWidget* parent = nullptr);
    void ShowStatistics(ArmyStatistics statistics) { View->Show(std::move(statistics)); }
    StatisticsView* View;
};

}  // namespace ordovan
