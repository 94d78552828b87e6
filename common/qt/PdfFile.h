#pragma once
// Whole print jobs on a QPrinter, and whether a PDF the printer wrote to a file is whole. Qt's
// PDF printer names no reason when it cannot open its file ("could not start"), and reports no
// failed write: a full disk or a file-size limit leaves a file cut short while the job
// "succeeds". A whole PDF ends with its end-of-file marker.

#include <QString>
#include <functional>

#include "common/Result.h"
#include "common/qt/PainterCanvas.h"

class QPrinter;

namespace korvath {

// Success when the file ends with "%%EOF"; otherwise the reason.
Outcome CheckPdfFile(const QString& path);

// Draws one whole job on the printer through a canvas fitted to `extent`, and returns what
// `draw` returned. A print to a PDF file is tried for writing first and checked whole after;
// those failures read "Cannot write "<file>": <the system's reason>".
Outcome PrintOn(QPrinter& printer, LayoutExtent extent,
                const std::function<Outcome(PrintCanvas&)>& draw);

}  // namespace korvath
