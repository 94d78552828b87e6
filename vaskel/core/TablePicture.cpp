/*
 * Turns a drawn layout into a picture of the table seen from above and draws it on a canvas.
 * PictureOf works in inches: it sets out the fifteen sectors and either places a sector's items by
 * their footprints or turns the finished picture of its mirror. DrawTablePicture then maps inches
 * to device units through a PictureFrame, such as the one PageFrame makes. The places come from
 * draws seeded with the layout number, the sector and its re-rolls, so a change in the order or
 * number of draws moves the items of layouts people already know by number.
 */
#include "TablePicture.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/PageMetrics.h"
#include "common/ProfileFile.h"
#include "common/TextFields.h"
#include "common/TextLists.h"
#include "vaskel/core/TerrainCatalogue.h"

namespace vaskel {

namespace {

// Cuts blanks and tabs only. The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Compares ASCII ranges, so the locale plays no part and the bytes of a multiplication sign are no
// letters.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

// The whole text has to be the number: 6 passes, 6in does not, since stop must reach the end.
// from_chars takes a point as the decimal sign in any locale.
std::optional<double> ParseInches(std::string_view text, double most) {
    text = Trim(text);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The range test is written as a negation so that a NaN, which from_chars can read and for
    // which both comparisons are false, is refused together with zero, negative and too large
    // values.
    if (text.empty() || error != std::errc() || stop != end || !(value > 0 && value <= most))
        return std::nullopt;
    return value;
}

std::optional<Footprint> ParseFootprint(std::string_view text) {
    text = Trim(text);
    // The sign between the two lengths: x, X, or the multiplication sign in UTF-8 or
    // Windows-1252.
    std::size_t at = text.find_first_of("xX\xd7");
    // npos is kept as it is, because adding 1 would wrap it to 0.
    std::size_t after = at == std::string_view::npos ? at : at + 1;
    // In UTF-8 the sign is two bytes, so it is searched for as a pair and skipped with 2. npos is
    // the largest value, so times < at also holds when only this sign was found, and is false when
    // there is none. If several signs occur, the earliest counts.
    if (const std::size_t times = text.find("\xc3\x97"); times < at) {
        at = times;
        after = times + 2;
    }
    if (at == std::string_view::npos)
        return std::nullopt;
    // For "6 x 4 round" the sign is at 2, rest is " 4 round" and the first letter is at 3. The
    // width is then read from "6 ", the depth from " 4 ", and the shape is "round". Without a
    // letter, word is the length of rest and the shape stays empty, which means a rectangle.
    const std::string_view rest = text.substr(after);
    const std::size_t word = std::find_if(rest.begin(), rest.end(), IsLetter) - rest.begin();
    const auto width = ParseInches(text.substr(0, at));
    const auto depth = ParseInches(rest.substr(0, word));
    const std::string_view shape = Trim(rest.substr(std::min(word, rest.size())));
    if (!width || !depth)
        return std::nullopt;
    if (shape.empty() || korvath::EqualNoCase(shape, "rect"))
        return Footprint{*width, *depth, false};
    if (korvath::EqualNoCase(shape, "round"))
        return Footprint{*width, *depth, true};
    // Any other word makes the whole footprint unreadable, even when both lengths are good.
    return std::nullopt;
}

// The size is the third field, after the name and the count. A line without one and a line whose
// size cannot be read are treated alike, so a bad entry costs the item its true size but not its
// place in the picture.
Footprint FootprintOf(std::string_view itemLine) {
    const auto fields = korvath::SplitFields(itemLine);
    if (fields.size() < 3)
        return kDefaultFootprint;
    return ParseFootprint(fields[2]).value_or(kDefaultFootprint);
}

std::string InchesText(double inches) {
    char buffer[32];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, inches, std::chars_format::fixed, 2);
    std::string text(buffer, error == std::errc() ? end : buffer);
    // Trailing zeros go only behind a point: 48.00 becomes 48 and 2.50 becomes 2.5. The test also
    // keeps an empty text, left when the number did not fit the buffer, away from back().
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

std::string SizeText(double width, double depth) {
    return InchesText(width) + " \xc3\x97 " + InchesText(depth) + " in";
}

void ReadTableSize(Globvars& vars, const korvath::ProfileFile& file) {
    // Both sizes are set back first, so that a catalogue loaded after another does not inherit its
    // table.
    vars.TableLength = kTableLength;
    vars.TableWidth = kTableWidth;
    // A world may bear the name of the table's section. The section is then that world's, and the
    // standard size stays.
    for (const std::string& world : vars.WorldList) {
        if (korvath::EqualNoCase(world, kTableSection))
            return;
    }
    // Length and width are read independently. One that is missing, unreadable or above
    // kLongestTable keeps its standard value while the other still counts.
    for (auto [key, size] : {std::pair{"Length", &vars.TableLength}, {"Width", &vars.TableWidth}}) {
        if (const auto value = file.Value(kTableSection, key))
            *size = ParseInches(*value, kLongestTable).value_or(*size);
    }
}

// On a table of 48 by 72 a sector is 16 by 14.4 inches. One gap is taken off each way, which
// matches the half gap that SectorPlacer::Place keeps from every edge.
Footprint SectorRoom(double tableLength, double tableWidth) {
    return {tableWidth / kColumns - kItemGap, tableLength / kRows - kItemGap, false};
}

// A round item narrows towards its top and bottom and so needs more size for a name: at 3 by 3 a
// rectangle holds it, a round one does not. PlaceSector and PictureDrawing::Item both ask here and
// have to get the same answer for an item.
bool LabelInside(const Footprint& f) {
    return f.round ? f.width >= 4 && f.depth >= 2.5 : f.width >= 3 && f.depth >= 1.5;
}

bool TablePicture::AnyLeftOut() const {
    return std::any_of(sectors.begin(), sectors.end(),
                       [](const SectorPicture& s) { return !s.leftOut.empty(); });
}

// The fourth number sets these draws apart from those of RerollDraw, which is seeded with the same
// first three.
Draw PlacementDraw(std::uint32_t number, int sector, int times) {
    return DrawFromSeeds({number, static_cast<std::uint32_t>(sector),
                          static_cast<std::uint32_t>(times), std::uint32_t{1}});
}

namespace {

// A box in inches from the sector's top-left corner.
struct Box {
    double x1, y1, x2, y2;
    // Closer than the gap to another box (touching at exactly the gap is clear).
    bool Near(const Box& other, double gap) const {
        // The boxes are near only if they come close both across and down. With a gap of 1, boxes
        // from 0 to 4 and from 5 to 8 across fail 5 < 4 + 1 and are clear whatever their heights.
        return x1 < other.x2 + gap && other.x1 < x2 + gap && y1 < other.y2 + gap &&
               other.y1 < y2 + gap;
    }
};

// Places one sector's items, in sector coordinates: the random places first, then every place
// of the grid in reading order.
class SectorPlacer {
public:
    SectorPlacer(double width, double depth, Draw draw)
        : width_(width), depth_(depth), draw_(std::move(draw)) {
        // The number's corner, and the corner that holds it in the turned mirror.
        taken_.push_back({0, 0, kTagInches, kTagInches});
        // Kept free in a table that is not mirrored as well, so the room for items is the same in
        // both kinds. When TurnInto turns the picture, this corner becomes the top left one, where
        // the mirror's number stands.
        taken_.push_back({width - kTagInches, depth - kTagInches, width, depth});
    }

    // The footprint's top-left corner, or nothing when it is too large or finds no room.
    std::optional<std::pair<double, double>> Place(const Footprint& f, bool& tooLarge) {
        // Half the gap from every edge, so that items of neighbouring sectors keep it too.
        const double inset = kItemGap / 2;
        // Counts the starting places on a grid of kPlacementStep that keep the footprint inside
        // the inset edges.
        const int across = Places(width_ - 2 * inset - f.width);
        const int down = Places(depth_ - 2 * inset - f.depth);
        // Set on each call. It tells an item that is too big by its size alone from one that
        // merely found no room among the others, and the two are listed with different reasons.
        tooLarge = across == 0 || down == 0;
        if (tooLarge)
            return std::nullopt;
        const auto at = [&](int i, int j) {
            return Box{inset + i * kPlacementStep, inset + j * kPlacementStep,
                       inset + i * kPlacementStep + f.width, inset + j * kPlacementStep + f.depth};
        };
        // A try takes two draws, across and then down, so the number of tries one item needs
        // shifts the draws of the items after it. Once kRandomPlacements tries have failed, the
        // scan below goes through the whole grid without drawing and finds a place if the grid has
        // one left.
        for (int attempt = 0; attempt < kRandomPlacements; ++attempt) {
            const int i = draw_(across);
            const int j = draw_(down);
            if (Take(at(i, j)))
                return std::pair{taken_.back().x1, taken_.back().y1};
        }
        for (int j = 0; j < down; ++j) {
            for (int i = 0; i < across; ++i) {
                if (Take(at(i, j)))
                    return std::pair{taken_.back().x1, taken_.back().y1};
            }
        }
        return std::nullopt;
    }

private:
    // How many grid places a room of `room` inches has for the footprint: 0 when it has none.
    static int Places(double room) {
        if (room < 0)
            return 0;
        // Both ends count, hence the + 1: a room of 2 inches at a step of 0.5 has 5 places, and a
        // room of 0 has one. The 1e-9 keeps a quotient that rounding left at 3.9999999999 from
        // being floored to 3.
        return static_cast<int>(std::floor(room / kPlacementStep + 1e-9)) + 1;
    }
    // Tests and claims in one step. A clear box goes to the end of taken_, which is where Place
    // reads the corner it returns.
    bool Take(const Box& box) {
        const bool clear = std::none_of(taken_.begin(), taken_.end(),
                                        [&](const Box& t) { return box.Near(t, kItemGap); });
        if (clear)
            taken_.push_back(box);
        return clear;
    }

    double width_, depth_;
    Draw draw_;
    // Holds the two number corners first, then each box claimed. It is not cleared, so another
    // arrangement needs a new placer.
    std::vector<Box> taken_;
};

// Places a sector's items, the largest first (the smaller then find the gaps left), in up to
// kArrangements arrangements drawn one after another: the first that places every item, else the
// first that places the most.
void PlaceSector(SectorPicture& sector, const korvath::TextList& items,
                 const std::vector<int>& held, const Draw& draw) {
    // The items are kept as LeftOutItem from the start, since any of them may end in that list.
    // The false is a start value that Place overwrites.
    std::vector<LeftOutItem> order;
    for (const int item : held) {
        const std::string& line = items[static_cast<std::size_t>(item)];
        order.push_back({korvath::GetField(line, 1), FootprintOf(line), false});
    }
    // Stable, so that items of equal area keep the order in which the sector holds them. With
    // std::sort their order, and with it the picture, could differ between standard libraries.
    std::stable_sort(order.begin(), order.end(), [](const LeftOutItem& a, const LeftOutItem& b) {
        return a.footprint.width * a.footprint.depth > b.footprint.width * b.footprint.depth;
    });
    SectorPicture best = sector;
    for (int arrangement = 0; arrangement < kArrangements; ++arrangement) {
        // sector itself is not touched until the end, so each trial starts from the same empty
        // lists.
        SectorPicture trial = sector;
        SectorPlacer placer(sector.width, sector.depth, draw);
        // A copy of the item, because Place writes tooLarge into it.
        for (LeftOutItem item : order) {
            // The room it takes: the footprint, with its name's band beneath when it has one.
            const Footprint& f = item.footprint;
            const bool inside = LabelInside(f);
            // The name's band is claimed together with the footprint, so no other item can be set
            // on the name. The pair takes the wider of the two widths and the sum of the two
            // depths.
            const double band = std::max(f.width, kLabelBandWidth);
            const Footprint room{inside ? f.width : band, f.depth + (inside ? 0 : kLabelBandDepth)};
            if (const auto at = placer.Place(room, item.tooLarge)) {
                const double x = sector.left + at->first;
                const double y = sector.top + at->second;
                // An item narrower than its band is centred over it: 2 inches wide over a band of
                // 4, it moves in by 1. An item that holds its own name has a room of its own width
                // and does not move.
                PlacedItem placed{item.name, f, x + (room.width - f.width) / 2, y, {}};
                placed.label = inside ? InchBox{placed.x, y, f.width, f.depth}
                                      : InchBox{x, y + f.depth, band, kLabelBandDepth};
                trial.placed.push_back(placed);
            } else {
                trial.leftOut.push_back(item);
            }
        }
        // Only a larger number of placed items replaces the best, so among equals the earliest
        // stays. The first trial is taken even when it placed nothing, because its list of items
        // left out is needed.
        if (arrangement == 0 || trial.placed.size() > best.placed.size())
            best = std::move(trial);
        // Done when all are placed, or when what is left out is too large for any arrangement.
        if (std::all_of(best.leftOut.begin(), best.leftOut.end(),
                        [](const LeftOutItem& i) { return i.tooLarge; }))
            break;
    }
    sector = std::move(best);
}

// The mirror's picture: the sector's turned half round, as the table is.
void TurnInto(const SectorPicture& from, SectorPicture& to) {
    to.placed.clear();
    // The distance from one edge becomes the distance from the opposite edge, so the box's own
    // size comes off too. In a sector 16 inches wide, a box 4 wide that starts at 1 starts at 16 -
    // 1 - 4 = 11 after the turn.
    const auto turned = [&](double x, double y, double width, double depth) {
        return InchBox{to.left + (from.width - (x - from.left) - width),
                       to.top + (from.depth - (y - from.top) - depth), width, depth};
    };
    for (const PlacedItem& p : from.placed) {
        const InchBox at = turned(p.x, p.y, p.footprint.width, p.footprint.depth);
        // The label's box is turned like the item's, so a name that was beneath its item now
        // stands above it.
        to.placed.push_back({p.name, p.footprint, at.x, at.y,
                             turned(p.label.x, p.label.y, p.label.width, p.label.depth)});
    }
    to.leftOut = from.leftOut;
}

}  // namespace

// The sectors get their numbers and frames even when no layout was drawn, so that an empty table
// can still be shown.
TablePicture PictureOf(const Globvars& vars) {
    TablePicture picture;
    picture.length = vars.TableLength;
    picture.width = vars.TableWidth;
    const double across = picture.width / kColumns;
    const double down = picture.length / kRows;
    for (int n = 0; n < kSectors; ++n) {
        SectorPicture& s = picture.sectors[static_cast<std::size_t>(n)];
        s.number = n + 1;
        // Numbers run down the columns, so the whole-number quotient is the column and the
        // remainder the row. For n = 7 that is column 1 and row 2, on a table of 48 by 72 a left
        // of 16 and a top of 28.8.
        s.left = (n / kRows) * across;
        s.top = (n % kRows) * down;
        s.width = across;
        s.depth = down;
    }
    const korvath::TextList* items = LayoutWorldItems(vars);
    if (items == nullptr)
        return picture;
    for (int n = 0; n < kSectors; ++n) {
        const int mirror = MirrorOf(vars, n);
        // Only the lower half of a mirrored pair is placed: n = 8 has the mirror 6 and is passed
        // over. The middle sector, n = 7, is its own mirror and is placed without a turn, and in a
        // table that is not mirrored this holds for each sector.
        if (mirror < n)
            continue;  // placed with its pair
        // A re-roll of either half gives both new items, so both numbers count. In a mirrored
        // table, re-rolls of 3 and 13 make times 2 for that pair, and the items are placed afresh
        // each time.
        const int times = static_cast<int>(
            std::count_if(vars.Rerolls.begin(), vars.Rerolls.end(),
                          [&](int sector) { return sector == n + 1 || sector == mirror + 1; }));
        SectorPicture& s = picture.sectors[static_cast<std::size_t>(n)];
        PlaceSector(s, *items, vars.SectorItems[static_cast<std::size_t>(n)],
                    PlacementDraw(vars.LayoutNumber, n + 1, times));
        if (mirror != n)
            TurnInto(s, picture.sectors[static_cast<std::size_t>(mirror)]);
    }
    return picture;
}

namespace {

constexpr korvath::Colour kFootprint{214, 214, 214};
constexpr korvath::Colour kEdge{0, 0, 0};
constexpr korvath::Colour kDeployment{96, 96, 96};

// Draws a picture on a canvas, in the frame's device units.
class PictureDrawing {
public:
    PictureDrawing(korvath::PrintCanvas& canvas, const PictureFrame& frame)
        : c_(canvas), f_(frame) {}

    // Positions are rounded, not lengths, so an edge that two sectors share falls on the same unit
    // for both and rounding does not add up across the table.
    int X(double inches) const {
        return f_.left + static_cast<int>(std::lround(inches * f_.unitsPerInch));
    }
    int Y(double inches) const {
        return f_.top + static_cast<int>(std::lround(inches * f_.unitsPerInch));
    }
    // For what keeps its size on paper however large the table is: pens, margins and the gaps
    // around the letters.
    int mm(double length) const { return korvath::MmToDevice(length, c_.Resolution()); }

    void Table(const TablePicture& picture) {
        c_.SetBrush(korvath::kWhite);
        // At a low resolution 0.2 mm can round to 0, so the pen is held at one unit or more.
        c_.SetPenWidth(std::max(1, mm(0.2)));
        for (const SectorPicture& s : picture.sectors)
            c_.Rectangle(X(s.left), Y(s.top), X(s.left + s.width) + 1, Y(s.top + s.depth) + 1);
        const int right = X(picture.width);
        const int bottom = Y(picture.length);
        const int edge = std::max(1, mm(0.5));
        // The table's edges over the sectors' outer lines, the deployment edges beside it.
        c_.SetBrush(kEdge);
        // The edges are filled bars centred on the outline, half outside and half inside. They
        // come after the sectors, whose white filling would cover the inner half.
        c_.Rectangle(f_.left - edge / 2, f_.top - edge / 2, right + edge / 2, f_.top + edge / 2);
        c_.Rectangle(f_.left - edge / 2, bottom - edge / 2, right + edge / 2, bottom + edge / 2);
        c_.Rectangle(f_.left - edge / 2, f_.top, f_.left + edge / 2, bottom);
        c_.Rectangle(right - edge / 2, f_.top, right + edge / 2, bottom);
        c_.SetBrush(kDeployment);
        // The bars lie from 1 to 2.5 mm outside the table, and the letters start at 3 mm, just
        // beyond them.
        c_.Rectangle(f_.left - mm(2.5), f_.top, f_.left - mm(1), bottom);
        c_.Rectangle(right + mm(1), f_.top, right + mm(2.5), bottom);
        c_.SetBrush(korvath::kWhite);
        c_.SetFont({"Arial", 9, korvath::FontStyle::Bold});
        const int middle = (f_.top + bottom - c_.FontHeight()) / 2;
        c_.Text(f_.left - mm(3) - c_.TextWidth("A"), middle, "A");
        c_.Text(right + mm(3), middle, "B");
        c_.SetFont({"Arial", 7, korvath::FontStyle::Bold});
        // Each number is fitted into the corner of kTagInches that SectorPlacer kept free of
        // items.
        for (const SectorPicture& s : picture.sectors)
            korvath::FitText(c_, X(s.left) + mm(0.8), Y(s.top) + mm(0.6), std::to_string(s.number),
                             X(s.left + kTagInches));
    }

    void Item(const PlacedItem& item) {
        const Footprint& f = item.footprint;
        const int x1 = X(item.x), y1 = Y(item.y);
        const int x2 = X(item.x + f.width), y2 = Y(item.y + f.depth);
        c_.SetPenWidth(std::max(1, mm(0.2)));
        c_.SetBrush(kFootprint);
        if (f.round)
            c_.Ellipse(x1, y1, x2, y2);
        else
            c_.Rectangle(x1, y1, x2, y2);
        const InchBox& l = item.label;
        // The brush is set to the ground the name lies on: the footprint's grey when the label's
        // box is the footprint itself, else the white of the band.
        c_.SetBrush(LabelInside(f) ? kFootprint : korvath::kWhite);
        Label(item.name, X(l.x), Y(l.y), X(l.x + l.width), Y(l.y + l.depth),
              f.round && LabelInside(f));
    }

    // The name inside its footprint in as few lines as it takes: as wide as a rectangle, or as
    // an ellipse is at the lines' outer edge; what does not fit is shortened in its middle.
    void Label(const std::string& name, int x1, int y1, int x2, int y2, bool round) {
        c_.SetFont({"Arial", 7, korvath::FontStyle::Regular});
        const int pad = std::max(1, mm(0.4));
        const int step = c_.FontHeight();
        // The number of lines that fit between the pads. It is 0 for a box that is too low or a
        // font without height, and then no name is drawn.
        const int most = step > 0 ? (y2 - y1 - 2 * pad) / step : 0;
        for (int n = 1; n <= most; ++n) {
            // n centred lines fill this share of the height, and an ellipse is sqrt(1 - outer *
            // outer) of its full width at their outer edge. With a height of 100, a step of 30 and
            // n = 2, outer is 0.6 and the lines get 0.8 of the width. More lines therefore mean
            // narrower ones in a round item, so the name is wrapped anew for each n.
            const double outer = static_cast<double>(n * step) / (y2 - y1);
            const double across = round ? std::sqrt(std::max(0.0, 1 - outer * outer)) : 1;
            const int left = (x1 + x2) / 2 - static_cast<int>((x2 - x1) * across / 2) + pad;
            const int right = (x1 + x2) / 2 + static_cast<int>((x2 - x1) * across / 2) - pad;
            std::vector<std::string> lines = korvath::WrapText(c_, name, right - left);
            // While more lines are allowed, a name that wraps into too many is tried again with
            // one more. At the last n it is drawn in any case.
            if (static_cast<int>(lines.size()) > n && n < most)
                continue;
            // What is left over joins the last line permitted, and FitText shortens that to the
            // width. With n = 2, the lines a, b, c become a and "b c".
            for (std::size_t k = static_cast<std::size_t>(n); k < lines.size(); ++k)
                lines[static_cast<std::size_t>(n) - 1] += " " + lines[k];
            lines.resize(std::min(lines.size(), static_cast<std::size_t>(n)));
            // Centred by the lines there are, which can be fewer than n.
            int y = (y1 + y2 - step * static_cast<int>(lines.size())) / 2;
            for (const std::string& line : lines) {
                // The width is held to the space there is, so a line that is too long starts at
                // left instead of before it.
                const int width = std::min(c_.TextWidth(line), right - left);
                korvath::FitText(c_, std::max(left, (left + right - width) / 2), y, line, right);
                y += step;
            }
            return;
        }
    }

    // The items left out of a row's sectors, from the row's top (or under the list before), a
    // paragraph per sector and reason, its lines after the first indented. Where the list would
    // pass its foot, its last line is "…".
    void LeftOut(const TablePicture& picture) {
        c_.SetBrush(korvath::kWhite);
        c_.SetFont({"Arial", 7, korvath::FontStyle::Regular});
        struct Line {
            int top;  // the row's top: the line is not drawn above it
            int x;
            std::string text;
        };
        std::vector<Line> lines;
        const auto add = [&](int top, const std::string& text) {
            // The indent comes off the wrapping width of the first line too, so that the later
            // lines still end inside the list once they are moved in.
            const int indent = mm(2);
            const auto wrapped = korvath::WrapText(c_, text, f_.listRight - f_.listLeft - indent);
            for (std::size_t k = 0; k < wrapped.size(); ++k)
                lines.push_back({top, f_.listLeft + (k == 0 ? 0 : indent), wrapped[k]});
        };
        // Goes along the rows although sectors are numbered down the columns: row 2, column 1 is
        // index 1 * 5 + 2 = 7, sector 8. The lines must come in the order of their tops, as the
        // drawing below only moves down.
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const SectorPicture& s =
                    picture.sectors[static_cast<std::size_t>(column * kRows + row)];
                std::string noRoom, tooLarge;
                for (const LeftOutItem& item : s.leftOut) {
                    std::string& list = item.tooLarge ? tooLarge : noRoom;
                    list += (list.empty() ? "" : ", ") + item.name;
                    if (item.tooLarge)
                        list += " " + SizeText(item.footprint.width, item.footprint.depth);
                }
                const std::string sector = "Sector " + std::to_string(s.number);
                if (!noRoom.empty())
                    add(Y(s.top), sector + ", no room: " + noRoom);
                if (!tooLarge.empty())
                    add(Y(s.top), sector + ", larger than the sector: " + tooLarge);
            }
        }
        const int step = c_.FontHeight();
        int y = f_.top;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            y = std::max(y, lines[k].top);
            // Takes effect for the first line only. For a later one the look ahead below has
            // already ended the list.
            if (y + step > f_.listBottom)
                break;
            // Looks one line ahead: if the next would pass the foot, this line gives way to the
            // "…", so the mark itself still has room. The last line has nothing after it and is
            // drawn as it is.
            const bool cut =
                k + 1 < lines.size() && std::max(y + step, lines[k + 1].top) + step > f_.listBottom;
            korvath::FitText(c_, lines[k].x, y, cut ? "\xe2\x80\xa6" : lines[k].text, f_.listRight);
            if (cut)
                break;
            y += step;
        }
    }

    int Legend(const TablePicture& picture) {
        c_.SetBrush(korvath::kWhite);
        c_.SetFont({"Arial", 8, korvath::FontStyle::Regular});
        std::string text = "The table is " + InchesText(picture.width) + " in across and " +
                           InchesText(picture.length) + " in long, a sector " +
                           InchesText(picture.width / kColumns) + " in across and " +
                           InchesText(picture.length / kRows) +
                           " in long. A and B mark the deployment edges. Items without a size "
                           "in terrain.ini are drawn " +
                           SizeText(kDefaultFootprint.width, kDefaultFootprint.depth) + ".";
        if (picture.AnyLeftOut())
            text += " Items without room in their sector are listed beside its row.";
        // Starts below the table's real foot, so a table that is short at its scale pulls the
        // legend up with it.
        int y = Y(picture.length) + mm(4);
        const int left = f_.left - mm(3);
        for (const std::string& line : korvath::WrapText(c_, text, f_.legendRight - left)) {
            korvath::FitText(c_, left, y, line, f_.legendRight);
            y += c_.FontHeight();
        }
        // The first free unit below the legend, which DrawTablePicture hands on to its caller.
        return y;
    }

private:
    // Both are references, so the canvas and the frame must outlive this object. DrawTablePicture
    // keeps it as a local for one drawing.
    korvath::PrintCanvas& c_;
    const PictureFrame& f_;
};

}  // namespace

int DrawTablePicture(korvath::PrintCanvas& canvas, const TablePicture& picture,
                     const PictureFrame& frame) {
    PictureDrawing drawing(canvas, frame);
    // Goes first, because the sectors are filled white and would cover items drawn before them.
    drawing.Table(picture);
    for (const SectorPicture& s : picture.sectors) {
        for (const PlacedItem& item : s.placed)
            drawing.Item(item);
    }
    drawing.LeftOut(picture);
    return drawing.Legend(picture);
}

PictureFrame PageFrame(const korvath::PrintCanvas& canvas, const TablePicture& picture) {
    const auto mm = [&](double length) { return korvath::MmToDevice(length, canvas.Resolution()); };
    // The table may take 108 mm across and 225 mm down, and the tighter limit sets one scale for
    // both directions. A table of 48 by 72 gives 2.25 and 3.125, so 2.25 mm for an inch and a
    // picture of 108 by 162 mm.
    const double mmPerInch = std::min(108 / picture.width, 225 / picture.length);
    PictureFrame frame;
    // From 31 mm a table of the full 108 mm ends at 139 mm, where the legend ends as well. The
    // list starts at 146 mm, which leaves 7 mm for the right deployment bar and its letter.
    frame.left = mm(31);
    frame.top = mm(20);
    // The 25.4 turns millimetres on paper into inches of the resolution, which are not the table's
    // inches. At 600 units per inch, 2.25 mm come to about 53.15 units for an inch of the table.
    // The value stays a fraction and is rounded only in X and Y.
    frame.unitsPerInch = mmPerInch * canvas.Resolution() / 25.4;
    frame.listLeft = mm(146);
    frame.listRight = mm(175);
    frame.listBottom = mm(270);
    frame.legendRight = mm(139);
    return frame;
}

}  // namespace vaskel
