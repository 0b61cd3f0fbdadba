// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "zykloide_version.h"

#include <QFileInfo>

#include <optional>
#include <string>

namespace zyk {

namespace {

QString Quoted(const QString &text)
{
    return QStringLiteral("\u201E%1\u201C").arg(text);
}

} // namespace

QStringList WithoutQtArguments(const QStringList &arguments)
{
    // Those of QCoreApplication, QGuiApplication, QApplication and the X11
    // platform that take a value, and those that stand alone. Qt takes them
    // with one dash or two, and the valued ones also as -name=value.
    static const QStringList valued = {QStringLiteral("platform"),
                                       QStringLiteral("platformpluginpath"),
                                       QStringLiteral("platformtheme"),
                                       QStringLiteral("plugin"),
                                       QStringLiteral("qwindowgeometry"),
                                       QStringLiteral("qwindowtitle"),
                                       QStringLiteral("qwindowicon"),
                                       QStringLiteral("geometry"),
                                       QStringLiteral("title"),
                                       QStringLiteral("icon"),
                                       QStringLiteral("session"),
                                       QStringLiteral("style"),
                                       QStringLiteral("stylesheet"),
                                       QStringLiteral("display"),
                                       QStringLiteral("name"),
                                       QStringLiteral("visual"),
                                       QStringLiteral("qmljsdebugger")};
    static const QStringList alone = {QStringLiteral("reverse"),     QStringLiteral("widgetcount"),
                                      QStringLiteral("testability"), QStringLiteral("sync"),
                                      QStringLiteral("nograb"),      QStringLiteral("dograb")};
    QStringList ours;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        QString name = arg;
        if (name.startsWith(QLatin1String("--")))
            name.remove(0, 2);
        else if (name.startsWith(QLatin1Char('-')))
            name.remove(0, 1);
        else {
            ours.append(arg);
            continue;
        }
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        if (equals > 0 && valued.contains(name.left(equals)))
            continue;
        if (valued.contains(name)) {
            ++i; // and its value
            continue;
        }
        if (alone.contains(name))
            continue;
        ours.append(arg);
    }
    return ours;
}

QString VersionText()
{
    return QStringLiteral("zykloide %1\n").arg(QStringLiteral(ZYK_VERSION));
}

QString UsageText()
{
    return QStringLiteral(
        "Aufruf: zykloide [--render DATEI [Optionen]]\n"
        "\n"
        "Ohne Optionen öffnet zykloide das Lernprogramm \"Epi- und Hypozykloide\".\n"
        "Mit --render zeichnet es ein einzelnes Bild der Szene in eine Datei,\n"
        "genau so, wie es im Zeichenbereich des Fensters erscheint.\n"
        "\n"
        "Optionen:\n"
        "  --render DATEI        Bild in DATEI schreiben; die Endung wählt das Format:\n"
        "                        .png (Rastergrafik) oder .svg (Vektorgrafik)\n"
        "  --size BREITExHÖHE    Größe des Zeichenbereichs in Pixeln, je 1 bis 32767,\n"
        "                        zusammen höchstens 8192 x 8192 (Vorgabe 826x665,\n"
        "                        wie im Fenster)\n"
        "  --inner R             Radius des Innenkreises, ganze Zahl 20 bis 300 (150)\n"
        "  --outer r             Radius des Außenkreises, ganze Zahl 2 bis 200 (50)\n"
        "  --offset e            Verschiebung des Punktes, ganze Zahl -100 bis 100 (0)\n"
        "  --angle GRAD          Rollwinkel in Grad, 0 bis 5760 (16 Umläufe) (0)\n"
        "  --curve epi|hypo|both Epizykloide, Hypozykloide oder beide Kurven (epi)\n"
        "  --pure                reine Kurve: keine Kreise, Arme und Marken\n"
        "  --gear                Kreise als Zahnräder zeichnen\n"
        "  --grid dots|paper|none  Punktraster, Millimeterpapier oder keines (none)\n"
        "  --projector           Projektoransicht: breite Linien, große Marken\n"
        "  --facts               Kurveninfo oben links: Verhältnis, Umläufe, Spitzen\n"
        "                        oder Schleifen\n"
        "  --turns N             Kurvenlänge für die Kurveninfo, 1 bis 16 (4)\n"
        "  --fit                 Szene so verkleinern oder vergrößern, dass sie ganz\n"
        "                        in das Bild passt (\"Einpassen\")\n"
        "  -h, --help            diese Hilfe zeigen\n"
        "  --version             die Versionsnummer zeigen\n"
        "\n"
        "Die üblichen Optionen von Qt (etwa -style, -platform, -reverse) gelten auch.\n"
        "\n"
        "Beispiel: zykloide --render blatt.png --size 400x400 --angle 90\n"
        "\n"
        "Fehlerhafte Angaben werden mit einer Meldung und dem Status 2 abgewiesen;\n"
        "kann die Datei nicht geschrieben werden, endet zykloide mit Status 1.\n");
}

CommandLine ParseCommandLine(const QStringList &allArguments)
{
    const QStringList arguments = WithoutQtArguments(allArguments);
    CommandLine result;
    auto invalid = [&](const QString &message) {
        result.mode = CommandLine::Mode::Invalid;
        result.error = message;
        return result;
    };

    bool help = false, version = false, render = false;
    QStringList pictureOptions; // as given, for the message without --render
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &word = arguments.at(i);
        if (word == QLatin1String("--")) {
            if (i + 1 < arguments.size())
                return invalid(
                    QStringLiteral("Unerwartetes Argument %1. Die Optionen zeigt zykloide --help.")
                        .arg(Quoted(arguments.at(i + 1))));
            break;
        }
        if (!word.startsWith(QLatin1Char('-')) || word.size() == 1)
            return invalid(
                QStringLiteral("Unerwartetes Argument %1. Die Optionen zeigt zykloide --help.")
                    .arg(Quoted(word)));
        // The option as typed, up to a "=" that gives its value.
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        const QString typed = equals < 0 ? word : word.left(equals);
        const QString name = typed.mid(typed.startsWith(QLatin1String("--")) ? 2 : 1);
        std::optional<QString> value;
        if (equals >= 0)
            value = word.mid(equals + 1);
        const std::string key = name.toStdString();
        const OptionKind kind = KindOfOption(key);
        const bool takesValue = name == QLatin1String("render") || kind == OptionKind::Value;
        if (takesValue && !value && i + 1 < arguments.size())
            value = arguments.at(++i);

        if (name == QLatin1String("h") || name == QLatin1String("help") ||
            name == QLatin1String("version")) {
            if (value)
                return invalid(QStringLiteral("Die Option %1 steht allein, ohne Wert; %2 ist zu "
                                              "viel.")
                                   .arg(typed, Quoted(*value)));
            (name == QLatin1String("version") ? version : help) = true;
        } else if (name == QLatin1String("render")) {
            if (!value)
                return invalid(QStringLiteral("Die Option %1 braucht einen Wert: einen "
                                              "Dateinamen, der auf .png oder .svg endet.")
                                   .arg(typed));
            render = true;
            result.file = *value;
        } else if (kind == OptionKind::Unknown) {
            return invalid(
                QStringLiteral("Unbekannte Option %1. Die Optionen zeigt zykloide --help.")
                    .arg(Quoted(typed)));
        } else {
            const std::string text = value ? value->toStdString() : std::string();
            const std::string error = TakeOption(
                result.settings, key, value ? std::optional<std::string_view>(text) : std::nullopt,
                "Die Option " + typed.toStdString());
            if (!error.empty())
                return invalid(QString::fromStdString(error));
            pictureOptions << typed;
        }
    }
    if (help) {
        result.mode = CommandLine::Mode::Help;
        return result;
    }
    if (version) {
        result.mode = CommandLine::Mode::Version;
        return result;
    }
    if (!render) {
        if (!pictureOptions.isEmpty())
            return invalid(QStringLiteral("Die Option %1 gilt nur zusammen mit --render DATEI.")
                               .arg(pictureOptions.constFirst()));
        return result;
    }
    const QString suffix = QFileInfo(result.file).suffix().toLower();
    if (result.file.isEmpty() || (suffix != QLatin1String("png") && suffix != QLatin1String("svg")))
        return invalid(QStringLiteral("Die Option --render erwartet einen Dateinamen, der auf .png "
                                      "oder .svg endet, nicht %1.")
                           .arg(Quoted(result.file)));
    result.mode = CommandLine::Mode::Render;
    return result;
}

} // namespace zyk
