/*
 * Opens an empty titled window and runs the Qt event loop.
 */
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget form;
    form.setWindowTitle("Korvath Terrain Generator (v1.0)");
    form.show();
    return app.exec();
}
