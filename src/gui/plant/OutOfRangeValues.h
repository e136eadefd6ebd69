#pragma once
// Loading a value into a control that does not offer it: a number outside the spin box's limits,
// a choice the list lacks, a text longer than the edit takes, program bits without a box. The
// control shows the value as it is, marked as out of range (a tint and a tooltip), and gives it
// back unchanged until the user changes that control; then the control's own limits apply again.
// Loading therefore never looks like an edit, and a confirm keeps the panel's bytes.

#include <QString>

class QComboBox;
class QLineEdit;
class QSpinBox;
class QWidget;

void loadSpinValue(QSpinBox *spin, int value);
void loadComboValue(QComboBox *combo, const QString &value);
void loadEditText(QLineEdit *edit, const QString &text);
// The boxes "chk_1" … "chk_bits" of group from the list of bit numbers in value.
void loadGroupBits(QWidget *group, const QString &value, int bits);
// The bits of the group's last load that have no box, while the user has not changed the group.
qint64 heldGroupBits(const QWidget *group);

// The spin box's lower or upper limit, also while it shows a value outside them.
void setSpinMinimum(QSpinBox *spin, int minimum);
void setSpinMaximum(QSpinBox *spin, int maximum);

// Whether the control shows a loaded value outside what it offers.
bool showsOutOfRange(const QWidget *control);
