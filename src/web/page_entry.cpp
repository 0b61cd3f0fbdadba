// SPDX-License-Identifier: GPL-3.0-or-later
// The entry points the page calls: one lesson with its web front end, started
// with the lesson script of the window definition (generated from the form at
// build time), and a function per user action that runs the lesson's handler.
// Strings handed back stay valid until the next call that returns one.
#include "core/curve_examples.h"
#include "lesson/frame_settings.h"
#include "lesson/lesson.h"
#include "web/lesson_script_lines.h"
#include "web/web_front_end.h"

#include <emscripten.h>

#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace zyk;

WebFrontEnd page;
std::unique_ptr<Lesson> lesson;
std::string answer;
// The settings of the address read last, and the drawing area it names (0 x 0
// when it names none).
FrameSettings addressSettings;
int addressWidth = 0, addressHeight = 0;
// The bytes of a lesson file the page opens.
std::string fileBytes;

const char *Answer(std::string text)
{
    answer = std::move(text);
    return answer.c_str();
}

bool NamesSize(std::string_view fragment)
{
    if (!fragment.empty() && fragment.front() == '#')
        fragment.remove_prefix(1);
    while (!fragment.empty()) {
        const auto end = fragment.find('&');
        if (fragment.substr(0, end).starts_with("size="))
            return true;
        fragment = end == std::string_view::npos ? std::string_view() : fragment.substr(end + 1);
    }
    return false;
}

SpinPart PartOf(int up)
{
    return up ? SpinPart::Top : SpinPart::Bottom;
}

std::string Joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + '\n';
    return text;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void zyk_start(int width, int height, double screenRatio)
{
    page.SetDrawingArea(width, height, screenRatio);
    lesson = std::make_unique<Lesson>(page);
    lesson->FormCreate(
        std::vector<std::string>(std::begin(LessonScriptLines), std::end(LessonScriptLines)));
    lesson->FormShow();
}

// The drawing area's new size: the lesson's resize handler.
EMSCRIPTEN_KEEPALIVE void zyk_resize(int width, int height, double screenRatio)
{
    page.SetDrawingArea(width, height, screenRatio);
    lesson->Neuwert();
}

EMSCRIPTEN_KEEPALIVE double zyk_ratio()
{
    return page.Ratio();
}

// A slider's change event (by Slider), a spin button's click (by Slider).
EMSCRIPTEN_KEEPALIVE void zyk_slider(int slider, int position)
{
    void (Lesson::*const handlers[])(int) = {&Lesson::TB1C, &Lesson::TB2C, &Lesson::TB3C,
                                             &Lesson::TB4C, &Lesson::TB6C, &Lesson::TB7C,
                                             &Lesson::TB8C};
    if (slider >= 0 && slider < 7)
        (lesson.get()->*handlers[slider])(position);
}

EMSCRIPTEN_KEEPALIVE void zyk_spin(int slider, int up)
{
    void (Lesson::*const handlers[])(SpinPart) = {&Lesson::S13C, &Lesson::S15C, &Lesson::S17C,
                                                  &Lesson::S22C, &Lesson::S24C, &Lesson::S26C,
                                                  &Lesson::Rx8BC};
    if (slider >= 0 && slider < 7)
        (lesson.get()->*handlers[slider])(PartOf(up));
}

EMSCRIPTEN_KEEPALIVE void zyk_check(int box, int checked)
{
    if (box == int(Check::CB1))
        lesson->CB1Click(checked);
    else if (box > 0 && box < 6)
        lesson->CheckClick(Check(box), checked);
}

EMSCRIPTEN_KEEPALIVE void zyk_radio(int radio)
{
    if (radio >= 0 && radio < 7)
        lesson->r1Click(Radio(radio));
}

// "Simulation"/"Stopp", F5 and Esc.
EMSCRIPTEN_KEEPALIVE void zyk_button()
{
    lesson->S2C();
}

EMSCRIPTEN_KEEPALIVE void zyk_start_stop()
{
    lesson->StartStop();
}

EMSCRIPTEN_KEEPALIVE void zyk_stop()
{
    lesson->Stop();
}

// The timer's ticks that fell due since the page's last animation frame; the
// screen shows the last one's frame only. Returns the timer's interval after
// them (0: stopped).
EMSCRIPTEN_KEEPALIVE int zyk_ticks(int count)
{
    page.SetDeferring(true);
    for (int i = 0; i < count && lesson->TimerInterval() != 0; ++i)
        lesson->Timer1Timer();
    page.SetDeferring(false);
    page.ShowPending(lesson->State(), lesson->Switches());
    return lesson->TimerInterval();
}

// "Verzögerung" and "Schrittweite" after the user's change.
EMSCRIPTEN_KEEPALIVE void zyk_delay(int value)
{
    lesson->Rx1C(value);
}

EMSCRIPTEN_KEEPALIVE void zyk_step(int value)
{
    lesson->Rx2C(value);
}

// The drawing area's pointer, in its CSS pixels; button 0 left, 1 right, 2
// middle.
EMSCRIPTEN_KEEPALIVE void zyk_pointer_down(int button, int x, int y)
{
    lesson->PB1MD(button == 1   ? MouseButton::Right
                  : button == 2 ? MouseButton::Middle
                                : MouseButton::Left,
                  x, y);
}

// A finger's press: a handle point within a finger's reach counts.
EMSCRIPTEN_KEEPALIVE void zyk_touch_down(int x, int y)
{
    lesson->PB1TD(x, y);
}

EMSCRIPTEN_KEEPALIVE void zyk_pointer_move(int x, int y)
{
    lesson->PB1MM(x, y);
}

EMSCRIPTEN_KEEPALIVE void zyk_pointer_up()
{
    lesson->PB1MU();
}

// A key of the focused drawing area (by AreaKey); returns whether it was used.
EMSCRIPTEN_KEEPALIVE int zyk_area_key(int key)
{
    return key >= 0 && key <= int(AreaKey::End) && lesson->PB1KD(AreaKey(key));
}

EMSCRIPTEN_KEEPALIVE void zyk_wheel(int notches)
{
    lesson->PB1MW(notches);
}

EMSCRIPTEN_KEEPALIVE int zyk_example_count()
{
    return int(CurveExamples().size());
}

EMSCRIPTEN_KEEPALIVE const char *zyk_example_name(int index)
{
    const auto examples = CurveExamples();
    return Answer(index >= 0 && std::size_t(index) < examples.size() ? examples[index].Name : "");
}

EMSCRIPTEN_KEEPALIVE void zyk_example(int index)
{
    const auto examples = CurveExamples();
    if (index >= 0 && std::size_t(index) < examples.size())
        lesson->ApplyExample(examples[index]);
}

EMSCRIPTEN_KEEPALIVE void zyk_views(int facts, int projector, int fit)
{
    lesson->SetViews(ViewOptions{facts != 0, projector != 0, fit != 0});
}

// Reads a page address's fragment; returns the German note for the first part
// that was refused (empty when none was). The drawing area it names, if any,
// is then zyk_address_width() x zyk_address_height(); zyk_apply_address()
// shows its picture.
EMSCRIPTEN_KEEPALIVE const char *zyk_read_address(const char *fragment)
{
    const ParsedSettings parsed = FromAddress(fragment);
    addressSettings = parsed.Settings;
    const bool sized = NamesSize(fragment);
    addressWidth = sized ? parsed.Settings.Width : 0;
    addressHeight = sized ? parsed.Settings.Height : 0;
    return Answer(parsed.Error);
}

EMSCRIPTEN_KEEPALIVE int zyk_address_width()
{
    return addressWidth;
}

EMSCRIPTEN_KEEPALIVE int zyk_address_height()
{
    return addressHeight;
}

EMSCRIPTEN_KEEPALIVE const char *zyk_apply_address()
{
    return Answer(lesson->Apply(addressSettings));
}

// The address fragment of the picture shown; with withSize the drawing area's
// size as well.
EMSCRIPTEN_KEEPALIVE const char *zyk_address(int withSize)
{
    std::string address = ToAddress(lesson->Settings());
    if (!withSize) {
        const auto start = address.find("size=");
        if (start != std::string::npos) {
            const auto end = address.find('&', start);
            address.erase(start, end == std::string::npos ? std::string::npos : end - start + 1);
        }
    }
    return Answer(address);
}

// "Kurveninfo": the picture in German words, a line each.
EMSCRIPTEN_KEEPALIVE const char *zyk_describe()
{
    return Answer(Joined(DescribeSettings(lesson->Settings())));
}

// Room for a file's bytes, which the page writes there before it calls
// zyk_open_lesson.
EMSCRIPTEN_KEEPALIVE char *zyk_file_buffer(int size)
{
    fileBytes.assign(std::size_t(size > 0 ? size : 0), '\0');
    return fileBytes.data();
}

// Reads the lesson file in zyk_file_buffer; returns the German message that refuses it
// (naming the line), else shows its picture and returns an empty string. A
// refused file changes nothing.
EMSCRIPTEN_KEEPALIVE const char *zyk_open_lesson()
{
    if (const std::string problem = LessonFileSizeProblem(fileBytes.size()); !problem.empty())
        return Answer(problem);
    const ParsedSettings parsed = FromLessonFile(fileBytes);
    if (!parsed.Error.empty())
        return Answer(parsed.Error);
    return Answer(lesson->Apply(parsed.Settings));
}

// The lesson file of the picture shown.
EMSCRIPTEN_KEEPALIVE const char *zyk_lesson_file()
{
    return Answer(ToLessonFile(lesson->Settings()));
}

EMSCRIPTEN_KEEPALIVE int zyk_frame_exact()
{
    return page.Exact();
}

EMSCRIPTEN_KEEPALIVE int zyk_frame_count()
{
    return lesson->FrameCount();
}

// Composes the frame of the picture shown again (for measuring a frame).
EMSCRIPTEN_KEEPALIVE void zyk_redraw()
{
    lesson->Darstellung();
}

// Composes the frame of the picture shown count times without putting it on
// the page (for measuring the composition alone).
EMSCRIPTEN_KEEPALIVE void zyk_compose_only(int count)
{
    LessonState state = lesson->State();
    for (int i = 0; i < count; ++i)
        page.ComposeOnly(state, lesson->Switches());
}

} // extern "C"
