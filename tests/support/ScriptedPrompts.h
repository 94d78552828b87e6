#pragma once
// Prompts answered from a script, for tests: every question is recorded, and the answers are
// taken in order from the queues. A question nobody scripted (its queue is empty) is answered
// No / Cancel and counts as a fault; so does a message (information or error) whose caption
// the test did not expect, and an answer or an expected message left unused when the prompts
// go. The faults are told to the test's cleanup() (VERIFY_PROMPTS_SCRIPTED), which fails the
// test.

#include <QPageSize>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "common/qt/Prompts.h"

namespace korvath {

class ScriptedPrompts : public Prompts {
public:
    ScriptedPrompts() = default;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;
    ~ScriptedPrompts() override;

    struct Asked {
        QString kind;     // "yesno", "tell", "open", "save", "printer", "number", "choice"
        QString caption;  // the caption; the filter of a file dialog; the printer's title
        // The message; the offered file name; the proposed PDF file; the number's label and
        // the value offered after a space; the choice's label and its items after ": ",
        // joined by "|".
        QString text;
        QString suffix;  // the save dialog's default suffix
    };

    // Yes (true), No (false) or no answer (nullopt: the question was closed unanswered).
    std::deque<std::optional<bool>> yesNo;
    std::deque<std::optional<QString>> fileNames;
    // Each printer question answered true prints to this PDF file (when not empty).
    std::deque<bool> printer;
    QString printerPdf;
    // The paper chosen in the printer dialog, when set; the paper each printer dialog opened
    // with.
    std::optional<QPageSize::PageSizeId> printerPaper;
    std::vector<QPageSize::PageSizeId> papersOffered;
    std::deque<std::optional<int>> numbers;
    // Each choice question answered with the index given (nothing: cancelled); the items each
    // offered, joined by "|".
    std::deque<std::optional<int>> choices;
    // The captions of the messages the test expects, each told once, in any order.
    QStringList tells;
    std::vector<Asked> asked;
    bool lastYesByDefault = false;  // of the last Yes/No question: Yes was its default button
    // Runs while a Yes/No question is up, before it is answered (a signal arriving then).
    std::function<void(const QString& caption)> whileAsking;
    // Questions asked with nothing scripted for them ("yesno: CAPTION").
    QStringList unscripted;

    Answer Ask(QWidget* owner, const QString& caption, const QString& text,
               bool yesByDefault = false) override;
    void Tell(QWidget* owner, const QString& caption, const QString& text) override;
    std::optional<QString> AskOpenFileName(QWidget* owner, const QString& filter,
                                           const QString& offered) override;
    std::optional<QString> AskSaveFileName(QWidget* owner, const QString& filter,
                                           const QString& offered,
                                           const QString& defaultSuffix) override;
    bool AskPrinter(QWidget* owner, QPrinter& printer) override;
    std::optional<int> AskNumber(QWidget* owner, const QString& caption, const QString& label,
                                 int value, int low, int high) override;
    std::optional<int> AskChoice(QWidget* owner, const QString& caption, const QString& label,
                                 const QStringList& items) override;

    // Captions of all questions and messages so far, in order.
    QStringList Captions() const;
    const Asked* Last() const { return asked.empty() ? nullptr : &asked.back(); }
};

// The faults of every ScriptedPrompts gone since the last call (unscripted questions, unused
// answers), and forgets them.
QStringList TakePromptFaults();

}  // namespace korvath

// In a test class's cleanup(): fails the test whose prompts met a question nobody scripted or
// kept an answer nobody asked for.
#define VERIFY_PROMPTS_SCRIPTED()                                                         \
    do {                                                                                  \
        const QStringList faults = korvath::TakePromptFaults();                           \
        QVERIFY2(faults.isEmpty(), qPrintable("scripted prompts: " + faults.join("; "))); \
    } while (false)
