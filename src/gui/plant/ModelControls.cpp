/*
 * Connects the model database to Qt widgets. It sets model properties on controls found by
 * case-insensitive name, hides controls and lays out numbered check boxes with their presets.
 * TableGrid and WidgetControls let the core page-cell functions read and write a QTableWidget and
 * named controls. The first three letters of a control's name ("cbx", "spn", "txt", "grp") choose
 * how its value moves. The four wrappers at the end run the core functions on the window's loaded
 * image, or take the file-based path when that image cannot be read.
 */
#include "gui/plant/ModelControls.h"
#include "gui/plant/PlantDataOf.h"
#include "core/plant/PlantData.h"
#include "core/app/NoticeBatch.h"
#include "core/app/LogFile.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/TextValues.h"
#include "core/data/ModelDatabase.h"
#include "core/data/PlantRows.h"
#include "core/data/DbError.h"
#include "gui/plant/OutOfRangeValues.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTableWidget>
#include <cmath>

namespace {

constexpr char kLabelProperty[] = "trevolanLabel";
constexpr char kAutoselTag[] = "autoselTag";

// For example, "SpnDelay" gives "spn".
QString kindOf(const QString &name) { return name.left(3).toLower(); }

bool toBool(const QString &v)
{
    // "true", "1" and "-1" in any case and with surrounding spaces count as true; anything else,
    // empty included, is false.
    const QString t = v.trimmed().toLower();
    return t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("-1");
}

// A property name the model database uses that no widget here takes is logged once.
void reportUnknownProperty(const QString &property, QWidget *control)
{
    // The set lasts for the whole process. Its key joins the property with the widget class, so
    // one property refused by many widgets of a class is logged once, naming the first of them.
    static QSet<QString> reported;
    const QString key = property + QLatin1Char('/') + QString::fromLatin1(control->metaObject()->className());
    if (!reported.contains(key)) {
        reported.insert(key);
        writeLog(QStringLiteral("Model property ") + property + QStringLiteral(" not applicable to ")
                 + control->objectName());
    }
}

QList<QCheckBox *> numberedBoxes(QWidget *group)
{
    QList<QCheckBox *> boxes;
    for (QObject *o : group->children())
        if (auto *c = qobject_cast<QCheckBox *>(o); c && c->objectName().startsWith(QLatin1String("chk_")))
            boxes << c;
    return boxes;
}

int boxNumber(const QWidget *box)
{
    const QString n = box->objectName();
    // The number after the first underscore: "chk_12" gives 12, and text that is not a number
    // gives 0.
    return n.mid(n.indexOf(QLatin1Char('_')) + 1).toInt();
}

} // namespace

QWidget *findControl(QWidget *container, const QString &name)
{
    if (!container)
        return nullptr;
    for (QObject *o : container->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w)
            continue;
        // Each child is checked before its own descendants and before its later siblings, so the
        // first match in that order is returned.
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
        if (QWidget *found = findControl(w, name))
            return found;
    }
    return nullptr;
}

void setControlLabel(QWidget *control, QLabel *label) { control->setProperty(kLabelProperty, QVariant::fromValue<QObject *>(label)); }

void setControlVisible(QWidget *control, bool visible)
{
    control->setVisible(visible);
    // Only setControlLabel sets this property; a control without a label gives null here, and only
    // the control changes.
    if (auto *label = qobject_cast<QWidget *>(control->property(kLabelProperty).value<QObject *>()))
        label->setVisible(visible);
}

bool setModelProperty(QWidget *w, const QString &property, const QString &value)
{
    // Property names match trimmed and in any case, so "Visible" and " visible" act alike.
    const QString p = property.trimmed().toLower();
    auto *combo = qobject_cast<QComboBox *>(w);
    auto *spin = qobject_cast<QSpinBox *>(w);
    auto *edit = qobject_cast<QLineEdit *>(w);
    // Positions and sizes are in design pixels; Qt scales for the screen itself.
    const int pixels = int(std::ceil(value.toDouble()));
    if (p == QLatin1String("visible"))
        setControlVisible(w, toBool(value));
    else if (p == QLatin1String("enabled"))
        w->setEnabled(toBool(value));
    else if (p == QLatin1String("hint"))
        w->setToolTip(value);
    else if (p == QLatin1String("left"))
        w->move(pixels, w->y());
    else if (p == QLatin1String("top"))
        w->move(w->x(), pixels);
    else if (p == QLatin1String("width"))
        w->setFixedWidth(pixels);
    else if (p == QLatin1String("height"))
        w->setFixedHeight(pixels);
    else if (p == QLatin1String("caption") || p == QLatin1String("text")) {
        // For caption or text, the widget's type picks the target. On a combo box it selects the
        // matching item, and a text not in the list gives index -1, a blank selection.
        if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(value);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            b->setText(value);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            g->setTitle(value);
        else if (edit)
            edit->setText(value);
        else if (combo)
            combo->setCurrentIndex(combo->findText(value));
        else
            return false;
    } else if (p == QLatin1String("items.text") && combo) {
        // One item per line with any line ending; blank lines are dropped, and all the old items
        // are replaced.
        combo->clear();
        combo->addItems(value.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts));
    } else if (p == QLatin1String("itemindex") && combo)
        combo->setCurrentIndex(value.toInt());
    else if (p == QLatin1String("maxvalue") && spin)
        setSpinMaximum(spin, value.toInt());
    else if (p == QLatin1String("minvalue") && spin)
        setSpinMinimum(spin, value.toInt());
    else if (p == QLatin1String("increment") && spin)
        spin->setSingleStep(value.toInt());
    else if (p == QLatin1String("readonly") && (edit || spin)) {
        if (edit)
            edit->setReadOnly(toBool(value));
        else
            spin->setReadOnly(toBool(value));
    } else if (p == QLatin1String("maxlength") && edit)
        edit->setMaxLength(value.toInt());
    else if (p == QLatin1String("checked") && qobject_cast<QAbstractButton *>(w))
        static_cast<QAbstractButton *>(w)->setChecked(toBool(value));
    else
        return false;
    return true;
}

void applyControlProperties(int modelId, QWidget *container, int key, const QString &table, const QString &keyColumn, int option)
{
    // A row naming a control not in container is skipped without a log; only a property the widget
    // refuses is reported.
    for (const ControlProperty &p : controlProperties(modelId, table, keyColumn, key, option)) {
        QWidget *w = findControl(container, p.control);
        if (w && !setModelProperty(w, p.property, p.value))
            reportUnknownProperty(p.property, w);
    }
}

void hideModelControls(int modelId, QWidget *container, int panel)
{
    // findChildren matches names exactly and at any depth, and hides every match, unlike
    // findControl's first case-insensitive match.
    for (const QString &name : hiddenControls(modelId, panel))
        for (QWidget *w : container->findChildren<QWidget *>(name))
            setControlVisible(w, false);
}

int numberedBoxesTop(const QWidget *group)
{
    // Under a group title the first line starts below the title and its border line.
    const auto *box = qobject_cast<const QGroupBox *>(group);
    // Untitled groups start at 14. With a title it is the font height plus 6, but never below 14,
    // so a 16-pixel font gives 22.
    return box && !box->title().isEmpty() ? std::max(14, box->fontMetrics().height() + 6) : 14;
}

void createNumberedCheckBoxes(QWidget *group, int count)
{
    // Old numbered boxes are deleted first, so calling again with another count rebuilds the set
    // instead of adding to it.
    qDeleteAll(numberedBoxes(group));
    const int top = numberedBoxesTop(group);
    for (int k = 1; k <= count; ++k) {
        const int line = (k - 1) / 8;
        const int j = (k - 1) % 8 + 1;
        auto *box = new QCheckBox(QString::number(k), group);
        box->setObjectName(QStringLiteral("chk_") + QString::number(k));
        box->setCursor(Qt::PointingHandCursor);
        box->setGeometry(36 * j + 36, 20 * line + top, 40, 20);
        box->show();
    }
    const int lines = (count + 7) / 8;
    // Box column 8 ends at x 324 + 40 = 364, and 8 pixels of margin make 372. Lines round up, so 9
    // boxes need 2 lines.
    group->setMinimumSize(36 * 9 + 40 + 8, 20 * lines + top + 8);
}

void applyAutosel(QWidget *group)
{
    const QList<QCheckBox *> boxes = numberedBoxes(group);
    // Presets are asked for by the group's box count; with none the boxes and the tag stay as they
    // are.
    const QList<TAutosel> presets = loadAutosel(int(boxes.size()));
    if (presets.isEmpty())
        return;
    int tag = group->property(kAutoselTag).toInt();
    // A missing tag reads as 0, and a tag past the end of a shorter preset list starts over at 0.
    if (tag < 0 || tag >= presets.size())
        tag = 0;
    const TAutosel &p = presets.at(tag);
    for (QCheckBox *b : boxes)
        b->setChecked(boxNumber(b) >= p.low && boxNumber(b) <= p.high);
    // The tag steps on and wraps, so with three presets successive clicks apply 0, 1, 2, 0.
    group->setProperty(kAutoselTag, tag + 1 == presets.size() ? 0 : tag + 1);
}

void showProgramBoxes(QWidget *form, const QString &name, int programs)
{
    // Only boxes 1 to 8 are looked at, and missing ones are skipped. A count of 8 or more shows
    // them all, and 0 or less hides them all.
    for (int i = 1; i <= 8; ++i)
        if (QWidget *w = findControl(form, QStringLiteral("chk") + name + QLatin1Char('_') + QString::number(i)))
            w->setVisible(i <= programs);
}

void loadModelIcon(int model, QLabel *image)
{
    const QString path = modelIconPath(model);
    // An empty path gives an empty pixmap; a path whose file cannot be loaded gives a null pixmap,
    // which also clears the label.
    image->setPixmap(path.isEmpty() ? QPixmap() : QPixmap(path));
}

// One more than the table's rows, because grid row 0 is the header.
int TableGrid::rowCount() const { return m_table->rowCount() + 1; }

QString TableGrid::text(int row, int col) const
{
    if (row == 0) {
        // Column 0 of the header row is the corner, which has no item, so it reads empty.
        const QTableWidgetItem *h = col >= 1 ? m_table->horizontalHeaderItem(col - 1) : nullptr;
        return h ? h->text() : QString();
    }
    if (col == 0) {
        const QTableWidgetItem *h = m_table->verticalHeaderItem(row - 1);
        return h ? h->text() : QString();
    }
    const QTableWidgetItem *it = m_table->item(row - 1, col - 1);
    return it ? it->text() : QString();
}

void TableGrid::setText(int row, int col, const QString &text)
{
    // Writes outside the table are dropped, as are writes to column 0, which holds the row
    // headers. Row 0 replaces a horizontal header item.
    if (col < 1 || col > m_table->columnCount() || row < 0 || row > m_table->rowCount())
        return;
    if (row == 0) {
        m_table->setHorizontalHeaderItem(col - 1, new QTableWidgetItem(text));
        return;
    }
    if (QTableWidgetItem *it = m_table->item(row - 1, col - 1)) {
        it->setText(text);
        return;
    }
    auto *it = new QTableWidgetItem(text);
    // New cells are enabled and selectable but not editable; an existing cell keeps its own flags.
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    m_table->setItem(row - 1, col - 1, it);
}

void selectAllRows(QTableWidget *grid)
{
    if (grid->rowCount() == 0 || grid->columnCount() == 0)
        return;
    grid->clearSelection();
    // The whole table is selected as one range. An empty table is left as it is, including any
    // earlier selection.
    grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, grid->rowCount() - 1, grid->columnCount() - 1), true);
}

int gridRowNumber(QTableWidget *grid, int row)
{
    // Wraps the table so the core gridRowNumber can read it through TableGrid.
    const TableGrid g(grid);
    return gridRowNumber(g, row);
}

void WidgetControls::setControl(const QString &name, const QString &value, int bits)
{
    QWidget *w = findControl(m_container, name);
    if (!w)
        return;
    // A value the control does not offer is shown as it is and given back unchanged.
    const QString kind = kindOf(name);
    // A control whose type does not fit its prefix is left alone: a "cbx" name found on a
    // QLineEdit is not written.
    if (kind == QLatin1String("cbx")) {
        if (auto *c = qobject_cast<QComboBox *>(w))
            loadComboValue(c, value);
    } else if (kind == QLatin1String("spn")) {
        if (auto *s = qobject_cast<QSpinBox *>(w))
            loadSpinValue(s, value.toInt());
    } else if (kind == QLatin1String("txt")) {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            loadEditText(e, value);
    } else if (kind == QLatin1String("grp")) {
        // The value is a list of box numbers separated by spaces, which loadGroupBits turns into
        // checked boxes.
        loadGroupBits(w, value, bits);
    }
}

std::optional<QString> WidgetControls::controlValue(const QString &name, int bits) const
{
    QWidget *w = findControl(m_container, name);
    if (!w)
        return std::nullopt;
    const QString kind = kindOf(name);
    if (kind == QLatin1String("cbx")) {
        if (auto *c = qobject_cast<QComboBox *>(w))
            return c->currentText();
    } else if (kind == QLatin1String("spn")) {
        if (auto *s = qobject_cast<QSpinBox *>(w))
            return QString::number(s->value());
    } else if (kind == QLatin1String("txt")) {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            return e->text();
    } else if (kind == QLatin1String("grp")) {
        // The mask starts from the held bits, the numbers the panel had with no box here, so
        // saving keeps them. Checked box i sets bit i - 1, up to box 63: boxes 1 and 3 with
        // nothing held give 5.
        qint64 mask = heldGroupBits(w);
        for (int i = 1; i <= bits && i <= 63; ++i)
            if (auto *c = qobject_cast<QCheckBox *>(findControl(w, QStringLiteral("chk_") + QString::number(i))); c && c->isChecked())
                mask = setBit(mask, i - 1);
        return QString::number(mask);
    }
    // Empty when the control is missing or its type does not fit its prefix.
    return std::nullopt;
}

bool runGuarded(const std::function<void()> &action)
{
    // A fault met in every cell of a page is told once.
    NoticeBatch oneNoticePerCause;
    try {
        action();
        return true;
    } catch (const TDbError &e) {
        writeLog(e.text);
        notifier().showMessage(e.text);
        return false;
    }
}

namespace {
// The window's data, with what someone else wrote to the plant's files taken up first; null
// when the image cannot be read (the file-based path then tells the user why).
PlantData *freshData(QWidget *widget, const PlantContext &plant)
{
    PlantData &data = plantDataOf(widget, plant);
    // Changes on disk are taken up before usable is checked, so a reload that fails yields null
    // rather than stale data.
    data.reloadIfChangedOnDisk();
    return data.usable() ? &data : nullptr;
}
} // namespace

void FillGridFromImage(const PlantContext &plant, QTableWidget *grid, int gridId)
{
    TableGrid g(grid);
    // Each of the four wrappers works this way: it uses the window's image when freshData gives
    // one, and the overload that reads the plant's files otherwise.
    if (PlantData *data = freshData(grid, plant))
        fillGridFromImage(plant, data->image(), g, gridId);
    else
        fillGridFromImage(plant, g, gridId);
}

void LoadControlsFromImage(const PlantContext &plant, QWidget *container, int gridId, int item)
{
    WidgetControls c(container);
    if (PlantData *data = freshData(container, plant))
        loadControlsFromImage(plant, data->image(), c, gridId, item);
    else
        loadControlsFromImage(plant, c, gridId, item);
}

bool SaveControlsToImage(const PlantContext &plant, QWidget *container, int gridId, int item)
{
    WidgetControls c(container);
    PlantData *data = freshData(container, plant);
    // Without an image, saving takes the file-based path, which reports its own failures.
    if (!data)
        return saveControlsToImage(plant, c, gridId, item);
    // One confirm is one edit: applied whole when every value fits its cell, else nothing.
    QStringList errors;
    // stageControlsSave returns an edited copy of the image, or nothing with one line per value
    // that does not fit; those lines are shown together and nothing is applied.
    const std::optional<TByteArray> edited = stageControlsSave(plant, c, gridId, item, data->image(), &errors);
    if (!edited) {
        notifier().showMessage(errors.join(QLatin1Char('\n')));
        return false;
    }
    // applyEdit can still refuse the staged image; its reason is shown as an error and false is
    // returned.
    const PlantData::Outcome o = data->applyEdit(*edited);
    if (!o.ok)
        notifier().showError(o.why);
    return o.ok;
}

bool ControlsDifferFromImage(const PlantContext &plant, QWidget *container, int gridId, int item)
{
    WidgetControls c(container);
    if (PlantData *data = freshData(container, plant))
        return controlsDifferFromImage(plant, c, gridId, item, data->image());
    return controlsDifferFromImage(plant, c, gridId, item);
}
