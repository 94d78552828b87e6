// vaskel: the terrain generator. Reads "terrain.ini" from the current directory.
#include <QApplication>
#include <filesystem>

#include "common/qt/Fonts.h"
#include "common/qt/Prompts.h"
#include "vaskel/Windows.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("vaskel");
    korvath::InstallFontSubstitutes();
    korvath::QtPrompts prompts;
    vaskel::Globvars vars;
    vaskel::VaskelWindows windows(vars, prompts, std::filesystem::current_path());
    windows.Form1->show();
    return app.exec();
}
