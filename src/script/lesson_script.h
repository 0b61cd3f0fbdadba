// SPDX-License-Identifier: GPL-3.0-or-later
// The script side of the lesson window's reset and configuration pass: the
// title list and one kind's section of the lesson script applied through a
// ScriptTarget.
#pragma once

#include "core/lesson_state.h"
#include "script/script_target.h"
#include "script/title_list.h"

#include <cstdint>

namespace zyk {

// Fills titles from the title block (line 1 up to the first line that begins
// with "["); empty titles become " ". Sets TitleIndex to 0. Throws
// ListIndexError when the lines run out first.
void listeerstellen(LessonState &state, TitleList &titles, std::int32_t &TitleIndex);

// Finds the section of state.KindNumber and, unless ConfiguredKind already names
// that kind, applies its PanelMask, its tag list and its description. Throws
// ListIndexError when the lines run out; whatever was applied until then stays,
// and ConfiguredKind is set before the first tag is read, so a later call does
// not try again.
void ApplyLessonSection(LessonState &state, ScriptTarget &target);

} // namespace zyk
