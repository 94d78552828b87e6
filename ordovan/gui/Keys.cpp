/*
 * Keeps the help text for the window's keys, lays it out in a small dialog, and binds a handful of
 * the keys to the window. Text and bindings are separate: an entry in the table makes no key work,
 * and a key bound in AddWindowKeys is not listed until the table names it too. F1 joins the two by
 * showing the dialog built from the table.
 */
#include "Keys.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include "common/qt/Controls.h"

#include "ordovan/gui/Main.h"

namespace ordovan {

const std::vector<KeyHelp>& WindowKeys() {
    // Built at the first call and kept until the program ends, so the reference returned stays
    // valid.
    static const std::vector<KeyHelp> keys{
        {"Ctrl+O", "Load an army list"},
        {"Ctrl+1 … Ctrl+8",
         "Load one of the last army lists loaded or saved (also in the Load button's context "
         "menu)"},
        {"Ctrl+S", "Save the army list"},
        {"Ctrl+Shift+S", "Save the army list under a name of your choice"},
        {"Ctrl+P", "Print roster cards or the army summary"},
        {"Ctrl+Shift+P",
         "Print preview of the report last chosen (also in the tree's context menu)"},
        {"F2", "Rename the selected unit"},
        {"Ctrl+D", "Duplicate the selected unit (also in the tree's context menu)"},
        {"Ctrl+C, Ctrl+X",
         "Copy or cut the selected unit (with its squads) or squad, for this window or another "
         "(also in the tree's context menu)"},
        {"Ctrl+V",
         "Paste into the selected group or unit; drag to move (Ctrl held: copy) (also in the "
         "tree's context menu)"},
        {"Ctrl+Z", "Undo the last change to the army"},
        {"Ctrl+Shift+Z, Ctrl+Y", "Redo"},
        {"Ctrl+L", "Set the points limit (also in the context menu of the total)"},
        {"Ctrl+K", "Check the army: what makes it not legal"},
        {"Ctrl+I",
         "Army statistics: points, share, squads and models per force group, unit and troop type "
         "(also in the tree's context menu)"},
        {"Ctrl+Shift+K",
         "How the army differs from its catalogue, with repairs (also in the tree's context "
         "menu)"},
        {"Ctrl+Shift+D",
         "Compare the army with an army file: what differs, following the army (also in the "
         "tree's context menu)"},
        {"Ctrl+Shift+C", "Copy the army to the clipboard as plain text"},
        {"Ctrl+Shift+V",
         "Paste an army's text: its units join the army (also in the tree's context menu)"},
        {"Ctrl+Shift+N",
         "New army of another race: a second window on that race's catalogue (also in the "
         "tree's context menu)"},
        {"Esc", "Clear all units"},
        {"Alt+C", "Close the program"},
        {"F1", "This list of keys"},
    };
    return keys;
}

KeysWindow::KeysWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("KeysWindow");
    setWindowTitle("Keys of Korvath Ordovan");
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (const KeyHelp& key : WindowKeys()) {
        // The tag makes the label read its text as markup, so a key text holding "<" or "&" would
        // need escaping.
        auto* keys = new QLabel(QString("<b>%1</b>").arg(key.keys), this);
        grid->addWidget(keys, row, 0);
        grid->addWidget(new QLabel(key.what, this), row, 1);
        ++row;
    }
    auto* close = new QPushButton("Close", this);
    // Closing hides the dialog without deleting it; the F1 handler finds and shows the same one
    // again.
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // After the loop `row` is one past the last key, which gives the button a line of its own.
    grid->addWidget(close, row, 1, Qt::AlignRight);
    korvath::NameDefaultButton(this, close);
}

void AddWindowKeys(TForm1& window) {
    // The window is both parent and context of the shortcut, so the captured reference is not used
    // after the window is gone.
    const auto onKeys = [&window](QKeySequence keys, auto handler) {
        QObject::connect(new QShortcut(keys, &window), &QShortcut::activated, &window, handler);
    };
    // The button pointer is taken when the key is bound, so the window's buttons must exist by
    // then. The enabled state is read at each press: with no units ShowDocument disables PrintBut,
    // and Ctrl+P does nothing.
    const auto clickIfEnabled = [](QPushButton* button) {
        return [button] {
            if (button->isEnabled())
                button->click();
        };
    };
    onKeys(QKeySequence("Ctrl+O"), [&window] { window.FileLoadBut->click(); });
    onKeys(QKeySequence("Ctrl+S"), clickIfEnabled(window.FileSaveBut));
    // Calls the handler itself, since the Save button is disabled while nothing is unsaved and a
    // click on it would be lost.
    onKeys(QKeySequence("Ctrl+Shift+S"), [&window] { window.FileSaveButClick(); });  // saved too
    onKeys(QKeySequence("Ctrl+P"), clickIfEnabled(window.PrintBut));
    onKeys(QKeySequence(Qt::Key_Escape), clickIfEnabled(window.ClrUnitsBut));
    onKeys(QKeySequence("F1"), [&window] {
        // The dialog is a child of the window: the first press creates it, later ones find it, so
        // there is one per window.
        auto* keys = window.findChild<KeysWindow*>();
        if (keys == nullptr)
            keys = new KeysWindow(&window);
        keys->show();
        keys->raise();
    });
}

}  // namespace ordovan
