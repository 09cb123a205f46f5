/*
 * Paints the program's icons and its pen pointer in code instead of loading image files.
 * drawingFor picks a drawing by image name and returns it as a function; render runs that function
 * on a transparent pixmap scaled from the common grid, and imageFor wraps the result in an icon.
 * The small helpers share one painter, so the order of calls is the stacking order: what is drawn
 * later covers what came before. Each helper sets its own pen, and most leave pen and brush
 * changed, so a drawing that paints directly must set both first.
 */
#include "core/mainwindow/Pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace core::pictures {

namespace {

// Every picture is drawn on a 48 x 48 grid and scaled to the size asked for.
using Draw = std::function<void(QPainter&)>;

QPixmap render(const Draw& draw, int size) {
    QPixmap pm(size, size);
    // A new pixmap has undefined content, so it must be cleared before anything is painted with
    // transparency around it.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The division has to be in floating point: size 64 gives 1.33, where integers would give 1.
    // Pen widths scale along with the shapes.
    p.scale(size / 48.0, size / 48.0);
    draw(p);
    return pm;
}

const QColor kInk(40, 48, 64);
const QColor kPaper(250, 250, 244);

// The outline cuts off the top right corner by 8 units, and the two extra lines draw the folded
// flap inside that cut.
void sheet(QPainter& p, const QRectF& r, const QColor& fill = kPaper) {
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(fill);
    QPainterPath path;
    const qreal fold = 8;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

// The first line lies 12 below the top, clear of the 8-unit fold, and the rest follow 5.5 apart.
// Nothing clips them, so n must suit the height: on a sheet from y = 4 to 42, five lines end at
// 38.
void lines(QPainter& p, const QRectF& r, int n) {
    p.setPen(QPen(QColor(120, 130, 150), 1.4));
    for (int i = 0; i < n; ++i) {
        const qreal y = r.top() + 12 + i * 5.5;
        p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 5, y));
    }
}

// The radius of 9 leaves room for plus or check, which are drawn afterwards around the same
// centre.
void badge(QPainter& p, const QPointF& c, const QColor& color) {
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(color);
    p.drawEllipse(c, 9, 9);
}

void plus(QPainter& p, const QPointF& c) {
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-4.5, 0), c + QPointF(4.5, 0));
    p.drawLine(c + QPointF(0, -4.5), c + QPointF(0, 4.5));
}

// The pencil is laid out along the x axis with its tip at the origin, then moved to tip and turned
// so that it points down to the left. It is 28 units long, so its end lies about 20 right of and
// 20 above the tip. The restore keeps the shift and rotation away from later shapes.
void pencil(QPainter& p, const QPointF& tip, const QColor& body = QColor(240, 170, 40)) {
    p.save();
    p.translate(tip);
    p.rotate(-45);
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(body);
    p.drawRect(QRectF(6, -3, 18, 6));
    p.setBrush(QColor(230, 120, 130));
    p.drawRect(QRectF(24, -3, 4, 6));
    p.setBrush(QColor(245, 215, 170));
    QPolygonF cone;
    cone << QPointF(0, 0) << QPointF(6, -3) << QPointF(6, 3);
    p.drawPolygon(cone);
    p.restore();
}

// The order matters here: the body hides the lower edge of the paper going in, and the printed
// page is then laid over the body.
void printer(QPainter& p, const QColor& accent) {
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(kPaper);
    p.drawRect(QRectF(14, 6, 20, 14));
    p.setBrush(QColor(200, 205, 215));
    p.drawRoundedRect(QRectF(5, 18, 38, 16), 3, 3);
    p.setBrush(kPaper);
    p.drawRect(QRectF(13, 28, 22, 15));
    p.setPen(QPen(QColor(120, 130, 150), 1.3));
    p.drawLine(QPointF(16, 33), QPointF(32, 33));
    p.drawLine(QPointF(16, 37), QPointF(28, 37));
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(QPointF(37, 23), 2, 2);
}

// The origin lies between head and shoulders: at scale 1 the figure reaches from 14.5 above it to
// 10 below. With scale 0.55 at y = 26 that is about 18 to 31.5.
void person(QPainter& p, const QPointF& at, qreal scale, const QColor& color) {
    p.save();
    p.translate(at);
    p.scale(scale, scale);
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(color);
    p.drawEllipse(QPointF(0, -9), 5.5, 5.5);
    QPainterPath body;
    body.moveTo(-10, 10);
    // The control points at -2 pull the shoulder curve up only to y = 1, below the head, which
    // ends at -3.5.
    body.cubicTo(-10, -2, 10, -2, 10, 10);
    body.closeSubpath();
    p.drawPath(body);
    p.restore();
}

// The "$" is centred in the coin's square but keeps the painter's font size, whatever r is.
void coin(QPainter& p, const QPointF& c, qreal r) {
    p.setPen(QPen(QColor(150, 110, 10), 1.4));
    p.setBrush(QColor(245, 200, 60));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(150, 110, 10), 1.6));
    p.drawText(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QStringLiteral("$"));
}

void bars(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kInk, 1.2));
    const QColor colors[] = {QColor(70, 130, 200), QColor(90, 170, 100), QColor(230, 140, 60)};
    const qreal heights[] = {0.45, 0.8, 0.6};
    // A quarter of the width is the unit: bars 0.8 wide start at 0.5, 1.6 and 2.7 units, so the
    // last ends at 3.5 and both margins are equal. Heights are fractions of the rectangle's
    // height.
    const qreal w = r.width() / 4;
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colors[i]);
        const qreal h = r.height() * heights[i];
        p.drawRect(QRectF(r.left() + w * 0.5 + i * w * 1.1, r.bottom() - h, w * 0.8, h));
    }
    p.drawLine(r.bottomLeft(), r.bottomRight());
}

void grid(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setPen(QPen(QColor(120, 130, 150), 1.1));
    // Both loops start at 1 because the rectangle already draws the outer edges; the result is
    // five rows by three columns.
    for (int i = 1; i < 5; ++i)
        p.drawLine(QPointF(r.left(), r.top() + i * r.height() / 5), QPointF(r.right(), r.top() + i * r.height() / 5));
    for (int i = 1; i < 3; ++i)
        p.drawLine(QPointF(r.left() + i * r.width() / 3, r.top()), QPointF(r.left() + i * r.width() / 3, r.bottom()));
}

// The hands scale with r and show three o'clock.
void clock(QPainter& p, const QPointF& c, qreal r) {
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(QColor(200, 60, 60));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, -r * 0.6));
    p.drawLine(c, c + QPointF(r * 0.5, 0));
}

void check(QPainter& p, const QPointF& c) {
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF tick;
    tick << c + QPointF(-4.5, 0) << c + QPointF(-1, 3.5) << c + QPointF(5, -4);
    p.drawPolyline(tick);
}

void envelope(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(120, 180, 90));
    p.drawRect(r);
    p.setBrush(Qt::NoBrush);
    p.drawLine(r.topLeft(), r.center() + QPointF(0, 2));
    p.drawLine(r.topRight(), r.center() + QPointF(0, 2));
}

// The head's strokes are a fixed 5 units, so len should be well above that; the point ends at
// top.y + len.
void arrowDown(QPainter& p, const QPointF& top, qreal len, const QColor& color) {
    p.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(top, top + QPointF(0, len));
    p.drawLine(top + QPointF(0, len), top + QPointF(-5, len - 5));
    p.drawLine(top + QPointF(0, len), top + QPointF(5, len - 5));
}

// Names are compared whole, index included. The returned function runs after this one has ended,
// so the lambdas capture the local colours by value; capturing by reference would leave them
// dangling.
Draw drawingFor(const QString& name) {
    const QColor blue(50, 110, 200), green(40, 150, 80), orange(225, 120, 30), red(200, 60, 60);
    if (name == QLatin1String("imgPerson(0)"))  // new registration
        return [=](QPainter& p) {
            sheet(p, QRectF(8, 4, 28, 38));
            lines(p, QRectF(8, 4, 28, 38), 4);
            person(p, QPointF(22, 26), 0.55, QColor(150, 190, 240));
            badge(p, QPointF(36, 36), green);
            plus(p, QPointF(36, 36));
        };
    if (name == QLatin1String("imgPerson(1)"))  // edit registration
        return [=](QPainter& p) {
            sheet(p, QRectF(8, 4, 28, 38));
            lines(p, QRectF(8, 4, 28, 38), 5);
            pencil(p, QPointF(20, 40));
        };
    if (name == QLatin1String("imgPerson(2)") || name == QLatin1String("imgGroup(2)"))  // print slips
        return [=](QPainter& p) { printer(p, green); };
    if (name == QLatin1String("imgPerson(3)"))  // top-up bill
        return [=](QPainter& p) {
            sheet(p, QRectF(6, 4, 26, 36));
            lines(p, QRectF(6, 4, 26, 36), 4);
            coin(p, QPointF(33, 33), 10);
        };
    if (name == QLatin1String("imgVunro(0)"))  // class registrations
        return [=](QPainter& p) {
            person(p, QPointF(14, 24), 0.8, QColor(240, 190, 120));
            person(p, QPointF(34, 24), 0.8, QColor(150, 200, 150));
            // Drawn last and larger, so the middle figure stands in front of the other two.
            person(p, QPointF(24, 30), 1.0, QColor(150, 190, 240));
        };
    if (name == QLatin1String("imgVunro(1)"))  // class slips or forms
        return [=](QPainter& p) { printer(p, blue); };
    if (name == QLatin1String("imgVunro(2)"))  // class statistics
        return [=](QPainter& p) { bars(p, QRectF(6, 8, 36, 32)); };
    if (name == QLatin1String("imgVunro(3)"))  // blank forms
        return [=](QPainter& p) { grid(p, QRectF(7, 6, 34, 36)); };
    if (name == QLatin1String("imgVunro(4)"))  // overdue reprint
        return [=](QPainter& p) {
            printer(p, red);
            clock(p, QPointF(38, 10), 8);
        };
    if (name == QLatin1String("imgPay(0)"))  // payment entry
        return [=](QPainter& p) {
            p.setPen(QPen(kInk, 1.5));
            p.setBrush(QColor(170, 215, 160));
            p.drawRoundedRect(QRectF(4, 12, 38, 22), 3, 3);
            coin(p, QPointF(20, 23), 7);
            badge(p, QPointF(37, 36), green);
            check(p, QPointF(37, 36));
        };
    if (name == QLatin1String("imgPay(1)"))  // post office file
        return [=](QPainter& p) {
            envelope(p, QRectF(5, 20, 38, 22));
            // The point comes to y = 21, one unit inside the envelope's top edge at 20, and is
            // painted over it.
            arrowDown(p, QPointF(24, 3), 18, orange);
        };
    if (name == QLatin1String("imgPay(2)"))  // reconciliation report
        return [=](QPainter& p) {
            sheet(p, QRectF(8, 4, 30, 40));
            bars(p, QRectF(11, 16, 24, 22));
        };
    if (name == QLatin1String("imgGroup(0)"))  // on-site group bills
        return [=](QPainter& p) {
            person(p, QPointF(15, 26), 0.9, QColor(240, 190, 120));
            person(p, QPointF(30, 26), 0.9, QColor(150, 190, 240));
            pencil(p, QPointF(26, 44), QColor(90, 170, 100));
        };
    // Any name not matched above gets a plain sheet, so the result is never an empty function,
    // which would throw when render calls it.
    return [](QPainter& p) { sheet(p, QRectF(8, 4, 30, 40)); };
}

}  // namespace

// The icon holds one pixmap of the given size, so size should be the largest at which it will be
// shown.
QIcon imageFor(const QString& imageName, int size) { return QIcon(render(drawingFor(imageName), size)); }

QCursor penPointer() {
    // A pen whose tip is the hot spot, at the lower left of a 32 x 32 pointer.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(32 / 48.0, 32 / 48.0);
    // Scaled by 32/48, the tip at (2, 46) lands near (1.3, 30.7), which is the hot spot (1, 30)
    // below. Moving the tip means changing both.
    pencil(p, QPointF(2, 46), QColor(70, 130, 200));
    // Painting has to be finished before the pixmap is handed to the cursor.
    p.end();
    return QCursor(pm, 1, 30);
}

QIcon programIcon() {
    return QIcon(render(
        [](QPainter& p) {
            p.setPen(QPen(kInk, 1.6));
            p.setBrush(QColor(50, 110, 200));
            p.drawRoundedRect(QRectF(3, 3, 42, 42), 8, 8);
            sheet(p, QRectF(12, 8, 24, 32));
            p.setPen(QPen(QColor(200, 60, 60), 2));
            // Six strokes from x = 16 to 31, the same span as the text lines drawn next.
            for (int i = 0; i < 6; ++i)
                p.drawLine(QPointF(16 + i * 3, 28), QPointF(16 + i * 3, 36));
            // The rectangle starts 4 above the sheet's own top, which raises the two lines to y =
            // 16 and 21.5, clear of the red strokes that begin at 28.
            lines(p, QRectF(12, 4, 24, 32), 2);
        },
        64));
}

}  // namespace core::pictures
