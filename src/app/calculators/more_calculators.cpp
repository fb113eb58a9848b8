/*
 * Adds a button that pops up a menu of the calculators without a main-window button, followed by
 * any extra commands. Choosing a calculator hands its row to the caller's `show`; the entries hold
 * references to the rows, so those must outlive the menu.
 */
#include "app/calculators/more_calculators.h"

#include <QMenu>
#include <QPushButton>
#include <algorithm>

#include "app/qt_text.h"

namespace voltaro {
namespace {

bool hasNoButton(const CalculatorWindowRow& row)
{
    return row.mainWindowButton.empty();
}

}  // namespace

QPushButton* addMoreCalculators(QPushButton& lastButton, std::span<const CalculatorWindowRow> rows,
                                const std::function<void(const CalculatorWindowRow&)>& show,
                                const QList<QAction*>& commands)
{
    if (std::ranges::none_of(rows, hasNoButton) && commands.isEmpty())
        return nullptr;
    auto* more = new QPushButton(QStringLiteral("More..."), lastButton.parentWidget());
    more->setObjectName(QStringLiteral("MoreButton"));
    // In the room between the last button and the log's right edge, as high as the buttons.
    more->setGeometry(480, 8, 49, 25);
    more->setAutoDefault(true);
    QWidget::setTabOrder(&lastButton, more);
    auto* menu = new QMenu(more);
    for (const CalculatorWindowRow& row : rows) {
        if (!hasNoButton(row))
            continue;
        QAction* entry = menu->addAction(qText(row.moreMenuEntry));
        entry->setObjectName(qText(row.name));
        // `show` is copied because the caller's function may be gone by the time the entry is
        // chosen.
        QObject::connect(entry, &QAction::triggered, entry, [&row, show] { show(row); });
    }
    if (!commands.isEmpty()) {
        // No separator at the top when the commands are the only entries.
        if (!menu->isEmpty())
            menu->addSeparator();
        menu->addActions(commands);
    }
    QObject::connect(more, &QPushButton::clicked, menu,
                     [more, menu] { menu->popup(more->mapToGlobal(QPoint(0, more->height()))); });
    // A child added to a parent that is already visible stays hidden until shown.
    more->show();
    return more;
}

}  // namespace voltaro
