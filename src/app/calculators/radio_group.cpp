/*
 * Reads and sets a group's choice by position among its direct children, leaving out deeper radio
 * buttons.
 */
#include "app/calculators/radio_group.h"

#include <QGroupBox>
#include <QRadioButton>

namespace voltaro {

int itemIndex(const QGroupBox& group)
{
    const auto items = group.findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->isChecked())
            return i;
    return -1;
}

void checkItem(QGroupBox& group, int index)
{
    const auto items = group.findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    // An index out of range, such as itemIndex()'s -1, changes nothing.
    if (index >= 0 && index < items.size())
        items[index]->setChecked(true);
}

}  // namespace voltaro
