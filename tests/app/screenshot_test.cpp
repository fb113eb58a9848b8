#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QtTest/QTest>

#include "app/template_window.h"
#include "voltaro_fixture.h"

namespace voltaro {
namespace {

// Saves a PNG of each window as it opens, default texts in its boxes, into
// the folder VOLTARO_SCREENSHOTS names, for people to look at. The run on a
// virtual X display (tests/app/CMakeLists.txt) takes them from the screen.

struct ScreenshotCase {
    const char* window;
    const char* file;
};

class Screenshot : public testing_support::VoltaroTest, public ::testing::WithParamInterface<ScreenshotCase> {};

TEST_P(Screenshot, OfTheWindowWithItsDefaultTexts)
{
    const QString folder = qEnvironmentVariable("VOLTARO_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VOLTARO_SCREENSHOTS names no folder";
    QWidget& shown = window(GetParam().window);
    shown.show();
    shown.raise();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    QApplication::processEvents();

    const QPixmap shot = shown.screen()->grabWindow(shown.winId());
    ASSERT_EQ(shot.size(), shown.size() * shown.devicePixelRatio());
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(shot.save(QDir(folder).filePath(GetParam().file), "PNG")) << GetParam().file;
}

INSTANTIATE_TEST_SUITE_P(Windows, Screenshot,
                         ::testing::Values(ScreenshotCase{"Form0", "main_window.png"},
                                           ScreenshotCase{"Form1", "van_de_graaff.png"},
                                           ScreenshotCase{"Form2", "leyden_jar.png"},
                                           ScreenshotCase{"Form3", "two_disks.png"},
                                           ScreenshotCase{"Form4", "spark_gap.png"},
                                           ScreenshotCase{"Form5", "plate_capacitor.png"}),
                         [](const auto& info) { return std::string(info.param.window); });

// The template window that each "Cutting template..." button opens.
struct TemplateScreenshotCase {
    const char* window;
    const char* button;
    const char* file;
};

class TemplateScreenshot : public testing_support::VoltaroTest,
                           public ::testing::WithParamInterface<TemplateScreenshotCase> {};

TEST_P(TemplateScreenshot, OfTheTemplateOfTheDefaultTexts)
{
    const QString folder = qEnvironmentVariable("VOLTARO_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VOLTARO_SCREENSHOTS names no folder";
    window(GetParam().window).show();
    control<QPushButton>(GetParam().window, GetParam().button).click();
    auto* shown = window(GetParam().window).findChild<TemplateWindow*>();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    QApplication::processEvents();

    const QPixmap shot = shown->screen()->grabWindow(shown->winId());
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(shot.save(QDir(folder).filePath(GetParam().file), "PNG")) << GetParam().file;
}

INSTANTIATE_TEST_SUITE_P(TemplateWindows, TemplateScreenshot,
                         ::testing::Values(TemplateScreenshotCase{"Form2", "Button2", "leyden_jar_template.png"},
                                           TemplateScreenshotCase{"Form3", "Button2", "two_disks_template.png"},
                                           TemplateScreenshotCase{"Form5", "Button3", "plate_capacitor_template.png"}),
                         [](const auto& info) { return std::string(info.param.window); });

}  // namespace
}  // namespace voltaro
