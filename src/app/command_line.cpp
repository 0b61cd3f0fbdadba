// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "zykloide_version.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace zyk {

namespace {

// The ranges of the lesson's sliders, and sixteen full turns of the animation.
constexpr int InnerMin = 20, InnerMax = 300;
constexpr int OuterMin = 2, OuterMax = 200;
constexpr int OffsetMin = -100, OffsetMax = 100;
constexpr int TurnsMin = 1, TurnsMax = 16;
constexpr double AngleMax = 16 * 360;
constexpr int SizeMax = 8192;

QString Quoted(const QString &text)
{
    return QStringLiteral("\u201E%1\u201C").arg(text);
}

bool ParseWhole(const QString &text, int min, int max, int &out)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    if (!whole.match(text).hasMatch())
        return false;
    const int value = text.toInt();
    if (value < min || value > max)
        return false;
    out = value;
    return true;
}

bool ParseAngle(QString text, double &out)
{
    // A decimal comma is as welcome as a point.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression number(
        QStringLiteral("^[+]?[0-9]+(\\.[0-9]*)?$|^[+]?\\.[0-9]+$"));
    if (!number.match(text).hasMatch())
        return false;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0.0 || value > AngleMax)
        return false;
    out = value;
    return true;
}

QString RangeError(const QString &option, const QString &value, int min, int max)
{
    return QStringLiteral("Die Option --%1 erwartet eine ganze Zahl von %2 bis %3, nicht %4.")
        .arg(option)
        .arg(min)
        .arg(max)
        .arg(Quoted(value));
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
        "  --size BREITExHÖHE    Größe des Zeichenbereichs in Pixeln, je 1 bis 8192\n"
        "                        (Vorgabe 826x665, wie im Fenster)\n"
        "  --inner R             Radius des Innenkreises, ganze Zahl 20 bis 300 (150)\n"
        "  --outer r             Radius des Außenkreises, ganze Zahl 2 bis 200 (50)\n"
        "  --offset e            Verschiebung des Punktes, ganze Zahl -100 bis 100 (0)\n"
        "  --angle GRAD          Rollwinkel in Grad, 0 bis 5760 (16 Umläufe) (0)\n"
        "  --curve epi|hypo|both Epizykloide, Hypozykloide oder beide Kurven (epi)\n"
        "  --pure                reine Kurve: keine Kreise, Arme und Marken\n"
        "  --gear                Kreise als Zahnräder zeichnen\n"
        "  --grid dots|paper     Punktraster oder Millimeterpapier im Hintergrund\n"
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

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption render(QStringLiteral("render"), QString(), QStringLiteral("file"));
    const QCommandLineOption size(QStringLiteral("size"), QString(), QStringLiteral("size"));
    const QCommandLineOption inner(QStringLiteral("inner"), QString(), QStringLiteral("r"));
    const QCommandLineOption outer(QStringLiteral("outer"), QString(), QStringLiteral("r"));
    const QCommandLineOption offset(QStringLiteral("offset"), QString(), QStringLiteral("e"));
    const QCommandLineOption angle(QStringLiteral("angle"), QString(), QStringLiteral("deg"));
    const QCommandLineOption curve(QStringLiteral("curve"), QString(), QStringLiteral("curve"));
    const QCommandLineOption pure(QStringLiteral("pure"), QString());
    const QCommandLineOption gear(QStringLiteral("gear"), QString());
    const QCommandLineOption grid(QStringLiteral("grid"), QString(), QStringLiteral("grid"));
    const QCommandLineOption projector(QStringLiteral("projector"), QString());
    const QCommandLineOption facts(QStringLiteral("facts"), QString());
    const QCommandLineOption turns(QStringLiteral("turns"), QString(), QStringLiteral("n"));
    const QCommandLineOption fit(QStringLiteral("fit"), QString());
    const QCommandLineOption version(QStringLiteral("version"), QString());
    parser.addOptions({help, render, size, inner, outer, offset, angle, curve, pure, gear, grid,
                       projector, facts, turns, fit, version});

    // A value option as the very last word has lost its value; say so in German
    // before the parser answers in English.
    if (!arguments.isEmpty()) {
        const QString last = arguments.last();
        for (const QString &name :
             {QStringLiteral("render"), QStringLiteral("size"), QStringLiteral("inner"),
              QStringLiteral("outer"), QStringLiteral("offset"), QStringLiteral("angle"),
              QStringLiteral("curve"), QStringLiteral("grid"), QStringLiteral("turns")}) {
            if (last == QStringLiteral("--") + name || last == QStringLiteral("-") + name)
                return invalid(QStringLiteral("Der Option --%1 fehlt ihr Wert.").arg(name));
        }
    }

    QStringList withProgram = arguments;
    withProgram.prepend(QStringLiteral("zykloide"));
    if (!parser.parse(withProgram)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString name = unknown.first();
            const QString dashes = name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
            return invalid(
                QStringLiteral("Unbekannte Option %1. Die Optionen zeigt zykloide --help.")
                    .arg(Quoted(dashes + name)));
        }
        return invalid(QStringLiteral("Die Angaben sind fehlerhaft (%1). Die Optionen zeigt "
                                      "zykloide --help.")
                           .arg(parser.errorText()));
    }
    if (parser.isSet(help)) {
        result.mode = CommandLine::Mode::Help;
        return result;
    }
    if (parser.isSet(version)) {
        result.mode = CommandLine::Mode::Version;
        return result;
    }
    if (!parser.positionalArguments().isEmpty())
        return invalid(
            QStringLiteral("Unerwartetes Argument %1. Die Optionen zeigt zykloide --help.")
                .arg(Quoted(parser.positionalArguments().first())));

    if (!parser.isSet(render)) {
        for (const QCommandLineOption *option :
             {&size, &inner, &outer, &offset, &angle, &curve, &pure, &gear, &grid, &projector,
              &facts, &turns, &fit}) {
            if (parser.isSet(*option))
                return invalid(
                    QStringLiteral("Die Option --%1 gilt nur zusammen mit --render DATEI.")
                        .arg(option->names().constLast()));
        }
        return result;
    }

    RenderOptions &o = result.render;
    o.File = parser.value(render);
    const QString suffix = QFileInfo(o.File).suffix().toLower();
    if (o.File.isEmpty() || (suffix != QLatin1String("png") && suffix != QLatin1String("svg")))
        return invalid(QStringLiteral("Die Option --render erwartet einen Dateinamen, der auf .png "
                                      "oder .svg endet, nicht %1.")
                           .arg(Quoted(o.File)));

    if (parser.isSet(size)) {
        static const QRegularExpression form(QStringLiteral("^([0-9]{1,5})[xX]([0-9]{1,5})$"));
        const QString text = parser.value(size);
        const auto match = form.match(text);
        const int w = match.hasMatch() ? match.captured(1).toInt() : 0;
        const int h = match.hasMatch() ? match.captured(2).toInt() : 0;
        if (w < 1 || w > SizeMax || h < 1 || h > SizeMax)
            return invalid(
                QStringLiteral("Die Option --size erwartet BREITExHÖHE mit ganzen Zahlen "
                               "von 1 bis %1, etwa 826x665, nicht %2.")
                    .arg(SizeMax)
                    .arg(Quoted(text)));
        o.Width = w;
        o.Height = h;
    }
    struct WholeOption
    {
        const QCommandLineOption &option;
        int min, max;
        int &target;
    };
    for (const WholeOption &w : {WholeOption{inner, InnerMin, InnerMax, o.Inner},
                                 WholeOption{outer, OuterMin, OuterMax, o.Outer},
                                 WholeOption{offset, OffsetMin, OffsetMax, o.Offset},
                                 WholeOption{turns, TurnsMin, TurnsMax, o.Turns}}) {
        if (!parser.isSet(w.option))
            continue;
        const QString text = parser.value(w.option);
        if (!ParseWhole(text, w.min, w.max, w.target))
            return invalid(RangeError(w.option.names().constFirst(), text, w.min, w.max));
    }
    if (parser.isSet(angle) && !ParseAngle(parser.value(angle), o.Angle))
        return invalid(QStringLiteral("Die Option --angle erwartet einen Winkel in Grad von 0 bis "
                                      "5760 (16 Umläufe), nicht %1.")
                           .arg(Quoted(parser.value(angle))));
    if (parser.isSet(curve)) {
        const QString c = parser.value(curve);
        if (c == QLatin1String("hypo"))
            o.Switches.Curve = CurveMode::Hypocycloid;
        else if (c == QLatin1String("both"))
            o.Switches.Curve = CurveMode::BothCurves;
        else if (c != QLatin1String("epi"))
            return invalid(
                QStringLiteral("Die Option --curve erwartet epi, hypo oder both, nicht %1.")
                    .arg(Quoted(c)));
    }
    o.Switches.PureCurve = parser.isSet(pure);
    o.Switches.GearForm = parser.isSet(gear);
    o.Switches.Projector = parser.isSet(projector);
    o.Switches.CurveFacts = parser.isSet(facts);
    o.Switches.FitView = parser.isSet(fit);
    if (parser.isSet(grid)) {
        const QString g = parser.value(grid);
        if (g == QLatin1String("dots"))
            o.Grid = GridChoice::Dots;
        else if (g == QLatin1String("paper"))
            o.Grid = GridChoice::Paper;
        else
            return invalid(QStringLiteral("Die Option --grid erwartet dots oder paper, nicht %1.")
                               .arg(Quoted(g)));
    }
    result.mode = CommandLine::Mode::Render;
    return result;
}

} // namespace zyk
