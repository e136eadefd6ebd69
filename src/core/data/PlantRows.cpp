/*
 * Converts between the home window's expansion boxes and a plant's espansioni text, builds the
 * parameterised customer and plant list queries, and writes renames and column edits. chk2db and
 * db2chk are the two directions of one token format. renameRecord admits only two fixed table and
 * column pairs. updateRecord takes its column names from the map's keys after checking each one.
 * modelIconPath and getProgramNamesFromDb read single rows for display.
 */
#include "core/data/PlantRows.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"

#include <QFile>
#include <QStringList>

namespace expansions {

QString chk2db(const QString &modelName, int nEspansioni, const QList<bool> &checked)
{
    const bool corvia = modelName == QLatin1String("Corvia");
    QString text;
    // The text stops at the smaller of the model's expansion count and kBoxes; boxes past the
    // checked list write "0". Example: nEspansioni 3, checked {true, false} gives "-1|0|0|".
    for (int i = 1; i <= nEspansioni && i <= kBoxes; ++i) {
        // For a Corvia the first two slots are always "x", whatever their boxes say.
        if (corvia && i <= 2)
            text += QStringLiteral("x|");
        else
            text += (i <= checked.size() && checked[i - 1] ? QStringLiteral("-1") : QStringLiteral("0")) + QLatin1Char('|');
    }
    return text;
}

QList<bool> db2chk(const QString &espansioni)
{
    QList<bool> checked(kBoxes, false);
    const QStringList tokens = espansioni.split(QLatin1Char('|'));
    // The trailing "|" leaves an empty last token, which stays unticked.
    for (int j = 0; j < tokens.size() && j < kBoxes; ++j)
        checked[j] = tokens[j] == QLatin1String("-1");
    return checked;
}

QString caption(int box, int perCha)
{
    if (perCha <= 0)
        return QString::number(box);
    // Example: perCha 8 gives box 3 the caption "A3" and box 10 the caption "B2".
    if (box <= perCha)
        return QLatin1Char('A') + QString::number(box);
    return QLatin1Char('B') + QString::number(box - perCha);
}

bool visible(int box, const QString &espansioniAttive)
{
    // Box 5 is looked for as "05" anywhere in the text.
    return espansioniAttive.contains(QString::asprintf("%.2d", box));
}

}

SqlText customerQuery(const QString &text)
{
    SqlText q{QStringLiteral("SELECT * FROM customers WHERE 1=1 "), {}};
    if (!text.isEmpty()) {
        QString pattern = text;
        // The backslash is escaped first so the escapes added for "%" and "_" are not doubled;
        // with ESCAPE '\' the typed characters then match literally. Example: "50%" becomes the
        // pattern "%50\%%".
        pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        pattern.replace(QLatin1Char('%'), QStringLiteral("\\%"));
        pattern.replace(QLatin1Char('_'), QStringLiteral("\\_"));
        q.sql += QStringLiteral("AND UPPER(cus_name) LIKE UPPER(?) ESCAPE '\\' ");
        q.params << QLatin1Char('%') + pattern + QLatin1Char('%');
    }
    q.sql += QStringLiteral("ORDER BY cus_name, id");
    return q;
}

SqlText plantsQuery(int customerId)
{
    return {QStringLiteral("SELECT * FROM plants WHERE customer_id = ? ORDER BY plan_name"), {customerId}};
}

int renameRecord(const QString &table, const QString &column, int id, const QString &value)
{
    // The table and column are held to these two pairs before they reach the query.
    const bool allowed = (table == QLatin1String("customers") && column == QLatin1String("cus_name"))
        || (table == QLatin1String("plants") && column == QLatin1String("plan_name"));
    if (!allowed)
        throw TDbError(QStringLiteral("Campo non modificabile: ") + table + QLatin1Char('.') + column);
    // A rename on a server goes through setFieldInTable_trevow, which moves the row's version.
    return setFieldInTable_trevow(table, column, value.trimmed(), QStringLiteral("id = ?"), true, {id});
}

int updateRecord(const QString &table, int id, const QVariantMap &values)
{
    // An empty map writes nothing and reports 0 rows.
    if (values.isEmpty())
        return 0;
    // Table and column names are joined into the SQL text, so each is checked; values go as
    // parameters, with id last to match the WHERE placeholder.
    db::requireIdentifier(table);
    QStringList sets;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        db::requireIdentifier(it.key());
        sets << it.key() + QStringLiteral(" = ?");
        params << it.value();
    }
    params << id;
    QSqlQuery q = db::exec(db::users(), QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ")
                                             + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE id = ?"),
                           params);
    return q.numRowsAffected();
}

QString modelIconPath(int modelId)
{
    const QVariant icon = getFieldFromTable(QStringLiteral("centrals"), QStringLiteral("img_icon"), QStringLiteral("id = ?"),
                                            {modelId});
    // A NULL and an empty img_icon both mean no picture.
    if (icon.isNull() || icon.toString().isEmpty())
        return {};
    const QString path = appState().rootDir + QStringLiteral("res/") + icon.toString();
    return QFile::exists(path) ? path : QString();
}

QStringList getProgramNamesFromDb(int plantId)
{
    QStringList names;
    QSqlQuery q = db::exec(db::users(), QStringLiteral("select * from plants where id = ") + QString::number(plantId));
    if (!q.next())
        return names;
    const int n = q.value(QStringLiteral("n_programmi")).toInt();
    // At most 32 names are read whatever n_programmi says, from p1_descr, p2_descr and so on.
    for (int i = 1; i <= n && i <= 32; ++i)
        names << q.value(QStringLiteral("p%1_descr").arg(i)).toString();
    return names;
}
