#pragma once
// Whether a PDF the printer wrote to a file is whole. Qt's PDF printer reports no failed write:
// a full disk or a file-size limit leaves a file cut short while the job "succeeds". A whole
// PDF ends with its end-of-file marker.

#include <QString>

#include "common/Result.h"

namespace korvath {

// Success when the file ends with "%%EOF"; otherwise the reason.
Outcome CheckPdfFile(const QString& path);

}  // namespace korvath
