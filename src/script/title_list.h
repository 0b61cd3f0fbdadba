// SPDX-License-Identifier: GPL-3.0-or-later
// The list of lesson titles: kept sorted without regard to letter case, and a
// title that is already present in any letter case is not added again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zyk {

class TitleList
{
public:
    // Inserts the title at its sorted place and returns its index; for a title
    // that is already present, returns the index of that entry and adds nothing.
    std::int32_t Add(std::string title);
    void Clear() { titles_.clear(); }
    std::int32_t size() const { return static_cast<std::int32_t>(titles_.size()); }
    // Throws ListIndexError for an index outside the list.
    const std::string &At(std::int32_t index) const;

private:
    std::vector<std::string> titles_;
};

} // namespace zyk
