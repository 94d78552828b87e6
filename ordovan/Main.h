/*
 * Declares a QWidget subclass with signal support and an optional parent.
 */
#pragma once

#include <QWidget>

namespace ordovan {

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
};

}  // namespace ordovan
