// The floor of the start-up benchmark: a Qt Widgets program that shows an empty window of the
// main window's size, and ends as the army list builder does when the benchmark asks.
#include <QApplication>
#include <QWidget>

#include "common/qt/ProgramStart.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(696, 539);
    window.show();
    korvath::QuitAtFirstShowWhenAsked(app);
    return app.exec();
}
