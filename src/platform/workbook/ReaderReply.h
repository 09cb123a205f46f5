#pragma once
// Reading the reply of the workbook reader (reader/ReaderProtocol.h) back into sheet names and
// cells. The reply comes from a child that worked on a file from outside, so every length,
// count, position and text is checked before it is used: a reply that is not exactly one the
// reader writes is a workbook that cannot be read.

#include "platform/workbook/Workbook.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace workbook {

// The cells of one sheet, sorted by (row, column), both counted from 0.
struct SheetCells {
    int rows = 0;
    int columns = 0;
    QVector<quint64> keys;  // row * 65536 + column
    QVector<Cell> cells;

    // The cell at row and column (from 1); empty where the reply had none.
    Cell at(int row, int column) const;
};

// One sheet of the reply: its cells, or why it cannot be read.
struct SheetReply {
    QString error;  // empty when the sheet was read
    SheetCells cells;
};

// The workbook as the reader saw it: the sheet names in workbook order, one SheetReply each.
struct WorkbookReply {
    QStringList names;
    QVector<SheetReply> sheets;
};

// Raises WorkbookError for a failure of the whole workbook that the reader reports (its text
// names the file as `shown`) and for a reply that is malformed.
WorkbookReply parseReply(const QByteArray& reply, const QString& shown);

// The text of a malformed reply.
QString malformedReplyText(const QString& shown);

}  // namespace workbook
