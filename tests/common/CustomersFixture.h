#pragma once
// A small panel family for the customers tests: models 1 (no channels, 3 programs), 2 (the
// "Corvia" with its fixed first two expansions), 5 and 6 (the conversion pair) and 9 (a model
// from 8 on), with default images whose bytes differ per model.

#include "TestEnv.h"
#include "core/app/AppState.h"
#include "core/data/Sql.h"
#include "core/app/ModelTypes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace customersfixture {

constexpr int kOutputsBase = 32768;
constexpr int kImageSize = 45056;

// Byte i of model m's default image.
inline char defaultByte(int model, int i) { return char((i * (model + 3) + model) % 251); }

inline TByteArray bytesOf(const QString &path, int offset, int count)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().mid(offset, count);
}

class Fixture {
public:
    // Builds the model database and the default images, then opens a fresh user database.
    Fixture()
    {
        const QString modelDb = m_dir.filePath(QStringLiteral("memmap.db3"));
        const QString cols = QStringLiteral(
            "INSERT INTO centrals(id, nome, gen, n_espansioni, per_cha, n_programmi, base_address_uscite, img_icon, "
            "espansioni_attive, default_exp) VALUES ");
        m_error = testenv::buildModelDb(
            modelDb,
            {cols + QStringLiteral("(1, 'Tessa', 1, 4, 0, 3, 18432, 'missing.png', '01|02|03|04', '0|-1|0|0|'),"
                                   "(2, 'Corvia', 2, 4, 2, 8, 18432, NULL, '01|02|03|04', 'x|x|0|0|'),"
                                   "(5, 'Corvia2', 2, 8, 6, 8, 18432, NULL, '01|02|03|04|05|06|07|08', '-1|0|0|0|0|0|0|0|'),"
                                   "(6, 'Corvia2 120', 2, 8, 6, 8, 32768, NULL, '01|02|03|04|05|06|07|08', '-1|0|0|0|0|0|0|0|'),"
                                   "(9, 'Grande', 3, 16, 8, 16, 32768, NULL, '01|02|03|04|05|06|07|08|09|10|11|12|13|14|15|16', '')"),
             // the user database upgrade scripts come from the shipped model database
             QStringLiteral("ATTACH DATABASE '%1' AS shipped").arg(testenv::stagedModelDb()),
             QStringLiteral("INSERT INTO trevow_upgrade SELECT * FROM shipped.trevow_upgrade"),
             QStringLiteral("DETACH DATABASE shipped")});
        QDir().mkpath(defaultsDir());
        for (int m : {1, 2, 5, 6, 9}) {
            QByteArray image(kImageSize, 0);
            for (int i = 0; i < kImageSize; ++i)
                image[i] = defaultByte(m, i);
            QFile f(defaultsDir() + QString::number(m) + QStringLiteral(".map"));
            if (!f.open(QIODevice::WriteOnly) || f.write(image) != image.size())
                m_error = QStringLiteral("default image not written");
        }
        m_dbs = std::make_unique<testenv::Databases>(modelDb);
        appState().defaultsDir = defaultsDir();
    }

    QString error() const { return m_error; }
    UserData *dm() const { return m_dbs->dm(); }
    QString defaultsDir() const { return m_dir.path() + QStringLiteral("/defaults/"); }
    QString imagePath(int plantId) const { return appState().mapsDir + mapFileNameFor(plantId); }

    QVariant plantValue(int plantId, const QString &column) const
    {
        return getFieldFromTable_trevow(QStringLiteral("plants"), column, QStringLiteral("id = ?"), {plantId});
    }

private:
    QTemporaryDir m_dir;
    QString m_error;
    std::unique_ptr<testenv::Databases> m_dbs;
};

}
