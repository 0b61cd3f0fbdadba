// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson/frame_settings.h"

#include "core/curve_facts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace zyk {

namespace {

// Converts a FrameSettings to and from its text forms (argument words, address, lesson file) and
// turns it into the renderer's input and a German description. Two tables, ValueOptions and
// SwitchOptions, hold the spelling and checks of the options: the writers go through OptionsOf and
// the readers through TakeOption, so the forms cannot drift apart. Readers start from a default
// FrameSettings, apply accepted options one at a time and report a refusal as German text, where
// an empty string means success. CheckSettings joins both directions by writing settings out and
// reading them back.
std::string Quoted(std::string_view text)
{
    return "\u201E" + std::string(text) + "\u201C";
}

// A whole number: an optional sign and one to nine digits, nothing else (no
// blanks, no line break after it).
std::optional<int> WholeNumber(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only one sign has been removed, so "+-5" fails here. Nine digits reach at most 999999999,
    // which fits an int of 32 bits, so the from_chars result below needs no overflow check.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return negative ? -value : value;
}

// A number as a stream in the classic locale reads it: with a decimal point
// whatever locale the program runs in, correctly rounded; the whole text or
// nothing.
std::optional<double> ClassicNumber(const std::string &text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    // fail() has to be tested before peek(): reading "5" already reaches the end of the text, and
    // peeking after that sets the fail bit itself. For "5x" the number is read but the x is still
    // waiting, so the text is refused.
    if (in.fail() || in.peek() != std::char_traits<char>::eof())
        return std::nullopt;
    return value;
}

// Degrees: digits with an optional decimal point or comma, an optional "+".
std::optional<double> Degrees(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::string plain(text);
    // Comma and point become the same character before counting, so "0,5" reads as 0.5 while
    // "1.000,5" has two points and is refused.
    std::replace(plain.begin(), plain.end(), ',', '.');
    const auto point = std::count(plain.begin(), plain.end(), '.');
    const auto digits =
        std::count_if(plain.begin(), plain.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Digits and points must add up to the whole length, which rules out minus signs, exponents
    // and blanks. At least one digit is required, so the text is not empty when back() is called
    // below.
    if (digits == 0 || point > 1 || std::size_t(digits + point) != plain.size())
        return std::nullopt;
    if (plain.back() == '.')
        plain.pop_back(); // "5." is 5
    const std::optional<double> value = ClassicNumber(plain);
    // A digit string too large for a double ends here as a refusal.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

// The shortest decimal text without an exponent that reads back as the same
// double.
std::string DegreesText(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed;
    // A double needs at most 17 significant digits; a small one that many
    // after its leading zeros.
    constexpr int MostDigits = 17 + 330;
    // Tries ever more decimals until the text reads back as the same value: 12.5 fails with no
    // decimals and succeeds with one, giving "12.5", while 90 stops at once as "90".
    for (int digits = 0; digits <= MostDigits; ++digits) {
        out.str({});
        out << std::setprecision(digits) << value;
        // Infinity and NaN would never read back equal, so they leave the loop on the first pass.
        // Degrees refuses their text, which is how CheckSettings catches them.
        if (!std::isfinite(value) || ClassicNumber(out.str()) == value)
            break;
    }
    return out.str();
}

// These words serve both directions: the curve option writes them and compares its input with
// them, so renaming one here changes what is accepted too.
std::string CurveName(CurveMode mode)
{
    switch (mode) {
    case CurveMode::Hypocycloid:
        return "hypo";
    case CurveMode::BothCurves:
        return "both";
    case CurveMode::Epicycloid:
        break;
    }
    return "epi";
}

// One option that takes a value: how it is written, and how it is read into
// settings (false when the text is not accepted).
struct ValueOption
{
    const char *Name;
    // Also follows "braucht einen Wert: " in TakeOption, so the wording has to fit both sentences.
    const char *Accepts; // German, after "erwartet"
    // For settings within the limits, the text must be one that Read accepts, because
    // CheckSettings feeds it straight back.
    std::string (*Write)(const FrameSettings &);
    // Works on a copy that TakeOption discards on false, so a refused text cannot leave half a
    // change behind.
    bool (*Read)(std::string_view, FrameSettings &);
};

// Both bounds are included. A missing number counts as out of range, so callers may dereference
// the value once this returns true.
bool InRange(std::optional<int> v, int min, int max)
{
    return v && *v >= min && *v <= max;
}

// The area is limited in addition to the sides: by the limits named in the size option's text,
// 16384 x 4096 just fits, while 32767 x 32767 has permitted sides but too many pixels.
bool SizeAccepted(int w, int h)
{
    return w >= 1 && h >= 1 && w <= limits::SideMax && h <= limits::SideMax &&
           static_cast<long long>(w) * h <= limits::AreaMax;
}

// The order of the entries is the order in which OptionsOf writes them and CheckSettings reports
// errors. The ranges in the German texts are written out by hand and do not follow the limits
// constants, so a changed limit needs its text changed as well.
const ValueOption ValueOptions[] = {
    {"size",
     "BREITExHÖHE mit ganzen Zahlen von 1 bis 32767 und höchstens 8192 \u00D7 8192 Bildpunkten, "
     "etwa 826x665",
     [](const FrameSettings &s) {
         return std::to_string(s.Width) + "x" + std::to_string(s.Height);
     },
     [](std::string_view text, FrameSettings &s) {
         const auto x = text.find_first_of("xX");
         // At most five characters on each side of the x: "826x665" splits at 3 and leaves three.
         // The missing-x test comes first because the subtraction relies on a real position.
         if (x == std::string_view::npos || x > 5 || text.size() - x - 1 > 5)
             return false;
         const std::string_view w = text.substr(0, x), h = text.substr(x + 1);
         // WholeNumber alone would accept a sign, as in "+800x600". Requiring one to five plain
         // digits also ensures that both dereferences below have a value.
         auto digitsOnly = [](std::string_view t) {
             return !t.empty() &&
                    std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
         };
         if (!digitsOnly(w) || !digitsOnly(h))
             return false;
         const int width = *WholeNumber(w), height = *WholeNumber(h);
         if (!SizeAccepted(width, height))
             return false;
         s.Width = width;
         s.Height = height;
         return true;
     }},
    {"inner", "eine ganze Zahl von 20 bis 300",
     [](const FrameSettings &s) { return std::to_string(s.Inner); },
     [](std::string_view text, FrameSettings &s) {
         const auto v = WholeNumber(text);
         if (!InRange(v, limits::InnerMin, limits::InnerMax))
             return false;
         s.Inner = *v;
         return true;
     }},
    {"outer", "eine ganze Zahl von 2 bis 200",
     [](const FrameSettings &s) { return std::to_string(s.Outer); },
     [](std::string_view text, FrameSettings &s) {
         const auto v = WholeNumber(text);
         if (!InRange(v, limits::OuterMin, limits::OuterMax))
             return false;
         s.Outer = *v;
         return true;
     }},
    {"offset", "eine ganze Zahl von -100 bis 100",
     [](const FrameSettings &s) { return std::to_string(s.Offset); },
     [](std::string_view text, FrameSettings &s) {
         const auto v = WholeNumber(text);
         if (!InRange(v, limits::OffsetMin, limits::OffsetMax))
             return false;
         s.Offset = *v;
         return true;
     }},
    {"angle", "einen Winkel in Grad von 0 bis 5760 (16 Umläufe)",
     [](const FrameSettings &s) { return DegreesText(s.Angle); },
     [](std::string_view text, FrameSettings &s) {
         const auto v = Degrees(text);
         if (!v || *v < 0.0 || *v > limits::AngleMax)
             return false;
         s.Angle = *v;
         return true;
     }},
    {"turns", "eine ganze Zahl von 1 bis 16",
     [](const FrameSettings &s) { return std::to_string(s.Turns); },
     [](std::string_view text, FrameSettings &s) {
         const auto v = WholeNumber(text);
         if (!InRange(v, limits::TurnsMin, limits::TurnsMax))
             return false;
         s.Turns = *v;
         return true;
     }},
    {"curve", "epi, hypo oder both", [](const FrameSettings &s) { return CurveName(s.Curve); },
     [](std::string_view text, FrameSettings &s) {
         // Goes through CurveName instead of repeating the words, so every name that is written
         // can be read back. The comparison is exact, including case.
         for (CurveMode mode :
              {CurveMode::Epicycloid, CurveMode::Hypocycloid, CurveMode::BothCurves}) {
             if (text == CurveName(mode)) {
                 s.Curve = mode;
                 return true;
             }
         }
         return false;
     }},
    {"grid", "dots, paper oder none",
     [](const FrameSettings &s) {
         return std::string(s.Grid == GridChoice::Dots    ? "dots"
                            : s.Grid == GridChoice::Paper ? "paper"
                                                          : "none");
     },
     [](std::string_view text, FrameSettings &s) {
         if (text == "dots")
             s.Grid = GridChoice::Dots;
         else if (text == "paper")
             s.Grid = GridChoice::Paper;
         else if (text == "none")
             s.Grid = GridChoice::None;
         else
             return false;
         return true;
     }},
};

// A switch is written by its name alone, and its presence means true. There is no spelling for
// false: a switch that is off is simply left out.
struct SwitchOption
{
    const char *Name;
    bool FrameSettings::*Flag;
};

const SwitchOption SwitchOptions[] = {
    {"pure", &FrameSettings::Pure},
    {"gear", &FrameSettings::Gear},
    {"projector", &FrameSettings::Projector},
    {"facts", &FrameSettings::Facts},
    {"fit", &FrameSettings::Fit},
};

// Exact, case-sensitive search. The pointer refers to an entry of the constant table, so it stays
// valid after the call; nullptr means that no value option has this name.
const ValueOption *FindValue(std::string_view name)
{
    for (const ValueOption &o : ValueOptions)
        if (name == o.Name)
            return &o;
    return nullptr;
}

const SwitchOption *FindSwitch(std::string_view name)
{
    for (const SwitchOption &o : SwitchOptions)
        if (name == o.Name)
            return &o;
    return nullptr;
}

// Whether text is well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates, nothing beyond U+10FFFF.
bool IsUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char lead = byte(i);
        std::size_t length = 0;
        // Only the second byte ever needs a narrower range. After E0 it starts at A0 and after F0
        // at 90, since lower values would be overlong; after ED it ends at 9F, before the
        // surrogates, and after F4 at 8F, so that U+10FFFF is the last code point.
        unsigned char low = 0x80, high = 0xBF; // range of the second byte
        // Leads 80 to BF are continuation bytes, C0 and C1 could only begin overlong forms, and F5
        // upwards lies beyond Unicode; these fall through to the final refusal.
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F;
        } else
            return false;
        // A sequence cut off by the end of the text is refused before its missing bytes could be
        // read.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char c = byte(i + k);
            if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF))
                return false;
        }
        i += length;
    }
    return true;
}

// Trims blanks, tabs and a carriage return at both ends.
std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    // Text made of nothing but blanks gives an empty view. Past this point a kept character
    // exists, so the search from the end must find one too.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

OptionKind KindOfOption(std::string_view name)
{
    if (FindValue(name))
        return OptionKind::Value;
    if (FindSwitch(name))
        return OptionKind::Switch;
    return OptionKind::Unknown;
}

// Lists the settings in table order, values first and then the switches that are on. A value
// option always carries text, while nullopt marks a switch; the writers below use this to decide
// whether to add a value.
std::vector<SettingOption> OptionsOf(const FrameSettings &settings)
{
    std::vector<SettingOption> options;
    for (const ValueOption &o : ValueOptions) {
        // No grid is expressed by leaving the option out, so it reads back as whatever grid a
        // default FrameSettings has; that default has to stay None for the round trip to hold. The
        // string_view makes this a comparison of text, not of pointers.
        if (std::string_view(o.Name) == "grid" && settings.Grid == GridChoice::None)
            continue;
        options.push_back({o.Name, o.Write(settings)});
    }
    for (const SwitchOption &o : SwitchOptions)
        if (settings.*o.Flag)
            options.push_back({o.Name, std::nullopt});
    return options;
}

// Applies one option and returns an empty string, or returns a German sentence beginning with
// label and leaves settings as they were. Repeating an option is accepted, and the later value
// replaces the earlier one.
std::string TakeOption(FrameSettings &settings, std::string_view name,
                       const std::optional<std::string_view> &value, std::string_view label)
{
    const std::string who(label);
    if (const ValueOption *o = FindValue(name)) {
        // A missing value differs from an empty one: "inner" gets this message, while "inner=" in
        // an address passes an empty text to Read, which refuses it with the other message.
        if (!value)
            return who + " braucht einen Wert: " + o->Accepts + ".";
        FrameSettings taken = settings;
        if (!o->Read(*value, taken))
            return who + " erwartet " + o->Accepts + ", nicht " + Quoted(*value) + ".";
        settings = taken;
        return {};
    }
    if (const SwitchOption *o = FindSwitch(name)) {
        // Even an empty value counts, so "gear=" is refused where "gear" is taken.
        if (value)
            return who + " steht allein, ohne Wert; " + Quoted(*value) + " ist zu viel.";
        settings.*o->Flag = true;
        return {};
    }
    return who + " gibt es nicht.";
}

// Writes every option and reads it into a scratch object, so the limits live only in the table. An
// Inner of 10 is written as "10", refused by the inner option and reported; the first error ends
// the check.
std::string CheckSettings(const FrameSettings &settings)
{
    FrameSettings read;
    for (const SettingOption &option : OptionsOf(settings)) {
        const std::string error =
            TakeOption(read, option.Name, option.Value, "Der Wert von " + Quoted(option.Name));
        if (!error.empty())
            return error;
    }
    return {};
}

// Name and value become separate words, such as "--inner" and "150", with no shell quoting;
// RenderCommand adds that where a command line is needed.
std::vector<std::string> ToArguments(const FrameSettings &settings)
{
    std::vector<std::string> words;
    for (const SettingOption &option : OptionsOf(settings)) {
        words.push_back("--" + option.Name);
        if (option.Value)
            words.push_back(*option.Value);
    }
    return words;
}

// Gives text such as "inner=150&outer=50&gear", without a leading "#". Nothing is escaped, because
// the written names and values contain neither "&" nor "=".
std::string ToAddress(const FrameSettings &settings)
{
    std::string address;
    for (const SettingOption &option : OptionsOf(settings)) {
        if (!address.empty())
            address += '&';
        address += option.Name;
        if (option.Value)
            address += '=' + *option.Value;
    }
    return address;
}

namespace {

// Reads the parts "name=value" and "name" of an address, separated by "&",
// into parsed; refused tells for each refused part whether to go on.
template <typename Refused>
void ReadAddressParts(std::string_view fragment, ParsedSettings &parsed, std::string_view label,
                      Refused refused)
{
    while (!fragment.empty()) {
        const auto end = fragment.find('&');
        const std::string_view part = fragment.substr(0, end);
        // Moves past the separator before the part is examined, so every path through the loop
        // makes progress; without a further "&" the rest becomes empty and the loop ends.
        fragment = end == std::string_view::npos ? std::string_view() : fragment.substr(end + 1);
        // Doubled, leading or trailing separators produce empty parts, which are skipped without
        // an error.
        if (part.empty())
            continue;
        // Only the first "=" separates; any later one stays in the value and is left for Read to
        // judge.
        const auto equals = part.find('=');
        const std::string_view name = part.substr(0, equals);
        std::optional<std::string_view> value;
        if (equals != std::string_view::npos)
            value = part.substr(equals + 1);
        const std::string error =
            TakeOption(parsed.Settings, name, value, std::string(label) + Quoted(name));
        if (!error.empty() && !refused(error))
            return;
    }
}

} // namespace

// Reads leniently: a refused part is skipped and the rest still counts, with only the first error
// kept. "#inner=10&outer=50" takes the outer radius, keeps the default inner one and reports
// inner.
ParsedSettings FromAddress(std::string_view fragment)
{
    ParsedSettings parsed;
    if (!fragment.empty() && fragment.front() == '#')
        fragment.remove_prefix(1);
    ReadAddressParts(fragment, parsed, "Die Angabe ", [&](const std::string &error) {
        if (parsed.Error.empty())
            parsed.Error = error + " Die Angabe wird übergangen.";
        return true;
    });
    return parsed;
}

// Reads strictly: the first refused part ends the reading. Settings then holds just the parts
// before it, so the caller has to look at Error before using them.
ParsedSettings FromSettingsWord(std::string_view word, std::string_view label)
{
    ParsedSettings parsed;
    ReadAddressParts(word, parsed, label, [&](const std::string &error) {
        parsed.Error = error;
        return false;
    });
    return parsed;
}

// One option per line, name and value parted by a blank. The heading starts with "#", which
// FromLessonFile skips as a comment.
std::string ToLessonFile(const FrameSettings &settings)
{
    std::string text = "# zykloide: Epi- und Hypozykloide\n";
    for (const SettingOption &option : OptionsOf(settings)) {
        text += option.Name;
        if (option.Value)
            text += ' ' + *option.Value;
        text += '\n';
    }
    return text;
}

std::string LessonFileSizeProblem(std::uint64_t bytes)
{
    if (bytes <= LessonFileMax)
        return {};
    return "Die Datei ist mit " + std::to_string(bytes) +
           " Bytes zu groß für eine Lektion (höchstens " + std::to_string(LessonFileMax) +
           " Bytes).";
}

ParsedSettings FromLessonFile(std::string_view text)
{
    ParsedSettings parsed;
    // The size is checked before any content is looked at, so an oversized text costs no further
    // reading.
    parsed.Error = LessonFileSizeProblem(text.size());
    if (!parsed.Error.empty())
        return parsed;
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        text.remove_prefix(ByteOrderMark.size());
    int number = 0;
    bool anyOption = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        const std::string_view line = Trimmed(raw);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Blank lines and comments count as well, so the number in a message matches the line an
        // editor shows.
        ++number;
        const std::string where = "Zeile " + std::to_string(number) + ": ";
        // Whole-file faults: what follows would only be read wrongly.
        if (raw.find('\0') != std::string_view::npos) {
            parsed.Error = where + "enthält ein Nullbyte; die Datei ist keine Textdatei und keine "
                                   "Lektion.";
            return parsed;
        }
        if (!IsUtf8(raw)) {
            parsed.Error = where + "enthält Bytes, die kein UTF-8 sind; die Datei ist keine "
                                   "Lektion von zykloide.";
            return parsed;
        }
        if (line.empty() || line.front() == '#')
            continue;
        if (line.size() > LessonLineMax) {
            parsed.Error = where + "ist mit " + std::to_string(line.size()) +
                           " Bytes zu lang für eine Angabe (höchstens " +
                           std::to_string(LessonLineMax) + ").";
            return parsed;
        }
        // Escape sequences and the like would reach a terminal or a message
        // box through the quoted value.
        if (std::any_of(line.begin(), line.end(), [](char c) {
                // The cast matters where char is signed: the bytes of an umlaut would be negative
                // there and count as control characters. Tabs are let through because they may
                // separate name and value.
                return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F;
            })) {
            parsed.Error = where + "enthält ein Steuerzeichen.";
            return parsed;
        }
        // Set before the option is judged, so a file whose lines are all refused reports the first
        // refusal and not that it holds no option.
        anyOption = true;
        const auto blank = line.find_first_of(" \t");
        const std::string_view name = line.substr(0, blank);
        std::optional<std::string_view> value;
        // The line is already trimmed, so text must follow the blank; trimming again reduces
        // "inner   150" to the value "150".
        if (blank != std::string_view::npos)
            value = Trimmed(line.substr(blank));
        const std::string error = TakeOption(
            parsed.Settings, name, value, "Zeile " + std::to_string(number) + ": " + Quoted(name));
        // A refused option does not stop the reading and only the first such error is kept. A
        // whole-file fault on a later line still overwrites it and ends the reading.
        if (!error.empty() && parsed.Error.empty())
            parsed.Error = error;
    }
    if (!anyOption && parsed.Error.empty())
        parsed.Error = "Die Datei enthält keine Angabe einer Lektion (eine Zeile wie "
                       "\u201Einner 150\u201C).";
    return parsed;
}

std::string ShellWord(std::string_view word)
{
    auto harmless = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               std::string_view("_./,+:@%=-").find(c) != std::string_view::npos;
    };
    // An empty word must be quoted as '' or the shell would drop the argument altogether.
    if (!word.empty() && std::all_of(word.begin(), word.end(), harmless))
        return std::string(word);
    std::string quoted = "'";
    for (char c : word) {
        // Nothing can be escaped inside single quotes, so the quoting is closed, an escaped quote
        // added and the quoting reopened: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Quotes each word by itself, so a file named "bild 1" stays one argument. The fixed --render and
// the separating blanks are added outside the quoting.
std::string RenderCommand(std::string_view program, std::string_view file,
                          const FrameSettings &settings)
{
    std::string command = ShellWord(program) + " --render " + ShellWord(file);
    for (const std::string &word : ToArguments(settings))
        command += ' ' + ShellWord(word);
    return command;
}

// Copies the settings without checking them, so values from elsewhere should pass CheckSettings
// first.
FrameInput FrameInputOf(const FrameSettings &settings)
{
    FrameInput input;
    LessonState &state = input.State;
    state.KindNumber = 37;
    // The positions have fixed meanings: LayoutScene reads Pos1 as R, Pos2 as r and Pos3 as the
    // offset that it adds to r.
    state.Pos1 = settings.Inner;
    state.Pos2 = settings.Outer;
    state.Pos3 = settings.Offset;
    state.Pos4 = settings.Turns;
    state.RollAngle = settings.Angle;
    state.Scale = ScaleFor(settings.Width, settings.Height);
    // One choice becomes two flags, so at most one of them is set; None leaves both false.
    state.DotGrid = settings.Grid == GridChoice::Dots;
    state.PaperGrid = settings.Grid == GridChoice::Paper;
    input.Size = FrameSize::Uniform(settings.Width, settings.Height);
    SceneSwitches &sw = input.Switches;
    sw.PureCurve = settings.Pure;
    sw.GearForm = settings.Gear;
    sw.Curve = settings.Curve;
    sw.CurveFacts = settings.Facts;
    sw.Projector = settings.Projector;
    sw.FitView = settings.Fit;
    return input;
}

std::vector<std::string> DescribeSettings(const FrameSettings &s)
{
    auto pixels = [](int n) { return std::to_string(n) + " Pixel"; };
    std::string angle = DegreesText(s.Angle);
    // German decimal comma, for display only: 12.5 is shown as 12,5.
    std::replace(angle.begin(), angle.end(), '.', ',');
    std::vector<std::string> lines;
    lines.push_back(std::string("Kurve: ") + (s.Curve == CurveMode::BothCurves
                                                  ? "Epizykloide und Hypozykloide (beide Kurven)"
                                              : s.Curve == CurveMode::Hypocycloid ? "Hypozykloide"
                                                                                  : "Epizykloide"));
    lines.push_back("Radius des Innenkreises R = " + pixels(s.Inner) +
                    ", Radius des Außenkreises r = " + pixels(s.Outer));
    // The distance shown is the d that LayoutScene computes: outer 50 and offset -20 give 30
    // pixels.
    lines.push_back(
        "Verschiebung des Punktes e = " + pixels(s.Offset) +
        " (Abstand vom Mittelpunkt des rollenden Kreises: " + pixels(s.Outer + s.Offset) + ")");
    lines.push_back("Kurvenlänge: " + std::to_string(s.Turns) +
                    (s.Turns == 1 ? " Umlauf" : " Umläufe") + ", gezeichnet bis zum Rollwinkel " +
                    angle + "°");
    std::string views;
    // Only the views that are on are joined with commas, and the line is left out when there are
    // none.
    for (const auto &[on, name] : {std::pair{s.Pure, "reine Kurve"}, std::pair{s.Gear, "Zahnrad"}})
        if (on)
            views += (views.empty() ? "" : ", ") + std::string(name);
    if (!views.empty())
        lines.push_back("Darstellung: " + views);
    for (std::string &line : DescribeCurves(s.Curve, s.Inner, s.Outer, s.Offset, s.Turns))
        lines.push_back(std::move(line));
    return lines;
}

} // namespace zyk
