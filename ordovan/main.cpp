/*
 * Shows a TForm1 and returns the event loop's exit code.
 */
#include <QApplication>

#include "Main.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ordovan::TForm1 form;
    form.show();
    return app.exec();
}
