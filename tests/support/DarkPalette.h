#pragma once
// A dark desktop as Qt programs get it from a dark theme: Fusion with a dark palette, its
// window #2D2D30.

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace testing {

inline QPalette DarkPalette() {
    QPalette dark;
    const QColor window(0x2D, 0x2D, 0x30), base(0x1E, 0x1E, 0x1E), text(0xF0, 0xF0, 0xF0);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::Highlight, QColor(0x26, 0x4F, 0x78));
    dark.setColor(QPalette::HighlightedText, text);
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return dark;
}

// Puts the dark desktop in place while it lives, and the one before back after.
class DarkDesktop {
public:
    DarkDesktop() : palette_(QApplication::palette()), style_(QApplication::style()->name()) {
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        QApplication::setPalette(DarkPalette());
    }
    ~DarkDesktop() {
        QApplication::setStyle(QStyleFactory::create(style_));
        QApplication::setPalette(palette_);
    }

private:
    QPalette palette_;
    QString style_;
};

}  // namespace testing
