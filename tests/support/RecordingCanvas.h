#pragma once
// A printing surface that records every drawing operation with its exact device coordinates,
// for the printout tests. Text widths come from the fonts the real surface draws with (so the
// tests need a QGuiApplication).

#include <QRect>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "common/PrintCanvas.h"
#include "common/qt/PainterCanvas.h"

namespace testing {

class RecordingCanvas : public korvath::PrintCanvas {
public:
    // A4's printable area at 600 dots per inch unless told otherwise.
    explicit RecordingCanvas(int resolution = 600, int pageWidth = 4800, int pageHeight = 6849)
        : resolution_(resolution), pageWidth_(pageWidth), pageHeight_(pageHeight) {}

    QStringList ops;  // one line per operation
    int pages = 0;

    // Every rectangle and text drawn, with the page it is on and the area it covers (a text's
    // area is its cell as wide as the text without trailing blanks; a clipped text's area is
    // that cell cut at the clip rectangle).
    struct Drawn {
        int page;
        bool text;
        QRect area;     // left, top, exclusive right and bottom
        QString shown;  // the text
        korvath::FontSpec font;
    };
    std::vector<Drawn> drawn;
    bool failStart = false;
    bool failEnd = false;

    bool StartJob() override {
        ops << "start";
        if (failStart)
            return false;
        pages = 1;
        return true;
    }
    void NewPage() override {
        ops << "page";
        ++pages;
    }
    bool EndJob() override {
        ops << "end";
        return !failEnd;
    }
    void AbortJob() override { ops << "abort"; }
    int PageWidth() const override { return pageWidth_; }
    int PageHeight() const override { return pageHeight_; }
    int Resolution() const override { return resolution_; }
    int PaperResolution() const override { return resolution_; }
    void SetFont(const korvath::FontSpec& font) override { font_ = font; }
    korvath::FontSpec Font() const override { return font_; }
    int TextWidth(std::string_view text) const override {
        return korvath::MeasuredWidth(font_, resolution_, text);
    }
    void SetPenWidth(int width) override { pen_ = width; }
    void SetBrush(korvath::Colour colour) override { brush_ = colour; }
    void Rectangle(int x1, int y1, int x2, int y2) override {
        ops << QString("rect %1,%2,%3,%4 %5").arg(x1).arg(y1).arg(x2).arg(y2).arg(Brush());
        drawn.push_back({pages, false, QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), {}, font_});
    }
    void Ellipse(int x1, int y1, int x2, int y2) override {
        ops << QString("ellipse %1,%2,%3,%4 %5").arg(x1).arg(y1).arg(x2).arg(y2).arg(Brush());
        drawn.push_back({pages, false, QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), {}, font_});
    }
    void Text(int x, int y, std::string_view text) override {
        ops << QString("text %1,%2 %3 [%4]").arg(x).arg(y).arg(FontName(), Q(text));
        drawn.push_back({pages, true, TextArea(x, y, text), Q(text), font_});
    }
    void ClippedText(int x1, int y1, int x2, int y2, int x, int y, std::string_view text) override {
        drawn.push_back(
            {pages, true,
             TextArea(x, y, text).intersected(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1))),
             Q(text), font_});
        ops << QString("clip %1,%2,%3,%4 %5,%6 %7 [%8]")
                   .arg(x1)
                   .arg(y1)
                   .arg(x2)
                   .arg(y2)
                   .arg(x)
                   .arg(y)
                   .arg(FontName(), Q(text));
    }

    // The operations that mention a text, e.g. "[Weapons ]".
    QStringList With(const QString& part) const { return ops.filter(part); }
    int PenWidth() const { return pen_; }

private:
    QRect TextArea(int x, int y, std::string_view text) const {
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        return QRect(x, y, std::max(TextWidth(text), 1), FontHeight());
    }
    static QString Q(std::string_view t) {
        return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    }
    QString Brush() const {
        return brush_ == korvath::kWhite ? "white"
                                         : (brush_ == korvath::kLightGrey ? "grey" : "other");
    }
    QString FontName() const {
        const char* style = font_.style == korvath::FontStyle::Regular
                                ? ""
                                : (font_.style == korvath::FontStyle::Bold ? "B" : "BI");
        return QString("%1/%2%3/%4")
            .arg(QString::fromStdString(font_.face))
            .arg(font_.cellPoints)
            .arg(style)
            .arg(Brush());
    }

    int resolution_;
    int pageWidth_;
    int pageHeight_;
    korvath::FontSpec font_;
    int pen_ = 1;
    korvath::Colour brush_ = korvath::kWhite;
};

}  // namespace testing
