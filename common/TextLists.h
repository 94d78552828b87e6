#pragma once
// The two kinds of text list: SortedList (case-insensitive order, no entries equal ignoring
// case) and TextList (insertion order, duplicates kept).

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

// Case-insensitive comparison used by every sorted list: ASCII letters fold to lower case,
// other bytes compare by value. Negative, zero or positive like strcmp.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualNoCase(std::string_view a, std::string_view b);

// Hash and equality of texts ignoring case as above, for hash tables looked up by views
// (no folded copy of each key). The hash is not noexcept on purpose: the standard hash table
// then keeps each key's hash beside it instead of hashing stored keys again while it walks a
// bucket.
struct NoCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const;
};
struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        return EqualNoCase(a, b);
    }
};

using TextList = std::vector<std::string>;

class SortedList {
public:
    SortedList() = default;

    // Adds the text at its sorted place; does nothing when an entry equal ignoring case is
    // present. Returns the index of the entry (new or present).
    std::size_t Add(std::string text);
    // Adds many texts at once with the same result as adding them one by one, in
    // O(n log n): of texts equal ignoring case the one added first stays.
    void AddAll(std::vector<std::string> texts);
    // The same, moving the texts out of the caller's storage, which keeps its room for the next
    // call. Texts already in order, added to an empty list, are moved into one block of their
    // exact size and nothing else is allocated: records loaded so lie close together.
    void TakeAll(std::span<std::string> texts);
    // Clears the list and adds every text of the source.
    void Assign(const std::vector<std::string>& source);
    // Index of the entry equal ignoring case, or -1.
    long IndexOfNoCase(std::string_view text) const;
    bool ContainsNoCase(std::string_view text) const { return IndexOfNoCase(text) >= 0; }
    void Delete(std::size_t index) { lines_.erase(lines_.begin() + static_cast<long>(index)); }
    void Clear() { lines_.clear(); }

    std::size_t Count() const { return lines_.size(); }
    bool Empty() const { return lines_.empty(); }
    const std::string& operator[](std::size_t i) const { return lines_[i]; }
    const std::vector<std::string>& Lines() const { return lines_; }
    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }

private:
    std::vector<std::string> lines_;
};

}  // namespace korvath
