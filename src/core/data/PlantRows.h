#pragma once
// Customers and plants as the home window handles them: the expansion flag tokens, the customer
// search, renames and row edits, and the current state that follows the selected plant.

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace expansions {
// The home window has 30 expansion boxes, "chk1" to "chk30".
constexpr int kBoxes = 30;

// The espansioni text for the ticked boxes (index 0 = box 1): one token per expansion of the
// model followed by "|"; "x" for boxes 1 and 2 of a "Corvia", else "-1" ticked, "0" not.
QString chk2db(const QString &modelName, int nEspansioni, const QList<bool> &checked);
// The ticked state of the kBoxes boxes for an espansioni text; "x" and unknown tokens untick.
QList<bool> db2chk(const QString &espansioni);
// "1", "2"... without channels, else "A1".."A<perCha>" then "B1"...
QString caption(int box, int perCha);
// A box is shown when its two-digit number occurs in espansioni_attive.
bool visible(int box, const QString &espansioniAttive);
}

struct SqlText {
    QString sql;
    QVariantList params;
};

// The customers list, filtered to names holding text (letter case ignored, "%" and "_" literal).
SqlText customerQuery(const QString &text);
SqlText plantsQuery(int customerId);

// Renames one row of customers (cus_name) or plants (plan_name) to the trimmed value; returns
// the number of rows changed. Other tables or columns throw TDbError.
int renameRecord(const QString &table, const QString &column, int id, const QString &value);

// Writes the given columns of one row of the user database; returns the rows changed.
int updateRecord(const QString &table, int id, const QVariantMap &values);

// The model picture: res/ + img_icon of the model, or empty when the model has none or the
// file is missing.
QString modelIconPath(int modelId);

// Program names of the current plant from its database row (source other than 2).
QStringList getProgramNamesFromDb(int plantId);
