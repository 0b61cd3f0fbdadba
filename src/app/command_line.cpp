// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "render/animation_file.h"
#include "render/frame_file.h"
#include "render/lesson_file.h"
#include "render/task_sheet.h"
#include "zykloide_version.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <string>

namespace zyk {

namespace {

// Turns the program's arguments into a CommandLine and carries out those that write a file.
// ParseCommandLine first drops Qt's own options through WithoutQtArguments, then reads the
// remaining words in one pass and checks only afterwards whether they go together, since options
// may come in any order. WriteFileOfCommand takes the parsed result and reads the lesson files
// through PictureOfCommand or CurvesOfCommand before it hands the settings to a renderer. Parsing
// itself opens no file: a bad word shows up as the mode Invalid with a message, a failed read as
// the error text returned by the later functions, where an empty text means success.
QString Quoted(const QString &text)
{
    return QStringLiteral("\u201E%1\u201C").arg(text);
}

} // namespace

// Copies the words that are not Qt's, in their order. The list must start after the program's
// name, because ParseCommandLine reads its very first word as an argument. The bare "--" matches
// neither list and stays in, as the parser needs it.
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
    // These match only as whole words: "-reverse" is dropped, while "-reverse=1" stays in and is
    // left to the parser.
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
            // A word without a dash is kept. The value of a Qt option does not get here, since it
            // is skipped together with its option below.
            ours.append(arg);
            continue;
        }
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        // "-style=fusion" carries its value in the same word, so one word is dropped and the next
        // one stays. With the "=" in front, as in "--=x", there is no name to look up and the word
        // is kept.
        if (equals > 0 && valued.contains(name.left(equals)))
            continue;
        if (valued.contains(name)) {
            // With "-style fusion" both words go. If the option is the last word, the index merely
            // runs past the end and the loop stops.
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
    // ZYK_VERSION has to be a string literal, as QStringLiteral takes nothing else. The line break
    // at the end belongs to the text, here as in the usage text.
    return QStringLiteral("zykloide %1\n").arg(QStringLiteral(ZYK_VERSION));
}

QString UsageText()
{
    // The ranges, defaults and the limit of 6 curves are written out here as plain text and not
    // taken from the constants the checks use, so a changed limit has to be changed here too.
    return QStringLiteral(
        "Aufruf: zykloide [LEKTION.zykloide]\n"
        "        zykloide --render DATEI [LEKTION.zykloide] [Optionen]\n"
        "        zykloide --worksheet DATEI.pdf [--curve-of EINSTELLUNGEN]...\n"
        "                 [LEKTION.zykloide]...\n"
        "\n"
        "Ohne Optionen öffnet zykloide das Lernprogramm \"Epi- und Hypozykloide\",\n"
        "mit einer Lektionsdatei (.zykloide) gleich mit deren Einstellungen.\n"
        "Mit --render zeichnet es ein einzelnes Bild der Szene in eine Datei,\n"
        "genau so, wie es im Zeichenbereich des Fensters erscheint, oder die\n"
        "Animation als GIF; mit --worksheet ein Arbeitsblatt mit mehreren Kurven.\n"
        "\n"
        "Optionen:\n"
        "  --render DATEI        Bild in DATEI schreiben; die Endung wählt das Format:\n"
        "                        .png (Rastergrafik), .svg (Vektorgrafik) oder .gif\n"
        "                        (Animation: die Kurve wächst vom Rollwinkel 0 bis\n"
        "                        dorthin, wo sie sich schließt, höchstens bis zur\n"
        "                        Kurvenlänge; --angle gilt dafür nicht)\n"
        "  LEKTION.zykloide      mit --render: die Einstellungen dieser Lektion;\n"
        "                        weitere Optionen gelten darüber\n"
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
        "                        oder Schleifen (in einer Animation ungeglättet)\n"
        "  --turns N             Kurvenlänge, 1 bis 16 (4)\n"
        "  --fit                 Szene so verkleinern oder vergrößern, dass sie ganz\n"
        "                        in das Bild passt (\"Einpassen\")\n"
        "  --frames N            Animation: Zahl der Bilder, 2 bis 1000 (200)\n"
        "  --delay MS            Animation: Dauer eines Bildes in Millisekunden,\n"
        "                        20 bis 2000 in Schritten von 10 (40)\n"
        "  --worksheet DATEI     Arbeitsblatt als PDF (A4 hoch) in DATEI schreiben:\n"
        "                        Überschrift, 1, 2, 4 oder 6 Felder mit je einer\n"
        "                        Kurve, ihren Maßen und Eigenschaften und Linien\n"
        "                        für Aufgaben\n"
        "  --curve-of EINSTELLUNGEN  eine Kurve des Arbeitsblatts, die Einstellungen\n"
        "                        in einem Wort wie in der Adresse der Webseite, etwa\n"
        "                        inner=300&outer=200&curve=both (ohne angle: die\n"
        "                        ganze Kurve); wiederholbar, auch mit Lektionsdateien\n"
        "                        gemischt, zusammen höchstens 6\n"
        "  --heading TEXT        Überschrift des Arbeitsblatts\n"
        "                        (Epi- und Hypozykloiden)\n"
        "  -h, --help            diese Hilfe zeigen\n"
        "  --version             die Versionsnummer zeigen\n"
        "\n"
        "Die üblichen Optionen von Qt (etwa -style, -platform, -reverse) gelten auch.\n"
        "\n"
        "Beispiele: zykloide --render blatt.png --size 400x400 --angle 90\n"
        "           zykloide --render kardioide.gif --inner 100 --outer 100\n"
        "           zykloide --worksheet blatt.pdf --curve-of inner=150 rosette.zykloide\n"
        "\n"
        "Fehlerhafte Angaben werden mit einer Meldung und dem Status 2 abgewiesen;\n"
        "kann eine Datei nicht gelesen oder geschrieben werden, endet zykloide mit\n"
        "Status 1.\n");
}

namespace {

// Compares what follows the last dot, without regard to case: "Blatt.PNG" ends with "png",
// "a.png.gif" with "gif" alone, and a name without a dot has an empty suffix. The suffix is passed
// without its dot. Only the name is looked at, so the file need not exist.
bool EndsWith(const QString &path, const char *suffix)
{
    return QFileInfo(path).suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
}

// The options that take a value besides the picture's.
bool TakesValue(const QString &name)
{
    // An option with a value that is handled by name in ParseCommandLine must be listed here as
    // well. Otherwise only its "=" form would work, and in "--delay 40" the 40 would be read as a
    // lesson file and refused.
    static const QStringList valued = {QStringLiteral("render"),   QStringLiteral("worksheet"),
                                       QStringLiteral("frames"),   QStringLiteral("delay"),
                                       QStringLiteral("curve-of"), QStringLiteral("heading")};
    return valued.contains(name) || KindOfOption(name.toStdString()) == OptionKind::Value;
}

// The longest title line a page holds in practice, in characters.
constexpr qsizetype TitleMax = 120;

} // namespace

// Reads every word first, stopping at the first bad one, and then settles the mode: help before
// version, both before the checks on combinations, then worksheet, then window or picture. The
// lists of options as typed exist so that a later check can name the first one that does not fit.
CommandLine ParseCommandLine(const QStringList &allArguments)
{
    const QStringList arguments = WithoutQtArguments(allArguments);
    CommandLine result;
    // Marks the shared result and returns a copy of it, so that a caller can write "return
    // invalid(...)". Fields filled by earlier words stay as they are; with the mode Invalid only
    // the error counts.
    auto invalid = [&](const QString &message) {
        result.mode = CommandLine::Mode::Invalid;
        result.error = message;
        return result;
    };
    const QString seeHelp = QStringLiteral("Die Optionen zeigt zykloide --help.");

    // Only noted during the loop. A wrong word after --help is therefore still refused, while a
    // mere conflict, such as --help with both --render and --worksheet, gives the help.
    bool help = false, version = false, render = false, worksheet = false;
    QStringList pictureOptions, animationOptions, worksheetOptions; // as given, for messages
    bool onlyFiles = false;                                         // after "--"
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &word = arguments.at(i);
        // Only the first "--" is a separator. A second one is taken for a file name and refused
        // for its missing suffix.
        if (!onlyFiles && word == QLatin1String("--")) {
            onlyFiles = true;
            continue;
        }
        // A single "-" counts as a file name, not as an option, and is then refused for want of
        // the lesson suffix.
        if (onlyFiles || !word.startsWith(QLatin1Char('-')) || word.size() == 1) {
            if (!EndsWith(word, LessonFileSuffix))
                return invalid(QStringLiteral("Unerwartetes Argument %1. Eine Lektion wird als "
                                              "Datei mit der Endung .%2 angegeben. %3")
                                   .arg(Quoted(word), QLatin1String(LessonFileSuffix), seeHelp));
            // Each lesson goes into two lists: lessonFiles serves the window and the single
            // picture, curves keeps the lessons in order among the --curve-of entries for a
            // worksheet.
            result.lessonFiles << word;
            result.curves.push_back(WorksheetSource{word, {}});
            continue;
        }
        // The option as typed, up to a "=" that gives its value.
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        // The typed form keeps its dashes for the messages, the name loses them for the
        // comparisons. "-render=a.png" gives "-render" and "render", so one dash works like two.
        const QString typed = equals < 0 ? word : word.left(equals);
        const QString name = typed.mid(typed.startsWith(QLatin1String("--")) ? 2 : 1);
        // Keeps a missing value apart from an empty one. "--render=" has a value, the empty one,
        // so it passes the test for a missing value and is refused after the loop, where the file
        // name is checked.
        std::optional<QString> value;
        if (equals >= 0)
            value = word.mid(equals + 1);
        const std::string key = name.toStdString();
        const OptionKind kind = KindOfOption(key);
        // The next word is taken whatever it looks like, so that "--offset -20" can give a
        // negative number. For the same reason "--render --gear" takes "--gear" as the file name,
        // which then fails for its suffix.
        if (TakesValue(name) && !value && i + 1 < arguments.size())
            value = arguments.at(++i);
        const std::string text = value ? value->toStdString() : std::string();
        // For the options handled by name below this happens only when the option is the last word
        // and has no "=", because otherwise the next word has become its value.
        auto needsValue = [&](const QString &what) {
            return invalid(
                QStringLiteral("Die Option %1 braucht einen Wert: %2.").arg(typed, what));
        };

        if (name == QLatin1String("h") || name == QLatin1String("help") ||
            name == QLatin1String("version")) {
            if (value)
                return invalid(QStringLiteral("Die Option %1 steht allein, ohne Wert; %2 ist zu "
                                              "viel.")
                                   .arg(typed, Quoted(*value)));
            (name == QLatin1String("version") ? version : help) = true;
        } else if (name == QLatin1String("render")) {
            if (!value)
                return needsValue(
                    QStringLiteral("einen Dateinamen, der auf .png, .svg oder .gif endet"));
            // The file name is shared with --worksheet, and a repeated option overwrites it. That
            // is unambiguous in the end because both options together are refused after the loop.
            render = true;
            result.file = *value;
        } else if (name == QLatin1String("worksheet")) {
            if (!value)
                return needsValue(QStringLiteral("einen Dateinamen, der auf .pdf endet"));
            worksheet = true;
            result.file = *value;
        } else if (name == QLatin1String("frames") || name == QLatin1String("delay")) {
            if (!value)
                return needsValue(name == QLatin1String("frames")
                                      ? QStringLiteral("die Zahl der Bilder")
                                      : QStringLiteral("die Dauer eines Bildes in Millisekunden"));
            // The value is checked and put into the plan at once. Whether the call writes an
            // animation at all is known only after the loop, as --render may still follow, so the
            // option is also remembered.
            const std::string label = "Die Option " + typed.toStdString();
            const std::string error = name == QLatin1String("frames")
                                          ? TakeFrames(result.plan, text, label)
                                          : TakeDelay(result.plan, text, label);
            if (!error.empty())
                return invalid(QString::fromStdString(error));
            animationOptions << typed;
        } else if (name == QLatin1String("curve-of")) {
            if (!value)
                return needsValue(QStringLiteral("die Einstellungen einer Kurve in einem Wort, "
                                                 "etwa inner=300&outer=200&curve=both"));
            const ParsedSettings parsed =
                FromSettingsWord(text, "Die Option " + typed.toStdString() + ": ");
            if (!parsed.Error.empty())
                return invalid(QString::fromStdString(parsed.Error));
            // The empty lesson file marks this entry as one with its settings already read;
            // CurvesOfCommand tells the two kinds apart by it.
            result.curves.push_back(WorksheetSource{QString(), parsed.Settings});
            worksheetOptions << typed;
        } else if (name == QLatin1String("heading")) {
            if (!value)
                return needsValue(QStringLiteral("die Überschrift des Arbeitsblatts"));
            // Control characters include line breaks and tabs, so an accepted heading stays on one
            // line. A length of 120 passes, 121 does not. In the message the user's text is filled
            // in last, since a later arg() would replace a "%2" inside it.
            if (value->size() > TitleMax || std::any_of(value->begin(), value->end(), [](QChar c) {
                    return c.category() == QChar::Other_Control;
                }))
                return invalid(QStringLiteral("Die Option %1 erwartet eine Überschrift in einer "
                                              "Zeile mit höchstens %2 Zeichen, nicht %3.")
                                   .arg(typed)
                                   .arg(TitleMax)
                                   .arg(Quoted(*value)));
            result.title = *value;
            worksheetOptions << typed;
        } else if (kind == OptionKind::Unknown) {
            // Has to stay below the branches for the options handled by name, as KindOfOption is
            // asked about the picture's options.
            return invalid(QStringLiteral("Unbekannte Option %1. %2").arg(Quoted(typed), seeHelp));
        } else {
            // The view points into the text of this pass of the loop and must not be kept beyond
            // it. No value is passed on as such, so that TakeOption can tell it from an empty one.
            const std::optional<std::string_view> given =
                value ? std::optional<std::string_view>(text) : std::nullopt;
            const std::string error =
                TakeOption(result.settings, key, given, "Die Option " + typed.toStdString());
            if (!error.empty())
                return invalid(QString::fromStdString(error));
            // Stored with strings of its own, because PictureOfCommand applies the options a
            // second time, over the lesson's settings. The settings filled above start from the
            // defaults and know nothing of a lesson.
            result.pictureOptions.push_back(
                SettingOption{key, value ? std::optional<std::string>(text) : std::nullopt});
            pictureOptions << typed;
        }
    }
    // Comes before the checks on combinations, so that help is shown even for options that do not
    // go together. With --version as well, help wins.
    if (help) {
        result.mode = CommandLine::Mode::Help;
        return result;
    }
    if (version) {
        result.mode = CommandLine::Mode::Version;
        return result;
    }
    if (render && worksheet)
        return invalid(QStringLiteral("Die Optionen --render und --worksheet schließen einander "
                                      "aus: ein Aufruf schreibt ein Bild oder ein Arbeitsblatt."));
    // False for a worksheet too, so --frames and --delay are refused there by the same check.
    // "--frames 50 --render a.png" fails here as well, naming --frames.
    const bool animation = render && EndsWith(result.file, "gif");
    if (!animation && !animationOptions.isEmpty())
        return invalid(QStringLiteral("Die Option %1 gilt nur für eine Animation "
                                      "(--render DATEI.gif).")
                           .arg(animationOptions.constFirst()));
    if (!worksheet && !worksheetOptions.isEmpty())
        return invalid(QStringLiteral("Die Option %1 gilt nur zusammen mit --worksheet DATEI.pdf.")
                           .arg(worksheetOptions.constFirst()));

    if (worksheet) {
        // On a worksheet a picture option such as --inner would leave open which curve it means,
        // so each curve brings its own settings.
        if (!pictureOptions.isEmpty())
            return invalid(QStringLiteral("Die Option %1 gilt nicht für ein Arbeitsblatt; dort "
                                          "beschreibt --curve-of jede Kurve, etwa "
                                          "--curve-of inner=300&curve=both.")
                               .arg(pictureOptions.constFirst()));
        if (result.file.isEmpty() || !EndsWith(result.file, "pdf"))
            return invalid(QStringLiteral("Die Option --worksheet erwartet einen Dateinamen, der "
                                          "auf .pdf endet, nicht %1.")
                               .arg(Quoted(result.file)));
        // Counts lesson files and --curve-of entries together. No curve at all is accepted here,
        // as CurvesOfCommand then supplies one.
        if (result.curves.size() > std::size_t(WorksheetCurvesMax))
            return invalid(QStringLiteral("Ein Arbeitsblatt fasst 1 bis %1 Kurven, nicht %2.")
                               .arg(WorksheetCurvesMax)
                               .arg(result.curves.size()));
        // Returns before the check for several lessons, which are allowed on a worksheet only.
        result.mode = CommandLine::Mode::Worksheet;
        return result;
    }

    // From here on the call is for a picture or the window, and past this check there is one
    // lesson at most. PictureOfCommand relies on that when it reads just the first.
    if (result.lessonFiles.size() > 1)
        return invalid(
            QStringLiteral("Mehrere Lektionen (%1, %2): %3 öffnet eine Lektion auf "
                           "einmal; mehrere Kurven fasst ein Arbeitsblatt "
                           "(--worksheet DATEI.pdf).")
                .arg(Quoted(result.lessonFiles.at(0)), Quoted(result.lessonFiles.at(1)),
                     render ? QStringLiteral("--render") : QStringLiteral("das Fenster")));
    if (!render) {
        if (!pictureOptions.isEmpty())
            return invalid(QStringLiteral("Die Option %1 gilt nur zusammen mit --render DATEI.")
                               .arg(pictureOptions.constFirst()));
        // The mode is left as CommandLine sets it at the start: neither a file to write nor a text
        // to show was asked for.
        return result;
    }
    if (result.file.isEmpty() || !(EndsWith(result.file, "png") || EndsWith(result.file, "svg") ||
                                   EndsWith(result.file, "gif")))
        return invalid(
            QStringLiteral("Die Option --render erwartet einen Dateinamen, der auf .png, "
                           ".svg oder .gif endet, nicht %1.")
                .arg(Quoted(result.file)));
    result.mode = CommandLine::Mode::Render;
    return result;
}

// Builds the settings of a single picture in layers: the defaults, replaced by the lesson if there
// is one, then the options in the order given. A lesson with the inner radius 300 and "--inner
// 100" gives 100 and keeps the lesson's other values.
QString PictureOfCommand(const CommandLine &command, FrameSettings &settings)
{
    // Worked on apart from the caller's settings, which are assigned only at the end and so stay
    // untouched after an error.
    FrameSettings picture;
    if (!command.lessonFiles.isEmpty()) {
        const LessonFileContents lesson = ReadLessonFile(command.lessonFiles.constFirst());
        if (!lesson.Error.isEmpty())
            return lesson.Error;
        picture = lesson.Settings;
    }
    // The options were checked while parsing; over a lesson they are the same.
    for (const SettingOption &option : command.pictureOptions) {
        // The view points into the command's own string, which outlives the call to TakeOption.
        const std::optional<std::string_view> value =
            option.Value ? std::optional<std::string_view>(*option.Value) : std::nullopt;
        if (const std::string error = TakeOption(picture, option.Name, value, "--" + option.Name);
            !error.empty())
            return QString::fromStdString(error);
    }
    settings = picture;
    return {};
}

// Collects the worksheet's curves in the order of the command line, lessons and --curve-of entries
// mixed. The first lesson that cannot be read ends it with that error, and the caller's list stays
// as it was.
QString CurvesOfCommand(const CommandLine &command, std::vector<FrameSettings> &curves)
{
    std::vector<FrameSettings> read;
    for (const WorksheetSource &source : command.curves) {
        // A lesson named on the command line cannot be empty here, as the parser demands its
        // suffix. These settings were checked while parsing and are taken over as they are.
        if (source.LessonFile.isEmpty()) {
            read.push_back(source.Settings);
            continue;
        }
        const LessonFileContents lesson = ReadLessonFile(source.LessonFile);
        if (!lesson.Error.isEmpty())
            return lesson.Error;
        read.push_back(lesson.Settings);
    }
    // Without lessons and without --curve-of the sheet shows one curve with the default settings,
    // so a worksheet has at least one.
    if (read.empty())
        read.push_back(FrameSettings{});
    curves = std::move(read);
    return {};
}

// Meant for the modes Worksheet and Render only: any other mode would be treated as a picture, so
// the caller has to sort those out first. Lessons are read before the writing starts, so an
// unreadable one leaves the target file alone.
QString WriteFileOfCommand(const CommandLine &command)
{
    if (command.mode == CommandLine::Mode::Worksheet) {
        TaskSheet sheet;
        sheet.Title = command.title;
        if (const QString error = CurvesOfCommand(command, sheet.Curves); !error.isEmpty())
            return error;
        return WriteTaskSheet(command.file, sheet);
    }
    FrameSettings settings;
    if (const QString error = PictureOfCommand(command, settings); !error.isEmpty())
        return error;
    // The same test of the suffix as in ParseCommandLine, so the plan is used exactly where
    // --frames and --delay were accepted. What remains for RenderToFile is .png or .svg.
    if (EndsWith(command.file, "gif"))
        return RenderAnimationToFile(command.file, settings, command.plan);
    return RenderToFile(command.file, settings);
}

} // namespace zyk
