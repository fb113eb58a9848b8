/*
 * Drives the template window of a started Voltaro as a user would, by its buttons, boxes and
 * dialogs, and checks what it shows and writes. A click that opens a modal dialog does not return
 * until the dialog closes, so a timer set going beforehand reads and closes it from inside the
 * dialog's event loop. expectingDialog_ is set around such a click, or the fixture's guard would
 * fail the test and dismiss the dialog. The preview tests compare the view's pixels with the plan
 * from planPages; the pen test paints on an image and needs no window.
 */
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <functional>
#include <utility>
#include <vector>

#include "app/template/drawing_painter.h"
#include "app/template/drawing_view.h"
#include "app/template/template_window.h"
#include "app/voltaro_fixture.h"
#include "core/calculators/two_disks.h"
#include "core/catalogue.h"
#include "core/drawing/page_plan.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;
using testing_support::ShownBox;

struct ButtonCase {
    const char* window;
    const char* button;
    const char* title;
};

// GoogleTest finds this through the type's namespace and describes a failing case by its window
// and button rather than by its raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os)
{
    *os << c.window << " " << c.button;
}

class CuttingTemplateButton : public testing_support::VoltaroTest, public ::testing::WithParamInterface<ButtonCase> {
protected:
    QPushButton& button() const { return control<QPushButton>(GetParam().window, GetParam().button); }

    TemplateWindow* templateWindow() const
    {
        return window(GetParam().window).findChild<TemplateWindow*>(QString(), Qt::FindDirectChildrenOnly);
    }
};

TEST_P(CuttingTemplateButton, OpensTheTemplateWindowWithoutAppendingToTheLog)
{
    window(GetParam().window).show();
    const QString logBefore = memo().toPlainText();
    EXPECT_EQ(button().text(), "Cutting template...");

    button().click();

    TemplateWindow* shown = templateWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowTitle(), GetParam().title);
    EXPECT_EQ(memo().toPlainText(), logBefore);

    // A second press shows the same window again.
    button().click();
    EXPECT_EQ(window(GetParam().window).findChildren<TemplateWindow*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, CuttingTemplateButton,
                         ::testing::Values(ButtonCase{"Form2", "Button2", "Cutting template: Leyden jar"},
                                           ButtonCase{"Form3", "Button2", "Cutting template: two disks from a plate"},
                                           ButtonCase{"Form5", "Button3", "Cutting template: plate capacitor"}),
                         [](const auto& info) { return std::string(info.param.window); });

// One box of the window gets `text`, the others keep their default texts, and `message` is the
// whole text expected in the message box.
struct RefusalCase {
    const char* name;
    const char* window;
    const char* button;
    const char* box;
    const char* text;
    const char* message;
};

class CuttingTemplateRefusal : public testing_support::VoltaroTest,
                               public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CuttingTemplateRefusal, ShowsItsMessageAndOpensNothing)
{
    const RefusalCase& c = GetParam();
    window(c.window).show();
    control<QLineEdit>(c.window, c.box).setText(c.text);
    const QString logBefore = memo().toPlainText();

    // When no box comes up, `shown` keeps its empty defaults and the comparisons below fail.
    const ShownBox shown = clickExpectingBox(control<QPushButton>(c.window, c.button));

    EXPECT_EQ(shown.text, c.message);
    EXPECT_EQ(shown.caption, "Voltaro");
    EXPECT_EQ(shown.icon, QMessageBox::Critical);
    EXPECT_EQ(window(c.window).findChild<TemplateWindow*>(), nullptr);
    EXPECT_EQ(memo().toPlainText(), logBefore);
}

// The two numeric cases of Es differ in where they stop: 0 faults in the calculation itself, while
// -16 gets through it and is refused as a size.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CuttingTemplateRefusal,
    ::testing::Values(
        RefusalCase{"ZeroPlate", "Form3", "Button2", "EL", "0",
                    "Cannot draw the template: the plate's largest size is 0 cm, and every size must be more than 0."},
        RefusalCase{
            "PlateLargerThanItsDielectric", "Form5", "Button3", "Ec", "200",
            "Cannot draw the template: the capacitor plate, 12.3846 x 12.3846 cm, is larger than its dielectric, "
            "10 x 10 cm."},
        RefusalCase{"CupSideOfNegativeLength", "Form2", "Button2", "Es", "-16",
                    "Cannot draw the template: the cup side length is -16 cm, and every size must be more than 0."},
        RefusalCase{"CalculationFaults", "Form2", "Button2", "Es", "0", "Floating point division by zero."},
        RefusalCase{"RefusedText", "Form2", "Button2", "Eh", "5 cm", "'5 cm' is not a valid number."}),
    [](const auto& info) { return std::string(info.param.name); });

// The template window of the two disks, with their default texts.
class TemplateWindowFiles : public testing_support::VoltaroTest {
protected:
    void SetUp() override
    {
        // The base starts Voltaro, and window() reads the windows it made, so it has to run first.
        VoltaroTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        window("Form3").show();
        control<QPushButton>("Form3", "Button2").click();
        shown_ = window("Form3").findChild<TemplateWindow*>();
        ASSERT_NE(shown_, nullptr);
    }

    // Clicks `name` in the template window; each file dialog it opens gets the
    // next of `files`, and a message box it shows is read and dismissed.
    ShownBox clickChoosing(const char* name, std::vector<QString> files)
    {
        ShownBox seen;
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && !files.empty()) {
                dialog->selectFile(files.front());
                files.erase(files.begin());
                // QFileDialog's own accept is protected; through the base class the call is
                // allowed and, being virtual, still runs QFileDialog's.
                static_cast<QDialog*>(dialog)->accept();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                seen = {
                    true, box->text(), box->windowTitle(), box->icon(), box->standardButtons(), box->windowModality()};
                box->button(QMessageBox::Ok)->click();
            }
        });
        expectingDialog_ = true;
        answerer.start(1);
        shown_->findChild<QPushButton*>(QString::fromUtf8(name))->click();
        expectingDialog_ = false;
        EXPECT_TRUE(files.empty()) << "fewer file dialogs than files";
        return seen;
    }

    QString path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }

    QTemporaryDir folder_;
    // A Qt child of Form3's window, so it goes with that window and is not deleted here.
    TemplateWindow* shown_ = nullptr;
};

TEST_F(TemplateWindowFiles, SavePdfAndSaveSvgWriteTheirFiles)
{
    // The chosen names have no extension; the files are looked for as disks.pdf and disks.svg, so
    // the ending has to be added on saving.
    EXPECT_FALSE(clickChoosing("SavePdfButton", {path("disks")}).shown);
    EXPECT_FALSE(clickChoosing("SaveSvgButton", {path("disks")}).shown);

    QFile pdf(path("disks.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
    QFile svg(path("disks.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<g id=\"disk-2\">"));
}

TEST_F(TemplateWindowFiles, ADrawingOfMoreThanTwoHundredPagesIsRefusedBeforeAFileIsAsked)
{
    // In centimetres, so the plate is 40 m by 25 m. Even without margins that is over 16000 sheets
    // of A4, 210 x 297 mm each.
    control<QLineEdit>("Form3", "EL").setText("4000");
    control<QLineEdit>("Form3", "EA").setText("2500");
    // A second press reuses the open window, so shown_ stays valid and now holds the larger
    // drawing.
    control<QPushButton>("Form3", "Button2").click();
    const ShownBox shown = clickChoosing("PrintButton", {});
    EXPECT_TRUE(shown.text.startsWith("Cannot print the template: the drawing, 4000.")) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.endsWith(" cm, needs more than 200 pages of A4.") ||
                shown.text.endsWith(" cm, needs more than 200 pages of Letter."))
        << shown.text.toStdString();
    EXPECT_EQ(clickChoosing("SavePdfButton", {}).text, shown.text);
}

TEST_F(TemplateWindowFiles, ThePrintDialogOffersAFileNameWithoutAColon)
{
    QString docName;
    QString fileName;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        // The dialog is rejected once it has been read, so nothing is printed.
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            docName = dialog->printer()->docName();
            // The box belongs to Qt's own dialog and may be missing; fileName then stays empty.
            if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
                fileName = file->text();
            dialog->reject();
        }
    });
    expectingDialog_ = true;
    answerer.start(1);
    shown_->findChild<QPushButton*>(QStringLiteral("PrintButton"))->click();
    expectingDialog_ = false;

    // The window's title has a colon after `Cutting template`; the document's name has a spaced
    // hyphen there.
    EXPECT_EQ(docName, "Cutting template - two disks from a plate");
    // Qt's dialog fills the name in on X11 only.
    if (QGuiApplication::platformName() == "xcb") {
        EXPECT_TRUE(fileName.endsWith("/Cutting template - two disks from a plate.pdf")) << fileName.toStdString();
    }
}

TEST_F(TemplateWindowFiles, SavePdfAndSaveSvgProposeTheNamePrintGivesTheDocument)
{
    for (const auto& [button, extension] : {std::pair{"SavePdfButton", ".pdf"}, std::pair{"SaveSvgButton", ".svg"}}) {
        QString proposed;
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                // value(0) gives an empty text for an empty list, so a dialog with no proposal
                // fails the comparison below instead of stopping the program.
                proposed = dialog->selectedFiles().value(0);
                dialog->reject();
            }
        });
        expectingDialog_ = true;
        answerer.start(1);
        shown_->findChild<QPushButton*>(QString::fromUtf8(button))->click();
        expectingDialog_ = false;
        EXPECT_EQ(proposed, QDir::current().absoluteFilePath("Cutting template - two disks from a plate" +
                                                             QString::fromUtf8(extension)));
    }
}

TEST_F(TemplateWindowFiles, AFolderThatIsNotThereIsReported)
{
    // The temporary folder is new and holds nothing, so the folder `missing` cannot exist.
    const ShownBox shown = clickChoosing("SaveSvgButton", {path("missing/disks.svg")});
    EXPECT_EQ(shown.text, "Invalid filename.");
}

TEST_F(TemplateWindowFiles, OffersEveryPaperAndARollOfAChosenWidth)
{
    auto& paperBox = *shown_->findChild<QComboBox*>(QStringLiteral("PaperBox"));
    auto& rollWidth = *shown_->findChild<QSpinBox*>(QStringLiteral("RollWidthBox"));
    auto& pages = *shown_->findChild<QLabel*>(QStringLiteral("PagesLabel"));
    QStringList items;
    for (int i = 0; i < paperBox.count(); ++i)
        items << paperBox.itemText(i);
    EXPECT_EQ(items, QStringList({"A4", "Letter", "A3", "Legal", "Tabloid", "A2", "A1", "A0", "Roll"}));
    // isVisible also depends on the window, which the click in SetUp has shown; false here
    // therefore means that the box itself is hidden.
    EXPECT_FALSE(rollWidth.isVisible());

    paperBox.setCurrentText(QStringLiteral("A4"));
    const QString onA4 = pages.text();
    paperBox.setCurrentText(QStringLiteral("Roll"));
    EXPECT_TRUE(rollWidth.isVisible());
    EXPECT_EQ(shown_->paper().name, "610 mm roll");
    // Along the roll the plate's metre, and its 50 cm across the 610 mm.
    EXPECT_EQ(pages.text(), "1 page, 1020 mm long") << onA4.toStdString();
    // The plate's 1000 mm do not fit across 914 mm either, so they stay along the roll and the
    // length is unchanged.
    rollWidth.setValue(914);
    EXPECT_EQ(shown_->paper().name, "914 mm roll");
    EXPECT_EQ(pages.text(), "1 page, 1020 mm long");
}

TEST_F(TemplateWindowFiles, HundredPercentIsTrueSizeAndTheWheelZoomsAboutThePointer)
{
    auto& zoomBox = *shown_->findChild<QComboBox*>(QStringLiteral("ZoomBox"));
    auto& view = *shown_->findChild<DrawingView*>(QStringLiteral("View"));
    auto& area = *shown_->findChild<QScrollArea*>(QStringLiteral("ViewArea"));
    zoomBox.setCurrentText(QStringLiteral("100 %"));
    // Qt sends textActivated only for a user's choice, not for setCurrentText, so the test sends
    // it itself.
    emit zoomBox.textActivated(QStringLiteral("100 %"));
    EXPECT_DOUBLE_EQ(shown_->shownZoom(), 1);
    const QScreen& screen = *shown_->screen();
    // For a screen that does not know its size in millimetres the logical resolution is used, and
    // ScaleNote then has a text. At 96 dots per inch the scale is 96 / 25.4, about 3.78 pixels per
    // millimetre.
    const bool known = !screen.physicalSize().isEmpty();
    const qreal pixelsPerMm = (known ? screen.physicalDotsPerInch() : shown_->logicalDpiX()) / 25.4;
    EXPECT_NEAR(view.shownScale(), pixelsPerMm, 1e-9);
    EXPECT_EQ(shown_->findChild<QLabel*>(QStringLiteral("ScaleNote"))->text().isEmpty(), known);

    // Left of the middle, so that zooming about the centre would not pass for zooming about the
    // pointer.
    const QPoint pointer(area.viewport()->width() / 3, area.viewport()->height() / 2);
    const QPointF under = view.toMillimetres(view.mapFrom(area.viewport(), pointer));
    // An angle of 240 is two wheel notches of 120. The zoom expected below is 1.25 for each notch,
    // 1.25 x 1.25 = 1.5625, which the box shows as 156 %.
    QWheelEvent wheel(view.mapFrom(area.viewport(), pointer), view.mapToGlobal(view.mapFrom(area.viewport(), pointer)),
                      QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    EXPECT_NEAR(shown_->shownZoom(), 1.5625, 1e-9);
    EXPECT_EQ(zoomBox.currentText(), "156 %");
    // The millimetre point that was under the pointer has to be there still; rounding to whole
    // pixels is why 1.5 pixels are allowed.
    const QPointF now = view.mapTo(area.viewport(), view.toPixels(under).toPoint());
    EXPECT_NEAR(now.x(), pointer.x(), 1.5);
    EXPECT_NEAR(now.y(), pointer.y(), 1.5);

    // A zoom typed in the box.
    zoomBox.lineEdit()->setText(QStringLiteral("250"));
    emit zoomBox.lineEdit()->returnPressed();
    EXPECT_DOUBLE_EQ(shown_->shownZoom(), 2.5);
    EXPECT_EQ(zoomBox.currentText(), "250 %");

    zoomBox.setCurrentIndex(0);
    emit zoomBox.textActivated(QStringLiteral("Fit"));
    EXPECT_EQ(view.size(), area.viewport()->size());
}

// The preview shows the paper: at 100 % each page a white sheet of the
// paper's true size on the grey desk, its top margin blank, one for each page
// of the plan's first row and the desk where the plan prints none.
TEST_F(TemplateWindowFiles, ThePreviewShowsEachPageAsASheetOfTheTrueSizeOnTheDesk)
{
    auto& zoomBox = *shown_->findChild<QComboBox*>(QStringLiteral("ZoomBox"));
    auto& paperBox = *shown_->findChild<QComboBox*>(QStringLiteral("PaperBox"));
    auto& view = *shown_->findChild<DrawingView*>(QStringLiteral("View"));
    for (const char* paper : {"A4", "Letter", "A3"}) {
        SCOPED_TRACE(paper);
        paperBox.setCurrentText(QString::fromUtf8(paper));
        zoomBox.setCurrentText(QStringLiteral("100 %"));
        emit zoomBox.textActivated(QStringLiteral("100 %"));
        // Planned apart from the window, from the same default values that fill Form3, so the two
        // can be compared.
        const PagePlan plan = planPages(cuttingTemplate(twoDisks, twoDisks.defaults()), *findPaper(paper));
        // grab draws the whole view, including what is scrolled out of sight, so no sheet of the
        // row is missed.
        const QImage image = view.grab().toImage();
        // Device pixels, at whatever scale factor the test runs.
        const qreal scale = view.shownScale() * image.devicePixelRatio();

        // Across the first row's top margins, 5 mm below the sheets' top edge.
        const int y = qRound(view.toPixels({0, 5}).y() * image.devicePixelRatio());
        std::vector<std::pair<bool, int>> runs;  // white or not, and how long
        // Splits the pixel row into runs of one kind. Desk 20, sheet 794, desk 20 would give
        // {false, 20}, {true, 794}, {false, 20}; 794 pixels are A4's 210 mm at 96 dots per inch
        // and a scale factor of 1.
        for (int x = 0; x < image.width(); ++x) {
            const bool white = image.pixel(x, y) == qRgb(255, 255, 255);
            if (runs.empty() || runs.back().first != white)
                runs.push_back({white, 0});
            ++runs.back().second;
        }
        std::vector<int> sheets;
        for (const auto& [white, length] : runs)
            if (white)
                sheets.push_back(length);
        const auto inFirstRow =
            std::count_if(plan.pages.begin(), plan.pages.end(), [](const PrintedPage& page) { return page.row == 1; });
        // Two sheets with no desk between them would merge into one run and fail here.
        ASSERT_EQ(sheets.size(), static_cast<std::size_t>(inFirstRow));
        for (const int width : sheets)
            EXPECT_NEAR(width, plan.pageWidth * scale, 2);
        EXPECT_EQ(image.pixel(1, y), qRgb(128, 128, 128));
    }
}

struct PenCase {
    const char* name;
    PenWidths widths;
    bool dark;
};

class PreviewPens : public ::testing::TestWithParam<PenCase> {};

TEST_P(PreviewPens, AThinLineShrunkBelowAPixelStaysVisibleOnlyInThePreview)
{
    QImage image(120, 20, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image's pixels are read.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(0.1, 0.1);  // a tenth of a pixel per millimetre: the 0.3 mm cut line is 0.03 px
        // At this scale the line runs at 10.5 px, the middle of pixel row 10, and over the full
        // 120 px. A pen 0.03 px wide covers 3 % of that row, so even in black it leaves about 247
        // of 255; a pen one pixel wide covers the row.
        paintPiece(painter, {"cut", {{LineKind::Cut, {line({0, 105}, {1200, 105})}, false}}, {}}, GetParam().widths);
    }
    int darkest = 255;
    // Rows 9 to 11 are the line's own row and one neighbour on each side.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 9; y <= 11; ++y)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    EXPECT_EQ(darkest < 100, GetParam().dark) << darkest;
}

INSTANTIATE_TEST_SUITE_P(Widths, PreviewPens,
                         ::testing::Values(PenCase{"AsDrawn", PenWidths::AsDrawn, false},
                                           PenCase{"AtLeastOnePixel", PenWidths::AtLeastOnePixel, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voltaro
