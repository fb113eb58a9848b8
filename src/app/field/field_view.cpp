/*
 * Draws the cross-section of an axially symmetric field and lets the user zoom into it and read
 * values off it. The part asked for is kept in wanted_; frame() widens it to the plot's shape and
 * yields the one mapping that drawing, picking and zooming share. Zooms and resizes emit
 * areaChanged, upon which shownArea tells which part a new map should cover; until setMap brings
 * one, the old map is drawn in the new frame. The picked point changes only in pick, which also
 * keeps the read-out in step.
 */
#include "app/field/field_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>

#include "core/number/readable_number.h"
#include "core/plot/axis_ticks.h"

namespace voltaro {
namespace {

// Room around the plot for the axes' labels and the colour scale, at a font of 8 points.
constexpr double leftRoom = 44;
constexpr double bottomRoom = 34;
constexpr double topRoom = 24;
constexpr double rightRoom = 84;
constexpr double scaleWidth = 14;

// The factor for one wheel notch, one press of + or −, or one right click.
constexpr double zoomStep = 1.25;
// An arrow key moves the picked point by a fortieth of the width in sight, or a four-hundredth
// with Shift.
constexpr double keyStepsAcross = 40;

// From no field to the highest: pale yellow through orange and red to deep
// purple, dark where the field is strong, so that the lines and the
// electrodes stay clear over the weak field that fills most of the picture.
constexpr std::array<std::array<int, 3>, 6> ramp{{
    {255, 252, 214},
    {253, 212, 148},
    {249, 150, 86},
    {222, 82, 72},
    {153, 32, 98},
    {70, 12, 94},
}};

QRgb colourOf(double fraction)
{
    // The ramp's six colours leave five gaps, so t runs from 0 to 5. A fraction of 0.5 gives t =
    // 2.5, halfway from the third colour to the fourth: 236, 116, 79.
    const double t = std::clamp(fraction, 0.0, 1.0) * (ramp.size() - 1);
    // At the top t is 5; holding k at 4 with f = 1 gives the last colour without reading past the
    // ramp.
    const auto k = std::min(static_cast<std::size_t>(t), ramp.size() - 2);
    const double f = t - static_cast<double>(k);
    // Rounded half up as lround rounds these values, which are never negative, but inline.
    const auto mix = [&](std::size_t c) {
        return static_cast<int>(ramp[k][c] + f * (ramp[k + 1][c] - ramp[k][c]) + 0.5);
    };
    return qRgb(mix(0), mix(1), mix(2));
}

const QColor electrodeFill(150, 158, 168);
const QColor electrodeEdge(40, 44, 52);
const QColor lineColour(20, 40, 110, 190);
const QColor markColour(0, 150, 255);

// Where a pixel's row or column falls between the map's points: the point
// before it and the fraction of the way to the next; none outside the map.
struct Between {
    int index;
    double fraction;
};

std::optional<Between> between(double at, double from, double to, int n)
{
    // The n points include both ends, so there are n - 1 gaps. From 0 to 10 with 11 points, 2.5
    // gives index 2 and fraction 0.5.
    const double u = (at - from) / (to - from) * (n - 1);
    // Written as a negation so that NaN, as from a range of no width, is refused too.
    if (!(u >= 0 && u <= n - 1))
        return std::nullopt;
    // At the far end the index stays at n - 2 with fraction 1, so index + 1 is still a point of
    // the map. This needs n to be at least 2.
    const int i = std::min(static_cast<int>(u), n - 2);
    return Between{i, u - i};
}

// The field between the map's points; NaN beside a point not computed.
double sampled(const field::FieldMap& map, Between across, Between up)
{
    const int i = across.index;
    const int j = up.index;
    const double s = across.fraction;
    const double t = up.fraction;
    // Linear across on the two rows, then linear between them. A NaN corner makes the result NaN
    // even at weight 0, since 0 times NaN is NaN.
    return (1 - t) * ((1 - s) * map.field(i, j) + s * map.field(i + 1, j)) +
           t * ((1 - s) * map.field(i, j + 1) + s * map.field(i + 1, j + 1));
}

QString number(double value)
{
    return QString::fromStdString(readableNumber(value));
}

}  // namespace

FieldView::FieldView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events would come only while a button is held, and the read-out could
    // not follow the pointer.
    setMouseTracking(true);
    // Qt no longer clears the widget first, so draw has to cover all of it, which its white fill
    // does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FieldView::setScene(const field::FieldScene& scene)
{
    scene_ = scene;
    // One outline for each electrode, in the scene's order: draw looks up scene_.electrodes by the
    // same index.
    outlines_.clear();
    for (const field::Electrode& e : scene.electrodes) {
        std::vector<QPointF> points;
        for (const auto& [r, z] : field::outlinePoints(e))
            points.emplace_back(r, z);
        outlines_.push_back(std::move(points));
    }
    const field::MapArea area = field::defaultArea(scene.electrodes, scene.surroundings);
    // The half-plane is doubled about the axis: rMax = 50 gives x from -50 to 50. As z grows
    // upwards, the rectangle's top() holds the lowest z, here and in wanted_.
    home_ = QRectF(-area.rMax, area.zMin, 2 * area.rMax, area.zMax - area.zMin);
    wanted_ = home_;
    update();
}

void FieldView::setSolution(std::shared_ptr<const field::FieldSolution> solution)
{
    solution_ = std::move(solution);
    // The point stays but its values may differ, so the read-out is made anew. With a null
    // solution it becomes empty.
    pick(cursor_);
    update();
}

void FieldView::setMap(std::shared_ptr<const field::FieldMap> map)
{
    // The map must not be null, as it is dereferenced right below.
    map_ = std::move(map);
    lines_.clear();
    // The lines are traced once for each map and kept in the cross-section's coordinates, so a
    // repaint or zoom only has to place them.
    for (double level : field::equipotentialLevels(*map_))
        lines_.push_back(field::equipotential(*map_, level));
    update();
}

FieldView::Frame FieldView::frame(QSizeF size) const
{
    Frame f{};
    // In a widget smaller than the margins the plot is still 1 unit wide and high, which keeps the
    // scale above zero for the divisions below.
    f.plot = QRectF(leftRoom, topRoom, std::max(1.0, size.width() - leftRoom - rightRoom),
                    std::max(1.0, size.height() - topRoom - bottomRoom));
    // The smaller scale shows all that is wanted, and the other direction gets more. A plot of 600
    // × 300 for 100 × 100 cm has scale 3 and shows 200 × 100 cm about the same middle.
    f.scale = std::min(f.plot.width() / wanted_.width(), f.plot.height() / wanted_.height());
    const QPointF middle = wanted_.center();
    const double halfWidth = f.plot.width() / f.scale / 2;
    const double halfHeight = f.plot.height() / f.scale / 2;
    f.x0 = middle.x() - halfWidth;
    f.x1 = middle.x() + halfWidth;
    f.z0 = middle.y() - halfHeight;
    f.z1 = middle.y() + halfHeight;
    return f;
}

std::optional<field::MapArea> FieldView::shownArea(QSizeF size) const
{
    const Frame f = frame(size);
    const bool floor = scene_.surroundings == field::Surroundings::EarthedFloor;
    field::MapArea area{};
    // Both sides of the axis fold onto one range of r. In sight from -30 to 50 gives 0 to 50, as
    // the axis is included; from -80 to -20 gives 20 to 80.
    area.rMin = f.x0 < 0 && f.x1 > 0 ? 0 : std::min(std::abs(f.x0), std::abs(f.x1));
    area.rMax = std::max(std::abs(f.x0), std::abs(f.x1));
    area.zMin = floor ? std::max(0.0, f.z0) : f.z0;
    area.zMax = f.z1;
    // With an earthed floor zMin is held at 0 or above, so a view wholly below it leaves no height
    // and there is nothing to map.
    if (!(area.zMax > area.zMin) || !(area.rMax > area.rMin))
        return std::nullopt;
    return area;
}

void FieldView::resetZoom()
{
    wanted_ = home_;
    update();
    emit areaChanged();
    pick(cursor_);
}

void FieldView::zoom(double factor, QPointF about)
{
    const Frame f = frame(size());
    // The point zoomed about stays where it is.
    const QRectF shown(f.x0, f.z0, f.x1 - f.x0, f.z1 - f.z0);
    // From 0 to 100 about 25 with factor 0.8 gives 5 to 85: 25 is still a quarter of the way
    // across. It starts from the frame and not from wanted_, because the frame already has the
    // plot's shape and is not widened again.
    wanted_ = QRectF(about.x() - (about.x() - shown.left()) * factor, about.y() - (about.y() - shown.top()) * factor,
                     shown.width() * factor, shown.height() * factor);
    update();
    emit areaChanged();
    pick(cursor_);
}

double FieldView::topField() const
{
    // The solution's field is scaled by the voltage's size, so the sign does not matter. It is 0
    // without a solution, which callers take as having no colour scale.
    return solution_ ? solution_->highestField().field * std::abs(scene_.voltage) : 0;
}

QImage FieldView::colours(const Frame& f, QSize pixels) const
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // Pixels outside the map or beside a point not computed stay transparent, and the white
    // beneath shows through.
    image.fill(Qt::transparent);
    const double top = topField();
    if (!map_ || !(top > 0))
        return image;
    const field::FieldMap& map = *map_;
    // Each column falls at one place across the map whatever the row.
    std::vector<std::optional<Between>> columns(static_cast<std::size_t>(pixels.width()));
    for (int x = 0; x < pixels.width(); ++x) {
        // Taken at the pixel's centre: four pixels over -2 to 2 fall at -1.5, -0.5, 0.5 and 1.5.
        // The absolute value below mirrors the map to the left of the axis.
        const double across = f.x0 + (x + 0.5) / pixels.width() * (f.x1 - f.x0);
        columns[static_cast<std::size_t>(x)] = between(std::abs(across), map.area.rMin, map.area.rMax, map.n);
    }
    for (int y = 0; y < pixels.height(); ++y) {
        // Row 0 is the top of the image, so z counts down from the highest.
        const double z = f.z1 - (y + 0.5) / pixels.height() * (f.z1 - f.z0);
        const std::optional<Between> up = between(z, map.area.zMin, map.area.zMax, map.n);
        if (!up)
            continue;
        // The cast relies on the format's 32 bits a pixel. Opaque colours are the same
        // premultiplied or not, so colourOf's value can be stored directly.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const std::optional<Between>& across = columns[static_cast<std::size_t>(x)];
            if (!across)
                continue;
            const double strength = sampled(map, *across, *up);
            if (std::isfinite(strength))
                line[x] = colourOf(strength / top);
        }
    }
    return image;
}

void FieldView::draw(QPainter& painter, QSizeF size, bool withCursor) const
{
    const Frame f = frame(size);
    painter.save();
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    const double pixelRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // One image pixel for each pixel of the device: a plot 500 units wide at pixel ratio 2 under a
    // painter scaled by 1.5 gets 1500. At least one pixel each way keeps the image from being
    // empty.
    const QSize pixels = (f.plot.size() * pixelRatio * painter.transform().m11()).toSize().expandedTo(QSize(1, 1));

    // A second save, for the clip alone: its restore lets the axes be drawn outside the plot,
    // while the outer one gives the caller's painter back unchanged.
    painter.save();
    painter.setClipRect(f.plot);
    if (withCursor) {
        // The screen's colours are kept until the map or the frame changes.
        if (shownColoursMap_ != map_.get() || shownColoursFrame_ != QRectF(f.x0, f.z0, f.x1 - f.x0, f.z1 - f.z0) ||
            shownColours_.size() != pixels) {
            shownColours_ = colours(f, pixels);
            shownColoursMap_ = map_.get();
            shownColoursFrame_ = QRectF(f.x0, f.z0, f.x1 - f.x0, f.z1 - f.z0);
        }
        painter.drawImage(f.plot, shownColours_);
    } else {
        // Another size, as for a saved image, is coloured afresh and leaves the screen's kept
        // colours alone.
        painter.drawImage(f.plot, colours(f, pixels));
    }

    // The floor, hatched below its line.
    const bool floor = scene_.surroundings == field::Surroundings::EarthedFloor;
    if (floor && f.z0 < 0) {
        const QRectF ground(f.at(f.x0, 0), f.at(f.x1, f.z0));
        painter.fillRect(ground, QColor(222, 222, 222));
        // Hatched by lines, which an SVG keeps as they are.
        painter.save();
        painter.setClipRect(ground, Qt::IntersectClip);
        painter.setPen(QPen(QColor(120, 120, 120), 1));
        // The lines rise at 45 degrees, so they start one height left of the ground to fill its
        // left corner as well. The clip cuts off what sticks out.
        for (double x = ground.left() - ground.height(); x < ground.right(); x += 8)
            painter.drawLine(QPointF(x, ground.bottom()), QPointF(x + ground.height(), ground.top()));
        painter.restore();
        painter.setPen(QPen(electrodeEdge, 2));
        painter.drawLine(f.at(f.x0, 0), f.at(f.x1, 0));
    }

    // The lines of equal potential, on both sides of the axis.
    painter.setPen(QPen(lineColour, 1.2));
    for (const auto& level : lines_)
        for (const field::Segment& s : level)
            for (const double side : {1.0, -1.0})
                painter.drawLine(f.at(side * s.r1, s.z1), f.at(side * s.r2, s.z2));

    // The electrodes, solid: an outline from the axis to the axis is one
    // shape with its mirror image; a torus's closed one is two.
    painter.setPen(QPen(electrodeEdge, 1.5));
    painter.setBrush(electrodeFill);
    for (std::size_t i = 0; i < outlines_.size(); ++i) {
        const std::vector<QPointF>& outline = outlines_[i];
        QPolygonF right;
        QPolygonF left;
        for (const QPointF& p : outline) {
            right << f.at(p.x(), p.y());
            left << f.at(-p.x(), p.y());
        }
        if (field::Outline(scene_.electrodes[i]).closed()) {
            painter.drawPolygon(right);
            painter.drawPolygon(left);
        } else {
            // The right half ends where the left must begin, so the left is reversed to make one
            // continuous outline. In its first order the joined polygon would cross itself.
            std::reverse(left.begin(), left.end());
            painter.drawPolygon(right + left);
        }
    }

    // The highest surface field, on both sides.
    if (solution_) {
        const field::FieldAt highest = solution_->highestField();
        for (const double side : {1.0, -1.0}) {
            const QPointF at = f.at(side * highest.r, highest.z);
            painter.setBrush(Qt::NoBrush);
            // A wider white ring goes under the blue one, so that the mark stands out on dark
            // colours and on the electrodes alike.
            painter.setPen(QPen(Qt::white, 4));
            painter.drawEllipse(at, 6, 6);
            painter.setPen(QPen(markColour, 2));
            painter.drawEllipse(at, 6, 6);
            painter.drawLine(at + QPointF(-9, 0), at + QPointF(-3, 0));
            painter.drawLine(at + QPointF(3, 0), at + QPointF(9, 0));
        }
    }

    if (withCursor && cursor_) {
        const QPointF at = f.at(cursor_->x(), cursor_->y());
        painter.setPen(QPen(QColor(0, 0, 0, 140), 1, Qt::DashLine));
        painter.drawLine(QPointF(f.plot.left(), at.y()), QPointF(f.plot.right(), at.y()));
        painter.drawLine(QPointF(at.x(), f.plot.top()), QPointF(at.x(), f.plot.bottom()));
    }
    // The band is in widget pixels, which match the painter's units only on the screen, where the
    // cursor is drawn.
    if (withCursor && !band_.isNull()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(QColor(0, 120, 215, 40));
        painter.drawRect(band_);
    }
    painter.restore();

    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(f.plot);
    const QFontMetricsF metrics(painter.font());

    // The axes: across, the distance from the axis either side; up, the height.
    for (const AxisTick& tick : axisTicks(f.x0, f.x1, static_cast<int>(f.plot.width() / 70))) {
        const double x = f.at(tick.value, 0).x();
        painter.drawLine(QPointF(x, f.plot.bottom()), QPointF(x, f.plot.bottom() + 4));
        // Left of the axis the values are negative, but the label is a distance.
        const QString text = number(std::abs(tick.value));
        painter.drawText(QRectF(x - 40, f.plot.bottom() + 5, 80, metrics.height()), Qt::AlignHCenter, text);
    }
    painter.drawText(QRectF(f.plot.left(), f.plot.bottom() + 5 + metrics.height(), f.plot.width(), metrics.height()),
                     Qt::AlignHCenter, QStringLiteral("distance from the axis (cm)"));
    for (const AxisTick& tick : axisTicks(f.z0, f.z1, static_cast<int>(f.plot.height() / 40))) {
        const double y = f.at(0, tick.value).y();
        painter.drawLine(QPointF(f.plot.left() - 4, y), QPointF(f.plot.left(), y));
        painter.drawText(QRectF(0, y - metrics.height() / 2, f.plot.left() - 6, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, number(tick.value));
    }
    painter.drawText(QRectF(2, 0, size.width(), topRoom - 4), Qt::AlignLeft | Qt::AlignVCenter,
                     floor ? QStringLiteral("height above the floor (cm)") : QStringLiteral("height (cm)"));
    painter.drawText(QRectF(f.plot.left(), 0, f.plot.width(), topRoom - 4), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("lines of equal potential every %1 kV").arg(number(std::abs(scene_.voltage) / 10)));

    // The colour scale, in kV/cm, from no field to the highest on the surfaces.
    const double top = topField();
    const QRectF bar(f.plot.right() + 12, f.plot.top(), scaleWidth, f.plot.height());
    if (top > 0) {
        QLinearGradient gradient(bar.bottomLeft(), bar.topLeft());
        // The stops are spaced evenly, as colourOf spaces the ramp, so the bar and the picture
        // show the same colour for the same field.
        for (std::size_t k = 0; k < ramp.size(); ++k)
            gradient.setColorAt(static_cast<double>(k) / (ramp.size() - 1), QColor(ramp[k][0], ramp[k][1], ramp[k][2]));
        painter.fillRect(bar, gradient);
        painter.drawRect(bar);
        for (const AxisTick& tick : axisTicks(0, top, std::max(2, static_cast<int>(bar.height() / 40)))) {
            // The bar runs upwards from 0: half the top value stands at half its height.
            const double y = bar.bottom() - tick.value / top * bar.height();
            painter.drawLine(QPointF(bar.right(), y), QPointF(bar.right() + 4, y));
            painter.drawText(QRectF(bar.right() + 6, y - metrics.height() / 2, size.width(), metrics.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, number(tick.value));
        }
        painter.drawText(QRectF(bar.left() - 10, 0, size.width() - bar.left() + 10, topRoom - 4),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("kV/cm"));
    }
    painter.restore();
}

void FieldView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    draw(painter, size(), true);
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

QPointF FieldView::positionOf(double x, double z) const
{
    return frame(size()).at(x, z);
}

QString FieldView::valuesAtPoint(QPointF point) const
{
    if (!solution_)
        return {};
    // The solution is asked at a distance from the axis, so a point to the left reads the same as
    // its mirror image.
    const double r = std::abs(point.x());
    const double z = point.y();
    const QString place = QStringLiteral("r = %1 cm, z = %2 cm").arg(number(r), number(z));
    if (scene_.surroundings == field::Surroundings::EarthedFloor && z < 0)
        return place + QStringLiteral(": in the floor");
    const field::PotentialAndField f = solution_->potentialAndField(r, z);
    return place + QStringLiteral(": potential %1 kV, field %2 kV/cm")
                       .arg(number(f.potential * scene_.voltage),
                            number(std::hypot(f.fieldR, f.fieldZ) * std::abs(scene_.voltage)));
}

QString FieldView::valuesAt(QPointF position) const
{
    const Frame f = frame(size());
    if (!f.plot.contains(position))
        return {};
    return valuesAtPoint(f.point(position));
}

void FieldView::pick(std::optional<QPointF> point)
{
    cursor_ = point;
    const QString text = point ? valuesAtPoint(*point) : QString();
    // Listeners hear only of a changed text. The repaint below comes regardless, since the cross
    // may move while the rounded values stay the same.
    if (text != readOut_) {
        readOut_ = text;
        emit readOutChanged(readOut_);
    }
    update();
}

void FieldView::mouseMoveEvent(QMouseEvent* event)
{
    const Frame f = frame(size());
    if (bandStart_) {
        // Dragging up or to the left would give a negative width or height; normalized() puts the
        // corners in order.
        band_ = QRect(*bandStart_, event->position().toPoint()).normalized();
        update();
    }
    if (f.plot.contains(event->position()))
        pick(f.point(event->position()));
    else
        pick(std::nullopt);
}

void FieldView::mousePressEvent(QMouseEvent* event)
{
    // A band can start only inside the plot, though the drag may then leave it.
    if (event->button() == Qt::LeftButton && frame(size()).plot.contains(event->position()))
        bandStart_ = event->position().toPoint();
    else if (event->button() == Qt::RightButton)
        zoom(zoomStep, frame(size()).point(event->position()));
}

void FieldView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !bandStart_)
        return;
    // Copied before it is cleared. A press without a move leaves the band empty, so it falls under
    // the limit below.
    const QRect band = band_;
    bandStart_.reset();
    band_ = QRect();
    update();
    // A click is no band.
    if (band.width() < 6 || band.height() < 6)
        return;
    const Frame f = frame(size());
    // Pixels count downwards and z upwards, so the band's bottom left corner is the lowest x and
    // z.
    const QPointF from = f.point(band.bottomLeft());
    const QPointF to = f.point(band.topRight());
    wanted_ = QRectF(from, to).normalized();
    update();
    emit areaChanged();
    pick(cursor_);
}

void FieldView::wheelEvent(QWheelEvent* event)
{
    // Qt reports 120 for one notch of a common wheel. Two notches forward give a factor of 1.25 to
    // the power -2 = 0.64, which zooms in.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    zoom(std::pow(zoomStep, -steps), frame(size()).point(event->position()));
    event->accept();
}

void FieldView::keyPressEvent(QKeyEvent* event)
{
    const Frame f = frame(size());
    const QPointF middle((f.x0 + f.x1) / 2, (f.z0 + f.z1) / 2);
    // With no point picked, the keys work from the middle of the picture.
    const QPointF at = cursor_.value_or(middle);
    // With 200 cm in sight a press moves 5 cm, or 0.5 cm with Shift. Zooming in makes the step
    // finer.
    const double step = (f.x1 - f.x0) / keyStepsAcross / (event->modifiers() & Qt::ShiftModifier ? 10 : 1);
    QPointF moved = at;
    switch (event->key()) {
        case Qt::Key_Left:
            moved.rx() -= step;
            break;
        case Qt::Key_Right:
            moved.rx() += step;
            break;
        case Qt::Key_Up:
            moved.ry() += step;
            break;
        case Qt::Key_Down:
            moved.ry() -= step;
            break;
        case Qt::Key_Plus:
        // On many keyboards + is Shift and =, so = alone zooms in too.
        case Qt::Key_Equal:
            zoom(1 / zoomStep, at);
            return;
        case Qt::Key_Minus:
            zoom(zoomStep, at);
            return;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    // Held to the part in sight, so the cross cannot be moved out of the picture by the arrow
    // keys.
    moved.setX(std::clamp(moved.x(), f.x0, f.x1));
    moved.setY(std::clamp(moved.y(), f.z0, f.z1));
    pick(moved);
}

void FieldView::leaveEvent(QEvent* event)
{
    // With the focus the point stays, so that the arrow keys can go on from it after the pointer
    // has left.
    if (!hasFocus())
        pick(std::nullopt);
    QWidget::leaveEvent(event);
}

void FieldView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // wanted_ stays as it is, but frame() widens it to the new plot's shape, so the part in sight
    // can differ.
    emit areaChanged();
}

void FieldView::focusInEvent(QFocusEvent* event)
{
    // The keys pick from the middle of the picture.
    if (!cursor_) {
        const Frame f = frame(size());
        pick(QPointF((f.x0 + f.x1) / 2, (f.z0 + f.z1) / 2));
    }
    QWidget::focusInEvent(event);
}

}  // namespace voltaro
