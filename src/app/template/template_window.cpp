/*
 * Shows a drawing in its own window as the pages of the chosen paper, and prints or saves it.
 * setDrawing stores the drawing; it and each change of paper run showPages, which plans the pages,
 * writes their count and hands the plan to the view. Printing and PDF plan afresh from the stored
 * drawing, while SVG uses the drawing alone. Zooming ends in applyZoom, which turns zoom_ into the
 * view's scale and size. The event filter sends the wheel down that path and lets the left button
 * drag the scroll bars.
 */
#include "app/template/template_window.h"

#include <QBuffer>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/dialogs/error_report.h"
#include "app/dialogs/save_dialog.h"
#include "app/template/template_print.h"
#include "app/window_setup.h"
#include "core/design/atomic_save.h"
#include "core/drawing/svg_writer.h"
#include "core/errors.h"
#include "ui_template_window.h"

namespace voltaro {
namespace {

constexpr qreal wheelStep = 1.25;  // the zoom of one notch of the wheel
// A zoom other than "fit" stays between 2 % and 4000 % of the true size; zoomTo and zoomAbout both
// clamp to this range. The lower bound must stay above 0, because a zoom_ of 0 means fitted and
// zooming out would otherwise turn into that.
constexpr qreal fewestZoom = 0.02;
constexpr qreal mostZoom = 40;
constexpr qreal mmPerInch = 25.4;

// Letter where the locale measures in inches, A4 elsewhere.
int defaultPaperIndex()
{
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? 1 : 0;
}

// The pixels of `widget` per millimetre of the screen it is on, as the
// platform reports the screen's physical size; unknown where it reports none
// or a size no screen has, and then taken at the logical resolution.
struct ScreenScale {
    qreal pixelsPerMm;
    bool known;
};

// A screen of 96 physical dots per inch gives 96 / 25.4, about 3.78 pixels per millimetre. When
// `known` is false, applyZoom shows the resolution taken instead.
ScreenScale trueScale(const QWidget& widget)
{
    if (const QScreen* screen = widget.screen()) {
        const qreal dpi = screen->physicalDotsPerInch();
        if (!screen->physicalSize().isEmpty() && dpi >= 30 && dpi <= 1200)
            return {dpi / mmPerInch, true};
    }
    return {widget.logicalDpiX() / mmPerInch, false};
}

QString percentText(qreal zoom)
{
    return QStringLiteral("%1 %").arg(qRound(zoom * 100));
}

// The print dialog offers the document's name, with ".pdf", as the file to print
// to: "Cutting template - Leyden jar", with no colon that other systems refuse.
QString fileNameFor(QString title)
{
    return title.replace(QStringLiteral(": "), QStringLiteral(" - ")).replace(u':', u'-').replace(u'/', u'-');
}

}  // namespace

TemplateWindow::TemplateWindow(QWidget& owner)
    : QMainWindow(&owner, Qt::Window), ui(std::make_unique<Ui::TemplateWindow>())
{
    ui->setupUi(this);
    for (const Paper& paper : papers())
        ui->PaperBox->addItem(QString::fromUtf8(paper.name.data(), static_cast<qsizetype>(paper.name.size())));
    ui->PaperBox->addItem(tr("Roll"));
    // Set before the signal is connected below, so that building the window plans no pages;
    // setDrawing does that once there is a drawing.
    ui->PaperBox->setCurrentIndex(defaultPaperIndex());
    ui->RollWidthBox->setVisible(false);
    ui->ViewArea->viewport()->installEventFilter(this);
    ui->View->installEventFilter(this);
    ui->View->setCursor(Qt::OpenHandCursor);
    connect(ui->PaperBox, &QComboBox::currentIndexChanged, this, &TemplateWindow::showPages);
    connect(ui->RollWidthBox, &QSpinBox::valueChanged, this, &TemplateWindow::showPages);
    // textActivated reports a choice by the user, not a change made in code, so applyZoom can
    // write to the box without starting zoomTo again.
    connect(ui->ZoomBox, &QComboBox::textActivated, this, &TemplateWindow::zoomTo);
    // A typed zoom is taken on Enter, which an editable box that inserts nothing does not report as activated.
    connect(ui->ZoomBox->lineEdit(), &QLineEdit::returnPressed, this, [this] { zoomTo(ui->ZoomBox->currentText()); });
    connect(ui->PrintButton, &QPushButton::clicked, this, &TemplateWindow::printTemplate);
    connect(ui->SavePdfButton, &QPushButton::clicked, this, &TemplateWindow::chooseAndSavePdf);
    connect(ui->SaveSvgButton, &QPushButton::clicked, this, &TemplateWindow::chooseAndSaveSvg);
    closeOnEscape(*this);
}

TemplateWindow::~TemplateWindow() = default;

void TemplateWindow::setDrawing(const Drawing& drawing)
{
    drawing_ = drawing;
    setWindowTitle(QString::fromStdString(drawing.title));
    ui->View->setDrawing(drawing);
    showPages();
}

// The box holds papers() in their own order and then the roll, so an index equal to
// papers().size() is the roll, as wide as RollWidthBox says. No selection, -1, counts as the first
// paper.
Paper TemplateWindow::paper() const
{
    const auto index = static_cast<std::size_t>(std::max(0, ui->PaperBox->currentIndex()));
    return index < papers().size() ? papers()[index] : rollPaper(ui->RollWidthBox->value());
}

// Taken from the view and not from zoom_, which is 0 while the drawing is fitted. At 5.67 pixels
// per millimetre on a screen of 3.78 it gives 1.5.
qreal TemplateWindow::shownZoom() const
{
    return ui->View->shownScale() / trueScale(*this).pixelsPerMm;
}

void TemplateWindow::savePdf(const std::filesystem::path& file) const
{
    const PagePlan plan = planPages(drawing_, paper());
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setTitle(QString::fromStdString(drawing_.title));
        pdf.setCreator(QStringLiteral("Voltaro"));
        printPages(pdf, paper(), plan);
    }
    saveAtomically(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void TemplateWindow::saveSvg(const std::filesystem::path& file) const
{
    voltaro::saveSvg(file, drawing_);
}

bool TemplateWindow::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* viewport = ui->ViewArea->viewport();
    if (watched == viewport && event->type() == QEvent::Resize)
        applyZoom();
    if (watched != viewport && watched != ui->View)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::Wheel: {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            const int notches = wheel->angleDelta().y();
            // A notch is 120 units: one up zooms by 1.25, two by 1.5625, one down by 0.8, and
            // finer wheels by fractions of a step. The pointer is given in the viewport's pixels
            // whichever of the two widgets got the event.
            if (notches != 0)
                zoomAbout(std::pow(wheelStep, notches / 120.0), widget->mapTo(viewport, wheel->position().toPoint()));
            return true;
        }
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() != Qt::LeftButton)
                break;
            // Kept in global coordinates, since the view itself moves under the pointer while it
            // is dragged and its local coordinates move with it.
            dragFrom_ = press->globalPosition().toPoint();
            dragScroll_ = {ui->ViewArea->horizontalScrollBar()->value(), ui->ViewArea->verticalScrollBar()->value()};
            ui->View->setCursor(Qt::ClosedHandCursor);
            return true;
        }
        case QEvent::MouseMove: {
            const auto* move = static_cast<QMouseEvent*>(event);
            if (!(move->buttons() & Qt::LeftButton))
                break;
            const QPoint moved = move->globalPosition().toPoint() - dragFrom_;
            // The bars go against the mouse so that the drawing follows it: 30 pixels to the right
            // take a bar from 200 to 170. Counting from the values at the press keeps rounding or
            // a stop at the end of a bar from adding up.
            ui->ViewArea->horizontalScrollBar()->setValue(dragScroll_.x() - moved.x());
            ui->ViewArea->verticalScrollBar()->setValue(dragScroll_.y() - moved.y());
            return true;
        }
        case QEvent::MouseButtonRelease:
            ui->View->setCursor(Qt::OpenHandCursor);
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TemplateWindow::printTemplate()
{
    runHandler(*this, [this] {
        const PagePlan plan = planPages(drawing_, paper());
        QPrinter printer(QPrinter::HighResolution);
        printer.setFullPage(true);
        printer.setDocName(fileNameFor(QString::fromStdString(drawing_.title)));
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        // The paper is the one chosen in this window: printPages sets the page layout itself,
        // after the dialog has closed.
        if (dialog.exec() == QDialog::Accepted)
            printPages(printer, paper(), plan);
    });
}

void TemplateWindow::chooseAndSavePdf()
{
    runHandler(*this, [this] {
        planPages(drawing_, paper());  // a drawing refused for this paper asks for no file
        if (const auto file = chooseFileToSave(*this, QStringLiteral("SavePdfDialog"), QString(), proposedFile(".pdf"),
                                               tr("PDF files (*.pdf)")))
            savePdf(systemPath(*file));
    });
}

void TemplateWindow::chooseAndSaveSvg()
{
    runHandler(*this, [this] {
        if (const auto file = chooseFileToSave(*this, QStringLiteral("SaveSvgDialog"), QString(), proposedFile(".svg"),
                                               tr("SVG files (*.svg)")))
            saveSvg(systemPath(*file));
    });
}

QString TemplateWindow::proposedFile(const char* extension) const
{
    return QDir::current().absoluteFilePath(fileNameFor(QString::fromStdString(drawing_.title)) +
                                            QLatin1String(extension));
}

void TemplateWindow::showPages()
{
    const Paper chosen = paper();
    ui->RollWidthBox->setVisible(chosen.roll());
    try {
        PagePlan plan = planPages(drawing_, chosen);
        const auto count = plan.pages.size();
        QString text = count == 1 ? tr("1 page") : tr("%1 pages").arg(count);
        // On a roll the length is the side that is not the roll's width: a landscape page 1500 mm
        // wide and 610 mm high reads ", 1500 mm long".
        if (chosen.roll())
            text += tr(", %1 mm long").arg(qRound(plan.landscape ? plan.pageWidth : plan.pageHeight));
        else if (plan.landscape)
            text += tr(", landscape");
        ui->PagesLabel->setText(text);
        ui->View->setPlan(std::move(plan));
    } catch (const Error&) {
        ui->PagesLabel->setText(tr("more than 200 pages"));
        // Takes away the plan of the earlier drawing or paper, so the view shows the drawing as it
        // stands.
        ui->View->setPlan(std::nullopt);
    }
}

void TemplateWindow::zoomTo(const QString& text)
{
    // "150 %" loses its sign and its space and becomes a zoom of 1.5; "5000" is held at 40. The
    // first item of the box means fit. Other text, zero or a negative number leaves zoom_ alone,
    // and applyZoom then puts the zoom in force back in the box.
    QString number = text.trimmed();
    if (number.endsWith(QLatin1Char('%')))
        number.chop(1);
    bool isNumber = false;
    const qreal percent = number.trimmed().toDouble(&isNumber);
    if (ui->ZoomBox->findText(text) == 0)
        zoom_ = 0;
    else if (isNumber && percent > 0)
        zoom_ = std::clamp(percent / 100, fewestZoom, mostZoom);
    applyZoom();
}

void TemplateWindow::zoomAbout(qreal factor, QPoint inViewport)
{
    QWidget* viewport = ui->ViewArea->viewport();
    // The point under the pointer is noted in millimetres at the old scale, then looked up in
    // pixels at the new one, so applyZoom must come between the two. If it now lies at x = 900 and
    // the pointer is at 300 in the viewport, the bar goes to 600. A bar stops at its ends, so near
    // an edge the point may shift.
    const QPointF held = ui->View->toMillimetres(ui->View->mapFrom(viewport, inViewport));
    zoom_ = std::clamp(shownZoom() * factor, fewestZoom, mostZoom);
    applyZoom();
    const QPointF now = ui->View->toPixels(held);
    ui->ViewArea->horizontalScrollBar()->setValue(qRound(now.x() - inViewport.x()));
    ui->ViewArea->verticalScrollBar()->setValue(qRound(now.y() - inViewport.y()));
}

void TemplateWindow::applyZoom()
{
    const QSize viewport = ui->ViewArea->viewport()->size();
    const ScreenScale screen = trueScale(*this);
    if (zoom_ <= 0) {
        ui->View->setScale(0);
        ui->View->resize(viewport);
        ui->ZoomBox->setCurrentIndex(0);
    } else {
        const qreal scale = zoom_ * screen.pixelsPerMm;
        ui->View->setScale(scale);
        // Never smaller than the viewport, so the desk fills it even when the drawing is tiny.
        // This is why a resize of the viewport comes back here at a fixed zoom too.
        ui->View->resize(ui->View->sizeAt(scale).expandedTo(viewport));
        const int item = ui->ZoomBox->findText(percentText(zoom_));
        // A zoom that is not among the items gives -1, which empties the box, so the text must be
        // set after the index.
        ui->ZoomBox->setCurrentIndex(item);
        ui->ZoomBox->setEditText(percentText(zoom_));
    }
    ui->ScaleNote->setText(screen.known
                               ? QString()
                               : tr("(screen size unknown, %1 dpi taken)").arg(qRound(screen.pixelsPerMm * mmPerInch)));
}

TemplateWindow& showTemplate(QWidget& owner, const Drawing& drawing)
{
    // The window is a child of `owner`, which deletes it, and is found again here for the next
    // drawing, with its paper and zoom kept.
    TemplateWindow* shown = owner.findChild<TemplateWindow*>(QString(), Qt::FindDirectChildrenOnly);
    const bool opening = !shown;
    if (opening)
        shown = new TemplateWindow(owner);
    shown->setDrawing(drawing);
    // With the drawing's texts, which its controls need room for.
    if (opening)
        placeClearOfTheLog(*shown, Resizing::DownToControls);
    shown->show();
    shown->raise();
    shown->activateWindow();
    return *shown;
}

}  // namespace voltaro
