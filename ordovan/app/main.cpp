// ordovan: the army list builder. Reads "korvath.ini" from the current directory.
#include <QApplication>
#include <filesystem>

#include "common/qt/Fonts.h"
#include "common/qt/Prompts.h"
#include "ordovan/Windows.h"
#include "ordovan/core/ComVars.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("ordovan");
    korvath::InstallFontSubstitutes();
    korvath::QtPrompts prompts;
    auto vars = std::make_unique<ordovan::ComVars>();
    ordovan::OrdovanWindows windows(*vars, prompts, std::filesystem::current_path());
    QObject::connect(windows.Form1.get(), &ordovan::TForm1::Closed, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    windows.Form1->show();
    return app.exec();
}
