#pragma once
// The layout of one report, as stored in the data file (table 報表版面, column 版面, JSON):
// its record source, its page, and its bands holding items placed in millimetres.
//
// {
//   "source":  {"sql": "SELECT ..."} | {"query": "saved query"} | {"table": "table"},
//   "orderBy": "部別, 科, cancelcode",            (optional; group columns first)
//   "page":    {"size": "A4", "orientation": "portrait" | "landscape",
//               "margins": [left, top, right, bottom]},            (mm)
//   "font":    {"family": "AR PL UMing TW", "size": 10, "bold": false},   (the default)
//   "reportHeader" | "pageHeader" | "detail" | "pageFooter" | "reportFooter" | "noData": band,
//   "groups":  [{"column": "部別", "header": band, "footer": band}, ...]   (outermost first)
// }
// band:  {"height": mm, "newPageBefore": false, "newPageAfter": false, "items": [item, ...]}
// items (x, y, w, h in mm from the band's top left):
//   {"type": "text", "x", "y", "w", "h", "text": "姓名：{name}", "font": {...},
//    "align": "left" | "center" | "right", "valign": "top" | "middle" | "bottom",
//    "wrap": false, "shrink": false, "color": "#000000"}
//   {"type": "field", ..., "field": "summoney", "format": "#,###,##0"}   (text "{summoney|#,###,##0}")
//   {"type": "line", "x", "y", "x2", "y2", "width": 0.25, "dash": false}
//   {"type": "box", "x", "y", "w", "h", "width": 0.25, "dash": false, "fill": "#eeeeee"}
//   {"type": "barcode", "x", "y", "w", "h", "value": "{familycode1}", "symbology": "code39",
//    "showText": true, "textSize": 8, "module": 0.28, "align": "left" | "center" | "right"}
//    (with "module" the bars keep that X-dimension and sit in w by "align"; without, they fill w)
// Text templates: {column} or {column|format} (formats: report/Format.h), {#page}, {#pages},
// {#count}, {#sum:column|format} (over the rows of the band's group, or of the report),
// {#today|roc}; "{{" and "}}" write braces.

#include "platform/Error.h"

#include <QColor>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <stdexcept>

namespace report {

class ReportError : public platform::Error {
public:
    using platform::Error::Error;
};

struct FontSpec {
    QString family;   // empty: the report's
    double size = 0;  // points; 0: the report's
    int bold = -1;    // -1: the report's
};

// One piece of a text template.
struct Segment {
    enum Kind { Literal, Field, Page, Pages, Count, Sum, Today };
    Kind kind = Literal;
    QString text;  // the literal, or the column name
    QString format;
    int column = -1;  // resolved against the record source when printing
};
using Template = QVector<Segment>;

struct Item {
    enum Kind { Text, Line, Box, Barcode };
    Kind kind = Text;
    double x = 0, y = 0, w = 0, h = 0;  // Line: from (x, y) to (x2, y2)
    double x2 = 0, y2 = 0;
    Template text;  // Text: the template; Barcode: the data
    FontSpec font;
    int align = 0;  // Qt::Alignment flags
    bool wrap = false;
    bool shrink = false;
    QColor color = Qt::black;
    double lineWidth = 0.25;
    bool dash = false;
    QColor fill;  // invalid: no fill
    QString symbology;
    bool showText = true;
    double textSize = 8;
    double module = 0;  // Barcode: the X-dimension in mm (0: the bars fill w); placed by align
};

struct Band {
    bool present = false;
    double height = 0;
    bool newPageBefore = false;
    bool newPageAfter = false;
    QVector<Item> items;
};

struct Group {
    QString column;
    int columnIndex = -1;
    Band header, footer;
};

struct Layout {
    enum class SourceKind { Sql, Query, Table };
    SourceKind sourceKind = SourceKind::Sql;
    QString source;
    QString orderBy;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins;  // mm
    FontSpec font{QStringLiteral("AR PL UMing TW"), 10, 0};
    Band reportHeader, pageHeader, detail, pageFooter, reportFooter, noData;
    QVector<Group> groups;

    // Raises ReportError on JSON that is not a layout.
    static Layout fromJson(const QByteArray& json);

    // The statement that gives the report's rows for this WHERE text (empty: all rows).
    QString selectSql(const QString& where) const;

    // Width and height of the page in mm.
    QSizeF pageSizeMm() const;
};

Template parseTemplate(const QString& text);

}  // namespace report
