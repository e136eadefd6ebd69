/*
 * Writes files by replacing them whole. The bytes go to a fresh temporary file beside the target,
 * are synced and closed, and the temporary is then renamed over the target; the folder is synced
 * last, so readers see either the old content or the new. append writes in place with the same
 * type checks, and copy reads through WholeFileReader and then writes. The failureText overloads
 * turn an errno value or a QFileDevice error into one user message, preferring the full-disk text
 * when free space is short.
 */
#include "core/app/WholeFileWriter.h"
#include "core/app/WholeFileReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Private files are owner read/write only; shared files ask for read/write for everyone, which the
// process umask then trims.
constexpr mode_t kPrivateMode = S_IRUSR | S_IWUSR;
constexpr mode_t kSharedMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;

QString systemText(int errorNumber) { return QString::fromLocal8Bit(std::strerror(errorNumber)); }

// Stores text in why when given and returns false, so callers can return fail(...) directly.
bool fail(QString *why, const QString &text)
{
    if (why)
        *why = text;
    return false;
}

// Closes fd; an error at close counts as a failed write (some file systems report a full disk
// only there).
int closeReporting(int fd) { return ::close(fd) == 0 ? 0 : errno; }

// A new file beside path that nobody else can have opened: a name of our own, made exclusively.
int createTemporary(const QString &path, mode_t mode, QString &temporary)
{
    const QFileInfo info(path);
    // Up to 100 random names are tried; only a name clash moves on, and any other error returns at
    // once with errno set.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The name is hidden by a leading dot and carries eight hex digits: for /data/a.map,
        // something like /data/.a.map.0000beef.tmp.
        temporary = info.absolutePath() + QStringLiteral("/.") + info.fileName()
                    + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        // O_EXCL with O_NOFOLLOW refuses an existing entry or link at the name, so the descriptor
        // is always a file this call created.
        const int fd = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// The folder's own entry reaches the disk with the rename; a failure here loses nothing written.
void syncFolder(const QString &path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
}

QString WholeFileWriter::refusal(const QString &path)
{
    struct stat st {};
    // No entry, a regular file and a symbolic link are all writable targets, so the result is
    // empty for them; only folders and other special files get a text. lstat looks at a link
    // itself, not its target.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))
        return {};
    const QString shown = QDir::toNativeSeparators(path);
    if (S_ISDIR(st.st_mode))
        return QCoreApplication::translate("Trevolan", "%1 è una cartella: il file non viene scritto al suo posto.").arg(shown);
    return QCoreApplication::translate("Trevolan", "%1 non è un file normale (una pipe, un dispositivo o un socket): non viene scritto.").arg(shown);
}

QString WholeFileWriter::writeAll(int fd, const QByteArray &bytes, const QString &path)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that returns 0 is treated as out of space; the missing count is what is still
        // unwritten.
        if (n <= 0)
            return failureText(n < 0 ? errno : ENOSPC, path, bytes.size() - done);
        done += n;
    }
    return {};
}

bool WholeFileWriter::write(const QString &path, const QByteArray &bytes, QString *why, Access access)
{
    if (const QString refused = refusal(path); !refused.isEmpty())
        return fail(why, refused);
    // Shared access keeps an existing regular file's permission bits, masked to 07777; otherwise
    // the new file starts from the access mode.
    mode_t mode = access == Access::Private ? kPrivateMode : kSharedMode;
    struct stat existing {};
    const bool keepMode = access == Access::Shared && ::lstat(QFile::encodeName(path).constData(), &existing) == 0
                          && S_ISREG(existing.st_mode);
    if (keepMode)
        mode = existing.st_mode & 07777;
    QString temporary;
    const int fd = createTemporary(path, mode, temporary);
    if (fd < 0)
        return fail(why, failureText(errno, path, bytes.size()));
    const QByteArray temporaryName = QFile::encodeName(temporary);
    // The creation mask only takes bits away; a private file is set exactly, whatever it says.
    QString problem;
    // fchmod runs for a private file and for a kept mode, since both must end exactly at mode; a
    // new shared file keeps the bits the umask left.
    if ((access == Access::Private || keepMode) && ::fchmod(fd, mode) != 0)
        problem = systemText(errno);
    if (problem.isEmpty())
        problem = writeAll(fd, bytes, path);
    // The sync comes before the rename, so the content is on disk before the name points at it.
    if (problem.isEmpty() && ::fsync(fd) != 0)
        problem = failureText(errno, path, bytes.size());
    // The descriptor is always closed, but a close error is reported only when no earlier step
    // failed.
    if (const int closeError = closeReporting(fd); problem.isEmpty() && closeError != 0)
        problem = failureText(closeError, path, bytes.size());
    // rename() replaces the entry itself: a symbolic link there goes, its target stays as it was.
    if (problem.isEmpty() && ::rename(temporaryName.constData(), QFile::encodeName(path).constData()) != 0)
        problem = errno == EISDIR ? refusal(path) : systemText(errno);
    if (!problem.isEmpty()) {
        ::unlink(temporaryName.constData());
        return fail(why, problem);
    }
    syncFolder(path);
    return true;
}

bool WholeFileWriter::append(const QString &path, const QByteArray &bytes, QString *why, Access access)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // A link is not appended through: write replaces the link with a regular file holding only
    // these bytes, and the link's target is left alone.
    if (::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode))
        return write(path, bytes, why, access);
    if (const QString refused = refusal(path); !refused.isEmpty())
        return fail(why, refused);
    // mode matters only when the file is created; an existing file keeps its bits unless private
    // access narrows them below.
    const mode_t mode = access == Access::Private ? kPrivateMode : kSharedMode;
    // Not blocking and not through a link: the entry may have changed since it was looked at.
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    // ELOOP from O_NOFOLLOW means the name became a link after the lstat above.
    if (fd < 0)
        return fail(why, errno == ELOOP ? QCoreApplication::translate("Trevolan", "%1 è diventato un collegamento: non viene scritto.")
                                              .arg(QDir::toNativeSeparators(path))
                                        : failureText(errno, path, bytes.size()));
    QString problem;
    if (::fstat(fd, &st) != 0)
        problem = systemText(errno);
    else if (!S_ISREG(st.st_mode))
        problem = QCoreApplication::translate("Trevolan", "%1 non è un file normale (una pipe, un dispositivo o un socket): non viene scritto.")
                      .arg(QDir::toNativeSeparators(path));
    else if (access == Access::Private && (st.st_mode & 07777) != kPrivateMode && ::fchmod(fd, kPrivateMode) != 0)
        problem = systemText(errno);
    if (problem.isEmpty())
        problem = writeAll(fd, bytes, path);
    if (const int closeError = closeReporting(fd); problem.isEmpty() && closeError != 0)
        problem = failureText(closeError, path, bytes.size());
    // Returns true on success; otherwise fail() stores the problem and yields false.
    return problem.isEmpty() || fail(why, problem);
}

bool WholeFileWriter::copy(const QString &source, const QString &target, QString *why, Access access)
{
    QByteArray bytes;
    QString readWhy;
    // Any outcome but Read stops the copy, with the source path put before the reason; the target
    // is not touched.
    if (WholeFileReader::read(source, bytes, &readWhy) != WholeFileReader::Outcome::Read)
        return fail(why, QDir::toNativeSeparators(source) + QStringLiteral(": ") + readWhy);
    return write(target, bytes, why, access);
}

QString WholeFileWriter::failureText(const QString &deviceText, qint64 bytesFree, qint64 bytesMissing)
{
    // The full-disk text wins when free space is known and smaller than what was left to write:
    // 100 bytes free and 4096 missing give that text.
    if (bytesFree >= 0 && bytesMissing > 0 && bytesFree < bytesMissing)
        return QCoreApplication::translate("Trevolan", "Disco pieno: spazio libero insufficiente.");
    const QString unknown = QStringLiteral("Unknown error");
    // An empty device text, or the generic Unknown error text, is replaced by the program's own
    // interrupted-write message.
    if (!deviceText.isEmpty() && deviceText != unknown)
        return deviceText;
    return QCoreApplication::translate("Trevolan", "Scrittura interrotta prima della fine.");
}

QString WholeFileWriter::failureText(const QFileDevice &file, const QString &path, qint64 bytesMissing)
{
    // Free space is measured on the target's folder; an invalid volume passes -1, which skips the
    // full-disk test.
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    return failureText(file.errorString(), disk.isValid() ? disk.bytesAvailable() : -1, bytesMissing);
}

QString WholeFileWriter::failureText(int errorNumber, const QString &path, qint64 bytesMissing)
{
    // The system says a full disk (or a full quota) in words of its own: ours are the same
    // everywhere in the program.
    if (errorNumber == ENOSPC || errorNumber == EDQUOT)
        return failureText(QString(), 0, qMax<qint64>(bytesMissing, 1));
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    return failureText(systemText(errorNumber), disk.isValid() ? disk.bytesAvailable() : -1, bytesMissing);
}
