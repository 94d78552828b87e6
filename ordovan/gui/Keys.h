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

class KeysWindow : public QDialog {
    Q_OBJECT
public:
    explicit KeysWindow(QWidget* parent = nullptr);
};

}  // namespace ordovan
