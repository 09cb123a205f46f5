/*
 * Reads a report layout from JSON into plain structs and builds the SELECT that feeds it.
 * Layout::fromJson walks the document from the top, handing each band to bandFrom and each item to
 * itemFrom, which has parseTemplate cut texts into segments. Wrong structure raises ReportError,
 * while most absent properties take a default. Column indexes stay at -1 here, since only names
 * are known at this stage; selectSql and pageSizeMm work on the finished Layout.
 */
#include "platform/report/Layout.h"

#include "platform/db/Collation.h"
#include "platform/db/Db.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace report {

namespace {

FontSpec fontFrom(const QJsonValue& v) {
    FontSpec f;
    if (!v.isObject())
        return f;
    const QJsonObject o = v.toObject();
    f.family = o.value(QLatin1String("family")).toString();
    f.size = o.value(QLatin1String("size")).toDouble(0);
    // The key is tested for presence so that a font that does not mention bold keeps -1 and
    // inherits, while an explicit false gives 0 and switches bold off.
    if (o.contains(QLatin1String("bold")))
        f.bold = o.value(QLatin1String("bold")).toBool() ? 1 : 0;
    return f;
}

// A missing colour and one QColor cannot read both give the fallback; for a box fill that is an
// invalid colour, meaning no fill.
QColor colorFrom(const QJsonValue& v, const QColor& fallback) {
    if (!v.isString())
        return fallback;
    const QColor c(v.toString());
    return c.isValid() ? c : fallback;
}

// Gives one horizontal and one vertical flag, so the result is complete even when neither key is
// present: left and vertically centred.
int alignFrom(const QJsonObject& o) {
    int a = 0;
    const QString h = o.value(QLatin1String("align")).toString(QStringLiteral("left"));
    if (h == QLatin1String("center"))
        a |= Qt::AlignHCenter;
    else if (h == QLatin1String("right"))
        a |= Qt::AlignRight;
    else if (h == QLatin1String("justify"))
        a |= Qt::AlignJustify;
    else
        a |= Qt::AlignLeft;
    const QString v = o.value(QLatin1String("valign")).toString(QStringLiteral("middle"));
    if (v == QLatin1String("top"))
        a |= Qt::AlignTop;
    else if (v == QLatin1String("bottom"))
        a |= Qt::AlignBottom;
    else
        a |= Qt::AlignVCenter;
    return a;
}

Item itemFrom(const QJsonObject& o) {
    Item it;
    const QString type = o.value(QLatin1String("type")).toString();
    it.x = o.value(QLatin1String("x")).toDouble();
    it.y = o.value(QLatin1String("y")).toDouble();
    it.w = o.value(QLatin1String("w")).toDouble();
    it.h = o.value(QLatin1String("h")).toDouble();
    it.lineWidth = o.value(QLatin1String("width")).toDouble(0.25);
    it.dash = o.value(QLatin1String("dash")).toBool(false);
    it.color = colorFrom(o.value(QLatin1String("color")), Qt::black);
    if (type == QLatin1String("text") || type == QLatin1String("field")) {
        it.kind = Item::Text;
        // A field becomes a template of one segment, so that it has the same form as a text item.
        // Its name is taken as it stands, without the parsing of "#" functions or "|".
        if (type == QLatin1String("field")) {
            const QString field = o.value(QLatin1String("field")).toString();
            const QString format = o.value(QLatin1String("format")).toString();
            Segment s;
            s.kind = Segment::Field;
            s.text = field;
            s.format = format;
            it.text = {s};
        } else {
            it.text = parseTemplate(o.value(QLatin1String("text")).toString());
        }
        it.font = fontFrom(o.value(QLatin1String("font")));
        it.align = alignFrom(o);
        it.wrap = o.value(QLatin1String("wrap")).toBool(false);
        it.shrink = o.value(QLatin1String("shrink")).toBool(false);
    } else if (type == QLatin1String("line")) {
        it.kind = Item::Line;
        // The end point defaults to the start, so a line that gives only x2 is horizontal and one
        // that gives only y2 is vertical.
        it.x2 = o.value(QLatin1String("x2")).toDouble(it.x);
        it.y2 = o.value(QLatin1String("y2")).toDouble(it.y);
    } else if (type == QLatin1String("box")) {
        it.kind = Item::Box;
        it.fill = colorFrom(o.value(QLatin1String("fill")), QColor());
        // A filled box gets no outline unless the layout asks for a width; without this the 0.25
        // default would apply.
        if (!o.contains(QLatin1String("width")) && it.fill.isValid())
            it.lineWidth = 0;
    } else if (type == QLatin1String("barcode")) {
        it.kind = Item::Barcode;
        it.text = parseTemplate(o.value(QLatin1String("value")).toString());
        it.symbology = o.value(QLatin1String("symbology")).toString(QStringLiteral("code39"));
        it.showText = o.value(QLatin1String("showText")).toBool(true);
        it.textSize = o.value(QLatin1String("textSize")).toDouble(8);
        it.module = o.value(QLatin1String("module")).toDouble(0);
        it.align = alignFrom(o);
        it.font = fontFrom(o.value(QLatin1String("font")));
    } else {
        throw ReportError(QStringLiteral("unknown item type \"%1\"").arg(type));
    }
    return it;
}

Band bandFrom(const QJsonValue& v) {
    Band b;
    if (!v.isObject())
        return b;
    const QJsonObject o = v.toObject();
    // Set for any JSON object, even an empty one, so that a band of height 0 can be told from one
    // the layout leaves out.
    b.present = true;
    b.height = o.value(QLatin1String("height")).toDouble();
    b.newPageBefore = o.value(QLatin1String("newPageBefore")).toBool(false);
    b.newPageAfter = o.value(QLatin1String("newPageAfter")).toBool(false);
    for (const QJsonValue& i : o.value(QLatin1String("items")).toArray())
        b.items.push_back(itemFrom(i.toObject()));
    return b;
}

}  // namespace

// Scans once from left to right, collecting plain characters in literal and emitting a segment for
// each placeholder. "No. {id|0}!" gives the literal "No. ", the field id with format "0", and the
// literal "!". An empty text gives an empty template.
Template parseTemplate(const QString& text) {
    Template out;
    QString literal;
    // Does nothing when no text is pending, so adjacent placeholders get no empty literal between
    // them.
    auto flush = [&] {
        if (!literal.isEmpty()) {
            Segment s;
            s.text = literal;
            out.push_back(s);
            literal.clear();
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Doubled braces are tested before placeholders, or "{{a}}" would be read as a field
        // instead of the text "{a}". A single "}" outside a placeholder is kept as text.
        if (c == QLatin1Char('{') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('{')) {
            literal += c;
            ++i;
            continue;
        }
        if (c == QLatin1Char('}') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('}')) {
            literal += c;
            ++i;
            continue;
        }
        if (c != QLatin1Char('{')) {
            literal += c;
            continue;
        }
        // The first "}" ends the placeholder, so neither a name nor a format can contain one.
        const qsizetype end = text.indexOf(QLatin1Char('}'), i + 1);
        if (end < 0)
            throw ReportError(QStringLiteral("unclosed { in \"%1\"").arg(text));
        // The text before the placeholder has to go out first to keep the segments in order.
        flush();
        const QString body = text.mid(i + 1, end - i - 1);
        const qsizetype bar = body.indexOf(QLatin1Char('|'));
        QString name = (bar < 0 ? body : body.left(bar)).trimmed();
        Segment s;
        // The name is trimmed but the format is not: spaces after the bar are part of it, and "{a|
        // 0}" would not match the format "0".
        s.format = bar < 0 ? QString() : body.mid(bar + 1);
        if (name == QLatin1String("#page")) {
            s.kind = Segment::Page;
        } else if (name == QLatin1String("#pages")) {
            s.kind = Segment::Pages;
        } else if (name == QLatin1String("#count")) {
            s.kind = Segment::Count;
        } else if (name.startsWith(QLatin1String("#sum:"))) {
            s.kind = Segment::Sum;
            // Skips the five characters of "#sum:", leaving the column to add up.
            s.text = name.mid(5).trimmed();
        } else if (name == QLatin1String("#today")) {
            s.kind = Segment::Today;
        } else if (name.startsWith(QLatin1Char('#'))) {
            // Names beginning with "#" are reserved for functions, so a misspelt one fails at load
            // and is not taken for a column.
            throw ReportError(QStringLiteral("unknown function %1").arg(name));
        } else {
            s.kind = Segment::Field;
            s.text = name;
        }
        out.push_back(s);
        // Continues at the closing brace; the loop's own increment then steps past it.
        i = end;
    }
    flush();
    return out;
}

Layout Layout::fromJson(const QByteArray& json) {
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (doc.isNull() || !doc.isObject())
        throw ReportError(QStringLiteral("layout is not a JSON object: %1").arg(err.errorString()));
    const QJsonObject o = doc.object();
    Layout l;
    const QJsonObject src = o.value(QLatin1String("source")).toObject();
    // When several keys are present, sql wins over query, and query over table.
    if (src.contains(QLatin1String("sql"))) {
        l.sourceKind = SourceKind::Sql;
        const QJsonValue v = src.value(QLatin1String("sql"));
        // A statement may be stored as an array of lines. Joining them with line breaks, not
        // spaces, keeps a "--" comment from swallowing the lines after it.
        if (v.isArray()) {
            QStringList lines;
            for (const QJsonValue& line : v.toArray())
                lines << line.toString();
            l.source = lines.join(QLatin1Char('\n'));
        } else {
            l.source = v.toString();
        }
    } else if (src.contains(QLatin1String("query"))) {
        l.sourceKind = SourceKind::Query;
        l.source = src.value(QLatin1String("query")).toString();
    } else if (src.contains(QLatin1String("table"))) {
        l.sourceKind = SourceKind::Table;
        l.source = src.value(QLatin1String("table")).toString();
    }
    // Also catches a missing source object, for which none of the branches above ran.
    if (l.source.trimmed().isEmpty())
        throw ReportError(QStringLiteral("layout names no record source"));
    l.orderBy = o.value(QLatin1String("orderBy")).toString();

    const QJsonObject page = o.value(QLatin1String("page")).toObject();
    const QString size = page.value(QLatin1String("size")).toString(QStringLiteral("A4"));
    if (size.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0)
        l.pageSize = QPageSize::A4;
    else if (size.compare(QLatin1String("A3"), Qt::CaseInsensitive) == 0)
        l.pageSize = QPageSize::A3;
    else if (size.compare(QLatin1String("B4"), Qt::CaseInsensitive) == 0)
        l.pageSize = QPageSize::B4;
    else
        throw ReportError(QStringLiteral("unknown page size %1").arg(size));
    // Only the exact lower-case word gives landscape; anything else, or nothing, is portrait.
    l.orientation = page.value(QLatin1String("orientation")).toString() == QLatin1String("landscape")
                        ? QPageLayout::Landscape
                        : QPageLayout::Portrait;
    const QJsonArray m = page.value(QLatin1String("margins")).toArray();
    // Any other number of values leaves all the margins at 0.
    if (m.size() == 4)
        l.margins = QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());

    // Merged property by property over the built-in font, so a layout that sets only the size
    // keeps the default family and weight.
    const FontSpec f = fontFrom(o.value(QLatin1String("font")));
    if (!f.family.isEmpty())
        l.font.family = f.family;
    if (f.size > 0)
        l.font.size = f.size;
    if (f.bold >= 0)
        l.font.bold = f.bold;

    l.reportHeader = bandFrom(o.value(QLatin1String("reportHeader")));
    l.pageHeader = bandFrom(o.value(QLatin1String("pageHeader")));
    l.detail = bandFrom(o.value(QLatin1String("detail")));
    l.pageFooter = bandFrom(o.value(QLatin1String("pageFooter")));
    l.reportFooter = bandFrom(o.value(QLatin1String("reportFooter")));
    l.noData = bandFrom(o.value(QLatin1String("noData")));
    // The array order is kept, because it gives the nesting, outermost group first.
    for (const QJsonValue& g : o.value(QLatin1String("groups")).toArray()) {
        const QJsonObject go = g.toObject();
        Group grp;
        grp.column = go.value(QLatin1String("column")).toString();
        if (grp.column.isEmpty())
            throw ReportError(QStringLiteral("group without a column"));
        grp.header = bandFrom(go.value(QLatin1String("header")));
        grp.footer = bandFrom(go.value(QLatin1String("footer")));
        l.groups.push_back(grp);
    }
    return l;
}

// where is SQL text without the keyword. It and orderBy are applied outside the source, so they
// can name only columns the source delivers.
QString Layout::selectSql(const QString& where) const {
    QString from;
    // The statement is wrapped as a subquery, so that a WHERE or GROUP BY of its own does not
    // collide with the clauses added here. A saved query is selected from by its quoted name, just
    // like a table.
    if (sourceKind == SourceKind::Sql)
        from = QStringLiteral("(%1) AS 報表資料來源").arg(source);
    else
        from = db::quoteName(source);
    QString sql = QStringLiteral("SELECT * FROM %1").arg(from);
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // Chinese text (部別, 科, 年, 班, 姓名) sorts in the Taiwanese order, not by code points.
    if (!orderBy.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + db::chineseOrderBy(orderBy);
    return sql;
}

QSizeF Layout::pageSizeMm() const {
    // QPageSize gives the upright size, so landscape swaps the sides: A4 turns from 210 x 297 into
    // 297 x 210.
    const QSizeF s = QPageSize(pageSize).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

}  // namespace report
