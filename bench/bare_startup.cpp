// The yardstick for Voltaro's start-up: a plain Qt Widgets program with the
// same windows and controls (a main window with a plain-text box and five
// buttons; a hidden window for each row of the calculator table, with its
// labels, edit boxes, radio groups, buttons and menu bar), built in code, no
// .ui files, no layouts. It ends
// at the first paint of its main window (first_paint_mark.cpp).
//
//   bare_startup [FONT_FAMILY]
//
// draws in the toolkit's default font, or at 8 points in the family given.
#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <memory>
#include <vector>

#include "app/calculators/calculator_table.h"
#include "core/catalogue.h"

namespace {

struct WindowShape {
    int fields;  // a label and an edit box each
    int buttons;
    int radioGroups;  // a group box with two radio buttons
    bool menuBar;     // File: Load, Save, Exit
};

// The calculator windows of Voltaro's table, in its order.
std::vector<WindowShape> calculatorWindows()
{
    std::vector<WindowShape> shapes;
    for (const voltaro::CalculatorWindowRow& row : voltaro::calculatorTable()) {
        WindowShape shape{0, 0, 0, voltaro::hasDesignFile(row.calculator())};
        for (const voltaro::CalculateButton& button : row.calculateButtons) {
            shape.fields += static_cast<int>(button.calculator->fields.size());
            shape.radioGroups += static_cast<int>(button.calculator->choices.size());
            ++shape.buttons;
        }
        shape.buttons += (row.plotButton.empty() ? 0 : 1) + (row.cuttingTemplateButton.empty() ? 0 : 1);
        shapes.push_back(shape);
    }
    return shapes;
}

// The main window shows what Voltaro's shows, so that both paint the same glyphs.
std::unique_ptr<QWidget> mainWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle("Electrostatic machine calculations");
    window->resize(546, 405);
    auto* log = new QPlainTextEdit(window.get());
    log->setGeometry(8, 40, 521, 329);
    log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log->setPlainText(
        "Several calculations for the construction of electrostatic machines and other high-voltage devices\n"
        "\n"
        "Written by the Voltaro developers\n"
        "Version 1.2 - 11/11/2002\n"
        "\n"
        "Van de Graaff: Voltage, current and energy calculations.\n"
        "Leyden jars: Shapes of the plates for a Leyden jar with a conical cup.\n"
        "2 disks from a plate: Maximum size of two disks cut from a rectangular plate.\n"
        "Spark gap: Ball-plane and two balls spark gap in normal air.\n"
        "Plate capacitor: Shape of the plates of a flat capacitor centered in a rectangular insulating plate.\n");
    const char* captions[] = {"Van de Graaff", "Leyden jars", "2 disks from a plate", "Spark gap", "Plate capacitor"};
    int left = 8;
    for (const char* caption : captions) {
        auto* button = new QPushButton(caption, window.get());
        button->setGeometry(left, 8, 97, 25);
        left += 104;
    }
    return window;
}

std::unique_ptr<QWidget> calculatorWindow(const WindowShape& shape)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle("Calculator window of the bare program");
    int top = shape.menuBar ? 24 : 8;
    if (shape.menuBar) {
        auto* menu = (new QMenuBar(window.get()))->addMenu("File");
        menu->addAction("Load");
        menu->addAction("Save");
        menu->addAction("Exit");
    }
    for (int i = 0; i < shape.fields; ++i, top += 24) {
        (new QLabel(QString("Quantity %1 (cm)").arg(i + 1), window.get()))->setGeometry(8, top + 4, 150, 13);
        (new QLineEdit(QString::number(i + 1), window.get()))->setGeometry(176, top, 121, 21);
    }
    for (int i = 0; i < shape.buttons; ++i)
        (new QPushButton("Calculate", window.get()))->setGeometry(8 + 88 * i, top, 75, 25);
    for (int i = 0; i < shape.radioGroups; ++i) {
        auto* group = new QGroupBox("Choice", window.get());
        group->setGeometry(176, top, 145, 33);
        (new QRadioButton("first", group))->setGeometry(8, 14, 60, 17);
        (new QRadioButton("second", group))->setGeometry(72, 14, 60, 17);
    }
    return window;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    application.setApplicationDisplayName("Bare");
    if (argc > 1)
        QApplication::setFont(QFont(argv[1], 8));
    const std::unique_ptr<QWidget> main = mainWindow();
    std::vector<std::unique_ptr<QWidget>> calculators;
    for (const WindowShape& shape : calculatorWindows())
        calculators.push_back(calculatorWindow(shape));
    main->show();
    return application.exec();
}
