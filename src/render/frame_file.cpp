// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/frame_file.h"

#include "render/output_loader.h"
#include "render/painter_canvas.h"
#include "render/raster_frame.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace zyk {

namespace {

QString Quoted(const QString &text)
{
    return QStringLiteral("\u201E%1\u201C").arg(text);
}

// The longest file name and path the kernel takes, in bytes.
constexpr qsizetype NameMax = NAME_MAX;
constexpr qsizetype PathMax = PATH_MAX - 1;

// Where a new file for path goes: through links, as QSaveFile follows them,
// to the file (existing or not) that the last link names.
QString FinalTarget(const QString &path)
{
    QFileInfo target(path);
    for (int depth = 0; depth < 40 && target.isSymLink(); ++depth)
        target.setFile(target.symLinkTarget());
    return target.absoluteFilePath();
}

// The reason for a failed open, write or commit, after FileTargetProblem found
// nothing against the target: the common causes in German, anything else as
// the system states it.
QString ReasonOfFailure(int error, const QString &path, qint64 bytes, const QSaveFile &file)
{
    const QString folder = QFileInfo(FinalTarget(path)).absolutePath();
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EROFS:
    case ENAMETOOLONG:
        return ReasonOfWriteError(error);
    case EACCES:
    case EPERM:
        return QStringLiteral("keine Berechtigung zum Schreiben in den Ordner %1")
            .arg(Quoted(folder));
    case ENOENT:
    case ENOTDIR:
        // The folder was there a moment ago: a file system such as /proc that
        // takes no new files, or the folder vanished meanwhile.
        return QStringLiteral("im Ordner %1 lassen sich keine Dateien anlegen").arg(Quoted(folder));
    default:
        break;
    }
    // errno may have been overwritten on the way out of Qt; the file system's
    // free space still tells a full disk apart.
    struct statvfs fs
    {
    };
    if (statvfs(QFile::encodeName(folder).constData(), &fs) == 0 &&
        qint64(fs.f_bavail) * qint64(fs.f_frsize) < bytes)
        return ReasonOfWriteError(ENOSPC);
    if (error != 0)
        return ReasonOfWriteError(error);
    return file.errorString().isEmpty() ? QStringLiteral("unbekannter Fehler") : file.errorString();
}

} // namespace

std::optional<PictureFormat> PictureFormatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
        return PictureFormat::Png;
    if (suffix.compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0)
        return PictureFormat::Svg;
    return std::nullopt;
}

void PaintFrame(QPainter &painter, LessonState &state, const FrameSize &size,
                const SceneSwitches &switches)
{
    PainterCanvas canvas(painter);
    Darstellungx(canvas, state, size, switches);
}

void DrawPicture(QPainter &painter, const FrameSettings &settings)
{
    FrameInput frame = FrameInputOf(settings);
    PaintFrame(painter, frame.State, frame.Size, frame.Switches);
}

QImage PictureImage(const FrameSettings &settings)
{
    QImage image(settings.Width, settings.Height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    FrameInput frame = FrameInputOf(settings);
    ComposeWholeFrame(image, image.size(), 1.0, frame.State, frame.Size, frame.Switches);
    return image;
}

QByteArray PictureFile(const FrameSettings &settings, PictureFormat format, QString *problem)
{
    if (format == PictureFormat::Png) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const QImage image = PictureImage(settings);
        if (image.isNull() || !image.save(&buffer, "PNG"))
            return {};
        return buffer.data();
    }
    const OutputModule *output = LoadOutputModule(problem);
    if (!output)
        return {};
    SvgDocument document;
    document.Size = QSize(settings.Width, settings.Height);
    document.ViewBox = QRect(0, 0, settings.Width, settings.Height);
    document.Title = QStringLiteral("Epi- und Hypozykloide");
    document.Description = QStringLiteral("Gezeichnet von zykloide");
    QByteArray bytes = output->Svg(document, [&settings](QPainter &painter) {
        // A one-pixel line at whole coordinate x covers pixel x, from x to
        // x + 1, on a bitmap; drawn half a pixel further it covers the same
        // area in the vector picture. The frame's outline one pixel outside
        // the picture then stays outside, as on the bitmap.
        painter.translate(0.5, 0.5);
        DrawPicture(painter, settings);
    });
    // The picture's size in pixels, as given, in place of the generator's
    // millimetres at 72 dots per inch.
    const qsizetype svgStart = bytes.indexOf("<svg");
    const qsizetype svgEnd = bytes.indexOf('>', svgStart);
    if (svgStart < 0 || svgEnd < 0)
        return {};
    QByteArray header = bytes.mid(svgStart, svgEnd - svgStart);
    static const QRegularExpression width(QStringLiteral(" width=\"[^\"]*\""));
    static const QRegularExpression height(QStringLiteral(" height=\"[^\"]*\""));
    QString text = QString::fromUtf8(header);
    text.replace(width, QStringLiteral(" width=\"%1\"").arg(settings.Width));
    text.replace(height, QStringLiteral(" height=\"%1\"").arg(settings.Height));
    bytes.replace(svgStart, svgEnd - svgStart, text.toUtf8());
    return bytes;
}

QString RenderToFile(const QString &path, const FrameSettings &settings)
{
    const std::optional<PictureFormat> format = PictureFormatOf(path);
    if (!format)
        return QStringLiteral("Die Datei %1 kann nicht geschrieben werden: ein Bild wird als PNG "
                              "(.png) oder SVG (.svg) gespeichert.")
            .arg(Quoted(path));
    if (const QString reason = FileTargetProblem(path); !reason.isEmpty())
        return QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
            .arg(Quoted(path), reason);
    // The whole file is composed in memory first, so that nothing but the
    // writing itself can fail on the disk.
    QString problem;
    const QByteArray bytes = PictureFile(settings, *format, &problem);
    if (bytes.isEmpty()) {
        QString reason = QStringLiteral("zu wenig Speicher für das Bild");
        if (*format == PictureFormat::Svg)
            reason = problem.isEmpty()
                         ? QStringLiteral("SVG-Ausgabe nicht möglich")
                         : QStringLiteral("SVG-Ausgabe nicht möglich, %1").arg(problem);
        return QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
            .arg(Quoted(path), reason);
    }
    return WriteWholeFile(path, bytes);
}

QString ReasonOfWriteError(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("auf dem Datenträger ist nicht genug Platz");
    case EFBIG:
        return QStringLiteral("die Datei würde zu groß");
    case EACCES:
    case EPERM:
        return QStringLiteral("keine Berechtigung zum Schreiben");
    case EROFS:
        return QStringLiteral("der Datenträger ist schreibgeschützt");
    case ENAMETOOLONG:
        return QStringLiteral("der Name ist zu lang");
    case EIO:
        return QStringLiteral("der Datenträger meldet einen Ein-/Ausgabefehler");
    case EBADF:
        return QStringLiteral("die Ausgabe ist geschlossen");
    case EPIPE:
        return QStringLiteral("das Programm, das die Ausgabe lesen sollte, hat sie geschlossen");
    default:
        // Rare causes: the system's own words, which may be English.
        return QStringLiteral("Fehler des Systems: %1")
            .arg(QString::fromLocal8Bit(strerror(error)));
    }
}

QString FileTargetProblem(const QString &path)
{
    const QFileInfo given(path);
    const QByteArray name = QFile::encodeName(given.absoluteFilePath());
    if (QFile::encodeName(given.fileName()).size() > NameMax || name.size() > PathMax)
        return ReasonOfWriteError(ENAMETOOLONG);

    // The target itself, through any links.
    struct stat info
    {
    };
    if (stat(name.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return QStringLiteral("das ist ein Ordner, keine Datei");
        if (!S_ISREG(info.st_mode))
            return QStringLiteral("das ist keine gewöhnliche Datei (sondern ein Gerät, eine Pipe "
                                  "oder ein Socket)");
        if (access(name.constData(), W_OK) != 0)
            return errno == EROFS ? ReasonOfWriteError(EROFS)
                                  : QStringLiteral("die Datei ist schreibgeschützt");
    } else if (errno == ELOOP) {
        return QStringLiteral("die Verknüpfung führt im Kreis und zu keiner Datei");
    }

    // The folder that the new file is written into and renamed in.
    const QString folder = QFileInfo(FinalTarget(path)).absolutePath();
    const QByteArray folderName = QFile::encodeName(folder);
    if (stat(folderName.constData(), &info) != 0)
        return errno == EACCES ? QStringLiteral("keine Berechtigung, den Ordner %1 zu öffnen")
                                     .arg(Quoted(folder))
                               : QStringLiteral("den Ordner %1 gibt es nicht").arg(Quoted(folder));
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("%1 ist kein Ordner").arg(Quoted(folder));
    if (access(folderName.constData(), W_OK | X_OK) != 0)
        return errno == EROFS ? ReasonOfWriteError(EROFS)
                              : QStringLiteral("keine Berechtigung zum Schreiben in den Ordner %1")
                                    .arg(Quoted(folder));
    return {};
}

QString WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    auto failure = [&](const QString &reason) {
        return QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
            .arg(Quoted(path), reason);
    };
    if (const QString reason = FileTargetProblem(path); !reason.isEmpty())
        return failure(reason);

    // QSaveFile writes beside the target (through a link, beside the file it
    // points to) and renames on commit, so a failure never leaves a
    // half-written file in its place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(ReasonOfFailure(errno, path, bytes.size(), file));
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const int error = errno;
        file.cancelWriting();
        return failure(ReasonOfFailure(error, path, bytes.size(), file));
    }
    errno = 0;
    if (!file.commit())
        return failure(ReasonOfFailure(errno, path, bytes.size(), file));
    return {};
}

} // namespace zyk
