#include <QAction>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest/QTest>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "app/voltaro_fixture.h"
#include "core/design/design_texts.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;

struct WindowCase {
    const char* name;
    QSize outerSize;
    QStringList tabOrder;
};

// The top left of the window's outer frame as designed: the main window's, or
// its row's in the calculator table.
// None for a window that opens beside the main window (LogInSight).
std::optional<QPoint> designedPosition(std::string_view name)
{
    if (name == "Form0")
        return QPoint{222, 152};
    const CalculatorWindowRow& row = *findCalculatorWindow(name);
    if (row.mainWindowButton.empty())
        return std::nullopt;
    return QPoint{row.position.x, row.position.y};
}

class WindowLayout : public testing_support::VoltaroTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    QWidget& shown() const { return window(GetParam().name); }

    // The window's own controls, not those of the dialogs it owns.
    template <typename Control>
    QList<Control*> all() const
    {
        return control<QScrollArea>(GetParam().name, "ClientArea").widget()->template findChildren<Control*>();
    }

    // The least room between a label's text and the control beside it, as the
    // windows were designed.
    static constexpr int minimumGap = 4;

    // How far the text of `label` inks from its left edge, in pixels of the
    // window, drawn as the label draws it at the screen's scale factor: the
    // font's metrics alone miss what rounding to device pixels adds.
    static int inkedWidth(const QLabel& label)
    {
        const qreal ratio = label.devicePixelRatioF();
        const QRect room(0, 0, label.width() * 2, label.height());
        QImage image((QSizeF(room.size()) * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(label.font());
        painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, label.text());
        painter.end();
        for (int x = image.width() - 1; x >= 0; --x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return static_cast<int>(std::ceil((x + 1) / ratio));
        return 0;
    }

    // The text of a control as its style lays it out, against the room it has.
    static int contentsWidth(QAbstractButton& button, QStyle::SubElement element)
    {
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        return button.style()->subElementRect(element, &option, &button).width();
    }
};

TEST_P(WindowLayout, OpensAtItsDesignedPositionWhenItFitsTheScreenWithItsDesignedClientArea)
{
    // A calculator window is taller by its warning line, below the client area.
    const auto* warningLine = shown().findChild<QStatusBar*>({}, Qt::FindDirectChildrenOnly);
    const QSize outerSize = GetParam().outerSize + QSize(0, warningLine ? warningLine->sizeHint().height() : 0);
    EXPECT_EQ(shown().size(), outerSize - QSize(8, 27));
    const std::optional<QPoint> frameTopLeft = designedPosition(GetParam().name);
    const QRect available = shown().screen()->availableGeometry();
    if (frameTopLeft && available.contains(QRect(*frameTopLeft, outerSize))) {
        EXPECT_EQ(shown().pos(), *frameTopLeft);
        return;
    }
    // Wholly inside, or at the area's edge along a side longer than the area:
    // by its designed frame, or by the frame it was given where it opens
    // beside the main window, which takes the frame the main window has.
    QRect opened(shown().pos(), outerSize);
    if (!frameTopLeft) {
        shown().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown()));
        opened = shown().frameGeometry();
    }
    if (opened.width() < available.width()) {
        EXPECT_GE(opened.left(), available.left());
        EXPECT_LE(opened.right(), available.right());
    } else {
        EXPECT_EQ(opened.left(), available.left());
    }
    if (opened.height() < available.height()) {
        EXPECT_GE(opened.top(), available.top());
        EXPECT_LE(opened.bottom(), available.bottom());
    } else {
        EXPECT_EQ(opened.top(), available.top());
    }
}

TEST_P(WindowLayout, TabsThroughItsControlsInTheDesignedOrder)
{
    QStringList order;
    for (QWidget* w = shown().nextInFocusChain(); w != &shown(); w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&shown()))
            order << w->objectName();
    EXPECT_EQ(order, GetParam().tabOrder);
}

TEST_P(WindowLayout, UsesAnEightPointSansSerifFontThatIsInstalled)
{
    const QFont font = shown().font();
    EXPECT_EQ(font.pointSize(), 8);
    // Qt names the foundry after the family when two provide it.
    EXPECT_TRUE(QFontInfo(font).family().startsWith(font.family())) << "not installed: " << font.family().toStdString();
}

TEST_P(WindowLayout, LabelTextsFitWithoutRunningIntoOtherControls)
{
    for (QLabel* label : all<QLabel>()) {
        const QFontMetrics metrics(label->font());
        const std::string name = label->objectName().toStdString();
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width()) << name;
        // As drawn, the text stays in the label and clear of the box beside it.
        const int inked = inkedWidth(*label);
        EXPECT_LE(inked, label->width()) << name;
        const QRect clearance(label->x(), label->y(), inked + minimumGap, label->height());
        // Drawn centred on the font's line height, as QLabel does.
        const int baseline = (label->height() - metrics.height()) / 2 + metrics.ascent();
        const QRect ink = metrics.tightBoundingRect(label->text()).translated(0, baseline);
        EXPECT_GE(ink.top(), 0) << name;
        EXPECT_LT(ink.bottom(), label->height()) << name;
        for (QWidget* other : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != label) {
                EXPECT_FALSE(label->geometry().intersects(other->geometry()))
                    << name << " runs into " << other->objectName().toStdString();
                EXPECT_FALSE(clearance.intersects(other->geometry()))
                    << name << " touches " << other->objectName().toStdString();
            }
        }
    }
}

TEST_P(WindowLayout, ButtonAndRadioTextsFit)
{
    for (QPushButton* button : all<QPushButton>())
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()),
                  contentsWidth(*button, QStyle::SE_PushButtonContents))
            << button->objectName().toStdString();
    for (QRadioButton* item : all<QRadioButton>())
        EXPECT_LE(item->fontMetrics().horizontalAdvance(item->text()),
                  contentsWidth(*item, QStyle::SE_RadioButtonContents))
            << item->objectName().toStdString();
    for (QGroupBox* group : all<QGroupBox>())
        EXPECT_LE(group->fontMetrics().horizontalAdvance(group->title()), group->width());
}

// As much as a design file line holds, and no more: a longer text laid out or
// echoed to the log would hold the window up.
TEST_P(WindowLayout, EditBoxesHoldWhatADesignFileLineHolds)
{
    for (QLineEdit* box : all<QLineEdit>())
        EXPECT_EQ(box->maxLength(), static_cast<int>(longestDesignLine)) << box->objectName().toStdString();
}

TEST_P(WindowLayout, ScrollsRatherThanMovingControlsWhenResized)
{
    auto& area = control<QScrollArea>(GetParam().name, "ClientArea");
    const QRect controls = area.widget()->geometry();
    shown().show();

    shown().resize(shown().size() + QSize(100, 100));
    QApplication::processEvents();
    EXPECT_EQ(area.widget()->geometry(), controls);
    EXPECT_FALSE(area.horizontalScrollBar()->isVisible());

    shown().resize(controls.size() / 2);
    QApplication::processEvents();
    EXPECT_TRUE(area.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area.verticalScrollBar()->isVisible());
}

const std::vector<WindowCase> windowCases{
    WindowCase{"Form0", {546, 405}, {"Memo1", "Button1", "Button2", "Button3", "Button4", "Button5", "MoreButton"}},
    WindowCase{"Form1",
               {340, 235},
               {"Eradius", "Ewidth", "Ediameter", "Edistance", "Eturns", "Button1", "Evoltage", "RGvoltageItem0",
                "RGvoltageItem1", "PlotButton"}},
    WindowCase{"Form2",
               {369, 244},
               {"Edmin", "Eh", "Eh0", "Ew", "Ee", "Button1", "Es", "Edmax", "Button2", "PlotButton", "MaterialButton"}},
    // Taller than designed by the row of its "Cutting template..." button.
    WindowCase{"Form3", {316, 156}, {"Button1", "EL", "EA", "Button2", "PlotButton"}},
    WindowCase{"Form4",
               {307, 146},
               {"Edit1", "Edit2", "Edit3", "Button1", "RadioGroup1Item0", "RadioGroup1Item1", "PlotButton"}},
    WindowCase{"Form5", {552, 309}, {"Et",  "Ee",  "Ew",      "El",  "Er",      "Ec",         "Button1",
                                     "Ew1", "El1", "Er1",     "Ew2", "El2",     "Er2",        "Ec1",
                                     "Ec2", "Et2", "Button2", "Ex",  "Button3", "PlotButton", "MaterialButton"}},
    WindowCase{"SphereGapForm",
               {337, 316},
               {"diameter", "arrangementItem0", "arrangementItem1", "temperature", "air_given_byItem0",
                "air_given_byItem1", "pressure", "altitude", "spacing", "Button1", "voltage", "Button2", "PlotButton"}},
    WindowCase{"TerminalForm",
               {357, 330},
               {"radius", "height", "surroundingsItem0", "surroundingsItem1", "surface_factor", "temperature",
                "air_given_byItem0", "air_given_byItem1", "pressure", "altitude", "voltage", "Button2", "Button1",
                "PlotButton"}},
    WindowCase{"ToroidForm",
               {357, 348},
               {"outer_diameter", "tube_diameter", "height", "surroundingsItem0", "surroundingsItem1", "voltage",
                "surface_factor", "temperature", "air_given_byItem0", "air_given_byItem1", "pressure", "altitude",
                "Button1", "PlotButton", "FieldButton"}},
    WindowCase{"ElectrodesForm",
               {457, 424},
               {"shapesTable", "AddShapeButton", "RemoveShapeButton", "shapes", "surroundingsItem0",
                "surroundingsItem1", "voltage", "surface_factor", "temperature", "air_given_byItem0",
                "air_given_byItem1", "pressure", "altitude", "Button1", "PlotButton", "FieldButton"}},
    WindowCase{"DielectricForm",
               {337, 260},
               {"thickness", "relative_permittivity", "dielectric_strength", "safety_factor", "capacitance", "voltage",
                "Button2", "Button1", "PlotButton", "MaterialButton"}},
    WindowCase{"MachineForm",
               {623, 372},
               {"kindItem0",
                "kindItem1",
                "belt_width",
                "belt_speed_given_byItem0",
                "belt_speed_given_byItem1",
                "belt_speed",
                "pulley_diameter",
                "revolutions",
                "inner_radius",
                "outer_radius",
                "charged_faces",
                "breakdown_field",
                "field_onItem0",
                "field_onItem1",
                "efficiency",
                "temperature",
                "air_given_byItem0",
                "air_given_byItem1",
                "pressure",
                "altitude",
                "capacitance",
                "target_voltage",
                "leakage_resistance",
                "gap_voltage",
                "Button1",
                "PlotButton"}},
};

// A window added to the table gets its case here, and so its layout checked.
TEST(WindowLayoutCases, ListTheMainWindowAndEveryWindowOfTheTable)
{
    QStringList listed;
    for (const WindowCase& c : windowCases)
        listed << c.name;
    QStringList windows{"Form0"};
    for (const CalculatorWindowRow& row : calculatorTable())
        windows << QString::fromUtf8(row.name.data(), static_cast<qsizetype>(row.name.size()));
    EXPECT_EQ(listed, windows);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowLayout, ::testing::ValuesIn(windowCases),
                         [](const auto& info) { return std::string(info.param.name); });

using VanDeGraaffMenu = testing_support::VoltaroTest;

// A caption as the user reads it: "&File" shows "File", its F underlined.
QString visibleCaption(QString caption)
{
    return caption.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
}

TEST_F(VanDeGraaffMenu, FileHoldsLoadSaveAndExit)
{
    auto& bar = control<QMenuBar>("Form1", "MainMenu1");
    ASSERT_EQ(bar.actions().size(), 1);
    QMenu* file = bar.actions().front()->menu();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(visibleCaption(file->title()), "File");
    QStringList items;
    for (QAction* action : file->actions())
        items << action->objectName() + '=' + visibleCaption(action->text());
    EXPECT_EQ(items, QStringList({"Load1=Load", "Save1=Save", "Exit1=Exit"}));
}

}  // namespace
}  // namespace voltaro
