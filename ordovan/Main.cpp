#include "Main.h"

namespace ordovan {

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setObjectName("Form1");
    setWindowTitle("Korvath Ordovan (v1.16a)");
    setFixedSize(696, 539);
}

}  // namespace ordovan
