/*
 * Sends the bytes through a QSaveFile in a single write and then commits; a failed open, write or
 * commit comes back as an Outcome with its reason.
 */
#include "WholeFile.h"

#include <cerrno>
#include <cstring>

namespace ordovan {

korvath::Outcome WriteWhole(QSaveFile& file, std::string_view bytes) {
    // Cleared so that an errno left by an earlier call is not reported as this write's reason;
    // while it stays 0, Qt's own error text is used.
    errno = 0;
    const auto failure = [&] {
        return korvath::Outcome::Failed(errno != 0 ? std::strerror(errno)
                                                   : file.errorString().toStdString());
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure();
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        // The reason is taken before cancelWriting(), whose own system calls can change errno.
        const korvath::Outcome result = failure();
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        return failure();
    return {};
}

korvath::Outcome WriteFileWhole(const std::filesystem::path& path, std::string_view bytes) {
    QSaveFile file(QString::fromStdString(path.string()));
    return WriteWhole(file, bytes);
}

}  // namespace ordovan
