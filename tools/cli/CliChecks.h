#pragma once
// The companion's checks of its arguments and of the image file, made before anything
// connects: a wrong argument must not reach a panel as a model 0, a wrapped port or a page of
// zeros.

#include "core/app/ModelTypes.h"

#include <QString>
#include <optional>

namespace clicheck {
// The panels' configuration memory is 64 KiB; an image is complete when it covers it (or the
// model's default image, when that is longer).
constexpr qint64 kPanelMemorySize = 65536;
// The longest wait a --timeout may ask for, in seconds (one day).
constexpr int kMaxTimeoutSeconds = 86400;
// A technician code has at most this many digits.
constexpr int kMaxCodeDigits = 8;

// The decimal integer text stands for, when it lies in [low, high].
std::optional<int> intIn(const QString &text, int low, int high);
// True when text is 1..maxLength decimal digits.
bool isDigits(const QString &text, int maxLength);
// "HOST:PORT" with a non-empty host and a port 1..65535.
bool splitHostPort(const QString &text, QString &host, quint16 &port);
// A panel identifier as a panel greets with it: 1..32 printable characters without blanks.
bool isPanelId(const QString &text);

// Why the image file cannot serve a job of this mode (empty when it can). A send needs a
// readable regular file of at least completeSize bytes; a receive writes into a new file in a
// writable folder, or into such a complete image (which it replaces only when the job is done).
// The baseline beside the image must be missing or a regular file either way.
QString imageProblem(const QString &path, TWriteMode mode, qint64 completeSize);

// Text fit for a terminal: control characters and the starts of escape sequences (C0, DEL,
// C1) that a service or a panel sent are shown as "\xNN", never passed on raw.
QString terminalSafe(const QString &text);

// A secret given on the command line, in a file or in the environment. The file holds it on
// its first line; the environment variable is read only when neither option is given. Why
// says what is wrong (two sources, an unreadable file); warning is set when the secret came
// from the command line, which other users can read in the process list.
struct TSecretSource {
    QString value;
    bool given = false;
    QString why;
    QString warning;
};
TSecretSource secretFrom(const QString &optionName, bool optionSet, const QString &optionValue, bool fileSet,
                         const QString &filePath, const char *environmentVariable);
}
