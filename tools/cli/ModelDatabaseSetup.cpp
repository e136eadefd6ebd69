#include "ModelDatabaseSetup.h"
#include "app/UState.h"
#include "data/USql.h"

#include <QCoreApplication>

void setUpModelDatabase()
{
    TCurrentState &s = appState();
    s.rootDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../");
    s.defaultsDir = s.rootDir + QStringLiteral("data/defaults/");
    db::open(db::kMemmap, s.rootDir + QStringLiteral("data/memmap.db3"), true);
}
