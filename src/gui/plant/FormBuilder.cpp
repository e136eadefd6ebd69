/*
 * Lays controls out on a QGridLayout that it creates on the group, each control taking the next
 * slot. With c column pairs, slot n goes to row n / c, with its label in layout column 2 × (n mod
 * c) and the control one column to the right. setControlLabel ties each label to its control, so
 * hiding the control hides the label.
 */
#include "gui/plant/FormBuilder.h"
#include "gui/plant/ModelControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

FormBuilder::FormBuilder(QWidget *group, int columns)
    : m_group(group), m_layout(new QGridLayout(group)), m_columns(qMax(columns, 1))
{
    m_layout->setHorizontalSpacing(10);
    m_layout->setVerticalSpacing(6);
}

void FormBuilder::add(QWidget *control, const QString &caption)
{
    // With two pairs, the third control (m_next 2) lands on row 1 with its label in column 0 and
    // itself in column 1; a control without a caption still uses up its slot.
    const int row = m_next / m_columns;
    const int col = 2 * (m_next % m_columns);
    ++m_next;
    control->setParent(m_group);
    if (!caption.isEmpty()) {
        auto *label = new QLabel(caption, m_group);
        // The label's name replaces the first three letters of the control's name, so "spnDelay"
        // gives "lblDelay".
        label->setObjectName(QStringLiteral("lbl") + control->objectName().mid(3));
        label->setBuddy(control);
        setControlLabel(control, label);
        m_layout->addWidget(label, row, col);
    }
    m_layout->addWidget(control, row, col + 1);
    // Only control columns stretch; label columns keep their natural width.
    m_layout->setColumnStretch(col + 1, 1);
}

QSpinBox *FormBuilder::spin(const QString &name, const QString &caption, int min, int max, int step)
{
    auto *s = new QSpinBox(m_group);
    s->setObjectName(name);
    s->setRange(min, max);
    s->setSingleStep(step);
    add(s, caption);
    return s;
}

QComboBox *FormBuilder::combo(const QString &name, const QString &caption, const QStringList &items)
{
    auto *c = new QComboBox(m_group);
    c->setObjectName(name);
    c->addItems(items);
    add(c, caption);
    return c;
}

QLineEdit *FormBuilder::edit(const QString &name, const QString &caption, int maxLength, bool readOnly)
{
    auto *e = new QLineEdit(m_group);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setReadOnly(readOnly);
    add(e, caption);
    return e;
}
