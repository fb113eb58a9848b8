/*
 * Two parameterised GoogleTest suites open windows, press their buttons and write what the screen
 * then shows as PNG files. Their case lists come from calculatorTable() plus a few entries added
 * by hand, so a new table row brings its own shots. Both tests skip without a folder, then keep
 * one order: show, wait for exposure, change the window, process events, grab, save. Both suites
 * write into the same folder, so file names must differ across the two lists.
 */
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QtTest/QTest>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/template/template_window.h"
#include "app/voltaro_fixture.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;

// Saves a PNG of each window as it opens, default texts in its boxes (and of
// the plate capacitor window showing a warning), into the folder
// VOLTARO_SCREENSHOTS names, for people to look at. The run on a
// virtual X display (tests/display/CMakeLists.txt) takes them from the screen.

struct ScreenshotCase {
    std::string window;
    std::string file;
    // Becomes the test's name, which GoogleTest needs unique within the suite. The default copies
    // window, declared above it, so a second case for the same window must pass its own name.
    std::string name = window;
    // Typed into the window, then its button pressed, before the shot.
    std::map<std::string, QString> texts = {};
    std::string button = {};
};

// The PNG of a window: the names data/screenshots/ publishes, else its
// calculator's name.
std::string fileName(const CalculatorWindowRow& row)
{
    static const std::map<std::string_view, std::string_view> published{
        {"vdg", "van_de_graaff"}, {"leyden", "leyden_jar"},     {"disks", "two_disks"},
        {"gap", "spark_gap"},     {"plate", "plate_capacitor"},
    };
    // For example, "disks" gives "two_disks", while a name without an entry is used unchanged.
    const auto found = published.find(row.calculator().name);
    return std::string(found == published.end() ? row.calculator().name : found->second);
}

// A row whose mainWindowButton is empty gives two cases, such as X and XCalculated. The second
// presses the first of the row's calculateButtons, so such a row needs at least one.
std::vector<ScreenshotCase> windowShots()
{
    std::vector<ScreenshotCase> cases{{"Form0", "main_window.png"}};
    for (const CalculatorWindowRow& row : calculatorTable())
        cases.push_back({std::string(row.name), fileName(row) + ".png"});
    // The warning line under the buttons.
    cases.push_back({"Form5", "plate_capacitor_warning.png", "Form5Warning", {{"Ec", "1000"}}, "Button1"});
    // The "More..." calculators after a calculation, and one with a warning.
    for (const CalculatorWindowRow& row : calculatorTable())
        if (row.mainWindowButton.empty())
            cases.push_back({std::string(row.name),
                             fileName(row) + "_calculated.png",
                             std::string(row.name) + "Calculated",
                             {},
                             std::string(row.calculateButtons.front().button)});
    const CalculatorWindowRow& dielectric = *findCalculatorWindow("DielectricForm");
    cases.push_back({"DielectricForm",
                     "dielectric_warning.png",
                     "DielectricFormWarning",
                     {{"thickness", "0"}},
                     std::string(dielectric.calculateButtons.front().button)});
    return cases;
}

class Screenshot : public testing_support::VoltaroTest, public ::testing::WithParamInterface<ScreenshotCase> {};

TEST_P(Screenshot, OfTheWindowWithItsDefaultTexts)
{
    const QString folder = qEnvironmentVariable("VOLTARO_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VOLTARO_SCREENSHOTS names no folder";
    QWidget& shown = window(GetParam().window);
    shown.show();
    // The grab reads pixels from the screen, so another window lying on top would end up in the
    // picture.
    shown.raise();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    for (const auto& [box, text] : GetParam().texts)
        control<QLineEdit>(GetParam().window, box).setText(text);
    if (!GetParam().button.empty())
        control<QPushButton>(GetParam().window, GetParam().button).click();
    // Changed texts and results only schedule a repaint; handling the pending events draws them
    // before the grab.
    QApplication::processEvents();

    const QPixmap shot = shown.screen()->grabWindow(shown.winId());
    // A pixmap's size counts device pixels and a widget's counts logical ones: 400 x 300 at ratio
    // 2 must give 800 x 600.
    ASSERT_EQ(shot.size(), shown.size() * shown.devicePixelRatio());
    // mkpath also succeeds when the folder already exists.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(shot.save(QDir(folder).filePath(QString::fromStdString(GetParam().file)), "PNG")) << GetParam().file;
}

INSTANTIATE_TEST_SUITE_P(Windows, Screenshot, ::testing::ValuesIn(windowShots()),
                         [](const auto& info) { return info.param.name; });

// The template window that each "Cutting template..." button opens.
struct TemplateScreenshotCase {
    std::string window;
    std::string button;
    std::string file;
    // The entry to choose in ZoomBox; it also decides the suffix of the test's name.
    std::string zoom = "Fit";
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace. A
// failure then reads, for example, "Form3 100 %".
void PrintTo(const TemplateScreenshotCase& c, std::ostream* os)
{
    *os << c.window << " " << c.zoom;
}

std::vector<TemplateScreenshotCase> templateShots()
{
    std::vector<TemplateScreenshotCase> cases;
    for (const CalculatorWindowRow& row : calculatorTable())
        if (!row.cuttingTemplateButton.empty())
            cases.push_back(
                {std::string(row.name), std::string(row.cuttingTemplateButton), fileName(row) + "_template.png"});
    cases.push_back({"Form3", "Button2", "two_disks_template_true_size.png", "100 %"});
    return cases;
}

class TemplateScreenshot : public testing_support::VoltaroTest,
                           public ::testing::WithParamInterface<TemplateScreenshotCase> {};

TEST_P(TemplateScreenshot, OfTheTemplateOfTheDefaultTexts)
{
    const QString folder = qEnvironmentVariable("VOLTARO_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VOLTARO_SCREENSHOTS names no folder";
    window(GetParam().window).show();
    control<QPushButton>(GetParam().window, GetParam().button).click();
    // The search covers the calculator window's descendants, so it finds the template window only
    // if that is parented there; null means the click opened none.
    auto* shown = window(GetParam().window).findChild<TemplateWindow*>();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    auto* zoom = shown->findChild<QComboBox*>(QStringLiteral("ZoomBox"));
    zoom->setCurrentText(QString::fromStdString(GetParam().zoom));
    // QComboBox emits textActivated only when a user picks an entry, not on setCurrentText, so
    // slots connected to it need this emit to see the new zoom.
    emit zoom->textActivated(zoom->currentText());
    QApplication::processEvents();

    const QPixmap shot = shown->screen()->grabWindow(shown->winId());
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(shot.save(QDir(folder).filePath(QString::fromStdString(GetParam().file)), "PNG")) << GetParam().file;
}

INSTANTIATE_TEST_SUITE_P(TemplateWindows, TemplateScreenshot, ::testing::ValuesIn(templateShots()),
                         [](const auto& info) {
                             // Test names cannot hold the space and percent sign of "100 %", hence
                             // the fixed suffix. Every zoom but "Fit" gets it, so two such cases
                             // for one window would clash.
                             return info.param.window + (info.param.zoom == "Fit" ? "" : "AtTrueSize");
                         });

}  // namespace
}  // namespace voltaro
