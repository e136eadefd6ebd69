// trevolan-mkdefaults <memmap.db3> <folder>: writes <folder>/N.map for every model N of the
// model database. An image is 64 KiB of zeros with every cell's factory value in every row
// (factory_hex: the row's bytes; factory_text: a text, "%02d" standing for the row number),
// placed where the program reads the cell (after the model's base remapping; a negative stride
// wraps inside the cell's rows, as the history records do). Cells of no
// page (grid 0) are written last, so they can refine a page's rows.

#include "core/image/CellCoding.h"
#include "core/image/MemoryImage.h"
#include "core/app/ModelTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kImageSize = 65536;

bool fail(const QString &message)
{
    std::fprintf(stderr, "trevolan-mkdefaults: %s\n", qPrintable(message));
    return false;
}

QByteArray factoryBytes(const QSqlQuery &q, int row, int size, int coding, bool *ok)
{
    *ok = true;
    const QString hex = q.value(QStringLiteral("factory_hex")).toString();
    if (!hex.isEmpty()) {
        const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
        if (bytes.size() != size)
            *ok = false;
        return bytes;
    }
    QString text = q.value(QStringLiteral("factory_text")).toString();
    text.replace(QStringLiteral("%02d"), QString::asprintf("%02d", row));
    TDeConverterParams p;
    p.myStringValue = text;
    p.mySize = size;
    const TByteArray bytes = encodeValue(coding == 16 ? 16 : 1, p);
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
}

bool writeModel(const QSqlDatabase &db, int model, const QString &folder)
{
    QByteArray image(kImageSize, '\0');
    QSqlQuery q(db);
    const QString sql = QStringLiteral("SELECT * FROM cellmaps_%1 WHERE factory_hex IS NOT NULL OR factory_text IS NOT NULL "
                                       "ORDER BY grid_id = 0, grid_id, colidx").arg(model);
    if (!q.exec(sql))
        return fail(q.lastError().text());
    while (q.next()) {
        const int base = remappedBase(q.value(QStringLiteral("baseaddress")).toInt(),
                                      q.value(QStringLiteral("address")).toInt(), model);
        const int address = q.value(QStringLiteral("address")).toInt();
        const int size = q.value(QStringLiteral("datasize")).toInt();
        const int offset = q.value(QStringLiteral("offset")).toInt();
        const int rows = std::max(q.value(QStringLiteral("nrrows")).toInt(), 1);
        const int coding = q.value(QStringLiteral("datatype")).toInt() & 0xFF;
        // A negative stride makes the rows a ring stepped backwards (the event history): row 2
        // is the last of the ring, and all rows stay inside rows x |offset| bytes from the base.
        const qint64 ring = qint64(rows) * std::abs(offset);
        for (int r = 1; r <= rows; ++r) {
            bool ok = true;
            const QByteArray bytes = factoryBytes(q, r, size, coding, &ok);
            const qint64 step = qint64(r - 1) * offset;
            const qint64 at = qint64(base) + address + (offset < 0 ? (step % ring + ring) % ring : step);
            if (!ok || bytes.size() != size || at < 0 || at + size > kImageSize)
                return fail(QStringLiteral("model %1: factory value of %2 at %3 does not fit")
                                .arg(model).arg(q.value(QStringLiteral("component_name")).toString()).arg(at));
            image.replace(int(at), size, bytes);
            if (offset == 0)
                break;
        }
    }
    QSaveFile out(folder + QStringLiteral("/%1.map").arg(model));
    if (!out.open(QIODevice::WriteOnly) || out.write(image) != image.size() || !out.commit())
        return fail(QStringLiteral("cannot write %1").arg(out.fileName()));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        fail(QStringLiteral("usage: trevolan-mkdefaults <memmap.db3> <folder>"));
        return 2;
    }
    if (!QFile::exists(args[1]) || !QDir().mkpath(args[2])) {
        fail(QStringLiteral("missing %1 or cannot create %2").arg(args[1], args[2]));
        return 1;
    }
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mkdefaults"));
        db.setDatabaseName(args[1]);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            return fail(db.lastError().text()) ? 0 : 1;
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT id FROM centrals ORDER BY id")))
            ok = fail(q.lastError().text());
        while (ok && q.next())
            ok = writeModel(db, q.value(0).toInt(), args[2]);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("mkdefaults"));
    return ok ? 0 : 1;
}
