/*
 * Checks contrast ratios against known values, then what ReadableOn makes of a wanted colour on a
 * background. QtTest runs readableOn once for each row of readableOn_data. A row marked as kept
 * must come back unchanged; any other must come back lighter, and only as much as legibility
 * needs.
 */
#include <QtTest>

#include "common/Contrast.h"

using korvath::Colour;
using korvath::ContrastRatio;
using korvath::ReadableOn;

namespace {

constexpr Colour kBlack{0, 0, 0}, kWhite{255, 255, 255}, kNavy{0, 0, 128}, kPurple{128, 0, 128},
    kRed{255, 0, 0}, kDarkWindow{0x2D, 0x2D, 0x30}, kLightWindow{0xEF, 0xEF, 0xEF};

// QColor is a type QVariant already knows, so it can be a test column without being registered.
QColor Q(Colour c) {
    return QColor(c.red, c.green, c.blue);
}

}  // namespace

class ContrastTest : public QObject {
    Q_OBJECT
private slots:
    void contrastAsMeasured() {
        // White has luminance 1 and black 0, so the ratio is (1 + 0.05) / (0 + 0.05) = 21,
        // whichever comes first.
        QCOMPARE(ContrastRatio(kBlack, kWhite), 21.0);
        QCOMPARE(ContrastRatio(kWhite, kBlack), 21.0);
        QCOMPARE(ContrastRatio(kNavy, kNavy), 1.0);
        // #777777 on white is the known case just under AA: 4.48:1.
        QVERIFY(std::abs(ContrastRatio({0x77, 0x77, 0x77}, kWhite) - 4.48) < 0.005);
        // Both colours are dark: luminances of about 0.026 and 0.016 give 0.076 / 0.066, near
        // 1.17.
        QVERIFY(std::abs(ContrastRatio(kNavy, kDarkWindow) - 1.17) < 0.05);
        QVERIFY(korvath::IsDark(kDarkWindow) && !korvath::IsDark(kLightWindow));
    }

    void readableOn_data() {
        QTest::addColumn<QColor>("wanted");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("kept");
        QTest::newRow("navy on a light window") << Q(kNavy) << Q(kLightWindow) << true;
        QTest::newRow("purple on white") << Q(kPurple) << Q(kWhite) << true;
        // 3.48:1, kept: a light window keeps the colours as asked.
        QTest::newRow("red on a light window") << Q(kRed) << Q(kLightWindow) << true;
        QTest::newRow("white on a dark window") << Q(kWhite) << Q(kDarkWindow) << true;
        QTest::newRow("navy on a dark window") << Q(kNavy) << Q(kDarkWindow) << false;
        QTest::newRow("purple on a dark window") << Q(kPurple) << Q(kDarkWindow) << false;
        // Red reaches only about 3.4:1 here, much as on the light window, yet here it must change:
        // the background decides, not the ratio alone.
        QTest::newRow("red on a dark window") << Q(kRed) << Q(kDarkWindow) << false;
        QTest::newRow("grey on black") << QColor(60, 60, 60) << Q(kBlack) << false;
        QTest::newRow("navy on a dark blue") << Q(kNavy) << QColor(0, 0, 90) << false;
    }
    void readableOn() {
        QFETCH(QColor, wanted);
        QFETCH(QColor, background);
        QFETCH(bool, kept);
        const auto of = [](const QColor& c) {
            return Colour{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                          static_cast<std::uint8_t>(c.blue())};
        };
        const Colour shown = ReadableOn(of(wanted), of(background));
        if (kept) {
            QCOMPARE(Q(shown), wanted);
            return;
        }
        // Lighter, of the same hue and saturation, reading at 4.5:1, and the least lightening
        // that does: a step less in lightness does not.
        const QColor s = Q(shown);
        QVERIFY2(ContrastRatio(shown, of(background)) >= 4.5, qPrintable(s.name()));
        QVERIFY(s.lightness() > wanted.lightness());
        // A grey has no hue to compare, so the grey row skips this. The tolerances below absorb
        // the rounding to 8-bit channels.
        if (wanted.hslSaturation() > 0) {
            QVERIFY2(std::abs(s.hslHue() - wanted.hslHue()) <= 1, qPrintable(s.name()));
            QVERIFY2(std::abs(s.hslSaturation() - wanted.hslSaturation()) <= 3,
                     qPrintable(s.name()));
        }
        // Lightness runs from 0 to 255. Going back two units lets a result pass that is one unit
        // lighter than strictly needed.
        const QColor less =
            QColor::fromHsl(wanted.hslHue(), wanted.hslSaturation(), s.lightness() - 2);
        QVERIFY2(ContrastRatio(of(less), of(background)) < 4.5, qPrintable(less.name()));
    }
};

QTEST_GUILESS_MAIN(ContrastTest)
#include "tst_Contrast.moc"
