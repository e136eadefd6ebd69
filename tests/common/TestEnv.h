#pragma once
// Shared fixture pieces: a private user data folder, the staged databases, scratch model
// databases built from SQL text.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class UserData;

namespace testenv {

QString stageDir();               // the staged runtime tree (bin/, data/, res/)
QString stagedModelDb();          // stage/data/memmap.db3

// A private user data folder with the maps folder; resets the current state and points the
// user data folder and the maps folder at it.
class UserFolder {
public:
    UserFolder();
    QString path() const { return m_dir.path(); }
    QString mapsDir() const;
private:
    QTemporaryDir m_dir;
};

// Opens the staged model database and a fresh copy of the template user database upgraded to
// the current version, through a data module owned by the returned object.
class Databases {
public:
    explicit Databases(const QString &modelDb = stagedModelDb());
    ~Databases();
    UserData *dm() const { return m_dm.get(); }
private:
    UserFolder m_folder;
    std::unique_ptr<UserData> m_dm;
};

// Builds a model database at path from SQL statements (schema of the shipped database first
// when withSchema); returns an empty text or the error.
QString buildModelDb(const QString &path, const QStringList &statements, bool withSchema = true);

}
