#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSvgRenderer>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <cmath>

#include "app/field/field_view.h"
#include "app/field/field_window.h"
#include "app/voltaro_fixture.h"
#include "core/field/field_solution.h"
#include "support/temp_folder.h"

namespace voltaro {
namespace {

class FieldWindowTest : public testing_support::VoltaroTest {
protected:
    // Opens the field window of `windowName` by the keyboard: Tab from Plot...
    // to Field... and Space; waits for its fine map.
    FieldWindow& openField(const std::string& windowName)
    {
        QWidget& calculatorWindow = window(windowName);
        calculatorWindow.show();
        QApplication::setActiveWindow(&calculatorWindow);
        auto& plot = control<QPushButton>(windowName, "PlotButton");
        plot.setFocus();
        QTest::keyClick(&plot, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), &control<QPushButton>(windowName, "FieldButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        auto* field = calculatorWindow.findChild<FieldWindow*>();
        if (!field)
            throw std::logic_error("no field window opened");
        QApplication::setActiveWindow(field);
        waitForFineMap(*field);
        return *field;
    }

    static void waitForFineMap(const FieldWindow& field)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return field.refined(); }, 60'000));
    }

    static FieldView& view(FieldWindow& field) { return *field.findChild<FieldView*>("Picture"); }
    static QString readOut(FieldWindow& field) { return field.findChild<QLabel*>("Lreadout")->text(); }
};

struct ReadOut {
    double r, z, potential, field;
};

ReadOut parsed(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral("^r = (\\S+) cm, z = (\\S+) cm: potential (\\S+) kV, field (\\S+) kV/cm$"));
    const QRegularExpressionMatch m = form.match(text);
    EXPECT_TRUE(m.hasMatch()) << text.toStdString();
    return {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()};
}

TEST_F(FieldWindowTest, ArrowKeysReadOutThePotentialAndFieldOfTheToroidAtThePointPicked)
{
    FieldWindow& field = openField("ToroidForm");
    FieldView& picture = view(field);
    const field::FieldSolution solution({field::Electrode::torus(60, 15, 100)}, field::Surroundings::EarthedFloor);

    // The keys start from the middle of the picture and step a fortieth of its width.
    picture.setFocus();
    for (int step = 0; step < 8; ++step)
        QTest::keyClick(&picture, Qt::Key_Right);
    QTest::keyClick(&picture, Qt::Key_Up);
    const ReadOut shown = parsed(readOut(field));
    EXPECT_GT(shown.r, 0);
    const field::PotentialAndField expected = solution.potentialAndField(shown.r, shown.z);
    // 100 kV, the window's text; six digits of r and z move the values by less than 10⁻⁵.
    EXPECT_NEAR(shown.potential, 100 * expected.potential, 1e-4 * 100);
    EXPECT_NEAR(shown.field / (100 * std::hypot(expected.fieldR, expected.fieldZ)), 1, 1e-4);

    // The mirror image reads the same: r is the distance from the axis.
    const auto pointAt = [&](double x, double z) {
        const QPointF at = picture.positionOf(x, z);
        QMouseEvent move(QEvent::MouseMove, at, picture.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&picture, &move);
        return readOut(field);
    };
    const QString right = pointAt(45, 120);
    EXPECT_EQ(pointAt(-45, 120), right);
    EXPECT_TRUE(right.startsWith("r = 45")) << right.toStdString();

    // Inside the tube: its potential, and no field.
    const QString inside = pointAt(-22.5, 100);
    EXPECT_EQ(inside, "r = 22.5 cm, z = 100 cm: potential 100 kV, field 0 kV/cm");
}

TEST_F(FieldWindowTest, PlusZoomsIntoThePointPickedAndMapsItAfreshUntilReset)
{
    FieldWindow& field = openField("ToroidForm");
    FieldView& picture = view(field);
    const field::MapArea whole = picture.map()->area;
    picture.setFocus();
    QTest::keyClick(&picture, Qt::Key_Plus);
    QTest::keyClick(&picture, Qt::Key_Plus);
    waitForFineMap(field);
    const field::MapArea zoomed = picture.map()->area;
    EXPECT_EQ(picture.map()->n, field::pictureGrid);
    // Twice 1.25 in: the height in sight shrinks to 0.64 of itself, the floor cut off before less of it.
    EXPECT_LT(zoomed.zMax - zoomed.zMin, 0.8 * (whole.zMax - whole.zMin));
    EXPECT_LT(zoomed.rMax - zoomed.rMin, 0.8 * (whole.rMax - whole.rMin));

    // Reset, the next control after the picture.
    QTest::keyClick(&picture, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), field.findChild<QPushButton*>("BReset"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    waitForFineMap(field);
    EXPECT_EQ(picture.map()->area.zMax, whole.zMax);
    EXPECT_EQ(picture.map()->area.rMax, whole.rMax);
}

TEST_F(FieldWindowTest, AnAssemblyOfThreeShapesIsMappedWholeAndEscapeClosesIt)
{
    FieldWindow& field = openField("ElectrodesForm");
    const QPointer<FieldWindow> shown = &field;
    const field::FieldMap& map = *view(field).map();
    EXPECT_EQ(map.n, field::pictureGrid);
    EXPECT_TRUE(map.complete);
    // The floor is earthed, the sphere at the terminal's 100 kV.
    // The picture's foot row lies on the floor to within the rounding of its area.
    EXPECT_NEAR(map.potential(0, 0), 0, 1e-9);
    double highest = 0;
    for (double v : map.potentials)
        highest = std::max(highest, v);
    EXPECT_EQ(highest, 100);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(!shown || !shown->isVisible());
}

TEST_F(FieldWindowTest, SavesImagesThatOpenAsPngAndSvg)
{
    FieldWindow& field = openField("ToroidForm");
    const testing_support::TempFolder folder;
    const QString png = QString::fromStdString((folder.path() / "field.png").string());
    const QString svg = QString::fromStdString((folder.path() / "field.svg").string());
    field.writeImage(png, QSize(1600, 1000));
    field.writeImage(svg, QSize(1600, 1000));
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(1600, 1000));
    // The colour map fills the picture: most of it is neither white nor black.
    int coloured = 0;
    for (int y = 100; y < 900; y += 50)
        for (int x = 100; x < 1300; x += 50) {
            const QColor c = image.pixelColor(x, y);
            coloured += c != Qt::white && c.lightness() > 30 ? 1 : 0;
        }
    EXPECT_GT(coloured, 16 * 24 / 2);
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
}

TEST_F(FieldWindowTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("VOLTARO_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VOLTARO_SCREENSHOTS names no folder";
    for (const char* name : {"ToroidForm", "ElectrodesForm"}) {
        FieldWindow& field = openField(name);
        field.raise();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
        FieldView& picture = view(field);
        picture.setFocus();
        for (int step = 0; step < 6; ++step)
            QTest::keyClick(&picture, Qt::Key_Right);
        QTest::qWait(200);
        const QPixmap shot = field.screen()->grabWindow(field.winId());
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("field_%1.png").arg(name)), "PNG"));
        field.writeImage(QDir(folder).filePath(QStringLiteral("field_%1_image.png").arg(name)), QSize(1600, 1000));
        field.close();
    }
}

}  // namespace
}  // namespace voltaro
