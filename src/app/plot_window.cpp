/*
 * Drives a plot from the window's controls to the drawn chart and the saved files. A change of
 * field, range, points or quantities leads to recalculate(), which drops the calculation under way
 * and starts another on a worker thread; its results come back through a watcher to draw(). Long
 * sweeps deliver a preview first, and a semaphore holds the whole back until that is painted.
 * calculation_ names the one calculation whose results still count, and solved_ the last solve,
 * drawn over the whole curves. Widgets are touched only on the window's own thread.
 */
#include "app/plot_window.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QScrollBar>
#include <QSemaphore>
#include <QSvgGenerator>
#include <QTimer>
#include <QValueAxis>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>

#include "app/calculator_run.h"
#include "core/calculator_table.h"
#include "app/error_report.h"
#include "app/min_max_decimation.h"
#include "app/window_setup.h"
#include "output/csv_writer.h"
#include "core/design/atomic_save.h"
#include "core/errors.h"
#include "core/number/field_value.h"
#include "core/solve/solve_error.h"
#include "core/sweep/calculation_row.h"
#include "ui_plot_window.h"

namespace voltaro {
namespace {

QString qText(std::string_view text)
{
    // The size is passed because a view need not end in a zero character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString shortestText(double value)
{
    std::array<char, 32> text;
    return QString::fromLatin1(text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr - text.data());
}

QString nameWithUnit(const QuantityInfo& quantity)
{
    return quantity.unit.empty() ? qText(quantity.name) : qText(quantity.name) + " (" + qText(quantity.unit) + ")";
}

// The axis over `low`..`high`, widened where every value is the same.
void setRange(QValueAxis& axis, double low, double high)
{
    if (low == high) {
        // The tenth is taken of the absolute value, so that a negative one widens outwards too:
        // -20 becomes -22..-18.
        const double margin = low == 0 ? 1 : std::abs(low) / 10;
        low -= margin;
        high += margin;
    }
    axis.setRange(low, high);
    axis.applyNiceNumbers();
    axis.setLabelFormat(QStringLiteral("%g"));
}

// Sweeps of more points than this are drawn first from a preview of about
// previewPoints of them, which takes a frame where the whole takes more.
constexpr int previewAbove = 2000;
constexpr int previewPoints = 500;

// The curves of every point of a finished calculation, which come after its preview's.
PlotCurves wholeCurves(const QFutureWatcher<PlotCurves>& calculation)
{
    // There are two results after a preview, one without, and the whole's is the last in both
    // cases. The calculation must have finished without being cancelled, or the last result may be
    // missing or be the preview's.
    return calculation.resultAt(calculation.future().resultCount() - 1);
}

void writeBytes(const QString& file, const QByteArray& bytes)
{
    saveAtomically(file.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace

PlotWindow::PlotWindow(const Calculator& calculator, Inputs texts, UseSolution use, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ui(std::make_unique<Ui::PlotWindow>()),
      calculator_(calculator),
      texts_(std::move(texts)),
      use_(std::move(use))
{
    ui->setupUi(this);
    if (parent)
        setWindowTitle(parent->windowTitle() + " - " + windowTitle());
    // An item's position is the field's position in the calculator and its data is the field's
    // name; other methods rely on both, so the list must not be sorted or filtered.
    for (const FieldInfo& field : calculator_.fields)
        ui->CBfield->addItem(qText(field.label), qText(field.name));
    for (const QuantityInfo& quantity : calculator_.quantities) {
        auto* box = new QCheckBox(nameWithUnit(quantity), ui->Quantities);
        box->setObjectName(qText(quantity.name));
        // Inserted before the layout's last item, which thus stays at the end.
        ui->QuantityList->insertWidget(ui->QuantityList->count() - 1, box);
        quantityBoxes_.push_back(box);
        connect(box, &QCheckBox::toggled, this, &PlotWindow::recalculate);
        ui->CBtarget->addItem(nameWithUnit(quantity), qText(quantity.name));
    }
    // The box is already connected, so ticking it starts a calculation; fieldChosen() below
    // replaces that with one over the proper range.
    if (!quantityBoxes_.empty())
        quantityBoxes_.front()->setChecked(true);
    // Wide enough for every name beside the scroll bar that a long list brings.
    ui->QuantityArea->setMinimumWidth(ui->Quantities->sizeHint().width() +
                                      ui->QuantityArea->verticalScrollBar()->sizeHint().width());
    // The tab order runs from the points through each box in turn to the target, or straight to
    // the target if there are no quantities.
    setTabOrder(ui->SEpoints, quantityBoxes_.empty() ? ui->CBtarget : static_cast<QWidget*>(quantityBoxes_.front()));
    for (std::size_t i = 1; i < quantityBoxes_.size(); ++i)
        setTabOrder(quantityBoxes_[i - 1], quantityBoxes_[i]);
    if (!quantityBoxes_.empty())
        setTabOrder(quantityBoxes_.back(), ui->CBtarget);

    // Connected after the lists are filled, since adding the first item already changes the
    // current index. The two slots are therefore called by hand at the end.
    connect(ui->CBfield, &QComboBox::currentIndexChanged, this, &PlotWindow::fieldChosen);
    connect(ui->Efrom, &QLineEdit::textChanged, this, &PlotWindow::rangeChanged);
    connect(ui->Eto, &QLineEdit::textChanged, this, &PlotWindow::rangeChanged);
    connect(ui->SEpoints, &QSpinBox::valueChanged, this, &PlotWindow::rangeChanged);
    connect(ui->CBtarget, &QComboBox::currentIndexChanged, this, &PlotWindow::targetChosen);
    connect(ui->Etarget, &QLineEdit::returnPressed, this, &PlotWindow::solveClick);
    connect(ui->BSolve, &QPushButton::clicked, this, &PlotWindow::solveClick);
    connect(ui->BUse, &QPushButton::clicked, this, &PlotWindow::useClick);
    connect(ui->BReset, &QPushButton::clicked, this, [this] { ui->Chart->chart()->zoomReset(); });
    connect(ui->BSaveImage, &QPushButton::clicked, this, &PlotWindow::saveImageClick);
    connect(ui->BSaveData, &QPushButton::clicked, this, &PlotWindow::saveDataClick);
    // A resized plot area has another number of pixel columns, so the points to show must be
    // picked again.
    connect(ui->Chart->chart(), &QChart::plotAreaChanged, this, &PlotWindow::decimate);
    closeOnEscape(*this);
    fieldChosen();
    targetChosen();
    // The window opens with its curves.
    waitForCurves();
}

// Does not wait for the worker, which holds its own copies of what it needs from the window.
PlotWindow::~PlotWindow() { stopCalculation(); }

// calculation_ is emptied before the cancel, so that a late signal of the old watcher no longer
// matches it and draws nothing. The watcher deletes itself once its calculation has finished.
// Cancelling comes before the release, so that the woken worker finds itself cancelled.
void PlotWindow::stopCalculation()
{
    if (calculation_)
        std::exchange(calculation_, nullptr)->cancel();
    // A calculation waiting to start its whole sweep goes on, to see that it is cancelled.
    letWholeStart();
}

// Releases the semaphore at most once per calculation: the pointer is emptied with the release,
// and further calls do nothing. The worker's own share keeps the semaphore alive until it has
// passed it.
void PlotWindow::letWholeStart()
{
    if (wholeMayStart_)
        std::exchange(wholeMayStart_, nullptr)->release();
}

void PlotWindow::fieldChosen()
{
    // From half to twice the value the window holds; a refused text leaves the range to the user.
    const std::string& text = texts_.text(ui->CBfield->currentData().toString().toStdString());
    QString from, to;
    try {
        // A value of 5 gives 2.5 to 10. A negative one gives a falling range, -4 giving -2 to -8,
        // which draw() puts in order for the axis.
        const long double value = fieldValue(text).value();
        from = shortestText(static_cast<double>(value / 2));
        to = shortestText(static_cast<double>(value * 2));
    } catch (const Error&) {
    }
    // Each box would otherwise start a calculation of its own, the first with the new start and
    // the old end. The blocked signals are made up for by one call of rangeChanged().
    const QSignalBlocker fromQuiet(ui->Efrom);
    const QSignalBlocker toQuiet(ui->Eto);
    ui->Efrom->setText(from);
    ui->Eto->setText(to);
    rangeChanged();
}

void PlotWindow::rangeChanged()
{
    // Solutions go first, or drawing the new curves would mark those of the old range. Ticking a
    // quantity calls recalculate() alone, and so keeps them.
    forgetSolutions();
    recalculate();
}

void PlotWindow::targetChosen()
{
    forgetSolutions();
    // A single calculation with the window's texts, on this thread.
    RowRecorder recorder(calculator_);
    const std::optional<long double>& now =
        recorder.run(texts_).quantities[static_cast<std::size_t>(ui->CBtarget->currentIndex())];
    // A quantity that the calculation did not reach leaves the target empty.
    ui->Etarget->setText(now ? shortestText(static_cast<double>(*now)) : QString());
}

// Brings the solve row back to its state before a solve; with solved_ empty, drawSolutions() and
// useClick() do nothing.
void PlotWindow::forgetSolutions()
{
    solved_.reset();
    ui->CBsolution->clear();
    ui->CBsolution->setEnabled(false);
    ui->BUse->setEnabled(false);
    ui->Lsolve->clear();
}

// Solves on the calling thread and keeps the result only on success, as the old one is forgotten
// first and both kinds of error return early. Showing it takes one of three ways: an unticked
// quantity is ticked, which recalculates and draws the solutions with the curves; a ticked one is
// marked at once; and with a calculation under way, the drawing of its whole sweep adds the marks.
void PlotWindow::solveClick()
{
    forgetSolutions();
    const auto quantity = static_cast<std::size_t>(ui->CBtarget->currentIndex());
    const FieldInfo& field = calculator_.fields[static_cast<std::size_t>(ui->CBfield->currentIndex())];
    try {
        const auto [from, to] = range();
        SolveGoal goal{std::string(calculator_.quantities[quantity].name),
                       fieldValue(ui->Etarget->text().toStdString()).value(), std::string(field.name), from, to,
                       ui->SEpoints->value()};
        SolveResult result = solve(calculator_, texts_, goal);
        // From here on the goal and the result are read from solved_, the locals having been moved
        // from.
        solved_.emplace(std::move(goal), std::move(result));
    } catch (const Error& error) {
        ui->Lsolve->setText(qText(messageBoxText(error.message())));
        return;
    } catch (const SolveError& error) {
        ui->Lsolve->setText(QString::fromUtf8(error.what()));
        return;
    }
    const SolveResult& result = solved_->second;
    const QuantityInfo& target = calculator_.quantities[quantity];
    // Added in the order of the result, since useClick() takes the chosen position as an index
    // into the solutions.
    for (const Solution& solution : result.solutions)
        ui->CBsolution->addItem(QStringLiteral("%1 = %2 gives %3")
                                    .arg(qText(field.readable()), qText(solution.text),
                                         shortestText(static_cast<double>(solution.reached))) +
                                    (target.unit.empty() ? QString() : " " + qText(target.unit)));
    QStringList said;
    if (result.solutions.empty())
        said << qText("No solution: " + result.noSolution);
    else
        said << (result.solutions.size() == 1 ? QStringLiteral("One solution in the range.")
                                               : QStringLiteral("%1 solutions in the range.").arg(result.solutions.size()));
    // Jumps are told whether or not there are solutions.
    for (const std::string& jump : result.jumps)
        said << qText(jump);
    ui->Lsolve->setText(said.join(u' '));
    ui->CBsolution->setEnabled(!result.solutions.empty());
    ui->BUse->setEnabled(!result.solutions.empty());
    // Its curve shows where it crosses the target.
    if (!quantityBoxes_[quantity]->isChecked())
        quantityBoxes_[quantity]->setChecked(true);
    else if (!calculation_)
        drawSolutions();
}

void PlotWindow::useClick()
{
    const int chosen = ui->CBsolution->currentIndex();
    // The index is -1 while the list is empty.
    if (!solved_ || chosen < 0)
        return;
    // The field comes from the solved goal, and the solution goes over as its own text rather than
    // as the number shown in the list.
    use_(solved_->first.field, solved_->second.solutions[static_cast<std::size_t>(chosen)].text);
}

// The ends are returned as typed, so the first may be the larger.
std::pair<double, double> PlotWindow::range() const
{
    return {static_cast<double>(fieldValue(ui->Efrom->text().toStdString()).value()),
            static_cast<double>(fieldValue(ui->Eto->text().toStdString()).value())};
}

PlotSweep PlotWindow::currentSweep() const
{
    const std::string field = ui->CBfield->currentData().toString().toStdString();
    const auto [from, to] = range();
    // Made from the texts as typed, so that messages quote what the user wrote.
    const std::string argument = field + "=" + ui->Efrom->text().toStdString() + ":" + ui->Eto->text().toStdString();
    return {&calculator_, texts_, static_cast<std::size_t>(ui->CBfield->currentIndex()), argument, from, to,
            ui->SEpoints->value()};
}

// Positions in rising order. The curves are calculated and drawn in this order, so a position in
// this list is also one in curves_.points and series_.
std::vector<std::size_t> PlotWindow::chosenQuantities() const
{
    std::vector<std::size_t> chosen;
    for (std::size_t q = 0; q < quantityBoxes_.size(); ++q)
        if (quantityBoxes_[q]->isChecked())
            chosen.push_back(q);
    return chosen;
}

// Stops the calculation under way even if the new texts are refused, or its curves would later
// appear under a range they do not belong to. The message is set after clearChart(), which empties
// that label.
std::optional<PlotSweep> PlotWindow::sweepToDraw()
{
    stopCalculation();
    try {
        return currentSweep();
    } catch (const Error& error) {
        clearChart();
        ui->Lfaults->setText(qText(messageBoxText(error.message())));
        return std::nullopt;
    }
}

// Starts the worker and returns; drawing happens later, in the two slots connected here. A short
// sweep yields one result, a long one the preview and then the whole. Each calculation has its own
// watcher and semaphore, so an old one can wind down beside its successor.
void PlotWindow::recalculate()
{
    std::optional<PlotSweep> sweep = sweepToDraw();
    if (!sweep)
        return;
    std::optional<PlotSweep> preview;
    if (sweep->points > previewAbove) {
        preview = sweep;
        // Rounded up, so that the preview has at most previewPoints points with the last included.
        // For 10000 points, (9999 + 498) / 499 is 21: the points 0, 21 ... 9996 make 477, and the
        // last one 478.
        preview->step = (sweep->points - 1 + previewPoints - 2) / (previewPoints - 1);
    }
    auto* calculation = new QFutureWatcher<PlotCurves>(this);
    calculation_ = calculation;
    // The whole sweep takes every processor: it starts once the preview is painted.
    std::shared_ptr<QSemaphore> wholeMayStart;
    if (preview) {
        wholeMayStart = std::make_shared<QSemaphore>();
        wholeMayStart_ = wholeMayStart;
        connect(calculation, &QFutureWatcherBase::resultReadyAt, this, [this, calculation](int index) {
            // Index 0 is the preview; the whole, at index 1, is left to the finished signal.
            if (index != 0 || calculation != calculation_)
                return;
            draw(calculation->resultAt(0), Stage::Preview);
            // Queued behind the paint that the drawing asked for.
            QTimer::singleShot(0, this, [this, calculation] {
                // Checked again, as another change may have replaced the calculation while the
                // timer was queued; its semaphore is not this one's to release.
                if (calculation == calculation_)
                    letWholeStart();
            });
        });
    }
    connect(calculation, &QFutureWatcherBase::finished, this, [this, calculation] {
        calculation->deleteLater();
        // A replaced calculation, or one that waitForCurves() has already drawn, is only deleted.
        // calculation_ is emptied before drawing, so that receivers of curvesDrawn() find nothing
        // under way.
        if (calculation == calculation_) {
            calculation_ = nullptr;
            draw(wholeCurves(*calculation), Stage::Whole);
        }
    });
    // The future is set after the slots are connected, so that no result goes by unseen. The
    // captures are copies, and the worker reads no member of the window.
    calculation->setFuture(QtConcurrent::run([sweep = std::move(*sweep), preview = std::move(preview), wholeMayStart,
                                              quantities = chosenQuantities()](QPromise<PlotCurves>& promise) {
        // Asked after each row, so a cancel takes effect within about one row's calculation.
        const auto wanted = [&] { return !promise.isCanceled(); };
        if (preview) {
            promise.addResult(plotCurves(*preview, quantities, wanted));
            // Blocks this worker until letWholeStart(), so every way of giving up or awaiting a
            // calculation has to call it.
            wholeMayStart->acquire();
        }
        promise.addResult(plotCurves(sweep, quantities, wanted));
    }));
}

void PlotWindow::waitForCurves()
{
    if (!calculation_)
        return;
    // The release must come before the wait: the timer that would give it runs on this thread,
    // which is about to block.
    letWholeStart();
    // Taken out of calculation_, so that the finished signal, still to be delivered, deletes the
    // watcher without drawing a second time.
    QFutureWatcher<PlotCurves>* calculation = std::exchange(calculation_, nullptr);
    calculation->waitForFinished();
    draw(wholeCurves(*calculation), Stage::Whole);
}

void PlotWindow::clearChart()
{
    // Emptied before the series and axes are deleted: a change of the plot area meanwhile calls
    // decimate(), which must find no stale pointers.
    series_.clear();
    across_ = nullptr;
    QChart& chart = *ui->Chart->chart();
    chart.zoomReset();
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        // The chart gives up ownership here, hence the delete.
        chart.removeAxis(axis);
        delete axis;
    }
    ui->Lfaults->clear();
}

// Rebuilds the chart from nothing for either stage. It reads the range and the ticked quantities
// from the controls again, which still match the curves because a change to them drops the
// calculation.
void PlotWindow::draw(PlotCurves curves, Stage stage)
{
    clearChart();
    curves_ = std::move(curves);
    // A preview's axes and faults are not yet those of the whole.
    ui->Chart->setCrossHairShown(stage == Stage::Whole);
    if (stage == Stage::Preview)
        ui->Lfaults->setText(QStringLiteral("Calculating %1 points...").arg(ui->SEpoints->value()));
    else if (curves_.faults > 0)
        ui->Lfaults->setText(QStringLiteral("%1 of %2 points fault: %3")
                                 .arg(curves_.faults)
                                 .arg(curves_.rows)
                                 .arg(curves_.faultMessages.join("; ")));

    QChart& chart = *ui->Chart->chart();
    across_ = new QValueAxis;
    across_->setTitleText(ui->CBfield->currentText());
    chart.addAxis(across_, Qt::AlignBottom);
    const auto [from, to] = range();
    // Ordered for the axis, as a sweep may run downwards.
    setRange(*across_, std::min(from, to), std::max(from, to));

    // One vertical axis per unit, alternating sides. The points go in last, once
    // every axis has its range: the chart lays out a series' points again on each change.
    std::map<std::string_view, std::pair<QValueAxis*, std::pair<double, double>>> upright;
    const std::vector<std::size_t> shown = chosenQuantities();
    for (std::size_t c = 0; c < shown.size(); ++c) {
        const QuantityInfo& quantity = calculator_.quantities[shown[c]];
        auto* series = new QLineSeries;
        series->setName(nameWithUnit(quantity));
        chart.addSeries(series);
        auto [entry, added] = upright.try_emplace(quantity.unit);
        auto& [axis, bounds] = entry->second;
        // The new unit is already counted, so odd counts go left and even ones right. Inverted
        // infinite bounds let the first point set both ends, and mark an axis without points for
        // the check below.
        if (added) {
            axis = new QValueAxis;
            axis->setTitleText(quantity.unit.empty() ? QStringLiteral("no unit") : qText(quantity.unit));
            chart.addAxis(axis, upright.size() % 2 == 1 ? Qt::AlignLeft : Qt::AlignRight);
            bounds = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
        }
        for (const QPointF& point : curves_.points[c]) {
            bounds.first = std::min(bounds.first, point.y());
            bounds.second = std::max(bounds.second, point.y());
        }
        // drawSolutions() expects the vertical axis to be the last attached.
        series->attachAxis(across_);
        series->attachAxis(axis);
        series_.push_back(series);
    }
    for (auto& [unit, entry] : upright) {
        auto& [axis, bounds] = entry;
        if (bounds.first <= bounds.second && std::isfinite(bounds.first) && std::isfinite(bounds.second))
            setRange(*axis, bounds.first, bounds.second);
    }
    // Zooming changes this range, and the points are then picked anew. The connection comes after
    // setRange(), and ends when clearChart() deletes the axis.
    connect(across_, &QValueAxis::rangeChanged, this, &PlotWindow::decimate);
    decimate();
    // Marks on a preview would be cleared again by the whole's drawing.
    if (stage == Stage::Whole)
        drawSolutions();
    emit curvesDrawn();
}

void PlotWindow::drawSolutions()
{
    if (!solved_ || !across_)
        return;
    const auto& [goal, result] = *solved_;
    const std::vector<std::size_t> shown = chosenQuantities();
    // The distance from the start of the quantities is the position in the calculator's list. With
    // 0, 2 and 5 ticked, quantity 2 is found at place 1 and so belongs to series_[1].
    const auto quantity = static_cast<std::size_t>(calculator_.quantity(goal.quantity) - calculator_.quantities.data());
    const auto curve = std::ranges::find(shown, quantity);
    // The quantity may have been unticked since the solve.
    if (curve == shown.end())
        return;
    QLineSeries& curveSeries = *series_[static_cast<std::size_t>(curve - shown.begin())];
    QAbstractAxis* upright = curveSeries.attachedAxes().constLast();
    QChart& chart = *ui->Chart->chart();

    auto* targetLine = new QLineSeries;
    targetLine->setName(QStringLiteral("target"));
    targetLine->setPen(QPen(curveSeries.color(), 1, Qt::DashLine));
    const auto target = static_cast<double>(goal.target);
    // Spans the range that was solved, taken from the goal rather than from the controls.
    targetLine->append({QPointF(goal.from, target), QPointF(goal.to, target)});
    auto* crossings = new QScatterSeries;
    crossings->setName(QStringLiteral("solutions"));
    crossings->setMarkerSize(8);
    // A mark stands at the value of the solution's text and at the height the quantity reached
    // there, not at the target itself.
    for (const Solution& solution : result.solutions)
        crossings->append(static_cast<double>(fieldValue(solution.text).value()), static_cast<double>(solution.reached));
    for (QXYSeries* series : {static_cast<QXYSeries*>(targetLine), static_cast<QXYSeries*>(crossings)}) {
        chart.addSeries(series);
        series->attachAxis(across_);
        series->attachAxis(upright);
    }
}

void PlotWindow::decimate()
{
    if (!across_)
        return;
    // A column of the device's pixels each, so that the line drawn is the full curve's.
    const int columns =
        static_cast<int>(std::ceil(ui->Chart->chart()->plotArea().width() * ui->Chart->devicePixelRatioF()));
    // curves_ keeps all points, so zooming in brings back those left out before. A plot area 600.5
    // wide on a screen of ratio 1.5 has 901 columns.
    for (std::size_t c = 0; c < series_.size(); ++c)
        series_[c]->replace(minMaxDecimated(curves_.points[c], across_->min(), across_->max(), columns));
}

void PlotWindow::writeImage(const QString& file) const
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    if (QFileInfo(file).suffix().compare("svg", Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setOutputDevice(&bytes);
        svg.setSize(ui->Chart->size());
        svg.setViewBox(ui->Chart->rect());
        svg.setResolution(ui->Chart->logicalDpiX());
        svg.setTitle(windowTitle());
        // Goes out of scope before the bytes are written, which ends the drawing.
        QPainter painter(&svg);
        ui->Chart->render(&painter);
    } else {
        ui->Chart->grab().toImage().save(&bytes, "PNG");
    }
    writeBytes(file, bytes.data());
}

// Runs the sweep again on the calling thread, as the curves keep only the points of the ticked
// quantities. A refused range throws before anything is written.
void PlotWindow::writeData(const QString& file) const
{
    const Sweep sweep = std::move(currentSweep().parts(1).front());
    std::ostringstream csv;
    CsvWriter writer(csv);
    writer.begin(calculator_);
    sweep.run([&](const CalculationRow& row) {
        writer.write(row);
        return true;
    });
    saveAtomically(file.toStdString(), csv.str());
}

void PlotWindow::saveImageClick()
{
    // Otherwise a preview could be what is saved.
    waitForCurves();
    QString filter;
    QString file = QFileDialog::getSaveFileName(this, "Save image", QString(), "PNG image (*.png);;SVG image (*.svg)", &filter);
    if (file.isEmpty())
        return;
    // The chosen filter matters only for a name without a suffix: "plot" becomes "plot.svg" under
    // the SVG filter, while "plot.svg" stays SVG under the PNG one.
    if (QFileInfo(file).suffix().isEmpty())
        file += filter.startsWith("SVG") ? ".svg" : ".png";
    runHandler(*this, [&] { writeImage(file); });
}

void PlotWindow::saveDataClick()
{
    waitForCurves();
    QString file = QFileDialog::getSaveFileName(this, "Save data", QString(), "CSV (*.csv)");
    // An empty name means the dialog was cancelled.
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += ".csv";
    runHandler(*this, [&] { writeData(file); });
}

void openPlotWindow(QWidget& window, const Calculator& calculator)
{
    // The references stay valid for as long as the plot can call this, since the plot is a child
    // of the window and is destroyed with it. The edit box is looked up by the field's name and
    // must exist.
    auto use = [&window, &calculator](std::string_view field, const std::string& text) {
        window.findChild<QLineEdit*>(qText(field))->setText(qText(text));
        // A window may have several calculate buttons; the first one bound to this calculator is
        // pressed.
        for (const CalculateButton& button : windowOf(calculator)->calculateButtons)
            if (button.calculator == &calculator)
                return window.findChild<QPushButton*>(qText(button.button))->click();
    };
    // The inputs are read once, here, so later edits in the window do not change this plot.
    auto* plot = new PlotWindow(calculator, readInputs(window, calculator), std::move(use), &window);
    // Closing deletes the plot, and with it any calculation is cancelled.
    plot->setAttribute(Qt::WA_DeleteOnClose);
    placeOverOwner(*plot, window);
    plot->show();
}

}  // namespace voltaro
