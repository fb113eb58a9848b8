/*
 * Lists calculations, narrows them by calculator and search text, and puts a chosen one back into
 * its calculator window. list takes over the records and makes an item for each, holding its index
 * in records_ under Qt::UserRole; filter then hides what does not match, settles the current item
 * and writes the count. The lines pane, Open and Copy go through selected, which follows that
 * index back to the record. The indexes hold until list replaces records and items together.
 */
#include "app/history_window.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

#include "app/calculator_window.h"
#include "app/calculator_windows.h"
#include "app/qt_text.h"
#include "app/radio_group.h"
#include "app/window_setup.h"
#include "ui_history_window.h"

namespace voltaro {
namespace {

// A calculator's name for a person: its summary up to the colon.
QString title(const Calculator& calculator)
{
    // A summary without a colon is taken whole, since substr accepts the npos that find then
    // returns.
    return qText(calculator.summary.substr(0, calculator.summary.find(':')));
}

// As voltaro-calc takes them: "terminal_radius=6.75 ... terminal_voltage_choice=0".
QString texts(const HistoryRecord& record)
{
    const Calculator& calc = *record.calculator;
    QStringList named;
    // Index i means the same field in the record and in the calculator. Fields the record has no
    // text for are skipped, and so are missing choices below.
    for (std::size_t i = 0; i < calc.fields.size(); ++i)
        if (record.texts[i])
            named << qText(calc.fields[i].readable()) + u'=' + QString::fromStdString(*record.texts[i]);
    for (std::size_t i = 0; i < calc.choices.size(); ++i)
        if (record.choices[i])
            named << qText(calc.choices[i].readable()) + u'=' + QString::number(*record.choices[i]);
    return named.join(u' ');
}

// "2026-12-16 08:36:52" of "2026-12-16T08:36:52+01:00".
QString shownTime(const std::string& time)
{
    // Keeps the 19 characters up to the seconds and drops the offset without converting the time.
    return QString::fromStdString(time.substr(0, 19)).replace(u'T', u' ');
}

QString linesText(const HistoryRecord& record)
{
    QString text;
    for (const std::string& line : record.lines)
        text += QString::fromStdString(line) + u'\n';
    return text;
}

// The window whose button runs `calculator`.
const CalculatorWindowRow* windowRunning(const Calculator& calculator)
{
    // Buttons are matched by the calculator's address, not its name, so a copy of a calculator
    // would not be found. The first matching row wins, and null means that no button runs it.
    for (const CalculatorWindowRow& row : calculatorTable())
        for (const CalculateButton& button : row.calculateButtons)
            if (button.calculator == &calculator)
                return &row;
    return nullptr;
}

}  // namespace

THistory::THistory(CalculatorWindows& windows, std::function<void(QWidget&)> show, QWidget& owner)
    : QWidget(&owner, Qt::Window), ui(setUpControls<Ui::THistory>(*this)), windows_(windows), show_(std::move(show))
{
    closeOnEscape(*this);
    placeOverOwner(*this, owner);
    // Has no data attached, so filter reads an empty string for it and lets every calculator
    // through.
    ui->CalculatorChoice->addItem(QStringLiteral("All"));
    for (const Calculator* calculator : calculators())
        ui->CalculatorChoice->addItem(title(*calculator), qText(calculator->name));
    ui->Splitter->setSizes({220, 160});
    // The texts take the room: they are what tells one calculation from another.
    QHeaderView& header = *ui->Calculations->header();
    header.setStretchLastSection(false);
    header.setSectionResizeMode(2, QHeaderView::Stretch);
    header.resizeSection(3, 140);
    // Connected once the choices are in place, as adding the first one changes the current index
    // and would call filter early.
    connect(ui->CalculatorChoice, &QComboBox::currentIndexChanged, this, &THistory::filter);
    connect(ui->FindText, &QLineEdit::textChanged, this, &THistory::filter);
    connect(ui->Calculations, &QTreeWidget::currentItemChanged, this, &THistory::showLines);
    connect(ui->Calculations, &QTreeWidget::itemActivated, this, &THistory::openSelected);
    connect(ui->OpenButton, &QPushButton::clicked, this, &THistory::openSelected);
    connect(ui->CopyButton, &QPushButton::clicked, this, &THistory::copySelected);
    connect(ui->CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

// The unique_ptr needs the complete Ui::THistory to delete it, and that type is known here.
THistory::~THistory() = default;

void THistory::list(std::vector<HistoryRecord> newestFirst)
{
    records_ = std::move(newestFirst);
    ui->Calculations->clear();
    QList<QTreeWidgetItem*> items;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const HistoryRecord& record = records_[i];
        auto* item = new QTreeWidgetItem(
            {shownTime(record.time), title(*record.calculator), texts(record), QString::fromStdString(record.fault)});
        // The index ties the item to its record, so the order of records_ must not change while
        // the items exist.
        item->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
        item->setToolTip(2, item->text(2));
        items << item;
    }
    ui->Calculations->addTopLevelItems(items);
    for (int column = 0; column < 2; ++column)
        ui->Calculations->resizeColumnToContents(column);
    // A choice or search text already entered applies to the new records too. This also selects
    // the first match and fills in the lines and the count.
    filter();
}

void THistory::filter()
{
    const QString calculator = ui->CalculatorChoice->currentData().toString();
    const QString wanted = ui->FindText->text().trimmed();
    QTreeWidgetItem* firstShown = nullptr;
    int shown = 0;
    for (int i = 0; i < ui->Calculations->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ui->Calculations->topLevelItem(i);
        const HistoryRecord& record = records_[item->data(0, Qt::UserRole).toULongLong()];
        // Both conditions must hold. The search text is trimmed, so blanks alone match everything,
        // and it is compared without regard to case with columns 1 to 3 and the record's lines;
        // the time in column 0 is not searched.
        const bool matches = (calculator.isEmpty() || calculator == qText(record.calculator->name)) &&
                             (wanted.isEmpty() || item->text(1).contains(wanted, Qt::CaseInsensitive) ||
                              item->text(2).contains(wanted, Qt::CaseInsensitive) ||
                              item->text(3).contains(wanted, Qt::CaseInsensitive) ||
                              linesText(record).contains(wanted, Qt::CaseInsensitive));
        item->setHidden(!matches);
        if (matches && !firstShown)
            firstShown = item;
        shown += matches ? 1 : 0;
    }
    QTreeWidgetItem* current = ui->Calculations->currentItem();
    // The current item stays if it still matches, else the first match replaces it. With no match
    // firstShown is null, which leaves nothing current.
    if (!current || current->isHidden())
        ui->Calculations->setCurrentItem(firstShown);
    showLines();
    // With 12 items of which 5 match this reads "5 of 12 calculations"; with all 12 shown, just
    // "12 calculations".
    ui->Count->setText(
        shown == ui->Calculations->topLevelItemCount()
            ? QStringLiteral("%1 calculations").arg(shown)
            : QStringLiteral("%1 of %2 calculations").arg(shown).arg(ui->Calculations->topLevelItemCount()));
}

const HistoryRecord* THistory::selected() const
{
    const QTreeWidgetItem* item = ui->Calculations->currentItem();
    // A hidden item counts as not selected, so Open and Copy cannot act on a record the filter has
    // taken out of sight.
    if (!item || item->isHidden())
        return nullptr;
    return &records_[item->data(0, Qt::UserRole).toULongLong()];
}

void THistory::showLines()
{
    // Null empties the pane and disables both buttons, so they are enabled just when there is a
    // record to act on.
    const HistoryRecord* record = selected();
    ui->Lines->setPlainText(record ? linesText(*record) : QString());
    ui->OpenButton->setEnabled(record != nullptr);
    ui->CopyButton->setEnabled(record != nullptr);
}

void THistory::openSelected()
{
    const HistoryRecord* record = selected();
    if (!record)
        return;
    const CalculatorWindowRow* row = windowRunning(*record->calculator);
    if (!row)
        return;
    CalculatorWindow& window = windows_.window(*row);
    const Calculator& calc = *record->calculator;
    // The edit boxes and groups are found by object name, which has to equal the field's or
    // choice's name. One that is not found is passed over, and inputs the record lacks keep what
    // the window holds.
    for (std::size_t i = 0; i < calc.fields.size(); ++i)
        if (record->texts[i])
            if (auto* box = window.findChild<QLineEdit*>(qText(calc.fields[i].name)))
                box->setText(QString::fromStdString(*record->texts[i]));
    for (std::size_t i = 0; i < calc.choices.size(); ++i)
        if (record->choices[i])
            if (auto* group = window.findChild<QGroupBox*>(qText(calc.choices[i].name)))
                checkItem(*group, *record->choices[i]);
    // Shown after the inputs are set, so the window comes up with the record's values already in
    // it.
    show_(window);
}

void THistory::copySelected()
{
    if (const HistoryRecord* record = selected())
        QGuiApplication::clipboard()->setText(linesText(*record));
}

}  // namespace voltaro
