#pragma once
// The keys of the army list window, and the small window F1 shows listing them.

#include <QDialog>
#include <vector>

namespace ordovan {

struct KeyHelp {
    const char* keys;
    const char* what;
};
// Every key of the army list window, in the order the help lists them.
const std::vector<KeyHelp>& WindowKeys();

class TForm1;
// The keys of the army list window beyond its buttons' own and its actions': Load, Save, Save
// As, Print, Clear All Units, and F1, which shows the KeysWindow.
void AddWindowKeys(TForm1& window);

class KeysWindow : public QDialog {
    Q_OBJECT
public:
    explicit KeysWindow(QWidget* parent = nullptr);
};

}  // namespace ordovan
