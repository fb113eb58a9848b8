/*
 * Turns a piece into QPainter calls: each path becomes one QPainterPath stroked with a pen made
 * from its line kind, then the texts go on top. Minimum pen widths are worked out from the
 * painter's transform, so the caller sets its scale before painting.
 */
#include "app/template/drawing_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace voltaro {
namespace {

// Fonts are sized in whole units: a text is set at this size and scaled to its height.
constexpr int fontUnits = 100;

QPointF toQt(Point p)
{
    return {p.x, p.y};
}

bool samePoint(Point a, Point b)
{
    return a.x == b.x && a.y == b.y;
}

QPainterPath painterPath(const Path& path)
{
    QPainterPath drawn;
    bool first = true;
    Point at;
    for (const Edge& edge : path.edges) {
        const Point from = std::visit([](const auto& e) { return e.from; }, edge);
        // Edges that meet exactly stay in one subpath, which keeps their corners mitred and lets
        // closeSubpath return to the path's start; a gap begins a new subpath.
        if (first || !samePoint(from, at))
            drawn.moveTo(toQt(from));
        first = false;
        if (const auto* straight = std::get_if<Line>(&edge)) {
            drawn.lineTo(toQt(straight->to));
            at = straight->to;
            continue;
        }
        const Arc& curve = std::get<Arc>(edge);
        // arcTo takes the circle's bounding square. A start of 90 and a sweep of 45 become -90 and
        // -45: from the circle's bottom towards its left.
        const QRectF square(curve.centre.x - curve.radius, curve.centre.y - curve.radius, 2 * curve.radius,
                            2 * curve.radius);
        // Qt turns positive angles anticlockwise on screen; the description turns them clockwise.
        drawn.arcTo(square, -curve.startAngle, -curve.sweepAngle);
        at = curve.to;
    }
    if (path.closed)
        drawn.closeSubpath();
    return drawn;
}

QPen penOf(const QPainter& painter, LineKind kind, PenWidths widths)
{
    const Pen pen = penFor(kind);
    qreal width = pen.width;
    if (widths == PenWidths::AtLeastOnePixel) {
        // The painter scales millimetres to logical pixels, of which a device pixel is a fraction.
        const qreal devicePixel = 1 / (painter.transform().m11() * painter.device()->devicePixelRatioF());
        // At 2 logical pixels per millimetre and a pixel ratio of 2, a device pixel is 0.25 mm, so
        // a 0.1 mm pen widens to 0.25.
        width = std::max(width, devicePixel);
    }
    QPen qtPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (!pen.dash.empty()) {
        // Qt measures dashes in pen widths.
        QList<qreal> pattern;
        // Dividing by the widened width keeps a dash's length in millimetres: 2 mm at width 0.25
        // gives 8.
        for (const double length : pen.dash)
            pattern << length / width;
        qtPen.setDashPattern(pattern);
    }
    return qtPen;
}

void paintText(QPainter& painter, const Text& text)
{
    painter.save();
    painter.translate(toQt(text.baseline));
    painter.scale(text.height / fontUnits, text.height / fontUnits);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(fontUnits);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QString shown = QString::fromStdString(text.text);
    // The painter is already scaled, so the advance and this shift are in font units.
    const qreal x =
        text.anchor == TextAnchor::Middle ? -QFontMetricsF(font, painter.device()).horizontalAdvance(shown) / 2 : 0;
    painter.drawText(QPointF(x, 0), shown);
    painter.restore();
}

}  // namespace

void paintPiece(QPainter& painter, const Piece& piece, PenWidths widths)
{
    painter.setBrush(Qt::NoBrush);
    for (const Path& path : piece.paths) {
        painter.setPen(penOf(painter, path.kind, widths));
        painter.drawPath(painterPath(path));
    }
    for (const Text& text : piece.texts)
        paintText(painter, text);
}

}  // namespace voltaro
