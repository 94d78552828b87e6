/*
 * Answers the program's dialogs in tests without opening any. Each question is first recorded in
 * `asked`, then answered from the front of its queue; open and save dialogs share one queue, so
 * their answers must be scripted in the order the dialogs come. What does not match the script
 * gathers in `unscripted`, and the destructor turns that and any leftovers into faults in a list
 * shared by all instances, which TakePromptFaults() empties.
 */
#include "ScriptedPrompts.h"

#include <QPrinter>
#include <algorithm>

namespace korvath {

namespace {

// Function-local, so the list exists from its first use and outlives the prompts objects whose
// destructors write to it.
QStringList& Faults() {
    static QStringList faults;
    return faults;
}

// The next scripted answer, or the empty one (No / Cancel) when the script has run out: a
// question nobody scripted, which is noted.
template <typename T>
T TakeNext(std::deque<T>& answers, QStringList& unscripted, const QString& question) {
    if (answers.empty()) {
        unscripted << question;
        return T{};
    }
    // Copied before the pop, which destroys the front element.
    const T answer(answers.front());
    answers.pop_front();
    return answer;
}

}  // namespace

Answer ScriptedPrompts::Ask(QWidget*, const QString& caption, const QString& text,
                            bool yesByDefault) {
    asked.push_back({"yesno", caption, text});
    lastYesByDefault = yesByDefault;
    // Runs before the queue is looked at, so the callback can still script the answer to this very
    // question.
    if (whileAsking)
        whileAsking(caption);
    // Handled here because TakeNext would give an empty optional, which below means None (closed
    // unanswered) rather than No.
    if (yesNo.empty()) {
        unscripted << "yesno: " + caption;
        return Answer::No;
    }
    const std::optional<bool> answer = TakeNext(yesNo, unscripted, "yesno: " + caption);
    return !answer ? Answer::None : *answer ? Answer::Yes : Answer::No;
}

void ScriptedPrompts::Tell(QWidget*, const QString& caption, const QString& text) {
    asked.push_back({"tell", caption, text});
    // Takes off one occurrence only: a message expected twice must be listed twice.
    if (!tells.removeOne(caption))
        unscripted << "tell: " + caption + ": " + text.left(200);
}

std::optional<QString> ScriptedPrompts::AskOpenFileName(QWidget*, const QString& filter,
                                                        const QString& offered) {
    asked.push_back({"open", filter, offered});
    return TakeNext(fileNames, unscripted, "open: " + offered);
}

std::optional<QString> ScriptedPrompts::AskSaveFileName(QWidget*, const QString& filter,
                                                        const QString& offered,
                                                        const QString& defaultSuffix) {
    asked.push_back({"save", filter, offered, defaultSuffix});
    return TakeNext(fileNames, unscripted, "save: " + offered);
}

bool ScriptedPrompts::AskPrinter(QWidget*, QPrinter& p) {
    asked.push_back({"printer", p.docName(), p.outputFileName()});
    // Noted before the scripted paper is set below, so this is the paper the caller offered.
    papersOffered.push_back(p.pageLayout().pageSize().id());
    const bool answer = TakeNext(printer, unscripted, "printer: " + p.docName());
    // A refused dialog leaves the printer as it was.
    if (answer && printerPaper)
        p.setPageSize(QPageSize(*printerPaper));
    if (answer && !printerPdf.isEmpty()) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(printerPdf);
    }
    return answer;
}

std::optional<int> ScriptedPrompts::AskNumber(QWidget*, const QString& caption,
                                              const QString& label, int value, int low, int high) {
    asked.push_back({"number", caption, label + " " + QString::number(value)});
    std::optional<int> answer = TakeNext(numbers, unscripted, "number: " + caption);
    // With a range of 1 to 12, a scripted 15 comes back as 12; low must not exceed high.
    if (answer)
        answer = std::clamp(*answer, low, high);  // as the spin box keeps it
    return answer;
}

std::optional<int> ScriptedPrompts::AskChoice(QWidget*, const QString& caption,
                                              const QString& label, const QStringList& items) {
    asked.push_back({"choice", caption, label + ": " + items.join("|")});
    std::optional<int> answer = TakeNext(choices, unscripted, "choice: " + caption);
    // With three items, 0 to 2 are valid; a scripted 3 counts as cancelled, though it has been
    // used up.
    if (answer && (*answer < 0 || *answer >= items.size()))
        answer.reset();
    return answer;
}

// An answer still queued here was never asked for, so the faults are complete only once the
// prompts are destroyed.
ScriptedPrompts::~ScriptedPrompts() {
    for (const QString& question : unscripted)
        Faults() << (question.startsWith("tell: ") ? "unexpected message "
                                                   : "nothing scripted for ") +
                        question;
    const auto unused = [](const char* kind, std::size_t left) {
        if (left > 0)
            Faults() << QString("%1 %2 answer(s) never asked for").arg(left).arg(kind);
    };
    unused("yes/no", yesNo.size());
    unused("file name", fileNames.size());
    unused("printer", printer.size());
    unused("number", numbers.size());
    unused("choice", choices.size());
    if (!tells.isEmpty())
        Faults() << "message(s) expected but never told: " + tells.join(", ");
}

// The swap hands over the faults and leaves the shared list empty, so one test's faults are not
// reported again by the next.
QStringList TakePromptFaults() {
    QStringList faults;
    faults.swap(Faults());
    return faults;
}

QStringList ScriptedPrompts::Captions() const {
    QStringList out;
    for (const Asked& a : asked) {
        if (a.kind == "yesno" || a.kind == "tell")
            out << a.caption;
    }
    return out;
}

}  // namespace korvath
