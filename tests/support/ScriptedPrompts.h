#pragma once
// Prompts answered from a script, for tests: every question is recorded, and the answers are
// taken in order from the queues. An empty queue answers No / Cancel.

#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "common/qt/Prompts.h"

namespace korvath {

class ScriptedPrompts : public Prompts {
public:
    struct Asked {
        QString kind;     // "yesno", "tell", "open", "save", "printer", "number"
        QString caption;  // the caption; the filter of a file dialog; the printer's title
        // The message; the offered file name; the proposed PDF file; the number's label and
        // the value offered after a space.
        QString text;
        QString suffix;  // the save dialog's default suffix
    };

    std::deque<bool> yesNo;
    std::deque<std::optional<QString>> fileNames;
    // Each printer question answered true prints to this PDF file (when not empty).
    std::deque<bool> printer;
    QString printerPdf;
    std::deque<std::optional<int>> numbers;
    std::vector<Asked> asked;

    bool AskYesNo(QWidget* owner, const QString& caption, const QString& text) override;
    void Tell(QWidget* owner, const QString& caption, const QString& text) override;
    std::optional<QString> AskOpenFileName(QWidget* owner, const QString& filter,
                                           const QString& offered) override;
    std::optional<QString> AskSaveFileName(QWidget* owner, const QString& filter,
                                           const QString& offered,
                                           const QString& defaultSuffix) override;
    bool AskPrinter(QWidget* owner, QPrinter& printer) override;
    std::optional<int> AskNumber(QWidget* owner, const QString& caption, const QString& label,
                                 int value, int low, int high) override;

    // Captions of all questions and messages so far, in order.
    QStringList Captions() const;
    const Asked* Last() const { return asked.empty() ? nullptr : &asked.back(); }
};

}  // namespace korvath
