/*
 * Compares and hashes texts ignoring ASCII letter case, and keeps a sorted list without entries
 * that are equal in that sense. Comparison, hash and bulk merge share one folding table, so they
 * agree on which texts are the same. The list's look-ups are binary searches, so each change to it
 * must leave the lines strictly ascending. When equal texts meet, the one already in the list, or
 * else the earlier newcomer, keeps its spelling.
 */
#include "TextLists.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace korvath {

namespace {

// Built at compile time and independent of the locale: A to Z alone change, and bytes from 128 up
// stand for themselves.
constexpr auto kFold = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[static_cast<std::size_t>(c)] =
            static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    return table;
}();

inline unsigned char Fold(unsigned char c) {
    return kFold[c];
}

}  // namespace

// Bytes compare as unsigned after folding to lower case, so "_" (95) sorts before the letters.
// When one text is the start of the other, the shorter comes first.
int CompareNoCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char ra = static_cast<unsigned char>(a[i]);
        const unsigned char rb = static_cast<unsigned char>(b[i]);
        if (ra == rb)
            continue;
        const unsigned char ca = Fold(ra);
        const unsigned char cb = Fold(rb);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

// Folds before mixing because texts that NoCaseEqual treats as equal must hash alike in an
// unordered container.
std::size_t NoCaseHash::operator()(std::string_view s) const {
    std::size_t h = 1469598103934665603ull;
    for (char c : s)
        h = (h ^ static_cast<std::size_t>(Fold(static_cast<unsigned char>(c)))) * 1099511628211ull;
    return h;
}

// Gives the position of the text, or of the equal entry already there. An insertion in the middle
// moves later entries up by one, so positions kept from earlier calls may no longer fit.
std::size_t SortedList::Add(std::string text) {
    if (lines_.empty() || CompareNoCase(lines_.back(), text) < 0) {
        lines_.push_back(std::move(text));
        return lines_.size() - 1;
    }
    auto it = std::lower_bound(
        lines_.begin(), lines_.end(), text,
        [](const std::string& line, const std::string& t) { return CompareNoCase(line, t) < 0; });
    if (it != lines_.end() && CompareNoCase(*it, text) == 0) {
        return static_cast<std::size_t>(it - lines_.begin());
    }
    it = lines_.insert(it, std::move(text));
    return static_cast<std::size_t>(it - lines_.begin());
}

void SortedList::AddAll(std::vector<std::string> texts) {
    TakeAll(texts);
}

// Moves the strings out of the caller's span, so their contents must not be relied on afterwards.
// With "Bow" in the list, taking "axe" and "BOW" leaves "axe", "Bow".
void SortedList::TakeAll(std::span<std::string> texts) {
    if (texts.empty())
        return;
    // A list written by this program comes back in order, with no entries equal ignoring case.
    const auto notAscending = [](const std::string& a, const std::string& b) {
        return CompareNoCase(a, b) >= 0;
    };
    if (lines_.empty() &&
        std::adjacent_find(texts.begin(), texts.end(), notAscending) == texts.end()) {
        lines_.reserve(texts.size());
        std::move(texts.begin(), texts.end(), std::back_inserter(lines_));
        return;
    }
    // Sort positions once on folded copies (plain byte comparison), present entries first so
    // that the stable sort keeps them ahead of equal newcomers; then keep the first of each
    // run of equal entries.
    std::vector<std::string> all = std::move(lines_);
    all.insert(all.end(), std::make_move_iterator(texts.begin()),
               std::make_move_iterator(texts.end()));
    std::vector<std::string> folded(all.size());
    std::vector<std::uint32_t> order(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        folded[i].resize(all[i].size());
        std::transform(all[i].begin(), all[i].end(), folded[i].begin(), [](char c) {
            return static_cast<char>(Fold(static_cast<unsigned char>(c)));
        });
        order[i] = static_cast<std::uint32_t>(i);
    }
    // std::string compares its chars as unsigned bytes, so this order matches CompareNoCase, on
    // which the binary searches depend.
    std::stable_sort(order.begin(), order.end(),
                     [&folded](std::uint32_t a, std::uint32_t b) { return folded[a] < folded[b]; });
    lines_.clear();
    lines_.reserve(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        // Compares the folded copies because the neighbour's original may already have been moved
        // away.
        if (k > 0 && folded[order[k]] == folded[order[k - 1]])
            continue;
        lines_.push_back(std::move(all[order[k]]));
    }
}

void SortedList::Assign(const std::vector<std::string>& source) {
    // Emptying the list first drops the old entries and lets a source already in strict order skip
    // the sort.
    lines_.clear();
    AddAll(source);
}

long SortedList::IndexOfNoCase(std::string_view text) const {
    auto it = std::lower_bound(
        lines_.begin(), lines_.end(), text,
        [](const std::string& line, std::string_view t) { return CompareNoCase(line, t) < 0; });
    if (it != lines_.end() && CompareNoCase(*it, text) == 0) {
        return static_cast<long>(it - lines_.begin());
    }
    return -1;
}

}  // namespace korvath
