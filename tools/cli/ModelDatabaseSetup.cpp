/*
 * Sets the root and defaults folders from the executable's location before opening
 * data/memmap.db3; if db::open throws, both folders stay set.
 */
#include "ModelDatabaseSetup.h"
#include "core/app/AppState.h"
#include "core/data/Sql.h"

#include <QCoreApplication>

void setUpModelDatabase()
{
    AppState &s = appState();
    s.rootDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../");
    s.defaultsDir = s.rootDir + QStringLiteral("data/defaults/");
    db::open(db::kMemmap, s.rootDir + QStringLiteral("data/memmap.db3"), true);
}
