/*
 * Turns the reader's byte reply into a WorkbookReply, or raises WorkbookError. parseReply walks
 * the bytes once, front to back, with a Reader cursor; readSheet and readCell take their parts
 * from the same cursor, so the order of reads must match the order in which the child writes. A
 * breach of the format throws Malformed from wherever it is found, and parseReply turns that into
 * one message. A sheet that failed in the child is kept as an error text in its SheetReply, so the
 * other sheets stay usable. SheetCells::at later finds cells by binary search over the keys built
 * here.
 */
#include "platform/workbook/ReaderReply.h"

#include "platform/workbook/reader/ReaderProtocol.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <limits>

namespace workbook {

namespace p = protocol;

namespace {

// Raised inside the parser for any breach of the format; turned into the workbook's text.
struct Malformed {};

// A cursor over bytes it does not own: the QByteArray must outlive it. Each read calls need()
// before touching the data and then advances, so pos_ stays within size_.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : data_(bytes.constData()), size_(bytes.size()) {}

    qsizetype remaining() const { return size_ - pos_; }
    void expect(const char (&tag)[4]) {
        need(4);
        if (std::memcmp(data_ + pos_, tag, 4) != 0)
            throw Malformed{};
        pos_ += 4;
    }
    quint8 u8() {
        need(1);
        return quint8(data_[pos_++]);
    }
    quint32 u32() {
        need(4);
        quint32 v = 0;
        // Lowest byte first: 2C 01 00 00 gives 44 + 256 = 300. The cast to quint8 keeps a byte of
        // 0x80 or more from being sign-extended over the higher bits.
        for (int i = 0; i < 4; ++i)
            v |= quint32(quint8(data_[pos_ + i])) << (8 * i);
        pos_ += 4;
        return v;
    }
    quint64 u64() {
        need(8);
        quint64 v = 0;
        for (int i = 0; i < 8; ++i)
            v |= quint64(quint8(data_[pos_ + i])) << (8 * i);
        pos_ += 8;
        return v;
    }
    QString text() {
        const quint32 n = u32();
        need(qsizetype(n));
        // Stateless makes a sequence cut off at the end count as an error instead of being held
        // for more input. Decoding happens on conversion to QString, so hasError() is asked after
        // that.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString s = utf8(QByteArrayView(data_ + pos_, qsizetype(n)));
        if (utf8.hasError())
            throw Malformed{};
        pos_ += n;
        return s;
    }
    // The trailer, and nothing after it.
    void end() {
        expect(p::Trailer);
        if (pos_ != size_)
            throw Malformed{};
    }

private:
    void need(qsizetype n) const {
        // A length above the range of a 32-bit qsizetype would arrive negative. Comparing with
        // remaining() avoids the overflow that pos_ + n could cause.
        if (n < 0 || n > remaining())
            throw Malformed{};
    }
    const char* data_;
    qsizetype size_;
    qsizetype pos_ = 0;
};

QString openFailureText(quint8 kind) {
    switch (kind) {
    case p::NotFound: return QStringLiteral("找不到檔案");
    case p::NoMemory: return QStringLiteral("檔案所需的記憶體超過上限，檔案可能已損毀");
    case p::NotWorkbook: return QStringLiteral("不是 Excel 活頁簿檔案");
    case p::Charset: return QStringLiteral("無法轉換的字元集");
    case p::Damaged: return QStringLiteral("檔案已損毀或格式不符");
    default: throw Malformed{};
    }
}

// A failure of the whole workbook: raises with its text.
[[noreturn]] void workbookFailure(Reader& r, quint8 status, const QString& shown) {
    // Each branch calls end() before raising its message, so a failure reply with bytes missing or
    // left over counts as malformed. Statuses that belong to a single sheet fall to the default.
    switch (status) {
    case p::OpenFailed: {
        const QString why = openFailureText(r.u8());
        r.end();
        throw WorkbookError(QStringLiteral("無法開啟活頁簿「%1」：%2").arg(shown, why));
    }
    case p::Password: r.end(); throw WorkbookError(QStringLiteral("無法開啟活頁簿「%1」：檔案受密碼保護").arg(shown));
    case p::SheetNameFailed:
        r.end();
        throw WorkbookError(QStringLiteral("無法讀取活頁簿「%1」的工作表名稱").arg(shown));
    default: throw Malformed{};
    }
}

// A string that is not a valid date or time is kept as text rather than lost: "2024-02-30" becomes
// a text cell. The default branch handles Time, as readCell passes just the three date types.
Cell dateCell(p::CellType type, const QString& t) {
    switch (type) {
    case p::Date: {
        const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? Cell::date(d) : Cell::text(t);
    }
    case p::DateTime: {
        const QDateTime dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return dt.isValid() ? Cell::dateTime(dt) : Cell::text(t);
    }
    default: {
        const QTime tm = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
        return tm.isValid() ? Cell::time(tm) : Cell::text(t);
    }
    }
}

}  // namespace

QString malformedReplyText(const QString& shown) {
    return QStringLiteral("無法讀取活頁簿「%1」：讀取程式傳回的資料不正確").arg(shown);
}

Cell SheetCells::at(int row, int column) const {
    if (row < 1 || column < 1 || row > rows || column > columns)
        return Cell();
    // Stored positions count from 0, so row 3, column 2 is looked up as 2 * 65536 + 1 = 131073.
    // The arithmetic is in 64 bits because the row alone can need 31.
    const quint64 key = quint64(row - 1) * p::MaxColumns + quint64(column - 1);
    const auto it = std::lower_bound(keys.cbegin(), keys.cend(), key);
    if (it == keys.cend() || *it != key)
        return Cell();
    // keys and cells run in parallel, so the position of the key is also the position of the cell.
    return cells.at(it - keys.cbegin());
}

namespace {

Cell readCell(Reader& r) {
    switch (const quint8 type = r.u8()) {
    case p::Int: return Cell::number(double(qint64(r.u64())));
    case p::Double: {
        // The bits are copied unchanged into the double; a cast would convert the integer's value
        // instead.
        const quint64 bits = r.u64();
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        return Cell::number(d);
    }
    case p::Text: {
        const QString t = r.text();
        // The reader leaves empty cells out, so an empty text breaks the format.
        if (t.isEmpty())
            throw Malformed{};
        return Cell::text(t);
    }
    case p::Date:
    case p::DateTime:
    case p::Time: return dateCell(p::CellType(type), r.text());
    default: throw Malformed{};
    }
}

// Failures reported for this sheet are returned in error, while a broken format throws. After an
// early return the cursor stands at the next sheet's name, or at the trailer.
SheetReply readSheet(Reader& r, const QString& name) {
    SheetReply s;
    switch (r.u8()) {
    case p::Ok: break;
    case p::SelectFailed: s.error = QStringLiteral("無法開啟工作表「%1」").arg(name); return s;
    case p::DimensionsFailed: s.error = QStringLiteral("無法讀取工作表「%1」的範圍").arg(name); return s;
    case p::CellFailed: {
        const quint32 row = r.u32();
        const quint32 column = r.u32();
        // The message counts from 1, so position (0, 4) is shown as (1, 5). Adding in 64 bits
        // keeps the largest u32 from wrapping to 0.
        s.error = QStringLiteral("無法讀取工作表「%1」的儲存格 (%2, %3)")
                      .arg(name)
                      .arg(qulonglong(row) + 1)
                      .arg(qulonglong(column) + 1);
        return s;
    }
    default: throw Malformed{};
    }
    SheetCells& c = s.cells;
    const quint32 rows = r.u32();
    const quint32 columns = r.u32();
    // Rows must fit the int in SheetCells. The column bound keeps each column below the key's
    // multiplier, so two positions cannot share a key.
    if (rows > quint32(std::numeric_limits<int>::max()) || columns > p::MaxColumns)
        throw Malformed{};
    c.rows = int(rows);
    c.columns = int(columns);
    const quint32 count = r.u32();
    // The smallest cell is its position, its type and an empty string's length.
    constexpr qsizetype smallest = 4 + 4 + 1 + 4;
    // Checked before the reserves below, so a false count cannot ask for huge memory: with 130
    // bytes left, at most 130 / 13 = 10 cells are accepted.
    if (count > quint64(r.remaining()) / smallest)
        throw Malformed{};
    c.keys.reserve(qsizetype(count));
    c.cells.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        const quint32 row = r.u32();
        const quint32 column = r.u32();
        if (row >= rows || column >= columns)
            throw Malformed{};
        const quint64 key = quint64(row) * p::MaxColumns + column;
        // Keys must strictly increase, which rules out duplicates and gives at() the order its
        // binary search depends on.
        if (!c.keys.isEmpty() && key <= c.keys.constLast())
            throw Malformed{};
        c.cells.append(readCell(r));
        c.keys.append(key);
    }
    return s;
}

}  // namespace

WorkbookReply parseReply(const QByteArray& reply, const QString& shown) {
    try {
        Reader r(reply);
        r.expect(p::Magic);
        // workbookFailure does not return. Its WorkbookError passes the catch below, which takes
        // Malformed alone.
        if (const quint8 status = r.u8(); status != p::Ok)
            workbookFailure(r, status, shown);
        WorkbookReply w;
        const quint32 count = r.u32();
        // Each sheet takes at least its name's length and its status.
        if (count > quint64(r.remaining()) / 5)
            throw Malformed{};
        // Name and sheet are appended in pairs, so names and sheets keep equal lengths and one
        // index serves both.
        for (quint32 i = 0; i < count; ++i) {
            w.names << r.text();
            w.sheets.append(readSheet(r, w.names.constLast()));
        }
        r.end();
        return w;
    } catch (const Malformed&) {
        throw WorkbookError(malformedReplyText(shown));
    }
}

}  // namespace workbook
