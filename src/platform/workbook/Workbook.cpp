#include "platform/workbook/Workbook.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <freexl.h>

namespace workbook {

WorkbookError::WorkbookError(const QString& message) : platform::Error(message) {}

Cell Cell::text(const QString& t) {
    Cell c;
    c.kind_ = Kind::Text;
    c.text_ = t;
    return c;
}

Cell Cell::number(double d) {
    Cell c;
    c.kind_ = Kind::Number;
    c.number_ = d;
    return c;
}

Cell Cell::date(const QDate& d) {
    Cell c;
    c.kind_ = Kind::Date;
    c.dateTime_ = QDateTime(d, QTime(0, 0));
    return c;
}

Cell Cell::dateTime(const QDateTime& dt) {
    Cell c;
    c.kind_ = Kind::DateTime;
    c.dateTime_ = dt;
    return c;
}

Cell Cell::time(const QTime& t) {
    Cell c;
    c.kind_ = Kind::Time;
    c.dateTime_ = QDateTime(QDate(1899, 12, 30), t);
    return c;
}

QString numberText(double d) {
    if (std::isnan(d) || std::isinf(d))
        return QString::number(d);
    // Whole numbers as digits: a postal code or an ID typed as a number keeps its digits.
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    QString s = QString::number(d, 'g', 15);
    return s;
}

QString Cell::toText() const {
    switch (kind_) {
    case Kind::Empty: return QString();
    case Kind::Text: return text_;
    case Kind::Number: return numberText(number_);
    case Kind::Date: return dateTime_.date().toString(QStringLiteral("yyyy/MM/dd"));
    case Kind::DateTime: return dateTime_.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    case Kind::Time: return dateTime_.time().toString(QStringLiteral("HH:mm:ss"));
    }
    return QString();
}

QVariant Cell::toVariant() const {
    switch (kind_) {
    case Kind::Empty: return QVariant();
    case Kind::Text: return text_;
    case Kind::Number: return number_;
    case Kind::Date: return dateTime_.date();
    case Kind::DateTime: return dateTime_;
    case Kind::Time: return dateTime_.time();
    }
    return QVariant();
}

bool Cell::operator==(const Cell& o) const {
    return kind_ == o.kind_ && text_ == o.text_ && number_ == o.number_ && dateTime_ == o.dateTime_;
}

namespace {

QString describe(int rc) {
    switch (rc) {
    case FREEXL_FILE_NOT_FOUND: return QStringLiteral("找不到檔案");
    case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("記憶體不足");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return QStringLiteral("不是 Excel 活頁簿檔案");
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER: return QStringLiteral("無法轉換的字元集");
    default: return QStringLiteral("檔案已損毀或格式不符 (%1)").arg(rc);
    }
}

}  // namespace

Workbook::Workbook(const QString& path) : path_(path) {
    const QString shown = QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw WorkbookError(QStringLiteral("找不到檔案「%1」").arg(path));
    const QByteArray native = QFile::encodeName(path);
    const void* h = nullptr;
    const int rc = freexl_open(native.constData(), &h);
    // FreeXL can answer OK and still give no handle; and a failed open may leave one to free.
    if (rc != FREEXL_OK || h == nullptr) {
        if (h != nullptr)
            freexl_close(h);
        throw WorkbookError(QStringLiteral("無法開啟活頁簿「%1」：%2")
                                .arg(shown, rc != FREEXL_OK ? describe(rc) : describe(FREEXL_BIFF_WORKBOOK_NOT_FOUND)));
    }
    handle_ = h;
    unsigned int info = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        freexl_close(handle_);
        handle_ = nullptr;
        throw WorkbookError(QStringLiteral("無法開啟活頁簿「%1」：檔案受密碼保護").arg(shown));
    }
    unsigned int count = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        count = 0;
    for (unsigned int i = 0; i < count; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &name) != FREEXL_OK || !name) {
            freexl_close(handle_);
            handle_ = nullptr;
            throw WorkbookError(QStringLiteral("無法讀取活頁簿「%1」的工作表名稱").arg(shown));
        }
        sheets_ << QString::fromUtf8(name);
    }
}

Workbook::~Workbook() {
    if (handle_)
        freexl_close(handle_);
}

void Workbook::selectSheet(const QString& name) {
    const int i = int(sheets_.indexOf(name));
    if (i < 0)
        throw WorkbookError(QStringLiteral("活頁簿中沒有名為「%1」的工作表").arg(name));
    selectSheet(i + 1);
}

void Workbook::selectSheet(int index) {
    if (index < 1 || index > sheets_.size())
        throw WorkbookError(QStringLiteral("活頁簿中沒有第 %1 個工作表").arg(index));
    if (freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index - 1)) != FREEXL_OK)
        throw WorkbookError(QStringLiteral("無法開啟工作表「%1」").arg(sheets_.at(index - 1)));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK)
        throw WorkbookError(QStringLiteral("無法讀取工作表「%1」的範圍").arg(sheets_.at(index - 1)));
    current_ = index - 1;
    rows_ = int(rows);
    columns_ = int(columns);
}

QString Workbook::currentSheet() const { return current_ >= 0 ? sheets_.at(current_) : QString(); }

void Workbook::requireSheet() const {
    if (current_ < 0)
        throw WorkbookError(QStringLiteral("尚未選擇工作表"));
}

Cell Workbook::cell(int row, int column) const {
    requireSheet();
    if (row < 1 || column < 1)
        throw WorkbookError(QStringLiteral("儲存格位置 (%1, %2) 不正確").arg(row).arg(column));
    if (row > rows_ || column > columns_)
        return Cell();
    FreeXL_CellValue v;
    const int rc = freexl_get_cell_value(handle_, static_cast<unsigned int>(row - 1),
                                         static_cast<unsigned short>(column - 1), &v);
    if (rc != FREEXL_OK)
        throw WorkbookError(QStringLiteral("無法讀取工作表「%1」的儲存格 (%2, %3)")
                                .arg(sheets_.at(current_)).arg(row).arg(column));
    switch (v.type) {
    case FREEXL_CELL_NULL: return Cell();
    case FREEXL_CELL_INT: return Cell::number(double(v.value.int_value));
    case FREEXL_CELL_DOUBLE: return Cell::number(v.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: {
        const QString t = v.value.text_value ? QString::fromUtf8(v.value.text_value) : QString();
        return t.isEmpty() ? Cell() : Cell::text(t);
    }
    case FREEXL_CELL_DATE: {
        const QDate d = QDate::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? Cell::date(d) : Cell::text(QString::fromLatin1(v.value.text_value));
    }
    case FREEXL_CELL_DATETIME: {
        const QDateTime dt = QDateTime::fromString(QString::fromLatin1(v.value.text_value),
                                                   QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return dt.isValid() ? Cell::dateTime(dt) : Cell::text(QString::fromLatin1(v.value.text_value));
    }
    case FREEXL_CELL_TIME: {
        const QTime t = QTime::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("HH:mm:ss"));
        return t.isValid() ? Cell::time(t) : Cell::text(QString::fromLatin1(v.value.text_value));
    }
    default:
        throw WorkbookError(QStringLiteral("無法讀取工作表「%1」的儲存格 (%2, %3)")
                                .arg(sheets_.at(current_)).arg(row).arg(column));
    }
}

}  // namespace workbook
