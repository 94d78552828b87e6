/*
 * Answers prompts from queues filled beforehand, without opening a dialog, and logs each one in
 * `asked` before answering it. An empty queue acts like a user who says No or cancels. The open
 * and save questions draw on the same `fileNames`, so names must be queued in the order the
 * questions will come.
 */
#include "ScriptedPrompts.h"

#include <QPrinter>

namespace korvath {

bool ScriptedPrompts::AskYesNo(QWidget*, const QString& caption, const QString& text) {
    asked.push_back({"yesno", caption, text});
    if (yesNo.empty())
        return false;
    const bool answer = yesNo.front();
    yesNo.pop_front();
    return answer;
}

void ScriptedPrompts::Tell(QWidget*, const QString& caption, const QString& text) {
    asked.push_back({"tell", caption, text});
}

std::optional<QString> ScriptedPrompts::AskOpenFileName(QWidget*, const QString& filter,
                                                        const QString& offered) {
    asked.push_back({"open", filter, offered});
    if (fileNames.empty())
        return std::nullopt;
    auto name = fileNames.front();
    fileNames.pop_front();
    return name;
}

std::optional<QString> ScriptedPrompts::AskSaveFileName(QWidget*, const QString& filter,
                                                        const QString& offered) {
    asked.push_back({"save", filter, offered});
    if (fileNames.empty())
        return std::nullopt;
    auto name = fileNames.front();
    fileNames.pop_front();
    return name;
}

bool ScriptedPrompts::AskPrinter(QWidget*, QPrinter& p) {
    asked.push_back({"printer", {}, {}});
    if (printer.empty())
        return false;
    const bool answer = printer.front();
    printer.pop_front();
    // Does what choosing a PDF file in the dialog would do; a refusal leaves the printer as it
    // was.
    if (answer && !printerPdf.isEmpty()) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(printerPdf);
    }
    return answer;
}

QStringList ScriptedPrompts::Captions() const {
    QStringList out;
    for (const Asked& a : asked) {
        // The other kinds have no caption to give: "open" and "save" keep the filter in that
        // field, and "printer" leaves it empty.
        if (a.kind == "yesno" || a.kind == "tell")
            out << a.caption;
    }
    return out;
}

}  // namespace korvath
