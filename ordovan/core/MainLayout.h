#pragma once
// The army list window's rectangles as a pure function of its size. At the default size they
// are the places the window is designed with; on a larger window the tree grows, every control
// below the tree keeps its distance from the bottom edge, and from the left edge when it stands
// left of the window's middle at the default size (else from the right edge), and the title
// keeps its offset from the window's centre. The window is never smaller than the default.

#include <QRect>
#include <QSize>

namespace ordovan {

inline constexpr QSize kMainDefaultSize{696, 539};

struct MainLayoutRects {
    // Labels take their width from their text: only their top-left corner is laid out.
    QRect ArmyTitle, Label2, Points, Label1, Label3;
    QRect TreeView1, ExpColBut, ClrUnitsBut, FileLoadBut, FileSaveBut;
    QRect Panel2, Panel3, Panel1;  // their buttons keep their places inside them
};

MainLayoutRects MainLayout(QSize size);

}  // namespace ordovan
