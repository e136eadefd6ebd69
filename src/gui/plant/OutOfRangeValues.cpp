/*
 * Loads values into spin boxes, combo boxes, line edits and check-box groups even when a value
 * lies outside what the control allows. The control is widened or given a temporary entry, then
 * tinted and given a tooltip, and the value stays until the user changes it. Each widget keeps
 * this state in dynamic properties: its own tooltip and palette, its own limits, held bits, a
 * watched flag and a loading flag. Every load function connects one change handler, then sets the
 * value inside a LoadingScope so its own signals are not taken for user edits. A user change
 * restores the limits and removes the mark.
 */
#include "gui/plant/OutOfRangeValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPalette>
#include <QSpinBox>
#include <QStringList>
#include <QVariant>

namespace {

constexpr char kOutOfRange[] = "trevolanOutOfRange";
constexpr char kOwnHint[] = "trevolanOwnHint";
constexpr char kOwnPalette[] = "trevolanOwnPalette";
constexpr char kLoading[] = "trevolanLoading";
constexpr char kWatched[] = "trevolanWatched";
constexpr char kLimitMin[] = "trevolanLimitMin";
constexpr char kLimitMax[] = "trevolanLimitMax";
constexpr char kLimitLength[] = "trevolanLimitLength";
constexpr char kHeldBits[] = "trevolanHeldBits";
// Marks the list entry added for a loaded choice the list lacks.
constexpr int kHeldEntryRole = Qt::UserRole + 0x4F52;

const QColor kTint(0xFF, 0xE0, 0x99);

// Changes made while a value is loaded are not the user's.
class LoadingScope {
public:
    // The previous flag is restored rather than cleared, so a scope nested inside another, as in
    // restoreSpinLimits called during loadSpinValue, leaves the outer one in force.
    explicit LoadingScope(QWidget *w) : m_w(w), m_was(w->property(kLoading).toBool()) { w->setProperty(kLoading, true); }
    ~LoadingScope() { m_w->setProperty(kLoading, m_was); }
    LoadingScope(const LoadingScope &) = delete;
    LoadingScope &operator=(const LoadingScope &) = delete;
private:
    QWidget *m_w;
    bool m_was;
};

bool loading(const QWidget *w) { return w->property(kLoading).toBool(); }

void mark(QWidget *w, const QString &why)
{
    // The own tooltip and palette are saved only on the first mark, so marking twice never stores
    // the tint as the own palette. A palette is saved only when one was set explicitly; otherwise
    // unmark returns to the default.
    if (!w->property(kOutOfRange).toBool()) {
        w->setProperty(kOwnHint, w->toolTip());
        if (w->testAttribute(Qt::WA_SetPalette))
            w->setProperty(kOwnPalette, QVariant::fromValue(w->palette()));
        QPalette tinted = w->palette();
        tinted.setColor(QPalette::Base, kTint);
        tinted.setColor(QPalette::Button, kTint);
        w->setPalette(tinted);
    }
    w->setProperty(kOutOfRange, true);
    // Each mark replaces the tooltip with the latest reason.
    w->setToolTip(why);
}

void unmark(QWidget *w)
{
    if (!w->property(kOutOfRange).toBool())
        return;
    w->setToolTip(w->property(kOwnHint).toString());
    const QVariant own = w->property(kOwnPalette);
    w->setPalette(own.isValid() ? own.value<QPalette>() : QPalette());
    w->setProperty(kOwnHint, QVariant());
    w->setProperty(kOwnPalette, QVariant());
    w->setProperty(kOutOfRange, false);
}

QString keptUntilChanged()
{
    return QCoreApplication::translate("Trevolan", "resta com'è finché non lo si modifica");
}

// Back to the spin box's own limits; the value is clamped into them.
void restoreSpinLimits(QSpinBox *s)
{
    if (!s->property(kLimitMin).isValid())
        return;
    const LoadingScope scope(s);
    // setRange may clamp the value and emit valueChanged, and the scope keeps that from counting
    // as a user edit. With own range 0–99 and 150 loaded, restoring clamps the value to 99.
    s->setRange(s->property(kLimitMin).toInt(), s->property(kLimitMax).toInt());
    s->setProperty(kLimitMin, QVariant());
    s->setProperty(kLimitMax, QVariant());
}

void dropHeldEntries(QComboBox *c)
{
    const LoadingScope scope(c);
    // Removing from the end leaves the indices still to be visited unchanged.
    for (int i = c->count() - 1; i >= 0; --i)
        if (c->itemData(i, kHeldEntryRole).toBool())
            c->removeItem(i);
}

template <typename Watch>
void watchOnce(QWidget *w, Watch connectChange)
{
    // Without this flag, every load would connect one more handler, and each change would run
    // unmark once per load.
    if (w->property(kWatched).toBool())
        return;
    w->setProperty(kWatched, true);
    connectChange();
}

QCheckBox *box(QWidget *group, int number)
{
    const QString name = QStringLiteral("chk_") + QString::number(number);
    // The first box of that name at any depth, or null.
    for (QCheckBox *b : group->findChildren<QCheckBox *>(name))
        return b;
    return nullptr;
}

} // namespace

void loadSpinValue(QSpinBox *s, int value)
{
    watchOnce(s, [s] {
        QObject::connect(s, &QSpinBox::valueChanged, s, [s] {
            if (loading(s))
                return;
            restoreSpinLimits(s);
            unmark(s);
        });
    });
    // The own limits come back first, so an earlier widening does not count as allowed. With
    // limits 0–99, loading 150 widens the range to 0–150 and stores 0–99; a later load of 120
    // finds 0–99 again and widens to 0–120.
    restoreSpinLimits(s);
    const LoadingScope scope(s);
    const int min = s->minimum();
    const int max = s->maximum();
    if (value < min || value > max) {
        s->setProperty(kLimitMin, min);
        s->setProperty(kLimitMax, max);
        // The range is stretched only far enough to include the value.
        s->setRange(qMin(value, min), qMax(value, max));
        mark(s, QCoreApplication::translate("Trevolan", "Valore fuori dai limiti (%1–%2)").arg(min).arg(max) + QStringLiteral(": ")
                    + keptUntilChanged());
    } else {
        unmark(s);
    }
    s->setValue(value);
}

void loadComboValue(QComboBox *c, const QString &value)
{
    watchOnce(c, [c] {
        QObject::connect(c, &QComboBox::currentIndexChanged, c, [c](int index) {
            // Selecting the held entry itself, as happens when it is added, is not a user change;
            // choosing any other entry drops the held entries and removes the mark.
            if (loading(c) || (index >= 0 && c->itemData(index, kHeldEntryRole).toBool()))
                return;
            dropHeldEntries(c);
            unmark(c);
        });
    });
    dropHeldEntries(c);
    const LoadingScope scope(c);
    const int index = c->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A value found in the list is selected. An empty value not in the list gives index -1, a
    // blank selection, without a mark.
    if (index >= 0 || value.isEmpty()) {
        unmark(c);
        c->setCurrentIndex(index);
        return;
    }
    // Last in the list, so taking it away later moves no other entry.
    c->addItem(value);
    c->setItemData(c->count() - 1, true, kHeldEntryRole);
    c->setCurrentIndex(c->count() - 1);
    mark(c, QCoreApplication::translate("Trevolan", "Valore fuori dall'elenco") + QStringLiteral(": ") + keptUntilChanged());
}

void loadEditText(QLineEdit *e, const QString &text)
{
    watchOnce(e, [e] {
        QObject::connect(e, &QLineEdit::textChanged, e, [e] {
            if (!loading(e))
                unmark(e);
        });
    });
    const LoadingScope scope(e);
    // The field's own length limit comes back before measuring, so the comparison uses the field's
    // limit, not a length widened by an earlier load.
    if (e->property(kLimitLength).isValid()) {
        e->setMaxLength(e->property(kLimitLength).toInt());
        e->setProperty(kLimitLength, QVariant());
    }
    const int limit = e->maxLength();
    // With a limit of 16 and a 20-character text, the limit becomes 20 and the mark cites 16.
    if (text.size() > limit) {
        // The longer length stays until the next load: cutting what the user is typing would
        // lose it without a word, and the cell's own size is checked on confirm.
        e->setProperty(kLimitLength, limit);
        e->setMaxLength(int(text.size()));
        mark(e, QCoreApplication::translate("Trevolan", "Testo più lungo dei %1 caratteri del campo").arg(limit) + QStringLiteral(": ")
                    + keptUntilChanged());
    } else {
        unmark(e);
    }
    e->setText(text);
}

void loadGroupBits(QWidget *group, const QString &value, int bits)
{
    const LoadingScope scope(group);
    QList<int> numbers;
    // The value lists box numbers, as in "1 3 10"; a word that is not a number gives 0, which
    // matches no box.
    for (const QString &n : value.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        numbers << n.toInt();
    // Only boxes 1 to bits are set; any box above bits keeps its state.
    for (int i = 1; i <= bits; ++i) {
        QCheckBox *b = box(group, i);
        if (!b)
            continue;
        watchOnce(b, [b, group] {
            // A user toggle clears the held bits, so a later save writes only the checked boxes.
            QObject::connect(b, &QCheckBox::toggled, group, [group] {
                if (loading(group))
                    return;
                group->setProperty(kHeldBits, QVariant());
                unmark(group);
            });
        });
        b->setChecked(numbers.contains(i));
    }
    qint64 held = 0;
    QStringList heldNumbers;
    for (int n : numbers)
        if (n >= 1 && n <= 63 && !box(group, n)) {
            held |= qint64(1) << (n - 1);
            heldNumbers << QString::number(n);
        }
    group->setProperty(kHeldBits, held ? QVariant(held) : QVariant());
    if (held)
        mark(group, QCoreApplication::translate("Trevolan", "Nella centrale sono attivi anche %1, oltre quelli del modello: restano finché non si modifica il campo")
                        .arg(heldNumbers.join(QLatin1Char(' '))));
    else
        unmark(group);
}

qint64 heldGroupBits(const QWidget *group) { return group->property(kHeldBits).toLongLong(); }

void setSpinMinimum(QSpinBox *s, int minimum)
{
    // While a load has widened the range, the new limit is stored as the own limit and only
    // applied when restoreSpinLimits runs, so the loaded value stays within range.
    if (s->property(kLimitMin).isValid())
        s->setProperty(kLimitMin, minimum);
    else
        s->setMinimum(minimum);
}

void setSpinMaximum(QSpinBox *s, int maximum)
{
    if (s->property(kLimitMax).isValid())
        s->setProperty(kLimitMax, maximum);
    else
        s->setMaximum(maximum);
}

bool showsOutOfRange(const QWidget *control) { return control->property(kOutOfRange).toBool(); }
