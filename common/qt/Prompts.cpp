/*
 * Shows modal dialogs and turns the way each one ended into a value, keeping a cancelled dialog
 * apart from a real answer. The open and save questions both go through RunFileDialog, and the
 * save question repeats it until a name is settled or the user gives up. ProposePrintFile prepares
 * the same printer that AskPrinter then lets the user change. AskNumber relies on WholeNumberIn to
 * decide whether its dialog may close.
 */
#include "Prompts.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "common/TextFields.h"

namespace korvath {

Answer QtPrompts::Ask(QWidget* owner, const QString& caption, const QString& text,
                      bool yesByDefault) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    owner);
    box.setDefaultButton(yesByDefault ? QMessageBox::Yes : QMessageBox::No);
    // Escape and the close box press a button nobody sees, so that they answer neither Yes
    // nor No; a box closed by the program ending has no button pressed at all.
    QAbstractButton* none = box.addButton(QMessageBox::Cancel);
    // Hidden, it can still be the escape button, so clickedButton() reports it after Escape.
    none->hide();
    box.setEscapeButton(none);
    box.exec();
    const QAbstractButton* pressed = box.clickedButton();
    // Both forms of no answer are tested first, so that No is left only for a press of the No
    // button.
    return pressed == nullptr || pressed == none     ? Answer::None
           : pressed == box.button(QMessageBox::Yes) ? Answer::Yes
                                                     : Answer::No;
}

void QtPrompts::Tell(QWidget* owner, const QString& caption, const QString& text) {
    QMessageBox::information(owner, caption, text, QMessageBox::Ok);
}

namespace {

// Runs one file dialog. `confirm` false turns off Qt's own overwrite question, for a caller that
// asks it itself.
std::optional<QString> RunFileDialog(QWidget* owner, const QString& filter, const QString& offered,
                                     QFileDialog::AcceptMode mode, bool confirm = true) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(mode);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirm);
    // Accepts one name, whether or not the file exists; an open dialog too can therefore return
    // the name of a missing file.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // A name with '*' is a pattern such as "*.ovn", not a file to select, so the dialog then
    // starts without a proposed name.
    if (!offered.isEmpty() && !offered.contains('*'))
        dialog.selectFile(offered);
    // Accepted without a selection is treated like a cancel, which also keeps first() off an empty
    // list.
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
    // Each round either returns or starts again with the refused name. With the suffix "ovn",
    // typing "song" gives "song.ovn"; if that exists and the user does not say Yes, the dialog
    // comes back offering "song.ovn".
    for (;;) {
        const auto typed =
            RunFileDialog(owner, filter, proposed, QFileDialog::AcceptSave, /*confirm=*/false);
        if (!typed)
            return std::nullopt;
        // The suffix has to be added before the existence test: testing "song" would miss an
        // existing "song.ovn".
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
    // Has to be read before the file name is set, since a name ending in .pdf changes the format
    // and the earlier one could no longer be told.
    const bool native = printer.outputFormat() == QPrinter::NativeFormat;
    printer.setOutputFileName(path);  // this chooses the PDF printer ...
    if (native)
        printer.setOutputFormat(QPrinter::NativeFormat);  // ... which a real printer comes before
}

bool QtPrompts::AskPrinter(QWidget* owner, QPrinter& printer) {
    // The dialog works on the caller's printer, so the choices made in it are found there
    // afterwards.
    QPrintDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<int> WholeNumberIn(const QString& text, int low, int high) {
    // Nine digits at most keep toInt() from overflowing: 999999999 still fits a 32-bit int.
    // Leading zeros count towards the nine, and a sign is not accepted, so " 007 " gives 7 and
    // "-5" gives nothing.
    static const QRegularExpression kDigits("^\\s*([0-9]{1,9})\\s*$");
    const QRegularExpressionMatch match = kDigits.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int n = match.captured(1).toInt();
    if (n < low || n > high)
        return std::nullopt;
    return n;
}

std::optional<int> QtPrompts::AskNumber(QWidget* owner, const QString& caption,
                                        const QString& label, int value, int low, int high) {
    // A plain line edit checked on OK: what is not a whole number in range is refused with a
    // message, and the text stays as typed (a spin box would rewrite "12.5" into 125).
    QDialog dialog(owner);
    dialog.setObjectName("NumberDialog");
    dialog.setWindowTitle(caption);
    // The widgets belong to the dialog and go with it when it leaves the stack.
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(new QLabel(label, &dialog));
    auto* edit = new QLineEdit(QString::number(value), &dialog);
    edit->setObjectName("NumberEdit");
    edit->setAccessibleName(label);
    edit->selectAll();
    column->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    column->addWidget(buttons);
    std::optional<int> number;
    // OK is tied to this check instead of to accept(), so a refused text leaves the dialog open.
    // The captures by reference hold because exec() returns before the locals go.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        number = WholeNumberIn(edit->text(), low, high);
        if (number) {
            dialog.accept();
            return;
        }
        QMessageBox::warning(&dialog, caption,
                             QString("\"%1\" is not a whole number from %2 to %3.")
                                 .arg(edit->text())
                                 .arg(low)
                                 .arg(high));
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Set whenever the dialog was accepted, since accept() is called only after a successful
    // check.
    return number;
}

std::optional<int> QtPrompts::AskChoice(QWidget* owner, const QString& caption,
                                        const QString& label, const QStringList& items) {
    QInputDialog dialog(owner);
    dialog.setObjectName("ChoiceDialog");
    dialog.setWindowTitle(caption);
    dialog.setLabelText(label);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog gives back the text, not the position, so the items have to differ: with "A",
    // "B", "A" the third would come back as 0. A text that is not in the list gives -1, and so no
    // choice.
    const int chosen = static_cast<int>(items.indexOf(dialog.textValue()));
    return chosen >= 0 ? std::optional(chosen) : std::nullopt;
}

}  // namespace korvath
