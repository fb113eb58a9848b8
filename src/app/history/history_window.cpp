/*
 * Reads calculation records on a second thread and lists them in a tree that can be filtered,
 * reopened and copied. read starts the thread, where BatchSender groups records and posts each
 * batch to take on the window's thread; take appends to records_ and adds the matching items. An
 * item holds its record's index under Qt::UserRole, and a note about a file has no such data,
 * which is how filter and selected tell them apart. The records and widgets are touched on the
 * window's thread alone, and readings_ marks batches of a stopped reading as stale.
 */
#include "app/history/history_window.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <chrono>
#include <utility>

#include "app/calculators/calculator_window.h"
#include "app/calculators/calculator_windows.h"
#include "app/qt_text.h"
#include "app/window_setup.h"
#include "core/number/readable_number.h"
#include "ui_history_window.h"

namespace voltaro {
namespace {

// A calculator's name for a person: its summary up to the colon.
QString title(const Calculator& calculator)
{
    // Without a colon find returns npos, and substr then takes the whole summary.
    return qText(calculator.summary.substr(0, calculator.summary.find(':')));
}

// As voltaro-calc takes them: "terminal_radius=6.75 ... terminal_voltage_choice=0".
QString texts(const HistoryRecord& record)
{
    const Calculator& calc = *record.calculator;
    QStringList named;
    // The record's texts run parallel to the calculator's fields, and its choices to the
    // calculator's choices. An entry the record lacks is left out rather than shown as empty.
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
    // The first 19 characters reach to the seconds. The offset is cut off, not applied, so the
    // time reads as it was recorded.
    return QString::fromStdString(time.substr(0, 19)).replace(u'T', u' ');
}

QString linesText(const HistoryRecord& record)
{
    QString text;
    for (const std::string& line : record.lines)
        text += QString::fromStdString(line) + u'\n';
    return text;
}

// "980 bytes", "97.6562 KiB", "1 MiB": a size in the unit that reads it best.
QString sizeText(std::uintmax_t bytes)
{
    constexpr double kibibyte = 1024.0;
    const auto size = static_cast<double>(bytes);
    // Both limits are strict: 1023 stays in bytes, 1024 becomes 1 KiB, and 1048576 is no longer
    // below 1024 * 1024 and becomes 1 MiB.
    if (size < kibibyte)
        return QStringLiteral("%1 bytes").arg(bytes);
    if (size < kibibyte * kibibyte)
        return qText(readableNumber(size / kibibyte)) + QStringLiteral(" KiB");
    return qText(readableNumber(size / (kibibyte * kibibyte))) + QStringLiteral(" MiB");
}

// Where a file was left: "Reading 2026-11-01_09-00-00.jsonl stopped after 1 MiB ...".
QString stopNote(const HistoryFileStop& stop)
{
    return QStringLiteral("Reading %1 stopped after %2 without a calculation: its first %3 are not read.")
        .arg(QFile::decodeName(stop.file.filename().c_str()), sizeText(mostHistoryBytesWithoutARecord),
             sizeText(stop.bytesNotRead));
}

// Hands the records over in batches: the first at once, then those read in
// the next few hundredths of a second, so that the window neither waits for
// the newest nor spends itself on many small batches.
class BatchSender : public HistorySink {
public:
    explicit BatchSender(std::function<void(THistory::Batch&&)> send) : send_(std::move(send)) {}

    void record(HistoryRecord&& record) override
    {
        batch_.newestFirst.push_back(std::move(record));
        const auto now = std::chrono::steady_clock::now();
        // The clock is looked at only when a record arrives, so a part-filled batch waits for the
        // next record, for a stop or for finish.
        if (batch_.newestFirst.size() >= 1000 || now - sent_ >= std::chrono::milliseconds(30))
            send(now);
    }

    void stopped(const HistoryFileStop& stop) override
    {
        // Sent along with the records gathered before it, so the note is listed right after them.
        batch_.stop = stop;
        send(std::chrono::steady_clock::now());
    }

    void finish()
    {
        // Goes out even with no records in it, because take ends the reading on this flag.
        batch_.last = true;
        send(std::chrono::steady_clock::now());
    }

private:
    void send(std::chrono::steady_clock::time_point now)
    {
        // The exchange leaves a fresh batch behind, so neither the stop nor the last flag carries
        // over into the next one.
        send_(std::exchange(batch_, {}));
        sent_ = now;
    }

    std::function<void(THistory::Batch&&)> send_;
    THistory::Batch batch_;
    std::chrono::steady_clock::time_point sent_{};
};

}  // namespace

THistory::THistory(CalculatorWindows& windows, std::function<void(QWidget&)> show, QWidget& owner)
    : QWidget(&owner, Qt::Window), ui(setUpControls<Ui::THistory>(*this)), windows_(windows), show_(std::move(show))
{
    closeOnEscape(*this);
    placeClearOfTheLog(*this, Resizing::DownToControls);
    // Added without data, so its currentData reads as an empty string, which matches takes as any
    // calculator.
    ui->CalculatorChoice->addItem(QStringLiteral("All"));
    for (const Calculator* calculator : calculators())
        ui->CalculatorChoice->addItem(title(*calculator), qText(calculator->name));
    ui->Splitter->setSizes({220, 160});
    // The texts take the room: they are what tells one calculation from another.
    QHeaderView& header = *ui->Calculations->header();
    header.setStretchLastSection(false);
    header.setSectionResizeMode(2, QHeaderView::Stretch);
    header.resizeSection(3, 140);
    // Connected after the choices are filled in, so that adding the first item does not set off
    // filter.
    connect(ui->CalculatorChoice, &QComboBox::currentIndexChanged, this, &THistory::filter);
    connect(ui->FindText, &QLineEdit::textChanged, this, &THistory::filter);
    connect(ui->Calculations, &QTreeWidget::currentItemChanged, this, &THistory::showLines);
    connect(ui->Calculations, &QTreeWidget::itemActivated, this, &THistory::openSelected);
    connect(ui->OpenButton, &QPushButton::clicked, this, &THistory::openSelected);
    connect(ui->CopyButton, &QPushButton::clicked, this, &THistory::copySelected);
    connect(ui->CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

THistory::~THistory()
{
    // The thread posts calls to this window, so it has to end before the window's parts are
    // destroyed.
    stopReading();
}

void THistory::read(const std::filesystem::path& folder)
{
    // The old thread must be gone and its queued batches made stale before the list is emptied, or
    // they would land in the new one.
    stopReading();
    // The items hold indexes into records_, so they go before the records do.
    ui->Calculations->clear();
    records_.clear();
    shown_ = 0;
    reading_ = true;
    showLines();
    showCount();
    // Taken after stopReading has raised the number, and copied into the thread so that its
    // batches carry the reading they belong to.
    const unsigned reading = readings_;
    reader_ = std::jthread([this, folder, reading](std::stop_token stop) {
        BatchSender sender([this, reading](Batch&& batch) {
            // The window is there until this thread is joined; a batch still
            // queued when it goes is dropped with it.
            auto shared = std::make_shared<Batch>(std::move(batch));
            // take moves the records out of the batch, which a copy held in the const lambda would
            // not allow; the shared pointer also spares copying them.
            QMetaObject::invokeMethod(
                this, [this, reading, shared] { take(reading, *shared); }, Qt::QueuedConnection);
        });
        readHistory(folder, sender, stop);
        // A stopped reading sends no last batch; stopReading clears reading_ itself.
        if (!stop.stop_requested())
            sender.finish();
    });
}

void THistory::stopReading()
{
    // Asked to stop first, or the join would wait for the whole history. The thread posts its
    // batches without waiting for them to be taken, so joining from the window's thread cannot
    // deadlock on one.
    reader_.request_stop();
    if (reader_.joinable())
        reader_.join();
    // Batches already queued still carry the old number, and take drops them.
    ++readings_;
    reading_ = false;
}

void THistory::closeEvent(QCloseEvent* event)
{
    // Records listed so far stay; the count is rewritten to lose its "reading..." ending.
    if (reading_) {
        stopReading();
        showCount();
    }
    QWidget::closeEvent(event);
}

void THistory::take(unsigned reading, Batch& batch)
{
    if (reading != readings_)
        return;
    QTreeWidget& list = *ui->Calculations;
    const bool first = records_.empty();
    QList<QTreeWidgetItem*> items;
    for (HistoryRecord& record : batch.newestFirst) {
        auto* item = new QTreeWidgetItem(
            {shownTime(record.time), title(*record.calculator), texts(record), QString::fromStdString(record.fault)});
        // The size before the push is the index this record is about to get. Records are only
        // appended during a reading, so the index stays right even when the vector moves its
        // contents.
        item->setData(0, Qt::UserRole, static_cast<qulonglong>(records_.size()));
        item->setToolTip(2, item->text(2));
        records_.push_back(std::move(record));
        items << item;
    }
    QTreeWidgetItem* note = nullptr;
    if (batch.stop) {
        note = new QTreeWidgetItem({stopNote(*batch.stop)});
        note->setFlags(Qt::NoItemFlags);
        QFont font = list.font();
        font.setItalic(true);
        note->setFont(0, font);
        items << note;
    }
    // The items enter the tree before they are spanned or hidden, since Qt ignores both on an item
    // that is in no tree.
    list.addTopLevelItems(items);
    if (note)
        note->setFirstColumnSpanned(true);
    QTreeWidgetItem* firstShown = nullptr;
    for (QTreeWidgetItem* item : items) {
        if (item == note)
            continue;
        const bool shown = matches(*item);
        item->setHidden(!shown);
        shown_ += shown ? 1 : 0;
        if (shown && !firstShown)
            firstShown = item;
    }
    // The time and calculator in full: once the first records are in, and again at the end.
    if ((first && !records_.empty()) || batch.last)
        for (int column = 0; column < 2; ++column)
            list.resizeColumnToContents(column);
    // Selects only while nothing is current, so later batches do not move the user's choice.
    if (!list.currentItem() && firstShown) {
        list.setCurrentItem(firstShown);
        showLines();
    }
    // Cleared before showCount, which reads it, and before the signal, so that receivers see the
    // reading as over.
    if (batch.last)
        reading_ = false;
    showCount();
    if (batch.last)
        emit readingFinished();
}

// An item has to pass both the calculator choice and the search text. The text is sought without
// regard to case in the calculator, texts and fault columns and in the record's lines, but not in
// the time column. The item must belong to a record, as a note has no index to look up.
bool THistory::matches(const QTreeWidgetItem& item) const
{
    const QString calculator = ui->CalculatorChoice->currentData().toString();
    const QString wanted = ui->FindText->text().trimmed();
    const HistoryRecord& record = records_[item.data(0, Qt::UserRole).toULongLong()];
    return (calculator.isEmpty() || calculator == qText(record.calculator->name)) &&
           (wanted.isEmpty() || item.text(1).contains(wanted, Qt::CaseInsensitive) ||
            item.text(2).contains(wanted, Qt::CaseInsensitive) || item.text(3).contains(wanted, Qt::CaseInsensitive) ||
            linesText(record).contains(wanted, Qt::CaseInsensitive));
}

void THistory::showCount()
{
    const auto total = static_cast<int>(records_.size());
    // With 3 of 120 records shown during a reading this gives "3 of 120 calculations, reading...".
    QString count = shown_ == total ? QStringLiteral("%1 calculations").arg(total)
                                    : QStringLiteral("%1 of %2 calculations").arg(shown_).arg(total);
    if (reading_)
        count += QStringLiteral(", reading...");
    ui->Count->setText(count);
}

void THistory::filter()
{
    QTreeWidgetItem* firstShown = nullptr;
    // Counted anew over the whole list, whereas take adds just its own batch to the number.
    shown_ = 0;
    for (int i = 0; i < ui->Calculations->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ui->Calculations->topLevelItem(i);
        if (!item->data(0, Qt::UserRole).isValid())
            continue;  // a note of where a file was left
        const bool shown = matches(*item);
        item->setHidden(!shown);
        if (shown && !firstShown)
            firstShown = item;
        shown_ += shown ? 1 : 0;
    }
    QTreeWidgetItem* current = ui->Calculations->currentItem();
    // A current item that still matches is kept. Otherwise the first one shown takes over, or none
    // if nothing matches.
    if (!current || current->isHidden())
        ui->Calculations->setCurrentItem(firstShown);
    showLines();
    showCount();
}

// Gives null when nothing is current, or when the current item is hidden or a note. The pointer
// goes into records_, so it must not be kept past the next batch, which may move the records.
const HistoryRecord* THistory::selected() const
{
    const QTreeWidgetItem* item = ui->Calculations->currentItem();
    if (!item || item->isHidden() || !item->data(0, Qt::UserRole).isValid())
        return nullptr;
    return &records_[item->data(0, Qt::UserRole).toULongLong()];
}

void THistory::showLines()
{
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
    // What the record lacks stays as the window has it.
    Inputs in = CalculatorForm(window, calc).read();
    // Overwrites just the inputs the record holds, on top of those read from the window, so that
    // putInputs gets a full set.
    for (std::size_t i = 0; i < calc.fields.size(); ++i)
        if (record->texts[i])
            in.setText(calc.fields[i].name, *record->texts[i]);
    for (std::size_t i = 0; i < calc.choices.size(); ++i)
        if (record->choices[i])
            in.setChoice(calc.choices[i].name, *record->choices[i]);
    window.putInputs(calc, in);
    show_(window);
}

void THistory::copySelected()
{
    if (const HistoryRecord* record = selected())
        QGuiApplication::clipboard()->setText(linesText(*record));
}

}  // namespace voltaro
