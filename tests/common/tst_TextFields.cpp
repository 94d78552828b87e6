/*
 * Pins down the text helpers: cutting comma-separated fields, reading numbers out of loose text,
 * stripping keys, completing file names and keeping a sorted list without duplicates. Where two
 * functions overlap they are run on the same input and must agree: GetField with SplitFields, and
 * SortedList's AddAll with repeated Add. Many rows cover odd input, for which the helpers return a
 * defined value instead of reporting an error.
 */
#include <QtTest>

#include <algorithm>
#include <random>

#include "common/TextFields.h"
#include "common/TextLists.h"

using namespace korvath;

class TextFieldsTest : public QObject {
    Q_OBJECT
private slots:
    void getField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("field");
        QTest::newRow("middle") << "x,y,z" << 2 << "y";
        QTest::newRow("empty middle") << "x,,z" << 2 << "";
        QTest::newRow("whole text") << "abc" << 1 << "abc";
        QTest::newRow("absent") << "abc" << 2 << "";
        QTest::newRow("past end") << "x,y" << 3 << "";
        // Fields are numbered from 1. Zero, negative and too large numbers all give an empty text,
        // the same as a field that is empty.
        QTest::newRow("field zero") << "x,y" << 0 << "";
        QTest::newRow("negative n") << "x,y" << -1 << "";
        QTest::newRow("empty text") << "" << 1 << "";
        QTest::newRow("blanks kept") << " 4, 5" << 2 << " 5";
        QTest::newRow("trailing comma") << "a,b," << 3 << "";
        QTest::newRow("last") << "Key,Default,Sub,4" << 4 << "4";
    }
    void getField() {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, field);
        QCOMPARE(QString::fromStdString(GetField(text.toStdString(), n)), field);
        // SplitFields gives the same fields in one pass.
        const std::string bytes = text.toStdString();
        const auto fields = SplitFields(bytes);
        // The test for n >= 1 has to come first: an n of 0 would pass the size comparison and
        // index before the first field.
        const std::string viaSplit = n >= 1 && static_cast<std::size_t>(n) <= fields.size()
                                         ? std::string(fields[n - 1])
                                         : "";
        QCOMPARE(QString::fromStdString(viaSplit), field);
    }

    void numberOf_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("whole");  // read as written, every character of it
        QTest::newRow("plain") << "15" << 15 << true;
        QTest::newRow("leading blank") << " 7" << 7 << true;
        // Reading stops at the first character that does not fit and keeps the digits so far, but
        // the text then no longer reads as whole.
        QTest::newRow("suffix") << "10pts" << 10 << false;
        QTest::newRow("negative") << "-3" << -3 << true;
        // The minus counts only when the digits run to the end of the text; with anything after
        // them the bare 3 is returned.
        QTest::newRow("negative with suffix loses sign") << "-3x" << 3 << false;
        // A leading blank is skipped, but a trailing one counts as a leftover character, so the
        // sign is lost here too.
        QTest::newRow("negative trailing blank") << "-5 " << 5 << false;
        QTest::newRow("plus") << "+4" << 4 << true;
        QTest::newRow("hex") << "$1F" << 31 << true;
        QTest::newRow("hex lower") << "$1f" << 31 << true;
        QTest::newRow("hex ten") << "$10" << 16 << true;
        QTest::newRow("negative hex keeps no sign") << "-$10" << 16 << false;
        // Only $ introduces hex. The 0 is read as a decimal digit and the x ends the number.
        QTest::newRow("0x is no prefix") << "0x10" << 0 << false;
        QTest::newRow("empty") << "" << 0 << false;
        QTest::newRow("letters") << "abc" << 0 << false;
        QTest::newRow("x5") << "x5" << 0 << false;
        QTest::newRow("fraction") << "2.5" << 2 << false;
        QTest::newRow("sign only") << "-" << 0 << false;
        QTest::newRow("dollar only") << "$" << 0 << false;
        QTest::newRow("tab is not a blank") << "\t5" << 0 << false;
        QTest::newRow("max") << "2147483647" << 2147483647 << true;
        // Written as a subtraction because 2147483648 does not fit an int, so the literal with a
        // minus before it would have a wider type.
        QTest::newRow("min") << "-2147483648" << int(-2147483647 - 1) << true;
        QTest::newRow("saturates high") << "99999999999999999999999" << 2147483647 << false;
        // Unlike "-3x", a number too large for an int keeps its sign and stops at the smallest
        // int.
        QTest::newRow("saturates low")
            << "-99999999999999999999999" << int(-2147483647 - 1) << false;
        // The low 32 bits are all ones and would give -1 if the value wrapped. It stops at the
        // largest int instead, whereas ProfileFile's ReadInteger wraps.
        QTest::newRow("hex saturates") << "$FFFFFFFFFFFF" << 2147483647 << false;
    }
    void numberOf() {
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(bool, whole);
        QCOMPARE(NumberOf(text.toStdString()), value);
        QCOMPARE(ReadsWhole(text.toStdString()), whole);
    }

    void decimalText() {
        QCOMPARE(DecimalText(0), std::string("0"));
        QCOMPARE(DecimalText(-42), std::string("-42"));
        QCOMPARE(DecimalText(105), std::string("105"));
    }

    void stripKeys() {
        // Everything up to and including the first = is cut, in place: "x=y=z" keeps "y=z", and
        // "=v" has an empty key. Lines without = stay as they are.
        std::vector<std::string> lines{"W1=Lance,24,4,5", "Lance", "x=y=z", "=v", ""};
        StripKeys(lines);
        QCOMPARE(lines, (std::vector<std::string>{"Lance,24,4,5", "Lance", "y=z", "v", ""}));
    }

    void nameWithSuffix_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no extension") << "first-company"
                                      << "first-company.ovn";
        QTest::newRow("a dot and a blank") << "J. Smith"
                                           << "J. Smith.ovn";
        QTest::newRow("another extension") << "my.army"
                                           << "my.army.ovn";
        // The suffix brings its own dot even after a name that already ends in one.
        QTest::newRow("a dot at the end") << "trail."
                                          << "trail..ovn";
        QTest::newRow("the extension") << "army.ovn"
                                       << "army.ovn";
        QTest::newRow("the extension in capitals") << "army.OVN"
                                                   << "army.OVN";
        // Only the end of the name counts, so an .ovn further inside does not prevent the
        // addition.
        QTest::newRow("the extension inside") << "army.ovn.bak"
                                              << "army.ovn.bak.ovn";
    }
    void nameWithSuffix() {
        QFETCH(QString, name);
        QFETCH(QString, saved);
        QCOMPARE(QString::fromStdString(korvath::NameWithSuffix(name.toStdString(), "ovn")), saved);
    }

    void sortedList() {
        SortedList list;
        list.Add("Lance");
        list.Add("lance");
        list.Add("axe");
        list.Add("Bow");
        list.Add("BOW");
        // A text equal to a present one except for case is not added, so the first spelling stays.
        // Case is also ignored in the order; by byte values "Bow" would come before "axe".
        QCOMPARE(list.Lines(), (std::vector<std::string>{"axe", "Bow", "Lance"}));
        QCOMPARE(list.IndexOfNoCase("LANCE"), 2L);
        QCOMPARE(list.IndexOfNoCase("Sword"), -1L);
        SortedList assigned;
        // Unsorted input with duplicates is allowed. "A" comes before "a" in it and is the one
        // kept.
        assigned.Assign({"z", "A", "a", "m"});
        QCOMPARE(assigned.Lines(), (std::vector<std::string>{"A", "m", "z"}));
        QVERIFY(CompareNoCase("abc", "ABD") < 0);
        // A text that is the beginning of another sorts before it.
        QVERIFY(CompareNoCase("ab", "abc") < 0);
        QVERIFY(EqualNoCase("Long Rifle,3", "long rifle,3"));
    }

    void addAllGivesWhatRepeatedAddGives() {
        // Random batches over a small alphabet (so that texts equal ignoring case, prefixes and
        // bytes above 127 all occur), added onto a list that may already hold entries. Every
        // other batch comes in order, as a saved file gives it back (with neighbours equal
        // ignoring case now and then).
        std::mt19937 rng(20261215);
        const std::string alphabet = "aAbB,\xe4\xc4 1";
        const auto randomText = [&] {
            std::string t(std::uniform_int_distribution<int>(0, 4)(rng), ' ');
            // The text starts as zero to four blanks, and each is then replaced by a random
            // character; empty texts are part of the test.
            for (char& c : t)
                c = alphabet[std::uniform_int_distribution<std::size_t>(0,
                                                                        alphabet.size() - 1)(rng)];
            return t;
        };
        // The generator has a fixed seed, so a failing round comes up again when the test is rerun
        // with the same standard library.
        for (int round = 0; round < 500; ++round) {
            // Both sizes can be zero, which covers an empty list as well as an empty batch.
            std::vector<std::string> present(std::uniform_int_distribution<int>(0, 6)(rng));
            std::vector<std::string> batch(std::uniform_int_distribution<int>(0, 12)(rng));
            std::generate(present.begin(), present.end(), randomText);
            std::generate(batch.begin(), batch.end(), randomText);
            if (round % 2 == 0) {
                // std::sort may leave texts that differ only in case in either order. That does no
                // harm, as both lists are given this same batch.
                std::sort(batch.begin(), batch.end(),
                          [](const std::string& a, const std::string& b) {
                              return CompareNoCase(a, b) < 0;
                          });
            }
            // Both lists must receive the texts in the same order, because the first spelling to
            // arrive is the one kept.
            SortedList oneByOne, atOnce;
            for (const std::string& t : present) {
                oneByOne.Add(t);
                atOnce.Add(t);
            }
            for (const std::string& t : batch)
                oneByOne.Add(t);
            atOnce.AddAll(batch);
            // The comparison is exact, so AddAll has to keep the same spelling as Add, not just an
            // equal text in another case.
            QCOMPARE(atOnce.Lines(), oneByOne.Lines());
        }
    }
};

QTEST_GUILESS_MAIN(TextFieldsTest)
#include "tst_TextFields.moc"
