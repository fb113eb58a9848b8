#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>

#include "app/plot/min_max_decimation.h"

namespace voltaro {
namespace {

QList<QPointF> curveOf(const std::function<double(double)>& f)
{
    QList<QPointF> curve;
    for (int i = 0; i < 10'000; ++i) {
        const double x = 10.0 * i / 9'999;
        curve.append({x, f(x)});
    }
    return curve;
}

// `curve` drawn as the chart draws a series, antialiased with a pen 2 wide,
// x from `left` to `right` across 300 device pixels.
QImage drawn(const QList<QPointF>& curve, double left, double right)
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::blue, 2));
    QPolygonF line;
    for (const QPointF& point : curve)
        line << QPointF((point.x() - left) / (right - left) * image.width(), 100 - point.y());
    painter.drawPolyline(line);
    return image;
}

// Pixels of `a` and `b` whose colours differ by more than a quarter of the scale: a shade apart, not a mere tint.
int pixelsApart(const QImage& a, const QImage& b)
{
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            apart += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                               std::abs(qBlue(p) - qBlue(q))}) > 64;
        }
    return apart;
}

struct DecimationCase {
    const char* name;
    std::function<double(double)> curve;  // over x from 0 to 10
    double left, right;                   // the columns' span
    // Antialiasing shades a turn within a column a little otherwise; a band of
    // turns in every column differs at its ragged edges, where one flattened
    // would be some 9,000 pixels apart.
    int mostApart;
};

void PrintTo(const DecimationCase& decimation, std::ostream* out)
{
    *out << decimation.name;
}

class MinMaxDecimation : public ::testing::TestWithParam<DecimationCase> {};

TEST_P(MinMaxDecimation, DrawsTheFullCurveWithAFewPointsPerColumn)
{
    const QList<QPointF> curve = curveOf(GetParam().curve);
    const auto& [name, f, left, right, mostApart] = GetParam();
    const QList<QPointF> kept = minMaxDecimated(curve, left, right, 300);
    EXPECT_LE(kept.size(), 4 * 300 + 4);
    EXPECT_LE(pixelsApart(drawn(kept, left, right), drawn(curve, left, right)), mostApart);
}

const auto smooth = [](double x) { return std::pow(x, 1.5) * 5 - 50 + std::sin(x) * 20; };
const auto spike = [](double x) { return 150 / (1 + 1000 * (x - 5.003) * (x - 5.003)) - 70; };
// Turns several times within every column.
const auto wiggle = [](double x) { return std::sin(x * 7) * 40 + std::sin(x * 311) * 15; };

INSTANTIATE_TEST_SUITE_P(Curves, MinMaxDecimation,
                         ::testing::Values(DecimationCase{"smooth", smooth, 0, 10, 0},
                                           DecimationCase{"spike", spike, 0, 10, 5},
                                           DecimationCase{"wiggle", wiggle, 0, 10, 2500},
                                           DecimationCase{"wider", wiggle, -1, 12, 2500},
                                           DecimationCase{"zoomed", wiggle, 3.3, 4.1, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MinMaxDecimationEdges, KeepsACurveOfFewPointsPerColumnAsItIs)
{
    const QList<QPointF> curve = curveOf(wiggle).first(1'200);
    EXPECT_EQ(minMaxDecimated(curve, 0, 1.2, 300), curve);
    EXPECT_EQ(minMaxDecimated(curveOf(wiggle), 0, 10, 0), curveOf(wiggle));
}

TEST(MinMaxDecimationEdges, KeepsEachColumnsExtremesInTheCurvesOrderAndTheLeadsFromBeyond)
{
    // Two columns over 0 to 1; in the first the highest comes before the lowest.
    const QList<QPointF> curve{{-0.2, 7}, {-0.1, 9}, {-0.05, 8}, {0.0, 1}, {0.1, 5}, {0.2, 2},  {0.3, -3},
                               {0.4, 0},  {0.6, 1},  {0.7, 1},   {0.9, 1}, {1.0, 4}, {1.1, -9}, {1.2, 3}};
    EXPECT_EQ(
        minMaxDecimated(curve, 0, 1, 2),
        (QList<QPointF>{
            {-0.2, 7}, {-0.05, 8}, {0.0, 1}, {0.1, 5}, {0.3, -3}, {0.4, 0}, {0.6, 1}, {0.9, 1}, {1.0, 4}, {1.2, 3}}));
}

}  // namespace
}  // namespace voltaro
