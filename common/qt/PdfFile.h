#pragma once
// Whole print jobs on a QPrinter, and whether a PDF the printer wrote to a file is whole. Qt's
// PDF printer names no reason when it cannot open its file ("could not start"), and reports no
// failed write: a full disk or a file-size limit leaves a file cut short while the job
// "succeeds". A whole PDF ends with its end-of-file marker.

#include <QString>
#include <filesystem>
#include <functional>

#include "common/Result.h"
#include "common/qt/PainterCanvas.h"

class QPrinter;

namespace korvath {

// Success when the file ends with "%%EOF"; otherwise the reason.
Outcome CheckPdfFile(const QString& path);

// Draws one whole job on the printer through a canvas fitted to `extent`, and returns what
// `draw` returned. A print to a PDF file goes to a hidden file beside it, checked whole, which
// then replaces it: a print that fails leaves the file as it was. Those failures read "Cannot
// write "<file>": <the system's reason>". A print preview touches no file.
Outcome PrintOn(QPrinter& printer, LayoutExtent extent,
                const std::function<Outcome(PrintCanvas&)>& draw);

// A PDF file named on the command line, in any bytes. Qt's printer takes a name in Unicode, so
// a name that is not UTF-8 is printed under a stand-in beside it (UTF-8, hidden) that Finish
// renames into place once the print is whole.
class PdfOutput {
public:
    explicit PdfOutput(std::filesystem::path path);
    // The file the printer is to write.
    QString PrinterFileName() const;
    // After the print: the stand-in renamed into place (or removed when the print failed).
    Outcome Finish(Outcome printed) const;

private:
    std::filesystem::path path_;
    std::filesystem::path standIn_;  // empty: the printer writes the file itself
};

}  // namespace korvath
