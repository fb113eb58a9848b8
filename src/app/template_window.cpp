/*
 * Shows a drawing in a window of its own, tells how many pages it takes on the chosen paper, and
 * prints it or saves it as PDF or SVG. setDrawing stores the drawing and passes it to the view;
 * showPages then only updates the page count. Printing and PDF plan the pages again from the
 * stored drawing and the paper in the box. The zoom box and the size of the viewport together set
 * the size of the view, through fitView.
 */
#include "app/template_window.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QScreen>
#include <optional>

#include "app/error_report.h"
#include "app/template_print.h"
#include "app/window_setup.h"
#include "core/design/atomic_save.h"
#include "core/drawing/svg_writer.h"
#include "core/errors.h"
#include "ui_template_window.h"

namespace voltaro {
namespace {

// Looked up by the index of the box, so the order must match its items, and the bounds in fitView
// must follow the length of this array.
constexpr int zoomFactors[] = {1, 2, 4, 8};  // the items of ZoomBox

// Letter where the locale measures in inches, A4 elsewhere.
int defaultPaperIndex()
{
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? 1 : 0;
}

// Returns nothing when the dialog is cancelled. The suffix, given without its dot, is added to a
// name typed without one.
std::optional<std::filesystem::path> chooseFile(QWidget& owner, const QString& objectName, const QString& filter,
                                                const QString& suffix)
{
    QFileDialog dialog(&owner, QString(), QStringLiteral("."), filter);
    dialog.setObjectName(objectName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return std::filesystem::path(QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString());
}

// The print dialog offers the document's name, with ".pdf", as the file to print
// to: "Cutting template - Leyden jar", with no colon that other systems refuse.
QString fileNameFor(QString title)
{
    // The colon with its space goes first: were single colons replaced before it, "Cutting
    // template: Leyden jar" would become "Cutting template- Leyden jar". Slashes go too, since
    // they would split the name into folders.
    return title.replace(QStringLiteral(": "), QStringLiteral(" - ")).replace(u':', u'-').replace(u'/', u'-');
}

}  // namespace

TemplateWindow::TemplateWindow(QWidget& owner) : QMainWindow(&owner, Qt::Window), ui(std::make_unique<Ui::TemplateWindow>())
{
    ui->setupUi(this);
    for (const Paper& paper : papers())
        ui->PaperBox->addItem(QString::fromUtf8(paper.name.data(), static_cast<qsizetype>(paper.name.size())));
    ui->PaperBox->setCurrentIndex(defaultPaperIndex());
    ui->ViewArea->viewport()->installEventFilter(this);
    connect(ui->PaperBox, &QComboBox::currentIndexChanged, this, &TemplateWindow::showPages);
    connect(ui->ZoomBox, &QComboBox::currentIndexChanged, this, &TemplateWindow::fitView);
    connect(ui->PrintButton, &QPushButton::clicked, this, &TemplateWindow::PrintButtonClick);
    connect(ui->SavePdfButton, &QPushButton::clicked, this, &TemplateWindow::SavePdfButtonClick);
    connect(ui->SaveSvgButton, &QPushButton::clicked, this, &TemplateWindow::SaveSvgButtonClick);
    closeOnEscape(*this);
}

// Defined here, where Ui::TemplateWindow is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
TemplateWindow::~TemplateWindow() = default;

void TemplateWindow::setDrawing(const Drawing& drawing)
{
    drawing_ = drawing;
    setWindowTitle(QString::fromStdString(drawing.title));
    ui->View->setDrawing(drawing);
    showPages();
}

const Paper& TemplateWindow::paper() const
{
    // The box was filled from papers() in order, so its index is also the paper's; -1, no
    // selection, gives the first.
    return papers()[static_cast<std::size_t>(std::max(0, ui->PaperBox->currentIndex()))];
}

void TemplateWindow::savePdf(const std::filesystem::path& file) const
{
    const PagePlan plan = planPages(drawing_, paper());
    QByteArray bytes;
    {
        // The PDF is made in memory, so an error in planning or painting comes before the file is
        // touched. The block closes the writer and its buffer before the bytes are read.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setTitle(QString::fromStdString(drawing_.title));
        pdf.setCreator(QStringLiteral("Voltaro"));
        printPages(pdf, drawing_, paper(), plan);
    }
    saveAtomically(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void TemplateWindow::saveSvg(const std::filesystem::path& file) const
{
    // The namespace must be named, because the member saveSvg hides the free function of the same
    // name.
    voltaro::saveSvg(file, drawing_);
}

bool TemplateWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->ViewArea->viewport() && event->type() == QEvent::Resize)
        fitView();
    return QMainWindow::eventFilter(watched, event);
}

void TemplateWindow::PrintButtonClick()
{
    runHandler(*this, [this] {
        const PagePlan plan = planPages(drawing_, paper());
        QPrinter printer(QPrinter::HighResolution);
        printer.setFullPage(true);
        printer.setDocName(fileNameFor(QString::fromStdString(drawing_.title)));
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        if (dialog.exec() == QDialog::Accepted)
            printPages(printer, drawing_, paper(), plan);
    });
}

void TemplateWindow::SavePdfButtonClick()
{
    runHandler(*this, [this] {
        planPages(drawing_, paper());  // a drawing refused for this paper asks for no file
        if (const auto file = chooseFile(*this, QStringLiteral("SavePdfDialog"), tr("PDF files (*.pdf)"), "pdf"))
            savePdf(*file);
    });
}

void TemplateWindow::SaveSvgButtonClick()
{
    runHandler(*this, [this] {
        if (const auto file = chooseFile(*this, QStringLiteral("SaveSvgDialog"), tr("SVG files (*.svg)"), "svg"))
            saveSvg(*file);
    });
}

void TemplateWindow::showPages()
{
    try {
        const PagePlan plan = planPages(drawing_, paper());
        const auto count = plan.pages.size();
        ui->PagesLabel->setText((count == 1 ? tr("1 page") : tr("%1 pages").arg(count)) +
                                (plan.landscape ? tr(", landscape") : QString()));
    } catch (const Error&) {
        ui->PagesLabel->setText(tr("more than 200 pages"));
    }
}

void TemplateWindow::fitView()
{
    // With the third item, a viewport of 800 by 600 pixels gives a view of 3200 by 2400. No
    // selection counts as the first item, factor 1.
    const int factor = zoomFactors[std::clamp(ui->ZoomBox->currentIndex(), 0, 3)];
    ui->View->resize(ui->ViewArea->viewport()->size() * factor);
}

// A new window is held to nine tenths of the screen's free area: with 1280 by 720 free, 1200 by
// 600 becomes 1152 by 600. Later calls reuse the window at the size the user left it.
TemplateWindow& showTemplate(QWidget& owner, const Drawing& drawing)
{
    TemplateWindow* shown = owner.findChild<TemplateWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!shown) {
        shown = new TemplateWindow(owner);
        // A large scale factor or a small screen leaves it its designed size only where that fits.
        if (const QScreen* screen = owner.screen())
            shown->resize(shown->size().boundedTo(screen->availableGeometry().size() * 9 / 10));
    }
    shown->setDrawing(drawing);
    shown->show();
    shown->raise();
    shown->activateWindow();
    return *shown;
}

}  // namespace voltaro
