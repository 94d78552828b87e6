#include "Prompts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "common/TextFields.h"

namespace korvath {

bool QtPrompts::AskYesNo(QWidget* owner, const QString& caption, const QString& text) {
    return QMessageBox::question(owner, caption, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void QtPrompts::Tell(QWidget* owner, const QString& caption, const QString& text) {
    QMessageBox::information(owner, caption, text, QMessageBox::Ok);
}

namespace {

std::optional<QString> RunFileDialog(QWidget* owner, const QString& filter, const QString& offered,
                                     QFileDialog::AcceptMode mode, bool confirm = true) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(mode);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirm);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (!offered.isEmpty() && !offered.contains('*'))
        dialog.selectFile(offered);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().first();
}

}  // namespace

std::optional<QString> QtPrompts::AskOpenFileName(QWidget* owner, const QString& filter,
                                                  const QString& offered) {
    return RunFileDialog(owner, filter, offered, QFileDialog::AcceptOpen);
}

std::optional<QString> QtPrompts::AskSaveFileName(QWidget* owner, const QString& filter,
                                                  const QString& offered,
                                                  const QString& defaultSuffix) {
    // The suffix is added unless the name ends in it (NameWithSuffix), and the overwrite
    // question names the file that will be written, not the one typed.
    QString proposed = offered;
    for (;;) {
        const auto typed =
            RunFileDialog(owner, filter, proposed, QFileDialog::AcceptSave, /*confirm=*/false);
        if (!typed)
            return std::nullopt;
        const QString name = QString::fromStdString(
            NameWithSuffix(typed->toStdString(), defaultSuffix.toStdString()));
        if (!QFileInfo::exists(name) ||
            QMessageBox::question(owner, QFileDialog::tr("Confirm Overwrite"),
                                  QString("%1 already exists.\nDo you want to replace it?")
                                      .arg(QFileInfo(name).fileName()),
                                  QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::No) == QMessageBox::Yes)
            return name;
        proposed = name;
    }
}

void ProposePrintFile(QPrinter& printer, const QString& path, const QString& title) {
    printer.setDocName(title);  // a PDF's title
    const bool native = printer.outputFormat() == QPrinter::NativeFormat;
    printer.setOutputFileName(path);  // this chooses the PDF printer ...
    if (native)
        printer.setOutputFormat(QPrinter::NativeFormat);  // ... which a real printer comes before
}

bool QtPrompts::AskPrinter(QWidget* owner, QPrinter& printer) {
    QPrintDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<int> QtPrompts::AskNumber(QWidget* owner, const QString& caption,
                                        const QString& label, int value, int low, int high) {
    bool ok = false;
    const int number = QInputDialog::getInt(owner, caption, label, value, low, high, 1, &ok);
    if (!ok)
        return std::nullopt;
    return number;
}

}  // namespace korvath
