// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/title_list.h"

#include "script/latin_text.h"
#include "script/script_reader.h"

#include <cstddef>

namespace zyk {

void TitleList::Add(std::string title)
{
    std::string folded = FoldCase(title);
    byFoldedText_.try_emplace(std::move(folded), std::move(title));
}

void TitleList::Clear()
{
    byFoldedText_.clear();
    inOrder_.clear();
}

const std::string &TitleList::At(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= byFoldedText_.size())
        throw ListIndexError(index);
    // Titles are only ever added, so a count that differs means new ones.
    if (inOrder_.size() != byFoldedText_.size()) {
        inOrder_.clear();
        inOrder_.reserve(byFoldedText_.size());
        for (const auto &entry : byFoldedText_)
            inOrder_.push_back(&entry.second);
    }
    return *inOrder_[static_cast<std::size_t>(index)];
}

} // namespace zyk
