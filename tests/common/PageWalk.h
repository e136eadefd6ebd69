#pragma once
// Walking the plant window's pages in a test: which pages a model enables, and confirming the
// modal edit dialog a double click opens.

#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "gui/plant/RowEditDialog.h"
#include "gui/plant/PageRegistry.h"

#include <QApplication>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace pagewalk {

// Whether the plant window enables the page's button for the given model.
inline bool pageEnabled(const PageClass &c, int modelId)
{
    if (c.designEnabled)
        return true;
    QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT COUNT(*) FROM active_buttons WHERE desc_button = '") + c.button
                                             + QStringLiteral("' AND property = 'Enabled' AND value = 'True'")
                                             + centralIdsClause(modelId));
    return q.next() && q.value(0).toInt() > 0;
}

// Confirms the edit dialog that a double click opens, after act has changed it; a dialog that
// stays open after the confirm is closed with Annulla.
template <typename D>
void confirmWhenShown(std::function<void(D *)> act = {})
{
    QTimer::singleShot(0, [act] {
        auto *d = qobject_cast<D *>(QApplication::activeModalWidget());
        QVERIFY(d);
        if (act)
            act(d);
        d->btnConferma->click();
        if (d->isVisible())
            d->reject();
    });
}

}
