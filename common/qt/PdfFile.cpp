#include "PdfFile.h"

#include <QFile>
#include <algorithm>

namespace korvath {

Outcome CheckPdfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Outcome::Failed(file.errorString().toStdString());
    const qint64 size = file.size();
    file.seek(std::max<qint64>(0, size - 32));
    if (!file.readAll().trimmed().endsWith("%%EOF"))
        return Outcome::Failed(
            "the file was cut short (the disk is full, or a file-size limit was reached)");
    return {};
}

}  // namespace korvath
