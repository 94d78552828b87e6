#pragma once
// Questions, messages and the file and printer dialogs, behind one interface so that tests
// can answer them in advance (ScriptedPrompts) while the programs use real dialogs (QtPrompts).

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;
class QPrinter;

namespace korvath {

// How a Yes/No question ended: the player's Yes or No, or no answer at all (Escape, the
// window's close box, or the program ending on a signal while the question was up). What a
// question would delete goes only on an explicit No.
enum class Answer { Yes, No, None };

class Prompts {
public:
    virtual ~Prompts() = default;
    // A message box with Yes and No. No is the default button (Enter) unless `yesByDefault`.
    virtual Answer Ask(QWidget* owner, const QString& caption, const QString& text,
                       bool yesByDefault = false) = 0;
    // The same, true only for Yes: for questions whose No and no answer both mean "leave
    // everything as it is".
    bool AskYesNo(QWidget* owner, const QString& caption, const QString& text,
                  bool yesByDefault = false) {
        return Ask(owner, caption, text, yesByDefault) == Answer::Yes;
    }
    // A message box with OK only.
    virtual void Tell(QWidget* owner, const QString& caption, const QString& text) = 0;
    // File dialogs: `filter` in Qt form ("Name (*.ovn)"), `offered` the name shown at first.
    // Nothing when the user cancels.
    virtual std::optional<QString> AskOpenFileName(QWidget* owner, const QString& filter,
                                                   const QString& offered) = 0;
    // The save dialog asks before overwriting and lets the user name a new file; a name that
    // does not end in "." + `defaultSuffix` (letter case aside) gets it, before the overwrite
    // question is asked about the file that will be written.
    virtual std::optional<QString> AskSaveFileName(QWidget* owner, const QString& filter,
                                                   const QString& offered,
                                                   const QString& defaultSuffix) = 0;
    // The printer-selection dialog; false when the user cancels.
    virtual bool AskPrinter(QWidget* owner, QPrinter& printer) = 0;
    // A whole number from `low` to `high`, `value` offered at first; nothing when the user
    // cancels.
    virtual std::optional<int> AskNumber(QWidget* owner, const QString& caption,
                                         const QString& label, int value, int low, int high) = 0;
    // One of `items` (the first offered at first): its index; nothing when the user cancels.
    virtual std::optional<int> AskChoice(QWidget* owner, const QString& caption,
                                         const QString& label, const QStringList& items) = 0;
};

// Before the printer dialog: the file and title a print to a PDF file gets unless the player
// changes them. The printer the dialog offers first stays the default printer where there is
// one.
void ProposePrintFile(QPrinter& printer, const QString& path, const QString& title);

// The text as a whole number from `low` to `high` (blanks around it allowed); nothing for
// anything else ("12.5", "1e3", a number out of range).
std::optional<int> WholeNumberIn(const QString& text, int low, int high);

class QtPrompts : public Prompts {
public:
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
};

}  // namespace korvath
