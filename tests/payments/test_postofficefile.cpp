// Reading the post office file: items, field positions, amounts and text decoding.

#include "payments/PayTestData.h"
#include "payments/PostOfficeFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iconv.h>

using namespace payments;
using paytest::postLine;

namespace {

// One item and the fields expected from it. what names the case in a failure; amount is the
// number, and amountText the same value as text without the padding of the raw field.
struct CutCase {
    const char* what;
    QString item;
    QString key, date, amountText, place;
    qint64 amount;
};

}  // namespace

// Counted from 1, the date starts at 9, the amount fills 34 to 44 and the key ends at 54. An F
// line takes the ten characters from 45 as its key, a P line only the last five from 50.
TEST(PostOfficeFields, CutByPosition) {
    const QString f = paytest::fLine(QStringLiteral("1151220"), 1550, QStringLiteral("1000101226"));
    const QString p = paytest::pLine(QStringLiteral("1151221"), 20001, QStringLiteral("10002"));
    // Short items are cut, not refused. f.left(40) keeps only the first seven characters of the
    // amount field, which hold no part of 1550, and so reads 0; f.left(50) keeps six characters of
    // the key, 100010. The office code is compared with its case: C509 gives F and c509 gives P.
    const CutCase cases[] = {
        {"F line: key is the cancel code at 45-54", f, QStringLiteral("1000101226"), QStringLiteral("1151220"),
         QStringLiteral("1550"), QStringLiteral("F"), 1550},
        {"P line: key is the bill ID at 50-54", p, QStringLiteral("10002"), QStringLiteral("1151221"),
         QStringLiteral("20001"), QStringLiteral("P"), 20001},
        {"other office codes are P too",
         postLine(QStringLiteral("1151201"), QStringLiteral("c509"), 5, QStringLiteral("AAAAA10003")),
         QStringLiteral("10003"), QStringLiteral("1151201"), QStringLiteral("5"), QStringLiteral("P"), 5},
        {"short item: fields hold what the item has", f.left(40), QString(), QStringLiteral("1151220"),
         QStringLiteral("0"), QStringLiteral("F"), 0},
        {"short item inside the key", f.left(50), QStringLiteral("100010"), QStringLiteral("1151220"),
         QStringLiteral("1550"), QStringLiteral("F"), 1550},
        {"item shorter than the date", QStringLiteral("0001234511512"), QString(), QStringLiteral("11512"),
         QStringLiteral("0"), QStringLiteral("P"), 0},
        {"amount with blanks",
         postLine(QStringLiteral("1151220"), QStringLiteral("C509"), 0, QStringLiteral("1000101226"))
             .replace(33, 11, QStringLiteral("   1 550   ")),
         QStringLiteral("1000101226"), QStringLiteral("1151220"), QStringLiteral("1550"), QStringLiteral("F"), 1550},
        {"amount reading stops at a letter", QString(f).replace(33, 11, QStringLiteral("0000015X012")),
         QStringLiteral("1000101226"), QStringLiteral("1151220"), QStringLiteral("15"), QStringLiteral("F"), 15},
        {"amount without digits", QString(f).replace(33, 11, QStringLiteral("ABCDEFGHIJK")),
         QStringLiteral("1000101226"), QStringLiteral("1151220"), QStringLiteral("0"), QStringLiteral("F"), 0},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PostOfficeLine l = cutPostOfficeItem(c.item);
        EXPECT_EQ(l.key, c.key);
        EXPECT_EQ(l.payDate, c.date);
        EXPECT_EQ(l.amountText, c.amountText);
        EXPECT_EQ(l.amount, c.amount);
        EXPECT_EQ(l.place, c.place);
        // Cutting leaves the result empty; it is the run that fills it in.
        EXPECT_TRUE(l.result.isEmpty());
    }
}

TEST(PostOfficeFields, AmountAsNumber) {
    struct {
        QString field;
        qint64 whole;
        // False when there is a fraction: 1550.00 is exact, but 1550.50 has the whole part 1550
        // and is not. By whole alone the two could not be told apart.
        bool exact;
        QString text;
    } cases[] = {
        {QStringLiteral("00000020000"), 20000, true, QStringLiteral("20000")},
        {QStringLiteral("     20000 "), 20000, true, QStringLiteral("20000")},
        {QStringLiteral("1550.00"), 1550, true, QStringLiteral("1550")},
        {QStringLiteral("1550.50"), 1550, false, QStringLiteral("1550.5")},
        {QStringLiteral("-12"), -12, true, QStringLiteral("-12")},
        {QStringLiteral(""), 0, true, QStringLiteral("0")},
        {QStringLiteral("99999999999"), 99999999999LL, true, QStringLiteral("99999999999")},
    };
    // An empty field counts as an exact 0. Eleven nines, the largest number the field can hold,
    // need more than 32 bits.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        const AmountValue v = readAmount(c.field);
        EXPECT_EQ(v.whole, c.whole);
        EXPECT_EQ(v.exact, c.exact);
        EXPECT_EQ(v.text, c.text);
    }
}

TEST(PostOfficeItems, CommasLineEndsAndBlanks) {
    const QString a = paytest::fLine(QStringLiteral("1151220"), 100, QStringLiteral("1000101226"));
    const QString b = paytest::fLine(QStringLiteral("1151221"), 200, QStringLiteral("1000201226"));
    const QString c = paytest::pLine(QStringLiteral("1151222"), 300, QStringLiteral("10003"));
    // Leading blanks dropped; a comma ends an item; CRLF, LF and CR end lines; blank lines and
    // empty pieces give no item; a DOS end-of-file mark is not an item.
    const QString text = QStringLiteral("   ") + a + QStringLiteral("\r\n\r\n") + b + QStringLiteral(",  ") + c +
                         QStringLiteral(",\n   \n\t") + a + QStringLiteral("\r,,") + b + QChar(0x1A);
    const QStringList items = postOfficeItems(text);
    EXPECT_EQ(items, (QStringList{a, b, c, a, b}));

    // The same text gives the same five items here, in the same order and already cut, so index 2
    // is c, the only P line.
    const QVector<PostOfficeLine> lines = readPostOfficeText(text);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0].key, QStringLiteral("1000101226"));  // counted from the first non-blank
    EXPECT_EQ(lines[2].key, QStringLiteral("10003"));
    EXPECT_EQ(lines[2].place, QStringLiteral("P"));
}

// A quoted item ends at its closing quote and loses the quotes. What follows up to the next comma
// is dropped, so junk gives no item. A comma inside quotes is part of the text, so "a,b" stays one
// item.
TEST(PostOfficeItems, QuotedItems) {
    const QString a = paytest::fLine(QStringLiteral("1151220"), 100, QStringLiteral("1000101226"));
    EXPECT_EQ(postOfficeItems(QStringLiteral("  \"") + a + QStringLiteral("\"  junk,x\n\"a,b\"")),
              (QStringList{a, QStringLiteral("x"), QStringLiteral("a,b")}));
}

TEST(PostOfficeItems, FieldsCountCharactersNotBytes) {
    // Chinese text before the fields: positions count characters after decoding.
    QString item = paytest::fLine(QStringLiteral("1151220"), 1550, QStringLiteral("1000101226"));
    // Eight characters replace eight, so the fields keep their positions, though this part now
    // takes 24 bytes in UTF-8 instead of 8.
    item.replace(0, 8, QStringLiteral("臨海郵局第一分局"));
    const PostOfficeLine l = cutPostOfficeItem(item);
    EXPECT_EQ(l.payDate, QStringLiteral("1151220"));
    EXPECT_EQ(l.key, QStringLiteral("1000101226"));
    EXPECT_EQ(l.amount, 1550);
    // A character outside the BMP still counts as one.
    item.replace(0, 8, QStringLiteral("𠀀郵局第一分局A"));
    // 𠀀 takes two UTF-16 units in a QString, so the eight characters are nine units and the key
    // starts one unit later. Cutting by plain QString index would give a key shifted by one.
    EXPECT_EQ(cutPostOfficeItem(item).key, QStringLiteral("1000101226"));
}

namespace {

// Makes Big5 bytes with iconv's CP950 table. A character that table lacks makes iconv fail, and
// the check on its return value reports it.
QByteArray toBig5(const QString& text) {
    iconv_t cd = iconv_open("CP950", "UTF-8");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    QByteArray in = text.toUtf8();
    // A character takes at most two bytes in CP950 and at least one in UTF-8, so twice the input
    // length is enough.
    QByteArray out(in.size() * 2 + 4, '\0');
    char* src = in.data();
    size_t inLeft = size_t(in.size());
    char* dst = out.data();
    size_t outLeft = size_t(out.size());
    EXPECT_NE(iconv(cd, &src, &inLeft, &dst, &outLeft), size_t(-1));
    iconv_close(cd);
    // iconv moved dst to the end of what it wrote, so the difference is the true length and the
    // spare zeros are cut off.
    out.resize(dst - out.data());
    return out;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

}  // namespace

TEST(PostOfficeFileRead, Big5File) {
    QTemporaryDir dir;
    // The bank writes its branch names in Big5 in front of the fields.
    QString a = paytest::fLine(QStringLiteral("1151220"), 1550, QStringLiteral("1000101226"));
    // The eight characters fill 16 bytes in Big5, so a cut by bytes would miss the fields by
    // eight.
    a.replace(0, 8, QStringLiteral("高雄苓雅郵局一號"));
    QString b = paytest::pLine(QStringLiteral("1151221"), 980, QStringLiteral("10002"));
    b.replace(0, 4, QStringLiteral("鳳山五甲"));
    const QByteArray bytes = toBig5(a + QStringLiteral("\r\n") + b + QStringLiteral("\r\n"));
    ASSERT_NE(bytes, (a + QStringLiteral("\r\n")).toUtf8());
    // Has to hold before the last check of this test, which dereferences the optional.
    ASSERT_FALSE(decodePostOfficeBytes(bytes) == std::optional<QString>());
    const QVector<PostOfficeLine> lines = readPostOfficeFile(writeFile(dir, QStringLiteral("big5.txt"), bytes));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].key, QStringLiteral("1000101226"));
    EXPECT_EQ(lines[0].payDate, QStringLiteral("1151220"));
    EXPECT_EQ(lines[0].amount, 1550);
    EXPECT_EQ(lines[0].place, QStringLiteral("F"));
    EXPECT_EQ(lines[1].key, QStringLiteral("10002"));
    EXPECT_EQ(lines[1].amount, 980);
    EXPECT_EQ(*decodePostOfficeBytes(bytes), a + QStringLiteral("\r\n") + b + QStringLiteral("\r\n"));
}

TEST(PostOfficeFileRead, Utf8FileWithByteOrderMark) {
    QTemporaryDir dir;
    QString a = paytest::fLine(QStringLiteral("1151220"), 1550, QStringLiteral("1000101226"));
    a.replace(0, 8, QStringLiteral("高雄苓雅郵局一號"));
    // The three bytes of the mark decode to one character. If it stayed in the text, the date and
    // the key would be cut one character off.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + a.toUtf8() + "\n";
    const QVector<PostOfficeLine> lines = readPostOfficeFile(writeFile(dir, QStringLiteral("utf8.txt"), bytes));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].key, QStringLiteral("1000101226"));
    EXPECT_EQ(lines[0].payDate, QStringLiteral("1151220"));
}

TEST(PostOfficeFileRead, UnreadableFilesRaise) {
    QTemporaryDir dir;
    // A missing file raises the same type as one that cannot be decoded, so a caller can handle
    // both in one place.
    EXPECT_THROW(readPostOfficeFile(dir.filePath(QStringLiteral("missing.txt"))), PostOfficeFileError);
    // Neither UTF-8 nor Big5: a lead byte of Big5 cut off at the end, and bytes Big5 lacks.
    const QString bad = writeFile(dir, QStringLiteral("bad.txt"), QByteArray("00012345\xA4\xA4\xFF\xFF\xA4"));
    // A try block instead of EXPECT_THROW, because the message is checked too: it has to name the
    // file.
    try {
        readPostOfficeFile(bad);
        ADD_FAILURE() << "no error for a file that is not text";
    } catch (const PostOfficeFileError& e) {
        EXPECT_TRUE(e.message().contains(bad));
    }
}
