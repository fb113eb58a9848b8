#include <QCategoryAxis>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFutureWatcher>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QScreen>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QValueAxis>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/plot/min_max_decimation.h"
#include "app/plot/plot_view.h"
#include "app/plot/plot_window.h"
#include "app/voltaro_fixture.h"
#include "core/number/readable_number.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;

// One CSV record split at its commas; the companion's numbers hold none.
QStringList fields(const std::string& record)
{
    return QString::fromStdString(record).split(u',');
}

class PlotWindowTest : public testing_support::VoltaroTest {
protected:
    // Opens the plot window of `windowName` with its Plot... button.
    PlotWindow& openPlot(const std::string& windowName)
    {
        QWidget& calculatorWindow = window(windowName);
        control<QPushButton>(windowName, "PlotButton").click();
        auto* plot = calculatorWindow.findChild<PlotWindow*>();
        if (!plot)
            throw std::logic_error("no plot window opened");
        return *plot;
    }

    template <typename Control>
    static Control& in(PlotWindow& plot, const char* name)
    {
        auto* found = plot.findChild<Control*>(name);
        if (!found)
            throw std::invalid_argument(std::string("plot window has no ") + name);
        return *found;
    }

    // Varies the field named `field` from `from` to `to` over `points`, showing
    // `quantities` only, and waits for the curves.
    static void choose(PlotWindow& plot, const char* field, const QString& from, const QString& to, int points,
                       const QStringList& quantities)
    {
        startChoosing(plot, field, from, to, points, quantities);
        plot.waitForCurves();
    }

    // As choose(), leaving the curves to be drawn when their calculation ends.
    static void startChoosing(PlotWindow& plot, const char* field, const QString& from, const QString& to, int points,
                              const QStringList& quantities)
    {
        auto& fieldBox = in<QComboBox>(plot, "CBfield");
        fieldBox.setCurrentIndex(fieldBox.findData(QString(field)));
        in<QLineEdit>(plot, "Efrom").setText(from);
        in<QLineEdit>(plot, "Eto").setText(to);
        in<QSpinBox>(plot, "SEpoints").setValue(points);
        for (QCheckBox* box : plot.findChildren<QCheckBox*>())
            box->setChecked(quantities.contains(box->objectName()));
    }

    static QList<QLineSeries*> curves(PlotWindow& plot)
    {
        QList<QLineSeries*> found;
        for (QAbstractSeries* series : in<PlotView>(plot, "Chart").chart()->series())
            if (auto* line = qobject_cast<QLineSeries*>(series))
                found << line;
        return found;
    }

    // The points of `quantity` against `field` in the CSV records of a sweep.
    static std::vector<QPointF> csvPoints(const std::vector<std::string>& records, const QString& field,
                                          const QString& quantity)
    {
        const auto across = fields(records[0]).indexOf(field);
        const auto upright = fields(records[0]).indexOf(quantity);
        std::vector<QPointF> points;
        for (std::size_t i = 1; i < records.size(); ++i)
            points.emplace_back(fields(records[i])[across].toDouble(), fields(records[i])[upright].toDouble());
        return points;
    }

    // The scatter series named `name`: "design", "solutions".
    static QList<QScatterSeries*> marks(PlotWindow& plot, const QString& name)
    {
        QList<QScatterSeries*> found;
        for (QAbstractSeries* series : in<PlotView>(plot, "Chart").chart()->series())
            if (auto* scatter = qobject_cast<QScatterSeries*>(series); scatter && scatter->name() == name)
                found << scatter;
        return found;
    }

    static std::vector<std::string> savedData(PlotWindow& plot)
    {
        const testing_support::TempFolder folder;
        const std::filesystem::path file = folder / "sweep.csv";
        plot.writeData(QString::fromStdString(file.string()));
        std::ifstream in(file);
        std::vector<std::string> records;
        for (std::string record; std::getline(in, record);)
            records.push_back(record);
        return records;
    }
};

TEST_F(PlotWindowTest, OpensOnTheWindowsTextsFromHalfToTwiceTheHeadlineFieldOver200Points)
{
    control<QLineEdit>("Form4", "Edit2").setText("3");
    PlotWindow& plot = openPlot("Form4");
    EXPECT_EQ(in<QComboBox>(plot, "CBfield").currentText(), "Separation d (cm)");
    EXPECT_EQ(in<QLineEdit>(plot, "Efrom").text(), "1.5");
    EXPECT_EQ(in<QLineEdit>(plot, "Eto").text(), "6");
    EXPECT_EQ(in<QSpinBox>(plot, "SEpoints").value(), 200);
    ASSERT_EQ(curves(plot).size(), 1);
    EXPECT_EQ(curves(plot)[0]->name(), "Spark voltage (V)");
    EXPECT_EQ(curves(plot)[0]->count(), 200);
}

// The builder's question: each calculator's headline field against its
// headline quantity, which the Solve row asks for.
TEST_F(PlotWindowTest, OpensOnTheHeadlineFieldAndQuantityOfEveryWindow)
{
    for (const CalculatorWindowRow& row : calculatorTable()) {
        if (row.plotButton.empty())
            continue;
        const Calculator& calc = row.calculator();
        const std::string name(row.name);
        PlotWindow& plot = openPlot(name.c_str());
        EXPECT_EQ(in<QComboBox>(plot, "CBfield").currentData().toString(),
                  QString::fromUtf8(calc.field(calc.headline.field)->name))
            << name;
        QStringList checked;
        for (QCheckBox* box : plot.findChildren<QCheckBox*>())
            if (box->isChecked())
                checked << box->objectName();
        EXPECT_EQ(checked, QStringList{QString::fromUtf8(calc.headline.quantity)}) << name;
        EXPECT_EQ(in<QComboBox>(plot, "CBtarget").currentData().toString(), QString::fromUtf8(calc.headline.quantity))
            << name;
        EXPECT_FALSE(in<QLineEdit>(plot, "Etarget").text().isEmpty()) << name;
        plot.close();
    }
}

// A list of shapes is no number to vary: the electrode assembly's plot opens on the voltage.
TEST_F(PlotWindowTest, OpensOnTheBoxAfterAListBox)
{
    PlotWindow& plot = openPlot("ElectrodesForm");
    EXPECT_EQ(in<QComboBox>(plot, "CBfield").currentText(), "Voltage (kV)");
    EXPECT_EQ(in<QLineEdit>(plot, "Efrom").text(), "50");
    EXPECT_EQ(in<QLineEdit>(plot, "Eto").text(), "200");
    ASSERT_EQ(curves(plot).size(), 1);
    EXPECT_EQ(curves(plot)[0]->count(), 200);
}

// At its designed size where that fits; on a small or scaled-up screen smaller,
// as far as its controls allow, and wholly on the screen. Where it opens
// beside the log, LogInSight tests under a window manager.
// Solve and Use stay under the pointer whatever the solve says, a list of
// solutions or a message of several lines, and the window keeps its width.
TEST_F(PlotWindowTest, SolveRowStaysWhereItIsWhenItsMessageChanges)
{
    PlotWindow& plot = openPlot("Form4");
    plot.show();
    QApplication::processEvents();
    const int width = plot.width();
    const QSize chart = plot.findChild<QWidget*>("Chart")->size();
    const auto where = [&] {
        QApplication::processEvents();
        return std::pair(in<QPushButton>(plot, "BSolve").mapTo(&plot, QPoint()),
                         in<QPushButton>(plot, "BUse").mapTo(&plot, QPoint()));
    };
    const auto opened = where();
    in<QPushButton>(plot, "BSolve").click();
    ASSERT_TRUE(in<QPushButton>(plot, "BUse").isEnabled());
    EXPECT_EQ(where(), opened);
    in<QLineEdit>(plot, "Etarget").setText("1e9");
    in<QPushButton>(plot, "BSolve").click();
    const QLabel& message = in<QLabel>(plot, "Lsolve");
    ASSERT_TRUE(message.text().startsWith("No solution")) << message.text().toStdString();
    EXPECT_EQ(where(), opened);
    EXPECT_GE(message.height(), message.heightForWidth(message.width()));
    EXPECT_EQ(plot.width(), width);
    EXPECT_EQ(plot.findChild<QWidget*>("Chart")->size(), chart);
}

TEST_F(PlotWindowTest, OpensOnTheScreen)
{
    const PlotWindow& plot = openPlot("Form4");
    const QRect available = plot.screen()->availableGeometry();
    const QRect opened = plot.frameGeometry();
    const QSize frame = opened.size() - plot.size();
    const QSize designed(860, 540);
    EXPECT_EQ(plot.size().boundedTo(designed), plot.size());
    EXPECT_EQ(plot.size().expandedTo(plot.minimumSizeHint().boundedTo(available.size() - frame)), plot.size());
    if (opened.width() <= available.width()) {
        EXPECT_GE(opened.left(), available.left());
        EXPECT_LE(opened.right(), available.right());
    }
    if (opened.height() <= available.height()) {
        EXPECT_GE(opened.top(), available.top());
        EXPECT_LE(opened.bottom(), available.bottom());
    }
}

// Every calculator's plot fits a 1280-pixel screen at scale 2 (640 logical
// pixels, less a frame), and at that width its number boxes still show a
// number whole rather than a sliver of it.
TEST_F(PlotWindowTest, FitsAScreenAtScaleTwoWithItsNumbersReadable)
{
    constexpr int scaledScreenWidth = 1280 / 2;
    constexpr int frameAllowance = 2 * 4;
    for (const CalculatorWindowRow& row : calculatorTable()) {
        if (row.plotButton.empty())
            continue;
        const std::string name(row.name);
        PlotWindow& plot = openPlot(name.c_str());
        plot.show();
        plot.resize(plot.minimumSizeHint());
        QApplication::processEvents();
        EXPECT_LE(plot.width(), scaledScreenWidth - frameAllowance) << name;
        for (const char* box : {"Efrom", "Eto", "Etarget"}) {
            const QLineEdit& number = in<QLineEdit>(plot, box);
            EXPECT_GE(number.contentsRect().width(), number.fontMetrics().horizontalAdvance("-8.88888e-88"))
                << name << " " << box;
        }
        plot.close();
    }
}

// Tab goes down the window as it is drawn: the range, the column of curves,
// the solve, the buttons; the chart and the column's scrolling come last.
TEST_F(PlotWindowTest, TabFollowsTheRowsAsDrawn)
{
    PlotWindow& plot = openPlot("SphereGapForm");
    plot.show();
    QApplication::processEvents();
    QStringList order;
    for (QWidget* w = plot.nextInFocusChain(); w != &plot; w = w->nextInFocusChain())
        // Qt's own parts (a spin box's editor, a view's viewport) aside.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&plot) && !w->objectName().isEmpty() &&
            !w->objectName().startsWith("qt_"))
            order << w->objectName();
    EXPECT_EQ(order, QStringList({"CBfield", "Efrom", "Eto", "relative_air_density", "breakdown_voltage",
                                  "breakdown_voltage_standard_air", "classic_estimate", "SEpoints", "CBitems",
                                  "CBtarget", "Etarget", "BSolve", "CBsolution", "BUse", "BReset", "BSaveImage",
                                  "BSaveData", "QuantityArea", "Chart"}));
}

// A saved image's caption lists the inputs the calculation reads: with the air
// given by the altitude, the altitude and not the pressure.
TEST_F(PlotWindowTest, CaptionListsOnlyTheInputsRead)
{
    PlotWindow& byPressure = openPlot("SphereGapForm");
    EXPECT_TRUE(byPressure.imageTitle().contains("Air pressure (kPa) 101.325"));
    EXPECT_FALSE(byPressure.imageTitle().contains("Altitude"));
    byPressure.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    control<QRadioButton>("SphereGapForm", "air_given_byItem1").click();
    control<QLineEdit>("SphereGapForm", "altitude").setText("1500");
    PlotWindow& byAltitude = openPlot("SphereGapForm");
    EXPECT_TRUE(byAltitude.imageTitle().contains("Altitude above sea level (m) 1500"));
    EXPECT_FALSE(byAltitude.imageTitle().contains("pressure"));
    EXPECT_TRUE(byAltitude.imageTitle().contains("Air given by: altitude"));
}

TEST_F(PlotWindowTest, PointsAreTheCsvRowsOfTheSameSweep)
{
    PlotWindow& plot = openPlot("Form4");
    choose(plot, "Edit2", "0.5", "20", 40, {"spark_voltage", "spark_voltage_approximation"});
    const QList<QLineSeries*> drawn = curves(plot);
    ASSERT_EQ(drawn.size(), 2);

    const std::vector<std::string> records = savedData(plot);
    ASSERT_EQ(records.size(), 41u);
    const QStringList header = fields(records[0]);
    const auto separation = header.indexOf("separation [cm]");
    const auto exact = header.indexOf("spark_voltage [V]");
    const auto approximate = header.indexOf("spark_voltage_approximation [V]");
    ASSERT_GE(separation, 0);
    ASSERT_GE(exact, 0);
    ASSERT_GE(approximate, 0);
    ASSERT_EQ(drawn[0]->count(), 40);
    ASSERT_EQ(drawn[1]->count(), 40);
    for (int i = 0; i < 40; ++i) {
        const QStringList row = fields(records[static_cast<std::size_t>(i) + 1]);
        EXPECT_EQ(drawn[0]->at(i), QPointF(row[separation].toDouble(), row[exact].toDouble())) << i;
        EXPECT_EQ(drawn[1]->at(i), QPointF(row[separation].toDouble(), row[approximate].toDouble())) << i;
    }
}

TEST_F(PlotWindowTest, HandsTheChartTheVisiblePointsOfALongSweepAgainOnEachZoom)
{
    PlotWindow& plot = openPlot("Form4");
    plot.resize(860, 540);
    plot.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
    choose(plot, "Edit2", "0", "20", 10'000, {"spark_voltage"});
    auto& view = in<PlotView>(plot, "Chart");
    const std::vector<QPointF> full = csvPoints(savedData(plot), "separation [cm]", "spark_voltage [V]");
    ASSERT_EQ(full.size(), 10'000u);
    const auto columns = view.chart()->plotArea().width() * view.devicePixelRatioF();

    // Points of the sweep, in its order, its ends among them, a few per column.
    const QList<QPointF> drawn = curves(plot)[0]->points();
    EXPECT_LE(drawn.size(), 4 * columns + 4);
    EXPECT_EQ(drawn.front(), full.front());
    EXPECT_EQ(drawn.back(), full.back());
    EXPECT_TRUE(std::includes(full.begin(), full.end(), drawn.begin(), drawn.end(),
                              [](QPointF a, QPointF b) { return a.x() < b.x(); }));

    // Zoomed in to fewer points than columns, the series holds every one in sight.
    const QPointF middle = view.mapFromScene(view.chart()->mapToScene(view.chart()->plotArea().center()));
    QWheelEvent wheel(middle, view.mapToGlobal(middle), {}, {0, 120 * 14}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    auto* across = qobject_cast<QValueAxis*>(view.chart()->axes(Qt::Horizontal).front());
    std::vector<QPointF> inSight;
    std::copy_if(full.begin(), full.end(), std::back_inserter(inSight),
                 [&](QPointF point) { return point.x() >= across->min() && point.x() <= across->max(); });
    ASSERT_GT(inSight.size(), 100u);
    ASSERT_LT(static_cast<double>(inSight.size()), columns);
    const QList<QPointF> zoomed = curves(plot)[0]->points();
    EXPECT_TRUE(std::includes(zoomed.begin(), zoomed.end(), inSight.begin(), inSight.end(),
                              [](QPointF a, QPointF b) { return a.x() < b.x(); }));
}

TEST_F(PlotWindowTest, DrawsALongSweepFirstFromAPreviewOfItsOwnPoints)
{
    PlotWindow& plot = openPlot("Form4");
    plot.resize(860, 540);
    plot.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
    auto& view = in<PlotView>(plot, "Chart");
    const QPointF middle = view.mapFromScene(view.chart()->mapToScene(view.chart()->plotArea().center()));
    // Each drawing's points handed to the chart, with the fault line and the cross-hair then.
    struct Drawing {
        QList<QPointF> points;
        QString faults;
        QString crossHair;
    };
    std::vector<Drawing> drawings;
    const QObject watching;
    QObject::connect(&plot, &PlotWindow::curvesDrawn, &watching, [&] {
        drawings.push_back({curves(plot)[0]->points(), in<QLabel>(plot, "Lfaults").text(), view.valuesAt(middle)});
    });

    startChoosing(plot, "Edit2", "0", "20", 10'000, {"spark_voltage"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return plot.findChildren<QFutureWatcherBase*>().isEmpty(); }, 30'000));
    const std::vector<QPointF> full = csvPoints(savedData(plot), "separation [cm]", "spark_voltage [V]");
    ASSERT_EQ(full.size(), 10'000u);
    ASSERT_EQ(drawings.size(), 2u);

    const Drawing& preview = drawings[0];
    EXPECT_EQ(preview.faults, "Calculating 10000 points...");
    EXPECT_TRUE(preview.crossHair.isEmpty());
    EXPECT_GE(preview.points.size(), 400);
    EXPECT_LE(preview.points.size(), 1000);
    EXPECT_EQ(preview.points.front(), full.front());
    EXPECT_EQ(preview.points.back(), full.back());
    EXPECT_TRUE(std::includes(full.begin(), full.end(), preview.points.begin(), preview.points.end(),
                              [](QPointF a, QPointF b) { return a.x() < b.x(); }));

    auto* across = qobject_cast<QValueAxis*>(view.chart()->axes(Qt::Horizontal).front());
    const auto columns = static_cast<int>(std::ceil(view.chart()->plotArea().width() * view.devicePixelRatioF()));
    EXPECT_EQ(curves(plot)[0]->points(),
              minMaxDecimated(QList<QPointF>(full.begin(), full.end()), across->min(), across->max(), columns));
    EXPECT_TRUE(in<QLabel>(plot, "Lfaults").text().isEmpty());
    EXPECT_FALSE(view.valuesAt(middle).isEmpty());
}

TEST_F(PlotWindowTest, DrawsTheLastChoicesOnceTheCalculationsEnd)
{
    PlotWindow& plot = openPlot("Form4");
    startChoosing(plot, "Edit2", "0.5", "20", 100'000, {"spark_voltage"});
    in<QSpinBox>(plot, "SEpoints").setValue(40);
    ASSERT_TRUE(QTest::qWaitFor([&] { return plot.findChildren<QFutureWatcherBase*>().isEmpty(); }, 30'000));
    ASSERT_EQ(curves(plot).size(), 1);
    EXPECT_EQ(curves(plot)[0]->count(), 40);
}

TEST_F(PlotWindowTest, LeavesFaultingPointsOutAndCountsThem)
{
    PlotWindow& plot = openPlot("Form4");
    // A ball radius of 0 and below faults.
    choose(plot, "Edit1", "-1", "1", 201, {"spark_voltage"});

    const std::vector<std::string> records = savedData(plot);
    ASSERT_EQ(records.size(), 202u);
    const auto faultColumn = fields(records[0]).indexOf(u"fault");
    std::vector<std::string> faults;
    for (std::size_t i = 1; i < records.size(); ++i)
        if (!fields(records[i])[faultColumn].isEmpty())
            faults.push_back(fields(records[i])[faultColumn].toStdString());
    ASSERT_FALSE(faults.empty());
    ASSERT_LT(faults.size(), 201u);
    // Broken at the faults, every other point drawn.
    int drawn = 0;
    for (const QLineSeries* piece : curves(plot))
        drawn += piece->count();
    EXPECT_EQ(drawn, 201 - static_cast<int>(faults.size()));
    EXPECT_EQ(curves(plot).size(), 2);
    EXPECT_EQ(in<QLabel>(plot, "Lfaults").text().toStdString(),
              std::to_string(faults.size()) + " of 201 points fault: " + faults.front());
}

TEST_F(PlotWindowTest, ShowsWhyARangeTextIsRefusedAndDrawsNothing)
{
    PlotWindow& plot = openPlot("Form4");
    in<QLineEdit>(plot, "Eto").setText("2x");
    EXPECT_EQ(in<QLabel>(plot, "Lfaults").text(), "'2x' is not a valid number.");
    EXPECT_TRUE(curves(plot).isEmpty());
}

// At the size asked for, whatever the window's, titled with the calculator and its inputs; SVG in vector.
TEST_F(PlotWindowTest, SavesImagesThatOpenAsPngAndSvg)
{
    PlotWindow& plot = openPlot("Form4");
    plot.resize(640, 480);
    const QSize shown = in<PlotView>(plot, "Chart").size();
    const testing_support::TempFolder folder;
    const QString png = QString::fromStdString((folder / "plot.png").string());
    const QString a4 = QString::fromStdString((folder / "a4.png").string());
    const QString svg = QString::fromStdString((folder / "plot.svg").string());
    plot.writeImage(png);
    plot.writeImage(a4, QSize(3508, 2480));
    plot.writeImage(svg);

    QImage image;
    ASSERT_TRUE(image.load(png, "PNG"));
    EXPECT_EQ(image.size(), QSize(1600, 1000));
    ASSERT_TRUE(image.load(a4, "PNG"));
    EXPECT_EQ(image.size(), QSize(3508, 2480));
    QSvgRenderer drawing(svg);
    ASSERT_TRUE(drawing.isValid());
    EXPECT_EQ(drawing.viewBox().size(), QSize(1000, 625));
    std::ifstream svgFile(std::filesystem::path((folder / "plot.svg").string()));
    const std::string svgText((std::istreambuf_iterator<char>(svgFile)), std::istreambuf_iterator<char>());
    EXPECT_EQ(svgText.find("<image"), std::string::npos);
    // The separation, the headline field, varies; the others are the window's.
    EXPECT_NE(svgText.find("<title>Ball spark gap calculator\n"
                           "Ball radius R (cm) 1, Maximum electric field E (V/cm) 30000, Gap type: 2 balls</title>"),
              std::string::npos)
        << svgText.substr(0, 400);
    // The window's chart is as it was.
    EXPECT_EQ(in<PlotView>(plot, "Chart").size(), shown);
    EXPECT_EQ(in<PlotView>(plot, "Chart").chart()->title(), "");
}

// The read-out reads the computed point nearest to the pointer, as Save data writes it.
TEST_F(PlotWindowTest, ReadOutIsTheCsvValueOfTheNearestPointAndTheWheelZoomsUntilReset)
{
    PlotWindow& plot = openPlot("Form4");
    choose(plot, "Edit2", "0", "20", 41, {"spark_voltage"});
    plot.resize(860, 540);
    plot.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
    auto& view = in<PlotView>(plot, "Chart");
    auto* across = qobject_cast<QValueAxis*>(view.chart()->axes(Qt::Horizontal).front());
    ASSERT_NE(across, nullptr);
    const std::vector<std::string> records = savedData(plot);
    const QStringList header = fields(records[0]);
    const auto separation = header.indexOf("separation [cm]");
    const auto voltage = header.indexOf("spark_voltage [V]");

    // Half a step from 10 cm, at the height of the point at 10 cm: that point, not the pointer's place.
    QLineSeries& curve = *curves(plot)[0];
    const QPointF atTen = curve.at(20);
    const QPointF near = view.mapFromScene(
        view.chart()->mapToScene(view.chart()->mapToPosition(QPointF(atTen.x() + 0.2, atTen.y()), &curve)));
    const QStringList record = fields(records[21]);
    // At six digits: the file keeps every one.
    const auto readable = [](const QString& value) { return QString::fromStdString(readableNumber(value.toDouble())); };
    EXPECT_EQ(view.valuesAt(near), "Separation = " + readable(record[separation]) +
                                       " cm\nSpark voltage = " + readable(record[voltage]) + " V");
    EXPECT_TRUE(view.valuesAt(QPointF(1, 1)).isEmpty());

    const QRectF area = view.chart()->plotArea();
    const QPointF middle = view.mapFromScene(view.chart()->mapToScene(area.center()));
    QWheelEvent wheel(middle, view.mapToGlobal(middle), {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(view.viewport(), &wheel);
    EXPECT_LT(across->max() - across->min(), 20);
    EXPECT_GT(across->min(), 0);
    in<QPushButton>(plot, "BReset").click();
    EXPECT_EQ(across->min(), 0);
    EXPECT_EQ(across->max(), 20);
}

// Every axis labels multiples of 1, 2 or 5 × 10ⁿ, zoomed or not.
TEST_F(PlotWindowTest, AxesLabelNiceNumbersAtEveryZoom)
{
    PlotWindow& plot = openPlot("Form4");
    choose(plot, "Edit2", "0", "20", 200, {"spark_voltage"});
    plot.resize(860, 540);
    plot.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
    auto& view = in<PlotView>(plot, "Chart");
    const auto expectNice = [&](const char* when) {
        for (QAbstractAxis* axis : view.chart()->axes()) {
            auto* labelled = qobject_cast<QCategoryAxis*>(axis);
            ASSERT_NE(labelled, nullptr) << when;
            const QStringList labels = labelled->categoriesLabels();
            ASSERT_GE(labels.size(), 2) << when;
            const double step = labels[1].toDouble() - labels[0].toDouble();
            const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
            EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9)
                << when << ": " << labels.join(u' ').toStdString();
            for (const QString& label : labels) {
                const double multiple = label.toDouble() / step;
                EXPECT_NEAR(multiple, std::round(multiple), 1e-6) << when << ": " << label.toStdString();
                EXPECT_GE(label.toDouble(), labelled->min()) << when;
                EXPECT_LE(label.toDouble(), labelled->max()) << when;
            }
        }
    };
    expectNice("at first");
    // Off centre, so that neither end stays on a nice number.
    const QRectF area = view.chart()->plotArea();
    const QPointF offCentre =
        view.mapFromScene(view.chart()->mapToScene(area.topLeft() + QPointF(area.width() / 3, area.height() / 7)));
    QWheelEvent wheel(offCentre, view.mapToGlobal(offCentre), {}, {0, 120 * 3}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    expectNice("zoomed");
}

// Never an input drawn as a flat line: the first quantity that the first field moves.
TEST_F(PlotWindowTest, OpensOnAQuantityThatVariesWithTheField)
{
    for (const char* name : {"Form1", "Form2", "Form3", "Form4", "Form5"}) {
        PlotWindow& plot = openPlot(name);
        const QList<QLineSeries*> drawn = curves(plot);
        ASSERT_EQ(drawn.size(), 1) << name;
        const QList<QPointF> points = drawn[0]->points();
        ASSERT_GE(points.size(), 2) << name;
        EXPECT_NE(points.front().y(), points.back().y()) << name << ": " << drawn[0]->name().toStdString();
        plot.close();
    }
}

// Where the window stands: on each curve, at the window's own field value.
TEST_F(PlotWindowTest, MarksTheWindowsDesignOnEachCurve)
{
    PlotWindow& plot = openPlot("Form4");
    choose(plot, "Edit2", "0.5", "20", 40, {"spark_voltage", "spark_voltage_approximation"});
    const QList<QScatterSeries*> design = marks(plot, "design");
    ASSERT_EQ(design.size(), 2);
    // 1 cm balls 10 cm apart at 30 kV/cm, as `voltaro-calc gap --format csv` writes it.
    EXPECT_EQ(design[0]->at(0), QPointF(10, 53672.50374008208));
    EXPECT_EQ(design[0]->borderColor(), curves(plot)[0]->color());
    EXPECT_EQ(design[1]->at(0).x(), 10);
}

TEST_F(PlotWindowTest, DrawsACurveForEachItemOfARadioGroup)
{
    PlotWindow& plot = openPlot("Form4");
    auto& items = in<QComboBox>(plot, "CBitems");
    items.setCurrentIndex(items.findText("Gap type"));
    choose(plot, "Edit2", "0.5", "20", 40, {"spark_voltage"});
    const QList<QLineSeries*> drawn = curves(plot);
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_EQ(drawn[0]->name(), "Spark voltage (V), 2 balls");
    EXPECT_EQ(drawn[1]->name(), "Spark voltage (V), ball-plane");
    // The window's own choice, two balls, is what Save data writes.
    const std::vector<QPointF> twoBalls = csvPoints(savedData(plot), "separation [cm]", "spark_voltage [V]");
    EXPECT_EQ(drawn[0]->points(), QList<QPointF>(twoBalls.begin(), twoBalls.end()));
    ASSERT_EQ(drawn[1]->count(), 40);
    EXPECT_NE(drawn[1]->at(39).y(), drawn[0]->at(39).y());
    EXPECT_EQ(marks(plot, "design").size(), 2);
}

// The plate's inner radius goes through a pole where the cup's diameters are
// equal (8.1 cm at the top): no line joins its two sides.
TEST_F(PlotWindowTest, BreaksACurveWhereItJumps)
{
    PlotWindow& plot = openPlot("Form2");
    // 40 points, so that none falls on 8.1 cm itself, where the plate is a rectangle with no inner radius.
    choose(plot, "Edmin", "6", "10", 40, {"external_inner_radius"});
    const QList<QLineSeries*> drawn = curves(plot);
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_EQ(drawn[0]->name(), "External inner radius (cm)");
    EXPECT_LT(drawn[0]->points().back().x(), 8.1);
    EXPECT_GT(drawn[1]->points().front().x(), 8.1);
    EXPECT_EQ(drawn[0]->color(), drawn[1]->color());
    EXPECT_TRUE(
        in<QLabel>(plot, "Lfaults").text().contains("External inner radius jumps between cup diameter at bottom "))
        << in<QLabel>(plot, "Lfaults").text().toStdString();
}

// A plot window of each calculator, for people to look at; taken on the
// virtual X display as the windows' own screenshots are.
struct PlotShotCase {
    const char* window;
    const char* field;
    QStringList quantities;
    const char* file;
    const char* name = nullptr;  // of the row; the window's when none
    const char* items = "(none)";
    int zoomNotches = 0;           // of the wheel, a third of the way across
    bool readOut = false;          // with the pointer near the middle of the plot area
    const char* image = nullptr;   // a file Save image writes too, at its default size
    const char* target = nullptr;  // solved for, the first quantity's, when given
};

void PrintTo(const PlotShotCase& c, std::ostream* os)
{
    *os << (c.name ? c.name : c.window);
}

class PlotScreenshot : public PlotWindowTest, public ::testing::WithParamInterface<PlotShotCase> {};

TEST_P(PlotScreenshot, OfAPlotOfTheWindowsDefaultTexts)
{
    const QString folder = qEnvironmentVariable("VOLTARO_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VOLTARO_SCREENSHOTS names no folder";
    PlotWindow& plot = openPlot(GetParam().window);
    auto& fieldBox = in<QComboBox>(plot, "CBfield");
    fieldBox.setCurrentIndex(fieldBox.findData(QString(GetParam().field)));
    for (QCheckBox* box : plot.findChildren<QCheckBox*>())
        box->setChecked(GetParam().quantities.contains(box->objectName()));
    auto& items = in<QComboBox>(plot, "CBitems");
    items.setCurrentIndex(items.findText(GetParam().items));
    if (GetParam().target) {
        auto& quantity = in<QComboBox>(plot, "CBtarget");
        quantity.setCurrentIndex(quantity.findData(GetParam().quantities.front()));
        in<QLineEdit>(plot, "Etarget").setText(GetParam().target);
        in<QPushButton>(plot, "BSolve").click();
    }
    plot.waitForCurves();
    plot.raise();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
    QTest::qWait(100);
    auto& view = in<PlotView>(plot, "Chart");
    const QRectF area = view.chart()->plotArea();
    const QPointF third =
        view.mapFromScene(view.chart()->mapToScene(area.topLeft() + QPointF(area.width() / 3, area.height() / 2)));
    if (GetParam().zoomNotches != 0) {
        QWheelEvent wheel(third, view.mapToGlobal(third), {}, {0, 120 * GetParam().zoomNotches}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &wheel);
    }
    if (GetParam().readOut) {
        QMouseEvent move(QEvent::MouseMove, third, view.mapToGlobal(third), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
    }
    QTest::qWait(100);

    const QPixmap shot = plot.screen()->grabWindow(plot.winId());
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(shot.save(QDir(folder).filePath(GetParam().file), "PNG")) << GetParam().file;
    if (GetParam().image)
        plot.writeImage(QDir(folder).filePath(GetParam().image));
}

INSTANTIATE_TEST_SUITE_P(
    Plots, PlotScreenshot,
    ::testing::Values(
        PlotShotCase{"Form1", "Eturns", {"charging_time"}, "plot_van_de_graaff.png"},
        PlotShotCase{"Form2", "Ee", {"capacitance_plates", "capacitance_cylinders"}, "plot_leyden_jar.png"},
        PlotShotCase{"Form3", "EA", {"disk_radius"}, "plot_two_disks.png"},
        PlotShotCase{"Form4", "Edit2", {"spark_voltage", "spark_voltage_approximation"}, "plot_spark_gap.png"},
        PlotShotCase{"Form5", "Ec", {"plate_width", "plate_length", "effective_area"}, "plot_plate_capacitor.png"},
        PlotShotCase{"SphereGapForm", "spacing", {"breakdown_voltage", "classic_estimate"}, "plot_sphere_gap.png"},
        PlotShotCase{"MachineForm", "belt_speed", {"current"}, "plot_machine.png"},
        PlotShotCase{"Form4",
                     "Edit2",
                     {"spark_voltage"},
                     "plot_spark_gap_types_read_out.png",
                     "GapTypesReadOut",
                     "Gap type",
                     0,
                     true,
                     "plot_spark_gap_saved_image.png"},
        PlotShotCase{"Form4", "Edit2", {"spark_voltage"}, "plot_spark_gap_zoomed.png", "Zoomed", "(none)", 3},
        PlotShotCase{"Form2", "Edmin", {"external_inner_radius"}, "plot_leyden_jar_jump.png", "Jump"},
        PlotShotCase{.window = "TerminalForm",
                     .field = "radius",
                     .quantities = {"onset_voltage"},
                     .file = "plot_terminal_solved.png",
                     .name = "Solved",
                     .readOut = true,
                     .target = "200"}),
    [](const auto& info) { return std::string(info.param.name ? info.param.name : info.param.window); });

// Solves on the spark gap, varying the separation from 0.1 to 20 cm, for a
// voltage typed into the target box and entered with Return.
class PlotSolveTest : public PlotWindowTest {
protected:
    PlotWindow& solveGapSeparation(const QString& volts)
    {
        PlotWindow& plot = openPlot("Form4");
        choose(plot, "Edit2", "0.1", "20", 200, {"spark_voltage_approximation"});
        auto& target = in<QComboBox>(plot, "CBtarget");
        target.setCurrentIndex(target.findData(QString("spark_voltage")));
        auto& value = in<QLineEdit>(plot, "Etarget");
        value.setText(volts);
        QTest::keyClick(&value, Qt::Key_Return);
        plot.waitForCurves();
        return plot;
    }
};

TEST_F(PlotSolveTest, TheTargetOpensAtWhatTheWindowsTextsGive)
{
    PlotWindow& plot = openPlot("Form4");
    EXPECT_EQ(in<QComboBox>(plot, "CBtarget").currentText(), "Spark voltage (V)");
    // 1 cm balls 10 cm apart at 30 kV/cm (53672.50374008208 V), at six digits.
    EXPECT_EQ(in<QLineEdit>(plot, "Etarget").text(), "53672.5");
}

TEST_F(PlotSolveTest, UseCalculatesTheSolutionAsAPressOfTheWindowsButtonDoes)
{
    control<QLineEdit>("Form4", "Edit2").setText("3");
    PlotWindow& plot = solveGapSeparation("50000");
    auto& solutions = in<QComboBox>(plot, "CBsolution");
    ASSERT_EQ(solutions.count(), 1);
    EXPECT_EQ(in<QLabel>(plot, "Lsolve").text(), "One solution in the range.");
    // At six digits, with units and the names a reader says.
    EXPECT_EQ(solutions.itemText(0), "Separation d = 6.31881 cm gives spark voltage 50000 V");
    // Nothing reaches the window before Use.
    EXPECT_EQ(control<QLineEdit>("Form4", "Edit2").text(), "3");

    // Shown on the curve it came from, which Solve put on the chart.
    EXPECT_TRUE(in<QCheckBox>(plot, "spark_voltage").isChecked());
    const QList<QScatterSeries*> found = marks(plot, "solutions");
    ASSERT_EQ(found.size(), 1);
    ASSERT_EQ(found[0]->count(), 1);
    EXPECT_NEAR(found[0]->at(0).x(), 6.318813079129868, 1e-15);

    const qsizetype before = logLines().size() - 1;
    QTest::keyClick(&in<QPushButton>(plot, "BUse"), Qt::Key_Space);
    // The shortest text that gives the target within 1e-6: 6.318 gives 49998.7 V, 6.3188 49999.98 V.
    EXPECT_EQ(control<QLineEdit>("Form4", "Edit2").text(), "6.3188");
    const QStringList used = linesAfter(before);
    EXPECT_TRUE(used.join(u'\n').contains("50000.0")) << used.join(u'\n').toStdString();
    control<QPushButton>("Form4", "Button1").click();
    EXPECT_EQ(linesAfter(before + used.size() - 1), used);
}

// The machine window, its plot and its solve by keyboard alone: the disks chosen
// with an arrow key, Plot... with Space, the field, range and target typed,
// Return to solve and Space on Use.
TEST_F(PlotSolveTest, TheMachinesRevolutionsForOneSparkASecondByKeyboard)
{
    window("MachineForm").show();
    QApplication::setActiveWindow(&window("MachineForm"));
    auto& belt = control<QRadioButton>("MachineForm", "kindItem0");
    belt.setFocus();
    QTest::keyClick(&belt, Qt::Key_Right);
    ASSERT_TRUE(control<QRadioButton>("MachineForm", "kindItem1").isChecked());
    auto& plotButton = control<QPushButton>("MachineForm", "PlotButton");
    plotButton.setFocus();
    QTest::keyClick(&plotButton, Qt::Key_Space);
    auto* plot = window("MachineForm").findChild<PlotWindow*>();
    ASSERT_NE(plot, nullptr);

    const auto typeInto = [](QWidget& box, const QString& text) {
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&box, text);
    };
    // A list steps from its top to an item with Home and Down.
    const auto pick = [](QComboBox& list, const QString& item) {
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Home);
        for (int down = 0; down < list.count() && list.currentData().toString() != item; ++down)
            QTest::keyClick(&list, Qt::Key_Down);
        return list.currentData().toString();
    };
    ASSERT_EQ(pick(in<QComboBox>(*plot, "CBfield"), "revolutions"), "revolutions");
    typeInto(in<QLineEdit>(*plot, "Efrom"), "0.01");
    typeInto(in<QLineEdit>(*plot, "Eto"), "100");
    ASSERT_EQ(pick(in<QComboBox>(*plot, "CBtarget"), "spark_rate"), "spark_rate");
    auto& value = in<QLineEdit>(*plot, "Etarget");
    typeInto(value, "1");
    QTest::keyClick(&value, Qt::Key_Return);
    plot->waitForCurves();
    ASSERT_EQ(in<QComboBox>(*plot, "CBsolution").count(), 1) << in<QLabel>(*plot, "Lsolve").text().toStdString();

    const qsizetype before = logLines().size() - 1;
    auto& use = in<QPushButton>(*plot, "BUse");
    use.setFocus();
    QTest::keyClick(&use, Qt::Key_Space);
    // f = C·V / (2 faces · π(r₂² − r₁²) · ε₀·E): 7.51 pF sparking at 50 kV, the ring 9 to 13 cm at 30 kV/cm.
    const double expected =
        7.51e-12 * 50e3 / (2 * 3.141592653589793 * (0.13 * 0.13 - 0.09 * 0.09) * 8.8541878128e-12 * 3e6);
    // "Use" types the shortest text within a millionth of the target.
    EXPECT_NEAR(control<QLineEdit>("MachineForm", "revolutions").text().toDouble(), expected, 1e-6 * expected);
    const QString used = linesAfter(before).join(u'\n');
    EXPECT_TRUE(used.contains("Sparks over 50 kV: 1 a second")) << used.toStdString();
}

TEST_F(PlotSolveTest, ATargetOutOfReachSaysWhatTheRangeReachesAndWritesNothing)
{
    const qsizetype before = logLines().size();
    // Beyond 2·E·R = 60 kV, which the two-ball voltage tends to.
    PlotWindow& plot = solveGapSeparation("60000");
    EXPECT_TRUE(in<QLabel>(plot, "Lsolve").text().startsWith("No solution: spark voltage only reaches "))
        << in<QLabel>(plot, "Lsolve").text().toStdString();
    EXPECT_FALSE(in<QPushButton>(plot, "BUse").isEnabled());
    EXPECT_EQ(in<QComboBox>(plot, "CBsolution").count(), 0);
    EXPECT_EQ(control<QLineEdit>("Form4", "Edit2").text(), "10");
    EXPECT_EQ(logLines().size(), before);
}

// Out of the range shown, the search goes on over the field's whole range and
// says so; Use takes what it found there.
TEST_F(PlotSolveTest, ATargetBeyondTheRangeShownIsFoundBeyondIt)
{
    PlotWindow& plot = openPlot("Form4");
    choose(plot, "Edit2", "0.6", "2.4", 200, {"spark_voltage"});
    auto& value = in<QLineEdit>(plot, "Etarget");
    value.setText("50000");
    QTest::keyClick(&value, Qt::Key_Return);
    EXPECT_EQ(in<QLabel>(plot, "Lsolve").text(), "Not between 0.6 and 2.4 cm; found at 6.31881 cm.");
    auto& solutions = in<QComboBox>(plot, "CBsolution");
    ASSERT_EQ(solutions.count(), 1);
    EXPECT_EQ(solutions.itemText(0), "Separation d = 6.31881 cm gives spark voltage 50000 V");
    QTest::keyClick(&in<QPushButton>(plot, "BUse"), Qt::Key_Space);
    EXPECT_EQ(control<QLineEdit>("Form4", "Edit2").text(), "6.3188");
}

// Out of reach over the whole range too: where the quantity stops, and why, in the window's words.
TEST_F(PlotSolveTest, ATargetOutOfReachEverywhereSaysWhereTheQuantityStopsAndWhy)
{
    PlotWindow& plot = openPlot("SphereGapForm");
    ASSERT_EQ(in<QComboBox>(plot, "CBtarget").currentData().toString(), "breakdown_voltage");
    auto& value = in<QLineEdit>(plot, "Etarget");
    value.setText("300");
    QTest::keyClick(&value, Qt::Key_Return);
    const QString said = in<QLabel>(plot, "Lsolve").text();
    EXPECT_TRUE(said.startsWith("No solution: breakdown voltage only reaches ")) << said.toStdString();
    EXPECT_TRUE(said.endsWith("the calibrated range ends at a spacing equal to the sphere diameter, 5 cm: use larger "
                              "spheres."))
        << said.toStdString();
    EXPECT_FALSE(said.contains(u'_')) << said.toStdString();
    EXPECT_FALSE(in<QPushButton>(plot, "BUse").isEnabled());
}

TEST_F(PlotSolveTest, ARefusedTargetOrAChangedRangeLeavesNothingToUse)
{
    PlotWindow& plot = solveGapSeparation("2x");
    EXPECT_EQ(in<QLabel>(plot, "Lsolve").text(), "'2x' is not a valid number.");
    EXPECT_FALSE(in<QPushButton>(plot, "BUse").isEnabled());

    in<QLineEdit>(plot, "Etarget").setText("50000");
    in<QPushButton>(plot, "BSolve").click();
    ASSERT_TRUE(in<QPushButton>(plot, "BUse").isEnabled());
    in<QLineEdit>(plot, "Eto").setText("15");
    EXPECT_FALSE(in<QPushButton>(plot, "BUse").isEnabled());
    EXPECT_EQ(in<QLabel>(plot, "Lsolve").text(), "");
}

}  // namespace
}  // namespace voltaro
