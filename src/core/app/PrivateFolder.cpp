#include "core/app/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace {
constexpr mode_t kFolderMode = S_IRWXU;
constexpr mode_t kFileMode = S_IRUSR | S_IWUSR;

// Sets the entry at path to 0700 when a folder, 0600 when a regular file; its kind goes to kind
// (0: nothing there). A link is followed only with followLink, else left alone. False when its
// mode could not be set.
bool tighten(const QString &path, mode_t &kind, bool followLink = false)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if ((followLink ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0) {
        kind = 0;
        return errno == ENOENT;
    }
    kind = st.st_mode & S_IFMT;
    const mode_t wanted = S_ISDIR(st.st_mode) ? kFolderMode : S_ISREG(st.st_mode) ? kFileMode : st.st_mode & 07777;
    return (st.st_mode & 07777) == wanted || ::chmod(name.constData(), wanted) == 0;
}

bool tightenTree(const QString &folder)
{
    bool ok = true;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        mode_t kind = 0;
        ok = tighten(entry.filePath(), kind) && ok;
        if (kind == S_IFDIR)
            ok = tightenTree(entry.filePath()) && ok;
    }
    return ok;
}
}

bool makePrivateFolder(const QString &folder)
{
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    if (QFileInfo(path).isDir())
        return true;
    const QString parent = QFileInfo(path).path();
    if (parent != path && !makePrivateFolder(parent))
        return false;
    return ::mkdir(QFile::encodeName(path).constData(), kFolderMode) == 0 || (errno == EEXIST && QFileInfo(path).isDir());
}

bool tightenUserFolder(const QString &folder)
{
    // Only a folder is ours to tighten: a file in its place is told by the start's folder check.
    // The folder and its data/ may be links the user made to another disk: those are followed.
    if (!QFileInfo(folder).isDir())
        return true;
    mode_t kind = 0;
    bool ok = tighten(folder, kind, true);
    const QFileInfoList top = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &file : top)
        ok = tighten(file.filePath(), kind) && ok;
    const QString data = folder + QStringLiteral("/data");
    if (QFileInfo(data).isDir()) {
        ok = tighten(data, kind, true) && ok;
        ok = tightenTree(data) && ok;
    }
    return ok;
}
