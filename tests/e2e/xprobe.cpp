// Reads the pixels of a window on the X server, for the end-to-end scripts, which have no other
// way to see what a window shows:
//   xprobe hash <window id> <x,y,w,h>...   a hash of each region's pixels, one per line
//   xprobe ink <window id> <x,y,w,h>...    the number of dark pixels in each region, one per line
//   xprobe clipboard [type]                 the clipboard's types, one per line, or its bytes
//                                            of that type, as they are
//   xprobe shot <window id> <file.png>      the whole window as a picture (to look at a step
//                                            that failed)
// Regions are in the window's own coordinates.
#include <QClipboard>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc >= 2 && QString(argv[1]) == "clipboard") {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (data == nullptr)
            return 1;
        if (argc == 2) {
            for (const QString& type : data->formats())
                std::printf("%s\n", qPrintable(type));
        } else {
            const QByteArray bytes = data->data(argv[2]);
            std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
        }
        return 0;
    }
    if (argc == 4 && QString(argv[1]) == "shot") {
        const WId window = QString(argv[2]).toULongLong(nullptr, 0);
        return app.primaryScreen()->grabWindow(window).save(argv[3], "png") ? 0 : 1;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: xprobe hash|ink <window id> <x,y,w,h>...\n");
        return 2;
    }
    const QString mode = argv[1];
    bool ok = false;
    const WId window = QString(argv[2]).toULongLong(&ok, 0);
    if (!ok || (mode != "hash" && mode != "ink")) {
        std::fprintf(stderr, "xprobe: bad arguments\n");
        return 2;
    }
    for (int i = 3; i < argc; ++i) {
        const QStringList r = QString(argv[i]).split(',');
        if (r.size() != 4) {
            std::fprintf(stderr, "xprobe: a region is x,y,w,h: %s\n", argv[i]);
            return 2;
        }
        const QImage image =
            app.primaryScreen()
                ->grabWindow(window, r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        if (image.isNull()) {
            std::fprintf(stderr, "xprobe: cannot read window %s\n", argv[2]);
            return 1;
        }
        if (mode == "hash") {
            QCryptographicHash hash(QCryptographicHash::Sha1);
            for (int y = 0; y < image.height(); ++y)
                hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)),
                                            image.width() * 4));
            std::printf("%s\n", hash.result().toHex().constData());
        } else {
            long dark = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    dark += qGray(image.pixel(x, y)) < 128;
            std::printf("%ld\n", dark);
        }
    }
    return 0;
}
