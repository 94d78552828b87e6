// Saves a PNG of every window into the folder given as the first argument; the second argument
// is the examples folder (sample catalogue and army).
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTreeWidget>

#include "common/qt/Fonts.h"
#include "common/qt/ScriptedPrompts.h"
#include "ordovan/Windows.h"
#include "ordovan/core/ComVars.h"

namespace {
void Save(QWidget& w, const QDir& out, const QString& name) {
    w.grab().save(out.filePath(name + ".png"));
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    korvath::InstallFontSubstitutes();
    const QDir out(argc > 1 ? argv[1] : ".");
    const QString examples = argc > 2 ? argv[2] : "examples";
    const std::filesystem::path valdrin = (examples + "/valdrin").toStdString();

    korvath::ScriptedPrompts prompts;
    auto vars = std::make_unique<ordovan::ComVars>();
    ordovan::OrdovanWindows windows(*vars, prompts, valdrin);
    ordovan::TForm1& main = *windows.Form1;
    main.show();
    app.processEvents();
    Save(main, out, "ordovan-main-empty");

    prompts.fileNames.push_back(examples + "/valdrin/valdrin.ovn");
    main.FileLoadBut->click();
    Save(main, out, "ordovan-main-loaded");
    main.ExpColBut->click();
    if (main.TreeView1->topLevelItemCount() > 0) {
        main.TreeView1->scrollToItem(main.TreeView1->topLevelItem(0));
    }
    Save(main, out, "ordovan-main-expanded");
    return 0;
}
