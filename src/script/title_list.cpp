// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/title_list.h"

#include "script/latin_text.h"
#include "script/script_reader.h"

#include <algorithm>
#include <cstddef>

namespace zyk {

std::int32_t TitleList::Add(std::string title)
{
    const auto place = std::lower_bound(titles_.begin(), titles_.end(), title,
                                        [](const std::string &entry, const std::string &t) {
                                            return CompareTextIgnoringCase(entry, t) < 0;
                                        });
    const auto index = static_cast<std::int32_t>(place - titles_.begin());
    if (place != titles_.end() && SameTextIgnoringCase(*place, title))
        return index;
    titles_.insert(place, std::move(title));
    return index;
}

const std::string &TitleList::At(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= titles_.size())
        throw ListIndexError(index);
    return titles_[static_cast<std::size_t>(index)];
}

} // namespace zyk
