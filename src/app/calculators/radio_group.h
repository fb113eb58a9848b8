#pragma once

class QGroupBox;

namespace voltaro {

// A radio group is a group box whose radio buttons are its items, in the
// order they were created.

// The index of the checked item; -1 when none is checked.
int itemIndex(const QGroupBox& group);

// Checks the item at `index`, which unchecks the others.
void checkItem(QGroupBox& group, int index);

}  // namespace voltaro
