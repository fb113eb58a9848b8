#include "app/calculators/warning_line.h"

#include <QMainWindow>
#include <QScrollArea>
#include <QStatusBar>
#include <algorithm>

namespace voltaro {

WarningLine::WarningLine(QMainWindow& window) : QLabel(&window)
{
    setObjectName("Lwarning");
    setTextFormat(Qt::PlainText);
    if (const auto* area = qobject_cast<QScrollArea*>(window.centralWidget()); area && area->widget()) {
        controlsLeft_ = area->widget()->width();
        for (const QWidget* control : area->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            controlsLeft_ = std::min(controlsLeft_, control->x());
    }
    auto* bar = window.statusBar();
    bar->setSizeGripEnabled(false);
    bar->addWidget(this, 1);
    window.resize(window.width(), window.height() + bar->sizeHint().height());
}

void WarningLine::clearWarnings()
{
    reasons_.clear();
    refresh();
}

void WarningLine::addWarning(std::string_view reason)
{
    reasons_.emplace_back(reason);
    refresh();
}

void WarningLine::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    // In line with the window's controls, wherever the status bar puts the line.
    setIndent(std::max(0, controlsLeft_ - mapTo(window(), QPoint(0, 0)).x()));
    elide();
}

void WarningLine::refresh()
{
    QStringList all;
    for (const std::string& reason : reasons_)
        all << "Warning: " + QString::fromStdString(reason);
    full_ = all.value(0);
    if (all.size() > 1)
        full_ += QString(" (and %1 more)").arg(all.size() - 1);
    setToolTip(all.join('\n'));
    elide();
}

void WarningLine::elide()
{
    setText(fontMetrics().elidedText(full_, Qt::ElideMiddle, contentsRect().width() - indent()));
}

}  // namespace voltaro
