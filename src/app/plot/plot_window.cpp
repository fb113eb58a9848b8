/*
 * Plots a calculator's quantities against one of its fields and solves for the field value that
 * brings a quantity to a target. A change of field, range, points, items or quantities ends in
 * recalculate, which stops the running calculation and starts another; its results come back to
 * draw, which reads the controls again. solveClick keeps goal and result together in solved_,
 * drawn over the whole curves until forgetSolutions drops them. The texts taken at opening,
 * texts_, fix the inputs that are not varied. Positions in the field and target boxes equal
 * positions in the calculator's lists.
 */
#include "app/plot/plot_window.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <charconv>

#include "app/calculators/calculator_form.h"
#include "app/calculators/calculator_table.h"
#include "app/dialogs/error_report.h"
#include "app/dialogs/image_size.h"
#include "app/dialogs/save_dialog.h"
#include "app/plot/plot_files.h"
#include "app/qt_text.h"
#include "app/window_setup.h"
#include "core/calculation.h"
#include "core/errors.h"
#include "core/number/field_value.h"
#include "core/number/readable_number.h"
#include "core/solve/widened_solve.h"
#include "core/spoken_name.h"
#include "ui_plot_window.h"

namespace voltaro {
namespace {

// Six significant digits, as a reader takes a value in at a glance.
QString readableText(double value)
{
    return QString::fromStdString(readableNumber(value));
}

// The fewest digits that read back as the same double, with a point in every locale. The longest,
// such as -2.2250738585072014e-308, takes 24 characters, so the conversion cannot run out of room.
QString shortestText(double value)
{
    std::array<char, 32> text;
    return QString::fromLatin1(text.data(),
                               std::to_chars(text.data(), text.data() + text.size(), value).ptr - text.data());
}

// The box the plot opens on: the headline's field; without one the first,
// or the next when the first holds a list, whose text is no number to vary.
std::size_t openingField(const Calculator& calculator)
{
    if (const FieldInfo* headline = calculator.field(calculator.headline.field))
        return static_cast<std::size_t>(headline - calculator.fields.data());
    return calculator.fields.size() > 1 && calculator.fields.front().name == calculator.itemList.field ? 1 : 0;
}

// The quantity the plot opens on: the headline's; without one the first
// that differs between half and twice the opening field's value, the first
// worth a curve, or the first of all when none does.
std::size_t openingQuantity(const Calculator& calculator, Inputs texts)
{
    if (const QuantityInfo* headline = calculator.quantity(calculator.headline.quantity))
        return static_cast<std::size_t>(headline - calculator.quantities.data());
    if (calculator.fields.empty())
        return 0;
    const std::string_view field = calculator.fields[openingField(calculator)].name;
    std::array<std::vector<std::optional<long double>>, 2> ends;
    try {
        // The field is tried at half and twice its value, 5 and 20 for a 10. At 0 both runs are
        // alike and the first quantity is taken; so it is for a text that fieldValue refuses,
        // which throws.
        const long double value = fieldValue(texts.text(field)).value();
        RowRecorder recorder(calculator);
        for (std::size_t end = 0; end < ends.size(); ++end) {
            texts.setText(field, shortestText(static_cast<double>(end == 0 ? value / 2 : value * 2)).toStdString());
            ends[end] = recorder.run(texts).quantities;
        }
    } catch (const Error&) {
        return 0;
    }
    for (std::size_t q = 0; q < ends[0].size(); ++q)
        if (ends[0][q] && ends[1][q] && *ends[0][q] != *ends[1][q])
            return q;
    return 0;
}

// A phrase of the solver's, which starts with a name in lower case, at the start of a sentence.
QString capitalised(const std::string& text)
{
    QString said = qText(text);
    if (!said.isEmpty())
        said[0] = said[0].toUpper();
    return said;
}

QString sentence(const std::string& text)
{
    const QString said = capitalised(text);
    return said.endsWith(u'.') ? said : said + u'.';
}

constexpr qsizetype inputsPerLine = 4;

// Sweeps of more points than this are drawn first from a preview of about
// previewPoints of them, which takes a frame where the whole takes more.
constexpr int previewAbove = 2000;
constexpr int previewPoints = 500;

// Wide enough for a number at readable precision however narrow the window,
// as wide as a line edit likes where there is room.
void holdANumber(QLineEdit& box)
{
    const QFontMetrics metrics = box.fontMetrics();
    const int frame = box.sizeHint().width() - 17 * metrics.horizontalAdvance(u'x');
    box.setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("-8.88888e-88")) + frame);
}

}  // namespace

// A window of its own, though the parent, when given, owns it. The field, item and target boxes
// are filled before they are connected, so filling them calls no slot; fieldChosen then sets the
// first range and starts the curves.
PlotWindow::PlotWindow(const Calculator& calculator, Inputs texts, UseSolution use, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ui(std::make_unique<Ui::PlotWindow>()),
      calculator_(calculator),
      texts_(std::move(texts)),
      use_(std::move(use)),
      calculation_(new PlotCalculation(this))
{
    ui->setupUi(this);
    chart_.emplace(*ui->Chart);
    if (parent)
        setWindowTitle(parent->windowTitle() + " - " + windowTitle());
    for (const FieldInfo& field : calculator_.fields)
        ui->CBfield->addItem(qText(field.label), qText(field.name));
    ui->CBfield->setCurrentIndex(static_cast<int>(openingField(calculator_)));
    for (const QuantityInfo& quantity : calculator_.quantities) {
        auto* box = new QCheckBox(nameWithUnit(quantity), ui->Quantities);
        box->setObjectName(qText(quantity.name));
        ui->QuantityList->insertWidget(ui->QuantityList->count() - 1, box);
        quantityBoxes_.push_back(box);
        connect(box, &QCheckBox::toggled, this, &PlotWindow::recalculate);
        ui->CBtarget->addItem(nameWithUnit(quantity), qText(quantity.name));
    }
    const std::size_t opening = quantityBoxes_.empty() ? 0 : openingQuantity(calculator_, texts_);
    if (!quantityBoxes_.empty())
        quantityBoxes_[opening]->setChecked(true);
    // Takes position 0, so the group choices[n] stands at n + 1; itemGroup takes the one off
    // again.
    ui->CBitems->addItem(QStringLiteral("(none)"));
    for (const ChoiceInfo& choice : calculator_.choices)
        ui->CBitems->addItem(qText(choice.caption));
    ui->CBitems->setEnabled(!calculator_.choices.empty());
    // Wide enough for every name beside the scroll bar that a long list brings.
    ui->QuantityArea->setMinimumWidth(ui->Quantities->sizeHint().width() +
                                      ui->QuantityArea->verticalScrollBar()->sizeHint().width());
    for (QLineEdit* number : {ui->Efrom, ui->Eto, ui->Etarget})
        holdANumber(*number);
    // Down the column as it is drawn: the quantities, then the points and items below them.
    QWidget* previous = ui->Eto;
    for (QCheckBox* box : quantityBoxes_) {
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, ui->SEpoints);
    setTabOrder(ui->SEpoints, ui->CBitems);
    setTabOrder(ui->CBitems, ui->CBtarget);

    connect(ui->CBfield, &QComboBox::currentIndexChanged, this, &PlotWindow::fieldChosen);
    connect(ui->Efrom, &QLineEdit::textChanged, this, &PlotWindow::rangeChanged);
    connect(ui->Eto, &QLineEdit::textChanged, this, &PlotWindow::rangeChanged);
    connect(ui->SEpoints, &QSpinBox::valueChanged, this, &PlotWindow::rangeChanged);
    connect(ui->CBitems, &QComboBox::currentIndexChanged, this, &PlotWindow::recalculate);
    connect(ui->CBtarget, &QComboBox::currentIndexChanged, this, &PlotWindow::targetChosen);
    connect(ui->Etarget, &QLineEdit::returnPressed, this, &PlotWindow::solveClick);
    connect(ui->BSolve, &QPushButton::clicked, this, &PlotWindow::solveClick);
    connect(ui->BUse, &QPushButton::clicked, this, &PlotWindow::useClick);
    connect(ui->CBsolution, &QComboBox::currentTextChanged, ui->CBsolution, &QWidget::setToolTip);
    // One line high when empty, so that its first message moves nothing.
    ui->Lsolve->setText(QStringLiteral("X"));
    ui->Lsolve->setMinimumHeight(ui->Lsolve->heightForWidth(ui->Lsolve->fontMetrics().horizontalAdvance('X') * 4));
    ui->Lsolve->clear();
    connect(ui->BReset, &QPushButton::clicked, this, [this] { ui->Chart->chart()->zoomReset(); });
    connect(ui->BSaveImage, &QPushButton::clicked, this, &PlotWindow::saveImageClick);
    connect(ui->BSaveData, &QPushButton::clicked, this, &PlotWindow::saveDataClick);
    connect(ui->Chart->chart(), &QChart::plotAreaChanged, this, [this] { chart_->decimate(); });
    connect(calculation_, &PlotCalculation::previewReady, this,
            [this](const PlotCurves& curves) { draw(curves, Stage::Preview); });
    connect(calculation_, &PlotCalculation::wholeReady, this,
            [this](const PlotCurves& curves) { draw(curves, Stage::Whole); });
    closeOnEscape(*this);
    fieldChosen();
    // Its Solve row asks the headline question.
    if (!quantityBoxes_.empty() && ui->CBtarget->currentIndex() != static_cast<int>(opening))
        ui->CBtarget->setCurrentIndex(static_cast<int>(opening));
    else
        targetChosen();
    // The window opens with its curves.
    waitForCurves();
}

// Defined where Ui::PlotWindow is a complete type, which the unique_ptr needs to delete it.
PlotWindow::~PlotWindow() = default;

void PlotWindow::fieldChosen()
{
    // From half to twice the value the window holds; a refused text leaves the range to the user.
    const std::string& text = texts_.text(ui->CBfield->currentData().toString().toStdString());
    QString from, to;
    try {
        const long double value = fieldValue(text).value();
        from = shortestText(static_cast<double>(value / 2));
        to = shortestText(static_cast<double>(value * 2));
    } catch (const Error&) {
    }
    // Each box would otherwise call rangeChanged by itself, the first time with one new end and
    // one old. Quiet, they are both set before the single call below. A value of 10 gives 5 to 20.
    const QSignalBlocker fromQuiet(ui->Efrom);
    const QSignalBlocker toQuiet(ui->Eto);
    ui->Efrom->setText(from);
    ui->Eto->setText(to);
    rangeChanged();
}

// For what makes a solution stale: field, ends and number of points, all part of the goal it was
// found for. Ticking a quantity or choosing items goes straight to recalculate and keeps the
// solutions.
void PlotWindow::rangeChanged()
{
    forgetSolutions();
    recalculate();
}

// Fills in the value the quantity has at the window's own texts, or nothing when the calculation
// does not reach it. Editing the target afterwards leaves found solutions standing, as solved_
// keeps the goal they belong to.
void PlotWindow::targetChosen()
{
    forgetSolutions();
    RowRecorder recorder(calculator_);
    const std::optional<long double>& now =
        recorder.run(texts_).quantities[static_cast<std::size_t>(ui->CBtarget->currentIndex())];
    ui->Etarget->setText(now ? readableText(static_cast<double>(*now)) : QString());
}

// solved_ and the list are emptied together because a position in the list is used as a position
// in the result's solutions.
void PlotWindow::forgetSolutions()
{
    solved_.reset();
    ui->CBsolution->clear();
    ui->CBsolution->setEnabled(false);
    ui->BUse->setEnabled(false);
    showSolveMessage({});
}

void PlotWindow::showSolveMessage(const QString& message)
{
    QLabel& line = *ui->Lsolve;
    // Taken before the text changes: a line going from 18 to 54 pixels makes the window 36 taller,
    // and going back makes it 36 shorter.
    const int before = line.height();
    line.setText(message);
    if (!isVisible())
        return;
    // The window as much taller or shorter as the message's lines, the chart
    // as it was: the solve row above stays under the pointer.
    const int after = std::max(line.minimumHeight(), line.heightForWidth(line.width()));
    if (after != before)
        resize(width(), height() + after - before);
}

// Solves for the field chosen, over the range in the boxes, and shows the outcome in the list, the
// message line and the chart. Ticking the target's box restarts the calculation through its
// toggled signal, and draw adds the solutions once the whole is there; the same holds when a
// calculation is already running. Only when the box is ticked and nothing runs are they drawn at
// once.
void PlotWindow::solveClick()
{
    forgetSolutions();
    const auto quantity = static_cast<std::size_t>(ui->CBtarget->currentIndex());
    const FieldInfo& field = calculator_.fields[static_cast<std::size_t>(ui->CBfield->currentIndex())];
    std::string widenedSaying;
    try {
        const auto [from, to] = range();
        SolveGoal goal{std::string(calculator_.quantities[quantity].name),
                       fieldValue(ui->Etarget->text().toStdString()).value(),
                       std::string(field.name),
                       from,
                       to,
                       ui->SEpoints->value(),
                       SolveWording::Labels};
        WidenedSolve widened = solveWidening(calculator_, texts_, goal);
        widenedSaying = std::move(widened.widened);
        // The target line stays over the range shown.
        solved_.emplace(std::move(goal), std::move(widened.result));
    } catch (const Error& error) {
        // A goal the solve cannot start on reads as the solver says it, a refused text as a message box.
        showSolveMessage(
            qText(error.kind() == ErrorKind::SolveCannotStart ? error.message() : messageBoxText(error.message())));
        return;
    }
    const SolveResult& result = solved_->second;
    const QuantityInfo& target = calculator_.quantities[quantity];
    const auto withUnit = [](double value, std::string_view unit) {
        return readableText(value) + (unit.empty() ? QString() : " " + qText(unit));
    };
    for (const Solution& solution : result.solutions)
        ui->CBsolution->addItem(QStringLiteral("%1 = %2 gives %3 %4")
                                    .arg(capitalised(labelPhrase(field.label)),
                                         withUnit(static_cast<double>(fieldValue(solution.text).value()), field.unit),
                                         qText(spokenPhrase(target.name)),
                                         withUnit(static_cast<double>(solution.reached), target.unit)));
    // First the outcome, then one sentence for each jump. With solutions found, the widening's
    // saying takes the place of the count, whose words speak of the range asked for.
    QStringList said;
    if (result.solutions.empty())
        said << sentence("No solution: " + result.noSolution);
    else if (!widenedSaying.empty())
        said << sentence(widenedSaying);
    else
        said << (result.solutions.size() == 1
                     ? QStringLiteral("One solution in the range.")
                     : QStringLiteral("%1 solutions in the range.").arg(result.solutions.size()));
    for (const std::string& jump : result.jumps)
        said << sentence(jump);
    showSolveMessage(said.join(u' '));
    // The list keeps its width in the row; its drop-down shows each solution whole.
    ui->CBsolution->view()->setMinimumWidth(ui->CBsolution->view()->sizeHintForColumn(0) +
                                            2 * ui->CBsolution->view()->frameWidth());
    ui->CBsolution->setEnabled(!result.solutions.empty());
    ui->BUse->setEnabled(!result.solutions.empty());
    // Its curve shows where it crosses the target.
    if (!quantityBoxes_[quantity]->isChecked())
        quantityBoxes_[quantity]->setChecked(true);
    else if (!calculation_->running())
        drawSolutions();
}

void PlotWindow::useClick()
{
    const int chosen = ui->CBsolution->currentIndex();
    if (!solved_ || chosen < 0)
        return;
    const auto& [goal, result] = *solved_;
    // The field comes from the goal, not from the box, so the text goes to the field it was solved
    // for.
    use_(goal.field, textToType(calculator_, texts_, goal, result, static_cast<std::size_t>(chosen)));
}

// Throws when either text is refused. Both recalculate and solveClick catch it to show the reason,
// while draw counts on texts that have already passed.
std::pair<double, double> PlotWindow::range() const
{
    return {static_cast<double>(fieldValue(ui->Efrom->text().toStdString()).value()),
            static_cast<double>(fieldValue(ui->Eto->text().toStdString()).value())};
}

PlotSweep PlotWindow::currentSweep() const
{
    const std::string field = ui->CBfield->currentData().toString().toStdString();
    const auto [from, to] = range();
    // In the form field=from:to with the ends as typed, so that gap from 1 to 10 reads gap=1:10.
    // The numbers parsed above go along beside it.
    const std::string argument = field + "=" + ui->Efrom->text().toStdString() + ":" + ui->Eto->text().toStdString();
    return {&calculator_,         texts_, static_cast<std::size_t>(ui->CBfield->currentIndex()), argument, from, to,
            ui->SEpoints->value()};
}

// In rising order of position; the curves come back in this order, which drawDesign and
// drawSolutions count on to find a quantity's curve.
std::vector<std::size_t> PlotWindow::chosenQuantities() const
{
    std::vector<std::size_t> chosen;
    for (std::size_t q = 0; q < quantityBoxes_.size(); ++q)
        if (quantityBoxes_[q]->isChecked())
            chosen.push_back(q);
    return chosen;
}

void PlotWindow::recalculate()
{
    // Comes before the range is read, so the old calculation is stopped even when the new range is
    // refused.
    calculation_->stop();
    std::optional<PlotSweep> sweep;
    try {
        sweep = currentSweep();
    } catch (const Error& error) {
        chart_->clear();
        ui->Lfaults->setText(qText(messageBoxText(error.message())));
        return;
    }
    std::optional<PlotSweep> preview;
    if (sweep->points > previewAbove) {
        preview = sweep;
        // Rounded up, so that the preview stays near previewPoints without passing it: 10000
        // points give (9999 + 498) / 499 = 21, and every 21st point makes about 477.
        preview->step = (sweep->points - 1 + previewPoints - 2) / (previewPoints - 1);
    }
    calculation_->start(std::move(*sweep), std::move(preview), chosenQuantities(), itemGroup());
}

void PlotWindow::waitForCurves()
{
    calculation_->finish();
}

// Reads range, field, quantities and items from the controls again, so it counts on every change
// of them having gone through recalculate, which stops the calculation for the earlier ones.
void PlotWindow::draw(const PlotCurves& curves, Stage stage)
{
    ui->Lfaults->clear();
    // A preview's axes and faults are not yet those of the whole.
    ui->Chart->setCrossHairShown(stage == Stage::Whole);
    if (stage == Stage::Preview)
        ui->Lfaults->setText(QStringLiteral("Calculating %1 points...").arg(ui->SEpoints->value()));
    else {
        QStringList said;
        if (curves.faults > 0)
            said << QStringLiteral("%1 of %2 points fault: %3")
                        .arg(curves.faults)
                        .arg(curves.rows)
                        .arg(curves.faultMessages.join("; "));
        said << curves.jumps;
        ui->Lfaults->setText(said.join(u' '));
    }
    const auto [from, to] = range();
    chart_->draw(curves, calculator_, chosenQuantities(), itemGroup(),
                 calculator_.fields[static_cast<std::size_t>(ui->CBfield->currentIndex())], ui->CBfield->currentText(),
                 from, to);
    if (stage == Stage::Whole) {
        drawDesign();
        drawSolutions();
    }
    emit curvesDrawn();
}

const ChoiceInfo* PlotWindow::itemGroup() const
{
    const int chosen = ui->CBitems->currentIndex();
    // Position 2 is choices[1]; 0, the entry (none), gives null. The pointer goes into the
    // calculator's own list, so imageTitle can compare groups by address.
    return chosen > 0 ? &calculator_.choices[static_cast<std::size_t>(chosen - 1)] : nullptr;
}

// The item the window itself has chosen in the group, whose curve is the one a solution lies on,
// because the solve ran with texts_.
std::size_t PlotWindow::windowsItem() const
{
    const ChoiceInfo* group = itemGroup();
    return group ? static_cast<std::size_t>(texts_.choice(group->name)) : 0;
}

// Marks where the window's own values lie: one run for each item of the group, or a single one
// without a group, at the field's present value instead of along the range.
void PlotWindow::drawDesign()
{
    const ChoiceInfo* group = itemGroup();
    const std::size_t items = group ? group->items.size() : 1;
    const auto field = static_cast<std::size_t>(ui->CBfield->currentIndex());
    const std::vector<std::size_t> shown = chosenQuantities();
    RowRecorder recorder(calculator_);
    for (std::size_t item = 0; item < items; ++item) {
        Inputs texts = texts_;
        if (group)
            texts.setChoice(group->name, static_cast<int>(item));
        const CalculationRow& row = recorder.run(texts);
        // A run that faults or never reads the field has no place on the curves.
        if (row.faulted() || !row.inputs[field])
            continue;
        // Curves lie item after item within each quantity: with 3 items, the third of the second
        // quantity is 1 * 3 + 2 = 5. A quantity not reached gets no mark.
        for (std::size_t q = 0; q < shown.size(); ++q)
            if (const std::optional<long double>& value = row.quantities[shown[q]])
                chart_->markDesign(q * items + item, QPointF(*row.inputs[field], static_cast<double>(*value)));
    }
}

void PlotWindow::drawSolutions()
{
    if (!solved_)
        return;
    const auto& [goal, result] = *solved_;
    const std::vector<std::size_t> shown = chosenQuantities();
    const auto quantity = static_cast<std::size_t>(calculator_.quantity(goal.quantity) - calculator_.quantities.data());
    const auto curve = std::ranges::find(shown, quantity);
    // An unticked quantity has no curve to mark. solved_ stays, so ticking it again brings the
    // solutions back.
    if (curve == shown.end())
        return;
    std::vector<QPointF> solutions;
    for (const Solution& solution : result.solutions)
        solutions.emplace_back(static_cast<double>(fieldValue(solution.text).value()),
                               static_cast<double>(solution.reached));
    const std::size_t items = itemGroup() ? itemGroup()->items.size() : 1;
    // The line runs from goal.from to goal.to even when solutions lie beyond them. The index
    // counts as in drawDesign, with the window's own item as the item.
    chart_->showTarget(static_cast<std::size_t>(curve - shown.begin()) * items + windowsItem(),
                       static_cast<double>(goal.target), goal.from, goal.to, solutions);
}

void PlotWindow::writeImage(const QString& file, QSize pixels) const
{
    writeChartImage(*ui->Chart, imageTitle(), file, pixels);
}

// HTML: the calculator's title in bold and below it the inputs held fixed. The field varied is on
// the axis and the chosen group's items have curves of their own, so both are left out.
QString PlotWindow::imageTitle() const
{
    // Those the calculation reads (not the pressure of air given by the
    // altitude); every one where it stops before it has read them all.
    RowRecorder recorder(calculator_);
    const CalculationRow& row = recorder.run(texts_);
    // row.inputs holds the fields first and then the choices, which is why a choice's position is
    // offset by the number of fields.
    const auto read = [&row](std::size_t input) { return row.faulted() || row.inputs[input].has_value(); };
    QStringList inputs;
    for (std::size_t f = 0; f < calculator_.fields.size(); ++f)
        if (static_cast<int>(f) != ui->CBfield->currentIndex() && read(f))
            inputs << qText(calculator_.fields[f].label) + " " + qText(texts_.text(calculator_.fields[f].name));
    for (std::size_t c = 0; c < calculator_.choices.size(); ++c)
        if (const ChoiceInfo& choice = calculator_.choices[c];
            &choice != itemGroup() && read(calculator_.fields.size() + c))
            inputs << qText(choice.caption) + ": " +
                          qText(choice.items[static_cast<std::size_t>(texts_.choice(choice.name))]);
    // A few inputs a line, so that a long list stays within the image.
    QStringList lines;
    // Ten inputs make lines of 4, 4 and 2, as mid stops at the end of the list. Escaping each line
    // before the lines are joined keeps a less-than sign in a label as text and the breaks as
    // markup.
    for (qsizetype i = 0; i < inputs.size(); i += inputsPerLine)
        lines << inputs.mid(i, inputsPerLine).join(QStringLiteral(", ")).toHtmlEscaped();
    const QString calculator = parentWidget() ? parentWidget()->windowTitle() : qText(calculator_.summary);
    return "<b>" + calculator.toHtmlEscaped() + "</b><br>" + lines.join(QStringLiteral("<br>"));
}

// Calculates the sweep again with every point, at the window's own choices: the item group goes
// into the curves only, not into these rows.
void PlotWindow::writeData(const QString& file) const
{
    writeSweepCsv(currentSweep(), file);
}

void PlotWindow::saveImageClick()
{
    // So that the image has the whole curves and not a preview.
    waitForCurves();
    const auto file = chooseFileToSave(*this, QStringLiteral("SaveImageDialog"), QStringLiteral("Save image"),
                                       QString(), QStringLiteral("PNG image (*.png);;SVG image (*.svg)"));
    if (!file)
        return;
    const std::optional<QSize> asked = askImageSize(*this, defaultImageSize, ui->Chart->size());
    if (!asked)
        return;
    runHandler(*this, [&] { writeImage(*file, *asked); });
}

void PlotWindow::saveDataClick()
{
    waitForCurves();
    const auto file = chooseFileToSave(*this, QStringLiteral("SaveDataDialog"), QStringLiteral("Save data"), QString(),
                                       QStringLiteral("CSV (*.csv)"));
    if (file)
        runHandler(*this, [&] { writeData(*file); });
}

// The plot works on the texts the form holds now; later edits in the window do not reach it. It is
// the window's child and goes with it at the latest, so the callback's reference to the window
// holds as long as the plot does.
void openPlotWindow(QWidget& window, const Calculator& calculator)
{
    auto use = [&window, &calculator](std::string_view field, const std::string& text) {
        // The text goes in before the click, so that the calculation it sets off finds it in the
        // form. The first button that runs this calculator is clicked and the rest are left.
        CalculatorForm(window, calculator).setText(field, text);
        for (const CalculateButton& button : windowRunning(calculator)->calculateButtons)
            if (button.calculator == &calculator)
                return findControl<QPushButton>(window, button.button).click();
    };
    auto* plot = new PlotWindow(calculator, CalculatorForm(window, calculator).read(), std::move(use), &window);
    plot->setAttribute(Qt::WA_DeleteOnClose);
    placeClearOfTheLog(*plot, Resizing::DownToControls);
    plot->show();
}

}  // namespace voltaro
