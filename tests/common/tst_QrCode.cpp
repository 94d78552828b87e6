// The capacities the printed codes are planned with, against what the encoder makes of them.
#include <QtTest>

#include "common/QrCode.h"

using korvath::QrByteCapacity;
using korvath::QrLevel;
using korvath::QrWidth;

class QrCodeTest : public QObject {
    Q_OBJECT
private slots:
    void capacitiesAreTheEncodersOwn() {
        // Each version holds exactly its capacity: as many bytes make a code of that version,
        // one more a larger one. A single code at the medium level (its first choice); parts
        // of a structured-append set at both levels.
        for (int version = 1; version <= korvath::kLargestQrVersion; ++version) {
            const int single = QrByteCapacity(version, QrLevel::Medium, false);
            QCOMPARE(korvath::EncodeQr(std::string(std::size_t(single), 'x'))->width,
                     QrWidth(version));
            if (version < korvath::kLargestQrVersion)  // past it: the low level, same size
                QVERIFY(korvath::EncodeQr(std::string(std::size_t(single) + 1, 'x'))->width >
                        QrWidth(version));
            for (const QrLevel level : {QrLevel::Medium, QrLevel::Low}) {
                const std::size_t part = std::size_t(QrByteCapacity(version, level, true));
                const auto codes = korvath::EncodeQrParts(
                    {std::string(part, 'x'), std::string(part + 1, 'y')}, level);
                if (version == korvath::kLargestQrVersion) {
                    QVERIFY(!codes);  // the second part fits no code
                    continue;
                }
                QVERIFY(codes);
                QCOMPARE(codes->size(), std::size_t(2));
                QCOMPARE((*codes)[0].width, QrWidth(version));
                QCOMPARE((*codes)[1].width, QrWidth(version + 1));
            }
        }
        // The largest code at the low level, taken when the medium one cannot hold the text.
        const int largest = QrByteCapacity(korvath::kLargestQrVersion, QrLevel::Low, false);
        QCOMPARE(korvath::EncodeQr(std::string(std::size_t(largest), 'x'))->width, QrWidth(40));
        QVERIFY(!korvath::EncodeQr(std::string(std::size_t(largest) + 1, 'x')));
    }

    void aSetHoldsTwoToSixteenParts() {
        QVERIFY(!korvath::EncodeQrParts({"one"}, QrLevel::Medium));
        QCOMPARE(
            korvath::EncodeQrParts(std::vector<std::string>(16, "part"), QrLevel::Medium)->size(),
            std::size_t(16));
        QVERIFY(!korvath::EncodeQrParts(std::vector<std::string>(17, "part"), QrLevel::Medium));
    }
};

QTEST_GUILESS_MAIN(QrCodeTest)
#include "tst_QrCode.moc"
