/*
 * Computes the control rectangles of a window from its size alone. Rows of kPlaces tie a member of
 * MainLayoutRects to its designed rectangle and an Anchor; MainLayout turns the extra width and
 * height into a shift or stretch for each row and stores the result through the member pointer.
 */
#include "MainLayout.h"

#include <algorithm>

namespace ordovan {

namespace {

enum class Anchor { TopLeft, Grows, Below, TitleCentre };

struct Placed {
    QRect MainLayoutRects::*member;
    QRect designed;  // at the default size
    Anchor anchor;
};

constexpr int kMiddle = kMainDefaultSize.width() / 2;

const Placed kPlaces[] = {
    {&MainLayoutRects::ArmyTitle, {256, 8, 88, 22}, Anchor::TitleCentre},
    {&MainLayoutRects::Label2, {24, 19, 89, 18}, Anchor::TopLeft},
    {&MainLayoutRects::Points, {120, 19, 45, 18}, Anchor::TopLeft},
    {&MainLayoutRects::TreeView1, {16, 40, 657, 371}, Anchor::Grows},
    {&MainLayoutRects::ExpColBut, {16, 408, 97, 25}, Anchor::Below},
    {&MainLayoutRects::Label1, {144, 416, 0, 0}, Anchor::Below},
    {&MainLayoutRects::Label3, {488, 416, 0, 0}, Anchor::Below},
    {&MainLayoutRects::ClrUnitsBut, {16, 448, 121, 25}, Anchor::Below},
    {&MainLayoutRects::FileLoadBut, {16, 480, 57, 25}, Anchor::Below},
    {&MainLayoutRects::FileSaveBut, {80, 480, 57, 25}, Anchor::Below},
    {&MainLayoutRects::Panel2, {144, 432, 329, 81}, Anchor::Below},
    {&MainLayoutRects::Panel3, {488, 432, 73, 81}, Anchor::Below},
    {&MainLayoutRects::Panel1, {576, 432, 97, 81}, Anchor::Below},
};

}  // namespace

MainLayoutRects MainLayout(QSize size) {
    // Clamped at zero, so a smaller size yields the designed places.
    const int dx = std::max(0, size.width() - kMainDefaultSize.width());
    const int dy = std::max(0, size.height() - kMainDefaultSize.height());
    MainLayoutRects rects;
    for (const Placed& p : kPlaces) {
        QRect r = p.designed;
        switch (p.anchor) {
            case Anchor::TopLeft:
                break;
            case Anchor::Grows:
                r.setSize(r.size() + QSize(dx, dy));
                break;
            case Anchor::TitleCentre:
                r.translate(dx / 2, 0);
                break;
            // At 796 by 639, dx and dy are both 100. Panel2's middle is 144 + 164 = 308, left of
            // kMiddle (348), so it only moves down, to (144, 532); Panel3's is 488 + 36 = 524, so
            // it also moves right, to (588, 532).
            case Anchor::Below:
                // Left of the middle: kept from the left edge; else from the right edge.
                r.translate(r.left() + r.width() / 2 < kMiddle ? 0 : dx, dy);
                break;
        }
        rects.*p.member = r;
    }
    return rects;
}

}  // namespace ordovan
