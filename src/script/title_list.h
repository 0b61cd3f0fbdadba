// SPDX-License-Identifier: GPL-3.0-or-later
// The list of lesson titles: kept sorted without regard to letter case, and a
// title that is already present in any letter case is not added again.
//
// Each title is filed under its case-folded text in a search tree, so adding
// one costs a search among the titles so far and moves none of them: a title
// block of n lines is read in n log n, whatever order its lines come in. The
// index of the sorted list is made when it is first read after a change.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zyk {

class TitleList
{
public:
    // Files the title at its sorted place; a title that is already present in
    // any letter case is kept as it was, and nothing is added.
    void Add(std::string title);
    void Clear();
    std::int32_t size() const { return static_cast<std::int32_t>(byFoldedText_.size()); }
    // Throws ListIndexError for an index outside the list. The reference stays
    // valid until Clear: later titles never move an earlier one.
    const std::string &At(std::int32_t index) const;

private:
    // Folded text -> the title as first added. The folded texts compare byte by
    // byte, which is the list's order.
    std::map<std::string, std::string, std::less<>> byFoldedText_;
    // The titles in sorted order; rebuilt when titles were added since.
    mutable std::vector<const std::string *> inOrder_;
};

} // namespace zyk
