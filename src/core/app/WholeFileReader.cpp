/*
 * Reads a whole regular file through POSIX calls. It checks the file type with stat before opening
 * and again with fstat afterwards, so a name swapped for a pipe or device in between is caught.
 * Every failure leaves bytes empty and reports one Outcome plus, when why is given, the system's
 * or the program's own text. regularOrAbsent answers the same type question without reading.
 */
#include "core/app/WholeFileReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString notRegularText(const QString &path)
{
    return QCoreApplication::translate("Trevolan", "%1 non è un file normale: non viene letto.").arg(QFileInfo(path).fileName());
}

QString readErrorText(int errorNumber) { return QString::fromLocal8Bit(std::strerror(errorNumber)); }
}

WholeFileReader::Outcome WholeFileReader::read(const QString &path, QByteArray &bytes, QString *why, qint64 limit)
{
    bytes.clear();
    const auto fail = [why](Outcome outcome, const QString &text) {
        if (why)
            *why = text;
        return outcome;
    };
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return errno == ENOENT ? fail(Outcome::Missing, readErrorText(ENOENT)) : fail(Outcome::Failed, readErrorText(errno));
    if (!S_ISREG(st.st_mode))
        return fail(Outcome::NotRegular, notRegularText(path));
    // Not blocking, and checked again once open: something else may have taken the name since.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(errno == ENOENT ? Outcome::Missing : Outcome::Failed, readErrorText(errno));
    Outcome outcome = Outcome::Read;
    QString text;
    if (::fstat(fd, &st) != 0) {
        outcome = Outcome::Failed;
        text = readErrorText(errno);
    } else if (!S_ISREG(st.st_mode)) {
        outcome = Outcome::NotRegular;
        text = notRegularText(path);
    } else {
        // limit caps the read: a 10 MB file read with limit 4096 yields 4096 bytes, while a limit
        // of 0 or less reads st_size bytes.
        const qint64 wanted = limit > 0 ? qMin<qint64>(limit, st.st_size) : qint64(st.st_size);
        bytes.resize(wanted);
        qint64 got = 0;
        while (got < wanted) {
            // read may return fewer bytes than asked, so the loop continues from got until wanted
            // or end of file; EINTR retries the same call.
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(wanted - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                outcome = Outcome::Failed;
                text = readErrorText(errno);
                break;
            }
            if (n == 0)
                break; // the file shrank meanwhile: what is there is what was read
            got += n;
        }
        // A file that grew after fstat is read only up to the size fstat reported.
        bytes.truncate(got);
        if (outcome != Outcome::Read)
            bytes.clear();
    }
    ::close(fd);
    // why is set here for failures after the open, once the descriptor is closed.
    if (outcome != Outcome::Read && why)
        *why = text;
    return outcome;
}

bool WholeFileReader::regularOrAbsent(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode);
}
