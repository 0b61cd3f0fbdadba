// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/lesson_file.h"

#include "render/frame_file.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zyk {

namespace {

QString Quoted(const QString &text)
{
    return QStringLiteral("\u201E%1\u201C").arg(text);
}

QString ReasonOfOpenError(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("die Datei gibt es nicht");
    case ENOTDIR:
        return QStringLiteral("ein Teil des Pfades ist kein Ordner");
    case EACCES:
    case EPERM:
        return QStringLiteral("keine Berechtigung zum Lesen");
    case ELOOP:
        return QStringLiteral("die Verknüpfung führt im Kreis und zu keiner Datei");
    case ENAMETOOLONG:
        return QStringLiteral("der Name ist zu lang");
    case EIO:
        return QStringLiteral("der Datenträger meldet einen Ein-/Ausgabefehler");
    default:
        return QStringLiteral("Fehler des Systems: %1")
            .arg(QString::fromLocal8Bit(strerror(error)));
    }
}

// The kind of file that stat found, where it is no regular file.
QString ReasonOfFileType(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("das ist ein Ordner, keine Datei");
    return QStringLiteral("das ist keine gewöhnliche Datei (sondern ein Gerät, eine Pipe oder "
                          "ein Socket)");
}

// The bytes of the regular file at path, at most one more than a lesson may
// have; an empty string and the reason in error otherwise.
QByteArray ReadSmallFile(const QString &path, QString &error)
{
    const QByteArray name = QFile::encodeName(path);
    // Look before opening: opening a device may do something (a tape rewinds,
    // a watchdog arms), and opening a pipe waits for a writer.
    struct stat info
    {
    };
    if (stat(name.constData(), &info) != 0) {
        error = ReasonOfOpenError(errno);
        return {};
    }
    if (!S_ISREG(info.st_mode)) {
        error = ReasonOfFileType(info.st_mode);
        return {};
    }
    if (const std::string tooLarge = LessonFileSizeProblem(std::uint64_t(info.st_size));
        !tooLarge.empty()) {
        error = QString::fromStdString(tooLarge);
        return {};
    }
    // The path may have been swapped meanwhile: O_NONBLOCK keeps a pipe from
    // waiting, and the opened file is looked at once more.
    const int fd = open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = ReasonOfOpenError(errno);
        return {};
    }
    QByteArray bytes;
    if (fstat(fd, &info) != 0) {
        error = ReasonOfOpenError(errno);
    } else if (!S_ISREG(info.st_mode)) {
        error = ReasonOfFileType(info.st_mode);
    } else {
        // One byte more than allowed tells a file that grew meanwhile.
        bytes.resize(qsizetype(LessonFileMax) + 1);
        qsizetype filled = 0;
        while (filled < bytes.size()) {
            const ssize_t got = read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                error = ReasonOfOpenError(errno);
                break;
            }
            if (got == 0)
                break;
            filled += got;
        }
        bytes.truncate(filled);
    }
    close(fd);
    return error.isEmpty() ? bytes : QByteArray();
}

} // namespace

LessonFileContents ReadLessonFile(const QString &path)
{
    LessonFileContents contents;
    auto failure = [&](const QString &reason) {
        contents.Error = QStringLiteral("Die Lektion %1 kann nicht geöffnet werden: %2")
                             .arg(Quoted(path), reason);
        return contents;
    };
    QString error;
    const QByteArray bytes = ReadSmallFile(path, error);
    if (!error.isEmpty())
        return failure(error);
    const ParsedSettings parsed =
        FromLessonFile(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!parsed.Error.empty())
        return failure(QString::fromStdString(parsed.Error));
    contents.Settings = parsed.Settings;
    return contents;
}

QString WriteLessonFile(const QString &path, const FrameSettings &settings)
{
    if (const std::string error = CheckSettings(settings); !error.empty())
        return QStringLiteral("Die Lektion %1 kann nicht gespeichert werden: %2")
            .arg(Quoted(path), QString::fromStdString(error));
    return WriteWholeFile(path, QByteArray::fromStdString(ToLessonFile(settings)));
}

} // namespace zyk
