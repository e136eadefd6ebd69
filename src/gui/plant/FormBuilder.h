#pragma once
// Lays out the labelled controls of a page group or an edit dialog: label and control pairs,
// filled row by row across a number of column pairs. Labels follow their control's visibility.

#include <QString>
#include <QStringList>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;

class FormBuilder {
public:
    FormBuilder(QWidget *group, int columns = 1);
    QSpinBox *spin(const QString &name, const QString &caption, int min, int max, int step = 1);
    QComboBox *combo(const QString &name, const QString &caption, const QStringList &items);
    QLineEdit *edit(const QString &name, const QString &caption, int maxLength = 16, bool readOnly = false);
    // Adds any control with its caption (no label when the caption is empty).
    void add(QWidget *control, const QString &caption);
    QGridLayout *layout() const { return m_layout; }
private:
    QWidget *m_group;
    QGridLayout *m_layout;
    int m_columns;
    int m_next = 0;
};
