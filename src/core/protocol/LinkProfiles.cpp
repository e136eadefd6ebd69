#include "core/protocol/LinkProfiles.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"

#include <QCoreApplication>
#include <QSqlQuery>

int clampLinkProfile(int modelId, uint8_t link, int &profile)
{
    if (link == 0)
        return 0;
    AppState &s = appState();
    const QString cond = QStringLiteral("central_id = ") + QString::number(modelId)
                         + QStringLiteral(" AND connection_id = ") + QString::number(link);
    const QVariant top = getFieldFromTable(QStringLiteral("max_speed"), QStringLiteral("conndata_id"), cond);
    // No limits for this model and link (no plant chosen yet): clamping to the missing row
    // would store profile 0, which names no profile at all.
    if (top.isNull())
        return 0;
    const int upper = top.toInt();
    const int lower = getFieldFromTable(QStringLiteral("max_speed"), QStringLiteral("min_conn"), cond).toInt();
    const int before = profile;
    auto store = [&](int id) {
        profile = id;
        s.preferredLinkProfile = id;
        setFieldInTable_trevow(QStringLiteral("uty"), QStringLiteral("conndata_id"), id, QStringLiteral("id=1"), false);
    };
    if (upper < profile || profile == 0)
        store(upper);
    if (profile < lower)
        store(lower);
    // Profile 0 names no profile: storing the model's own is no change the user made.
    return before != 0 && before != profile ? before : 0;
}

QString clampedProfileText(int replaced, const QString &modelName, int profile)
{
    const AppState &s = appState();
    const auto name = [&](int id) {
        const TConnData d = s.connProfile(id);
        return d.data_size > 0 ? QString::number(d.data_size) : QString::number(id);
    };
    return QCoreApplication::translate("Trevolan", "Il profilo di collegamento %1 non è ammesso da %2 su questo collegamento: "
                                                   "si usa il profilo %3.")
        .arg(name(replaced), modelName, name(profile));
}
