/*
 * Runs sweeps and turns their rows into curves, in which a NaN point marks where the line must be
 * broken. plotCurvesPerItem() handles the items of a group one after another. For each,
 * plotCurves() shares a long sweep among threads and joins the parts, and breakAtJumps() then asks
 * the calculation about lines that look suspicious. `wanted` is passed down to all of them so that
 * a dropped calculation can end early, and whatever was gathered by then is still returned.
 */
#include "app/plot/plot_curves.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <cmath>

#include "core/number/readable_number.h"
#include "core/plot/curve_jump.h"
#include "core/spoken_name.h"

namespace voltaro {
namespace {

// Recognised by std::isnan on its x, since NaN is not equal even to itself.
const QPointF breakPoint(std::nan(""), std::nan(""));

// Each fault's message once, in the order they first came.
void addMessage(QStringList& messages, const QString& message)
{
    if (!messages.contains(message))
        messages << message;
}

PlotCurves curvesOf(const Sweep& sweep, std::size_t field, const std::vector<std::size_t>& quantities,
                    const std::function<bool()>& wanted)
{
    PlotCurves curves;
    curves.rows = sweep.rows();
    curves.points.resize(quantities.size());
    for (QList<QPointF>& points : curves.points)
        points.reserve(static_cast<qsizetype>(sweep.rows()));
    // Whether a gap is waiting to be marked in each curve. The break is added only when a later
    // point arrives, so two faulted rows between points A and B give A, break, B, with one break.
    std::vector<bool> broken(quantities.size(), false);
    sweep.run([&](const CalculationRow& row) {
        if (row.faulted()) {
            ++curves.faults;
            addMessage(curves.faultMessages, QString::fromStdString(row.fault));
            // A faulted row has no values for any quantity, so every curve is interrupted.
            broken.assign(quantities.size(), true);
            return wanted();
        }
        for (std::size_t c = 0; c < quantities.size(); ++c) {
            const auto& value = row.quantities[quantities[c]];
            // One missing value interrupts this curve alone; the others go on through the row.
            if (!value || !row.inputs[field]) {
                broken[c] = true;
                continue;
            }
            // Nothing is marked before a curve's first point, as there is no line to break yet.
            if (broken[c] && !curves.points[c].isEmpty())
                curves.points[c].append(breakPoint);
            broken[c] = false;
            curves.points[c].append({*row.inputs[field], static_cast<double>(*value)});
        }
        return wanted();
    });
    return curves;
}

// Whether a line from point `i` to the next would stand out from its
// neighbours: steeper than both by far, or against the way both go, as at a
// pole. Only those are worth asking the calculation about.
bool looksLikeAJump(const QList<QPointF>& points, qsizetype i)
{
    // NaN stands for a line that does not exist, before the first point or after the last.
    const auto rise = [&](qsizetype at) {
        return at >= 0 && at + 1 < points.size() ? points[at + 1].y() - points[at].y() : std::nan("");
    };
    const double here = rise(i);
    const double before = rise(i - 1);
    const double after = rise(i + 1);
    if (std::isnan(here) || here == 0)
        return false;
    // A missing neighbour counts as flat. In a piece of only two points both are missing, so any
    // rise between them is worth a check.
    const double steepest =
        std::max(std::isnan(before) ? 0 : std::abs(before), std::isnan(after) ? 0 : std::abs(after));
    const bool against = !std::isnan(before) && !std::isnan(after) && before * here < 0 && after * here < 0;
    // Rises of 1, 10 and 2 pass as 10 is over 4 × 2. Rises of 3, -2 and 4 pass because the middle
    // one goes against both.
    return against || std::abs(here) > 4 * steepest;
}

// At most this many lines of a curve are asked about: each costs a solve.
constexpr int mostJumpChecks = 20;

// Rebuilds each curve with a break inside every line that proves to be a jump, and words a message
// for it. The points themselves are neither moved nor dropped.
void breakAtJumps(PlotCurves& curves, const PlotSweep& sweep, const std::vector<std::size_t>& quantities,
                  const std::function<bool()>& wanted)
{
    const FieldInfo& field = sweep.calculator->fields[sweep.field];
    for (std::size_t c = 0; c < quantities.size(); ++c) {
        const QuantityInfo& quantity = sweep.calculator->quantities[quantities[c]];
        QList<QPointF> kept;
        // Counted over the whole curve, not for each piece.
        int checks = 0;
        for (const QList<QPointF>& piece : unbroken(curves.points[c])) {
            // Puts back the break that unbroken() took out between two pieces.
            if (!kept.isEmpty())
                kept.append(breakPoint);
            for (qsizetype i = 0; i < piece.size(); ++i) {
                kept.append(piece[i]);
                // `wanted` is asked last, so only for a line that would otherwise cost a solve.
                // After a cancel the remaining points are still copied.
                if (i + 1 == piece.size() || !looksLikeAJump(piece, i) || checks == mostJumpChecks || !wanted())
                    continue;
                ++checks;
                if (jumpsBetween(*sweep.calculator, sweep.texts, field.name, quantity.name,
                                 {piece[i].x(), piece[i].y()}, {piece[i + 1].x(), piece[i + 1].y()})) {
                    // Falls between the two points: this one is already in, and the next is added
                    // on the next turn.
                    kept.append(breakPoint);
                    // "Spark voltage jumps between separation d 3 cm and 4 cm."
                    const QString unit =
                        field.unit.empty() ? QString() : " " + QString::fromStdString(std::string(field.unit));
                    curves.jumps << QStringLiteral("%1 jumps between %2 %3 and %4%5.")
                                        .arg(QString::fromStdString(spokenName(quantity.name)),
                                             QString::fromStdString(labelPhrase(field.label)),
                                             QString::fromStdString(readableNumber(piece[i].x())),
                                             QString::fromStdString(readableNumber(piece[i + 1].x())), unit);
                }
            }
        }
        curves.points[c] = std::move(kept);
    }
}

}  // namespace

// `wanted` can be called from several threads at once here and must allow for that.
PlotCurves plotCurves(const PlotSweep& sweep, const std::vector<std::size_t>& quantities,
                      const std::function<bool()>& wanted)
{
    // Short sweeps stay whole: handing a part to another thread would cost more than it saves.
    const int count = std::clamp((sweep.points / sweep.step) / 2000, 1, QThread::idealThreadCount());
    // On eight threads, 10000 points at step 1 ask for 5 parts. At step 10 the division gives 0,
    // raised to 1.
    const std::vector<Sweep> parts = sweep.parts(static_cast<std::size_t>(count));
    if (parts.size() == 1)
        return curvesOf(parts.front(), sweep.field, quantities, wanted);
    // The calling thread takes a part too.
    const std::vector<PlotCurves> done = QtConcurrent::blockingMapped<std::vector<PlotCurves>>(
        parts, [&](const Sweep& part) { return curvesOf(part, sweep.field, quantities, wanted); });
    // The results come back in the order of the parts, whichever finished first, so the points are
    // joined in that order.
    PlotCurves curves;
    curves.points.resize(quantities.size());
    for (const PlotCurves& part : done) {
        curves.rows += part.rows;
        curves.faults += part.faults;
        for (const QString& message : part.faultMessages)
            addMessage(curves.faultMessages, message);
        for (std::size_t c = 0; c < quantities.size(); ++c)
            curves.points[c] += part.points[c];
    }
    return curves;
}

}  // namespace voltaro

namespace voltaro {

// Splits a curve at its break points and leaves them out. No piece is empty, and a curve without
// points gives no pieces at all.
std::vector<QList<QPointF>> unbroken(const QList<QPointF>& points)
{
    // Starts with one empty piece to fill. A break opens another only after a filled one, so
    // break, A, B, break, break, C gives two pieces, A B and C.
    std::vector<QList<QPointF>> pieces(1);
    for (const QPointF& point : points) {
        if (!std::isnan(point.x()))
            pieces.back().append(point);
        else if (!pieces.back().isEmpty())
            pieces.emplace_back();
    }
    // Left empty by a break at the end or by a curve with no points.
    if (pieces.back().isEmpty())
        pieces.pop_back();
    return pieces;
}

PlotCurves plotCurvesPerItem(const PlotSweep& sweep, const std::vector<std::size_t>& quantities,
                             const ChoiceInfo* group, const std::function<bool()>& wanted)
{
    // Without a group the sweep runs once, with its choices as they stand.
    const auto items = group ? group->items.size() : 1;
    PlotCurves curves;
    curves.points.resize(quantities.size() * items);
    for (std::size_t item = 0; item < items; ++item) {
        // The choice is set on a copy, as the next item starts again from the caller's sweep.
        PlotSweep one = sweep;
        if (group)
            one.texts.setChoice(group->name, static_cast<int>(item));
        PlotCurves done = plotCurves(one, quantities, wanted);
        // Given the item's own sweep, so that the jump checks calculate with the same choice as
        // the points.
        breakAtJumps(done, one, quantities, wanted);
        curves.rows += done.rows;
        curves.faults += done.faults;
        for (const QString& message : done.faultMessages)
            addMessage(curves.faultMessages, message);
        curves.jumps << done.jumps;
        // With 3 items, quantity 1 and item 2 go to place 1 × 3 + 2 = 5. PlotChart::draw() divides
        // by the same number to find them again.
        for (std::size_t c = 0; c < quantities.size(); ++c)
            curves.points[c * items + item] = std::move(done.points[c]);
    }
    return curves;
}

}  // namespace voltaro
