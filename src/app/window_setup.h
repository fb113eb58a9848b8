#pragma once

#include <QGuiApplication>
#include <QPoint>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSize>
#include <QWidget>
#include <memory>

#include "app/desktop/on_screen.h"

namespace voltaro {

// Return and Enter press the push button of `window` that has the focus, as Space does.
inline void pressFocusedButtonOnReturn(QWidget& window)
{
    for (QPushButton* button : window.findChildren<QPushButton*>())
        button->setAutoDefault(true);
}

// Escape closes `window`, as it cancels a dialog.
inline void closeOnEscape(QWidget& window)
{
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), &window), &QShortcut::activated, &window,
                     &QWidget::close);
}

// Builds `window`'s controls from its .ui description.
template <typename Ui, typename Window>
std::unique_ptr<Ui> setUpControls(Window& window)
{
    auto ui = std::make_unique<Ui>();
    ui->setupUi(&window);
    pressFocusedButtonOnReturn(window);
    return ui;
}

// The windows were designed by their outer frame at 96 dpi: the main window is
// 546 x 405 pixels at 222, 152. A .ui file holds the client area, the outer
// size less a 4-pixel border on each side and a 19-pixel title bar (8 pixels
// narrower, 27 lower); Qt places a window by its outer frame, as designed.
inline constexpr QSize designedFrame{8, 27};

// Places `window` at its designed position, or as near to it as keeps the
// whole window on the screen there (on a small screen, or scaled up).
inline void moveToDesignedPosition(QWidget& window, QPoint frameTopLeft)
{
    const QScreen* screen = QGuiApplication::screenAt(frameTopLeft);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    window.move(onScreenPosition({frameTopLeft, window.size() + designedFrame}, screen->availableGeometry()));
}

}  // namespace voltaro
