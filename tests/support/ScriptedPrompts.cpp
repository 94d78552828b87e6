#include "ScriptedPrompts.h"

#include <QPrinter>
#include <algorithm>

namespace korvath {

namespace {

// The next scripted answer, or the empty one (No / Cancel) when the script has run out.
template <typename T>
T TakeNext(std::deque<T>& answers) {
    if (answers.empty())
        return T{};
    const T answer(answers.front());
    answers.pop_front();
    return answer;
}

}  // namespace

bool ScriptedPrompts::AskYesNo(QWidget*, const QString& caption, const QString& text) {
    asked.push_back({"yesno", caption, text});
    return TakeNext(yesNo);
}

void ScriptedPrompts::Tell(QWidget*, const QString& caption, const QString& text) {
    asked.push_back({"tell", caption, text});
}

std::optional<QString> ScriptedPrompts::AskOpenFileName(QWidget*, const QString& filter,
                                                        const QString& offered) {
    asked.push_back({"open", filter, offered});
    return TakeNext(fileNames);
}

std::optional<QString> ScriptedPrompts::AskSaveFileName(QWidget*, const QString& filter,
                                                        const QString& offered,
                                                        const QString& defaultSuffix) {
    asked.push_back({"save", filter, offered, defaultSuffix});
    return TakeNext(fileNames);
}

bool ScriptedPrompts::AskPrinter(QWidget*, QPrinter& p) {
    asked.push_back({"printer", p.docName(), p.outputFileName()});
    const bool answer = TakeNext(printer);
    if (answer && !printerPdf.isEmpty()) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(printerPdf);
    }
    return answer;
}

std::optional<int> ScriptedPrompts::AskNumber(QWidget*, const QString& caption,
                                              const QString& label, int value, int low, int high) {
    asked.push_back({"number", caption, label + " " + QString::number(value)});
    std::optional<int> answer = TakeNext(numbers);
    if (answer)
        answer = std::clamp(*answer, low, high);  // as the spin box keeps it
    return answer;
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
