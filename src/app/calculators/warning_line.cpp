#include "app/calculators/warning_line.h"

#include <QLayout>
#include <QMainWindow>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <algorithm>

namespace voltaro {
namespace {

// Qt's palette has no warning colour: the amber of warning signs, lighter on a dark window.
QColor warningColour(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128 ? QColor(0xff, 0xb3, 0x47) : QColor(0x9c, 0x4a, 0x00);
}

}  // namespace

WarningLine::WarningLine(QMainWindow& window) : QLabel(&window), window_(window), icon_(new QLabel(&window))
{
    setObjectName("Lwarning");
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette coloured = palette();
    coloured.setColor(QPalette::WindowText, warningColour(coloured));
    setPalette(coloured);
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    icon_->setObjectName("Lwarningicon");
    icon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(iconSize));
    icon_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    icon_->hide();
    if (const auto* area = qobject_cast<QScrollArea*>(window.centralWidget()); area && area->widget()) {
        controlsLeft_ = area->widget()->width();
        for (const QWidget* control : area->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            controlsLeft_ = std::min(controlsLeft_, control->x());
    }
    auto* bar = window.statusBar();
    bar->setSizeGripEnabled(false);
    bar->addWidget(icon_);
    bar->addWidget(this, 1);
    emptyHeight_ = bar->sizeHint().height();
    bar->setFixedHeight(emptyHeight_);
    window.resize(window.width(), window.height() + emptyHeight_);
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
    // The icon in line with the window's controls, wherever the status bar puts it.
    const int left = std::max(0, controlsLeft_ - icon_->mapTo(window(), QPoint(0, 0)).x());
    if (icon_->contentsMargins().left() != left)
        icon_->setContentsMargins(left, 0, 0, 0);
    fitWindow();
}

void WarningLine::refresh()
{
    QStringList all;
    for (const std::string& reason : reasons_)
        all << "Warning: " + QString::fromStdString(reason);
    setText(all.join('\n'));
    icon_->setVisible(!all.isEmpty());
    fitWindow();
}

int WarningLine::neededWidth() const
{
    // The status bar's room for the line: its own width until it has been laid
    // out with the icon beside it, then what the layout gave it.
    const QStatusBar& bar = *window_.statusBar();
    const int iconRoom = icon_->isVisible() ? icon_->sizeHint().width() + bar.layout()->spacing() : 0;
    return std::min(width(), bar.width() - iconRoom - 2 * bar.layout()->contentsMargins().left());
}

void WarningLine::fitWindow()
{
    QStatusBar& bar = *window_.statusBar();
    int needed = emptyHeight_;
    if (!text().isEmpty()) {
        const int textHeight = heightForWidth(std::max(1, neededWidth()));
        needed = std::max(emptyHeight_, bar.height() - height() + std::max(textHeight, icon_->sizeHint().height()));
    }
    if (needed == bar.height())
        return;
    const int grows = needed - bar.height();
    bar.setFixedHeight(needed);
    // Taller or shorter by the lines alone, so that no control moves.
    window_.resize(window_.width(), window_.height() + grows);
}

}  // namespace voltaro
