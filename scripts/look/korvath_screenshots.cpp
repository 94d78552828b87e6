// Saves a PNG of every window into the folder given as the first argument.
#include <QApplication>
#include <QDir>

#include "ordovan/Main.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? argv[1] : ".");
    ordovan::TForm1 form;
    form.show();
    form.grab().save(out.filePath("ordovan-main.png"));
    return 0;
}
