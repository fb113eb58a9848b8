/*
 * Saves a cutting template as PDF through the template window and measures the result with
 * poppler's tools. The same drawing and paper go to planPages, whose plan says how many pages to
 * expect, how large they are and where the check bars lie. pdfinfo confirms the count and the
 * size; pdftoppm then renders the pages to PGM files, which are read back as grey pixels so that
 * the bar's length can be counted. Without poppler the tests are skipped.
 */
#include <gtest/gtest.h>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <optional>

#include "app/template/template_window.h"
#include "core/calculators/leyden_jar.h"
#include "core/calculators/two_disks.h"
#include "core/catalogue.h"
#include "core/drawing/page_plan.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;

// What a poppler tool prints; nothing when it fails.
std::optional<QByteArray> run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    // Empty output still counts as success: pdftoppm writes its pages to files, so its caller
    // tests only that a value is there.
    return process.readAllStandardOutput();
}

// A page rendered in grey at 10 pixels per millimetre.
struct Greymap {
    int width = 0;
    int height = 0;
    QByteArray pixels;
    // Rows lie one after another, so the pixel is at y * width + x; the caller keeps x and y
    // inside the page. The cast matters where char is signed, since white, 255, would read as -1
    // and pass for dark.
    bool dark(int x, int y) const { return static_cast<unsigned char>(pixels[y * width + x]) < 128; }
};

Greymap readPgm(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = in.readAll();
    // "P5", width, height, largest value, then one byte per pixel after a single blank.
    const QRegularExpression header(QStringLiteral("^P5\\s+(\\d+)\\s+(\\d+)\\s+255\\s"));
    // Latin-1 makes one character of each byte, so the length of the match is also the offset of
    // the first pixel.
    const auto match = header.match(QString::fromLatin1(bytes.left(64)));
    if (!match.hasMatch())
        return {};
    Greymap map{match.captured(1).toInt(), match.captured(2).toInt(), {}};
    map.pixels = bytes.mid(match.capturedLength());
    return map;
}

// `paper` is the text picked in the window's box and, except for a roll, the name given to
// findPaper; `tiled` says whether more than one page is expected.
struct PdfCase {
    const char* name;
    const Calculator* calculator;
    const char* paper;
    bool tiled;
    int roll = 0;  // mm, for the paper "Roll"
};

class TemplatePdf : public ::testing::TestWithParam<PdfCase> {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            GTEST_SKIP() << "poppler-utils is not installed";
        ASSERT_TRUE(folder_.isValid());
    }

    QTemporaryDir folder_;
};

TEST_P(TemplatePdf, PrintsAtTrueScaleOnThePlannedPagesWithACheckBarOnEach)
{
    const PdfCase& c = GetParam();
    const Drawing drawing = cuttingTemplate(*c.calculator, c.calculator->defaults());
    const Paper paper = c.roll ? rollPaper(c.roll) : *findPaper(c.paper);
    const PagePlan plan = planPages(drawing, paper);
    EXPECT_EQ(plan.pages.size() > 1, c.tiled);

    QWidget owner;
    auto* shown = new TemplateWindow(owner);
    shown->setDrawing(drawing);
    const QString pdf = folder_.filePath(QStringLiteral("template.pdf"));
    // The window offers the locale's paper first; take the case's.
    shown->findChild<QComboBox*>(QStringLiteral("PaperBox"))->setCurrentText(QString::fromUtf8(c.paper));
    if (c.roll)
        shown->findChild<QSpinBox*>(QStringLiteral("RollWidthBox"))->setValue(c.roll);
    shown->savePdf(pdf.toStdString());

    const auto printed = run(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(printed);
    const QString info = QString::fromUtf8(*printed);
    // The line break in the pattern keeps an expected 1 from matching a count of 12.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(plan.pages.size()))))
        << info.toStdString();
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    const double pointsPerMm = 72 / 25.4;
    EXPECT_NEAR(size.captured(1).toDouble(), plan.pageWidth * pointsPerMm, 1);
    EXPECT_NEAR(size.captured(2).toDouble(), plan.pageHeight * pointsPerMm, 1);

    // 254 dots per inch are 10 per millimetre, so one pixel is 0.1 mm.
    ASSERT_TRUE(run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"),
                                                 pdf, folder_.filePath(QStringLiteral("page"))}));
    // pdftoppm pads the page number to the width of the page count: page-1.pgm of 4 pages,
    // page-01.pgm of 12.
    const int digits = QString::number(plan.pages.size()).size();
    for (const PrintedPage& page : plan.pages) {
        // Worked out from the element's address, so `page` has to be a reference into plan.pages,
        // not a copy.
        const int number = static_cast<int>(&page - plan.pages.data()) + 1;
        SCOPED_TRACE(number);
        const Greymap map =
            readPgm(folder_.filePath(QStringLiteral("page-%1.pgm").arg(number, digits, 10, QLatin1Char('0'))));
        ASSERT_GT(map.width, 0);
        EXPECT_NEAR(map.width, plan.pageWidth * 10, 1);
        // Along the middle of the bar, from its middle out to both ends.
        const Line bar = std::get<Line>(page.furniture.paths.front().edges.front());
        const int row = static_cast<int>(bar.from.y * 10);
        // Half the sum, times 10: ends at 50 and 150 mm would give pixel 1000.
        const int middle = static_cast<int>((bar.from.x + bar.to.x) * 5);
        ASSERT_TRUE(map.dark(middle, row));
        int left = middle;
        int right = middle;
        // The edge test comes first, so that dark is not asked for a pixel outside the row.
        while (left > 0 && map.dark(left - 1, row))
            --left;
        while (right + 1 < map.width && map.dark(right + 1, row))
            ++right;
        // Both end pixels count, hence the + 1; 1000 pixels are 100 mm, and the tolerance is 0.3
        // mm.
        EXPECT_NEAR(right - left + 1, 1000, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, TemplatePdf,
                         ::testing::Values(PdfCase{"LeydenJarOnA4", &leydenJar, "A4", false},
                                           PdfCase{"TwoDisksOnA4", &twoDisks, "A4", true},
                                           PdfCase{"TwoDisksOnLetter", &twoDisks, "Letter", true},
                                           PdfCase{"TwoDisksOnLegal", &twoDisks, "Legal", true},
                                           PdfCase{"TwoDisksOnARoll", &twoDisks, "Roll", false, 610},
                                           PdfCase{"LeydenJarOnANarrowRoll", &leydenJar, "Roll", false, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voltaro
