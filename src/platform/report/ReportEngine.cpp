/*
 * Prints a stored report in two passes. The engine loads the layout, runs its query and hands both
 * to render, which first turns column names into indexes. Paginator then gives each band a page,
 * an offset and a range of rows, and only after that does Painter draw these placements, because a
 * text may show the total number of pages. Placements point into render's own copy of the layout,
 * which must stay in place until painting ends. Database errors are turned into ReportError on the
 * way out.
 */
#include "platform/report/ReportEngine.h"

#include "platform/report/Barcode.h"
#include "platform/report/Format.h"
#include "platform/report/SqlText.h"
#include "platform/text/Text.h"
#include "platform/ui/Clock.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace report {

QStringList reportFontFamilies() { return {QStringLiteral("AR PL UMing TW"), QStringLiteral("WenQuanYi Zen Hei")}; }

ReportEngine::~ReportEngine() { close(); }

void ReportEngine::open(const QString& dataFilePath) {
    try {
        conn_.open(dataFilePath);
    } catch (const db::DbError& e) {
        throw ReportError(QStringLiteral("無法開啟資料庫 %1：%2").arg(dataFilePath, e.message()));
    }
}

void ReportEngine::close() { conn_.close(); }

// Throws on a closed connection instead of answering false, so false means that the table was read
// and holds no such name.
bool ReportEngine::hasReport(const QString& name) {
    if (!conn_.isOpen())
        throw ReportError(QStringLiteral("報表引擎尚未開啟資料庫"));
    try {
        return conn_.scalar(QStringLiteral("SELECT count(*) FROM 報表版面 WHERE 報表名稱 = ?"), {name}).toLongLong() >
               0;
    } catch (const db::DbError& e) {
        throw ReportError(e.message());
    }
}

Layout ReportEngine::layout(const QString& name) {
    if (!conn_.isOpen())
        throw ReportError(QStringLiteral("報表引擎尚未開啟資料庫"));
    QVariant json;
    try {
        json = conn_.scalar(QStringLiteral("SELECT 版面 FROM 報表版面 WHERE 報表名稱 = ?"), {name});
    } catch (const db::DbError& e) {
        throw ReportError(e.message());
    }
    // A null value means no layout to parse and gets its own message; a layout that is there but
    // cannot be read is reported below with the parser's reason.
    if (json.isNull())
        throw ReportError(QStringLiteral("找不到報表 %1").arg(name));
    try {
        return Layout::fromJson(json.toString().toUtf8());
    } catch (const ReportError& e) {
        throw ReportError(QStringLiteral("報表 %1 的版面有誤：%2").arg(name, e.message()));
    }
}

int ReportEngine::print(const QString& name, const std::optional<QString>& where, QPrinter& printer) {
    Layout l = layout(name);
    db::Recordset rows;
    try {
        // No WHERE text becomes an empty one, which passes through balanceOrChains unchanged. A
        // long chain of ORs is regrouped before it reaches the database, which would otherwise
        // refuse it as too deep.
        rows = conn_.query(l.selectSql(balanceOrChains(where.value_or(QString()))));
    } catch (const db::DbError& e) {
        throw ReportError(QStringLiteral("報表 %1 的資料來源有誤：%2").arg(name, e.message()));
    }
    // A document name the caller has set is kept.
    if (printer.docName().isEmpty())
        printer.setDocName(name);
    return render(std::move(l), rows, printer);
}

namespace {

// Where one band lands: its page offset and the rows its fields and sums read.
struct Placement {
    // Not owned: points into the layout that render holds.
    const Band* band = nullptr;
    double y = 0;   // mm from the top of the paper
    int row = -1;   // the row its fields read (-1: none)
    int first = 0;  // the rows of its sums: [first, last]
    // With first 0 this default is an empty range, which counts 0 rows and sums to 0.
    int last = -1;
};
using Page = QVector<Placement>;

// Stacks bands down the page at a running offset y_, opening and closing pages as needed. Bands
// must be placed in print order, and finish must follow the last one, since a page gets its footer
// only when it is closed.
class Paginator {
public:
    Paginator(const Layout& l, int rowCount) : l_(l), rowCount_(rowCount) {
        const QSizeF size = l.pageSizeMm();
        top_ = l.margins.top();
        bottom_ = size.height() - l.margins.bottom();
        // The footer's height is reserved on every page: 297 mm paper with a 10 mm bottom margin
        // and an 8 mm footer gives bottom_ 287 and footerTop_ 279, where the other bands must
        // stop.
        footerTop_ = bottom_ - (l.pageFooter.present ? l.pageFooter.height : 0);
    }

    QVector<Page> pages;

    void place(const Band& b, int row, int first, int last) {
        // An absent band leaves before breakPending_ is looked at, so a pending break waits for
        // the next band that is present.
        if (!b.present)
            return;
        // Breaks need something already on the page below its header, so a band taller than a page
        // is placed on a fresh page without leaving an empty one before it. The 1e-6 mm absorbs
        // rounding in the added heights: from 20 mm, 37 rows of 7 mm end at exactly 279 and still
        // fit above a footer at 279, and the 38th starts a new page.
        if (pages.isEmpty())
            startPage(row);
        else if (breakPending_ || (b.newPageBefore && y_ > contentTop_ + 1e-6) ||
                 (y_ + b.height > footerTop_ + 1e-6 && y_ > contentTop_ + 1e-6)) {
            // The old page is closed first: its footer goes on the last page in the list and reads
            // lastRow_, still the row of the band placed before the break. The new page's header
            // reads the row of the band that opens it.
            endPage();
            startPage(row);
        }
        breakPending_ = false;
        pages.back().push_back({&b, y_, row, first, last});
        y_ += b.height;
        lastRow_ = row;
        // The break is only noted here and carried out by the next band, so a last band with this
        // setting leaves no blank page behind.
        if (b.newPageAfter)
            breakPending_ = true;
    }

    // Closes the last page. When no band was present there is still one page, with the page header
    // and footer reading no row.
    void finish() {
        if (pages.isEmpty())
            startPage(-1);
        endPage();
    }

private:
    void startPage(int row) {
        pages.push_back({});
        y_ = top_;
        if (l_.pageHeader.present) {
            // Sums and counts in page headers and footers cover the whole report, not the rows of
            // that page.
            pages.back().push_back({&l_.pageHeader, y_, row, 0, rowCount_ - 1});
            y_ += l_.pageHeader.height;
        }
        contentTop_ = y_;
    }
    void endPage() {
        // The footer sits at its fixed offset, however far down the bands reached.
        if (l_.pageFooter.present)
            pages.back().push_back({&l_.pageFooter, footerTop_, lastRow_, 0, rowCount_ - 1});
    }

    const Layout& l_;
    int rowCount_;
    double top_ = 0, bottom_ = 0, footerTop_ = 0, contentTop_ = 0, y_ = 0;
    int lastRow_ = -1;
    bool breakPending_ = false;
};

// Draws placements in device pixels. The page numbers are set for each page before its items are
// drawn, because evaluate reads them.
class Painter {
public:
    Painter(const Layout& l, const db::Recordset& rows, QPrinter& printer) : l_(l), rows_(rows), printer_(printer) {
        // Pixels per millimetre: 600 dpi gives 600 / 25.4 = 23.62.
        k_ = printer.resolution() / 25.4;
        // Taken once, so that all pages carry the same date even when printing runs past midnight.
        today_ = text::rocDate(ui::Clock::today());
    }

    void paintPage(QPainter& p, const Page& page, int pageNo, int pages) {
        pageNo_ = pageNo;
        pages_ = pages;
        for (const Placement& pl : page)
            for (const Item& it : pl.band->items)
                paintItem(p, it, pl);
    }

private:
    double px(double mm) const { return mm * k_; }

    // Each property the item leaves open comes from the layout's font; an open size tries
    // fallbackSize first. A negative bold means open, 0 and 1 are explicit.
    QFont fontFor(const FontSpec& f, double fallbackSize = 0) {
        const QString family = f.family.isEmpty() ? l_.font.family : f.family;
        const double size = f.size > 0 ? f.size : (fallbackSize > 0 ? fallbackSize : l_.font.size);
        const bool bold = f.bold >= 0 ? f.bold == 1 : l_.font.bold == 1;
        const QString key =
            family + QLatin1Char('|') + QString::number(size) + (bold ? QStringLiteral("|b") : QStringLiteral("|n"));
        auto it = fonts_.constFind(key);
        if (it != fonts_.constEnd())
            return *it;
        QFont font;
        // The chosen family comes first and the report fonts follow as fallbacks for characters it
        // lacks, without repeating it.
        QStringList families{family};
        for (const QString& fam : reportFontFamilies())
            if (!families.contains(fam))
                families << fam;
        font.setFamilies(families);
        font.setPointSizeF(size);
        font.setBold(bold);
        font.setStyleStrategy(QFont::PreferOutline);
        fonts_.insert(key, font);
        // A copy, so that paintItem can shrink it without changing the cached font.
        return font;
    }

    QString evaluate(const Template& t, const Placement& pl) const {
        QString out;
        for (const Segment& s : t) {
            switch (s.kind) {
            case Segment::Literal: out += s.text; break;
            case Segment::Field:
                // Without a row, as in a report with no data, a field prints nothing.
                if (pl.row >= 0 && s.column >= 0)
                    out += formatValue(rows_.rows().at(pl.row).at(s.column), s.format);
                break;
            case Segment::Page: out += QString::number(pageNo_); break;
            case Segment::Pages: out += QString::number(pages_); break;
            case Segment::Count: out += QString::number(std::max(0, pl.last - pl.first + 1)); break;
            case Segment::Sum: {
                // The total is a whole number: each value is converted to an integer before it is
                // added. An empty range gives 0, which is still formatted and printed.
                qint64 sum = 0;
                if (s.column >= 0)
                    for (int r = pl.first; r <= pl.last; ++r)
                        sum += rows_.rows().at(r).at(s.column).toLongLong();
                out += formatValue(sum, s.format);
                break;
            }
            case Segment::Today: out += formatValue(today_, s.format); break;
            }
        }
        return out;
    }

    QPen pen(const Item& it) const {
        QPen pen(it.color);
        // At least one device pixel, so hairlines do not vanish: 0.02 mm at 600 dpi would be 0.47
        // pixels.
        pen.setWidthF(std::max(px(it.lineWidth), 1.0));
        // Dash lengths are in pen widths: 6 widths drawn, 4 left open, so the pattern grows with
        // the line.
        if (it.dash)
            pen.setDashPattern({6, 4});
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }

    // Item positions are relative to the left margin and to the top of their band. They stay in
    // millimetres until px converts them.
    void paintItem(QPainter& p, const Item& it, const Placement& pl) {
        const double ox = l_.margins.left();
        const double oy = pl.y;
        switch (it.kind) {
        case Item::Line:
            p.setPen(pen(it));
            p.drawLine(QPointF(px(ox + it.x), px(oy + it.y)), QPointF(px(ox + it.x2), px(oy + it.y2)));
            break;
        case Item::Box: {
            const QRectF r(px(ox + it.x), px(oy + it.y), px(it.w), px(it.h));
            // The fill goes first so that it does not cover the inner half of the border.
            if (it.fill.isValid())
                p.fillRect(r, it.fill);
            // A width of 0 means no border here, although pen would make it one pixel wide.
            if (it.lineWidth > 0) {
                p.setPen(pen(it));
                // The painter is shared by all items and a barcode leaves its black brush set;
                // without this the next box would be filled black.
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            }
            break;
        }
        case Item::Text: {
            const QString text = evaluate(it.text, pl);
            if (text.isEmpty())
                return;
            QFont font = fontFor(it.font);
            const QRectF r(px(ox + it.x), px(oy + it.y), px(it.w), px(it.h));
            int flags = it.align;
            if (it.wrap)
                flags |= Qt::TextWordWrap;
            if (it.shrink && !it.wrap) {
                // Measured against the printer, so the width is in the same pixels as the box.
                const double width = QFontMetricsF(font, &printer_).horizontalAdvance(text);
                if (width > r.width() && width > 0) {
                    // Scales by the ratio of the widths with 2 percent to spare, but not below 4
                    // points: 12 points, a text of 400 pixels and a box of 300 give 12 * 300 / 400
                    // * 0.98 = 8.82.
                    font.setPointSizeF(std::max(4.0, font.pointSizeF() * r.width() / width * 0.98));
                }
            }
            p.setFont(font);
            p.setPen(it.color);
            p.drawText(r, flags, text);
            break;
        }
        case Item::Barcode: {
            const QString data = evaluate(it.text, pl).trimmed();
            if (data.isEmpty())
                return;
            BarcodeBars bars;
            try {
                // An encoding failure leaves as a ReportError naming the data, and render then
                // aborts the whole print job.
                bars = encodeBarcode(it.symbology, data);
            } catch (const std::exception& e) {
                throw ReportError(QStringLiteral("條碼 %1 無法編碼：%2").arg(data, QString::fromStdString(e.what())));
            }
            const QFont font = fontFor(it.font, it.textSize);
            const double textH = it.showText ? QFontMetricsF(font, &printer_).height() : 0;
            QRectF area(px(ox + it.x), px(oy + it.y), px(it.w), px(it.h));
            // With a module width the symbol has a fixed size and is aligned in its box: 100
            // modules of 0.25 mm take 25 mm and, centred in 40 mm, start 7.5 mm in. Without one
            // the bars stretch to the full width of the box.
            if (it.module > 0 && bars.modules > 0) {
                const double width = px(it.module * bars.modules);
                double left = area.left();
                if (it.align & Qt::AlignHCenter)
                    left += (area.width() - width) / 2;
                else if (it.align & Qt::AlignRight)
                    left += area.width() - width;
                area = QRectF(left, area.top(), width, area.height());
            }
            // The caption takes its height from the bars but leaves them at least 40 percent: in a
            // box 100 pixels high a caption of 70 leaves bars of 40, not 30.
            const double barH = std::max(area.height() - textH, area.height() * 0.4);
            const double sx = bars.width > 0 ? area.width() / bars.width : 1;
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            for (const QRectF& b : bars.bars)
                p.drawRect(QRectF(area.left() + b.left() * sx, area.top(), b.width() * sx, barH));
            if (it.showText) {
                p.setFont(font);
                p.setPen(Qt::black);
                p.drawText(QRectF(area.left(), area.top() + barH, area.width(), area.height() - barH),
                           Qt::AlignHCenter | Qt::AlignTop, data);
            }
            break;
        }
        }
    }

    const Layout& l_;
    const db::Recordset& rows_;
    QPrinter& printer_;
    double k_ = 1;
    int pageNo_ = 0, pages_ = 0;
    QString today_;
    QHash<QString, QFont> fonts_;
};

// Looks up column names once, so that evaluate can read rows by index and an unknown name fails
// before anything is printed.
void resolve(Band& b, const db::Recordset& rows) {
    for (Item& it : b.items)
        for (Segment& s : it.text)
            if (s.kind == Segment::Field || s.kind == Segment::Sum) {
                s.column = rows.indexOf(s.text);
                if (s.column < 0)
                    throw ReportError(QStringLiteral("資料來源沒有欄位 %1").arg(s.text));
            }
}

}  // namespace

// The layout is taken by value because the column indexes are written into it and the placements
// point at its bands.
int render(Layout l, const db::Recordset& rows, QPrinter& printer) {
    // Bands that are not present are checked too, so an unknown column in one of them also stops
    // the report.
    for (Band* b : {&l.reportHeader, &l.pageHeader, &l.detail, &l.pageFooter, &l.reportFooter, &l.noData})
        resolve(*b, rows);
    for (Group& g : l.groups) {
        g.columnIndex = rows.indexOf(g.column);
        if (g.columnIndex < 0)
            throw ReportError(QStringLiteral("資料來源沒有分組欄位 %1").arg(g.column));
        resolve(g.header, rows);
        resolve(g.footer, rows);
    }

    // Where each band goes.
    const int n = int(rows.rowCount());
    const auto& data = rows.rows();
    Paginator pg(l, n);
    const int levels = int(l.groups.size());
    // The last row of the group of each level that row i starts.
    QVector<QVector<int>> groupEnd(levels, QVector<int>(n, n - 1));
    // Compares the given level and all levels outside it, so a change further out also ends the
    // inner groups, even when their own value repeats.
    auto sameGroup = [&](int a, int b, int level) {
        for (int g = 0; g <= level; ++g)
            if (data.at(a).at(l.groups[g].columnIndex) != data.at(b).at(l.groups[g].columnIndex))
                return false;
        return true;
    };
    for (int g = 0; g < levels; ++g)
        for (int i = n - 2; i >= 0; --i)
            groupEnd[g][i] = sameGroup(i, i + 1, g) ? groupEnd[g][i + 1] : i;

    // Without rows the bands get row -1 and the empty range 0 to -1; only here is the noData band
    // placed.
    if (n == 0) {
        pg.place(l.reportHeader, -1, 0, -1);
        pg.place(l.noData, -1, 0, -1);
        pg.place(l.reportFooter, -1, 0, -1);
    } else {
        pg.place(l.reportHeader, 0, 0, n - 1);
        QVector<int> groupStart(levels, 0);
        for (int i = 0; i < n; ++i) {
            // Stays at levels when row i continues all groups, and then neither loop below runs.
            // With two levels, a change in the outer one gives 0 and closes and reopens both.
            int changed = levels;  // the outermost level that starts a new group at row i
            for (int g = 0; g < levels; ++g)
                if (i == 0 || !sameGroup(i - 1, i, g)) {
                    changed = g;
                    break;
                }
            // Footers close from the innermost level outwards and read the last row of the ending
            // group. They must come before the headers, which overwrite groupStart.
            if (i > 0)
                for (int g = levels - 1; g >= changed; --g)
                    pg.place(l.groups[g].footer, i - 1, groupStart[g], i - 1);
            for (int g = changed; g < levels; ++g) {
                groupStart[g] = i;
                pg.place(l.groups[g].header, i, i, groupEnd[g][i]);
            }
            pg.place(l.detail, i, i, i);
        }
        // The groups still open after the last row have no following row to close them.
        for (int g = levels - 1; g >= 0; --g)
            pg.place(l.groups[g].footer, n - 1, groupStart[g], n - 1);
        pg.place(l.reportFooter, n - 1, 0, n - 1);
    }
    pg.finish();

    // Paint.
    printer.setFullPage(true);
    if (!printer.setPageLayout(QPageLayout(QPageSize(l.pageSize), l.orientation, QMarginsF(0, 0, 0, 0),
                                           QPageLayout::Millimeter)))
        printer.setPageSize(QPageSize(l.pageSize));
    QPainter p;
    if (!p.begin(&printer))
        throw ReportError(QStringLiteral("印表機無法列印"));
    // Smoothing would turn the edges of bars and thin lines grey.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    Painter painter(l, rows, printer);
    const int pages = int(pg.pages.size());
    try {
        for (int i = 0; i < pages; ++i) {
            // Beginning the painter has already opened the first page.
            if (i > 0 && !printer.newPage())
                throw ReportError(QStringLiteral("印表機無法換頁"));
            painter.paintPage(p, pg.pages[i], i + 1, pages);
        }
    } catch (...) {
        // Abort comes before end, so that a half-painted report is not completed as a normal job;
        // the painter is ended before the error travels on.
        printer.abort();
        p.end();
        throw;
    }
    if (!p.end())
        throw ReportError(QStringLiteral("印表機列印失敗"));
    // The printer may report a failure by its state alone, so it is asked once more before the
    // page count is returned as a success.
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        throw ReportError(QStringLiteral("印表機列印失敗"));
    return pages;
}

}  // namespace report
