#include "platform/win32/Picture1Painting.h"

#include "platform/Picture1Geometry.h"

namespace platform::win32 {

bool paintPicture1(HDC dc, const Win32Picture* picture) {
    RECT surface{0, 0, surfaceWidth, surfaceHeight};
    // Two rings of one pixel each, in the system's own colours for a sunken edge.
    static_assert(borderWidth == 2);
    if (!DrawEdge(dc, &surface, EDGE_SUNKEN, BF_RECT)) return false;

    const int saved = SaveDC(dc);
    if (saved == 0) return false;
    const RECT inner{innerLeft, innerTop, innerLeft + innerWidth, innerTop + innerHeight};
    const int visible = IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    bool painted = visible != ERROR;
    // With the inner area hidden nothing is drawn, and a drawing function may say so as a failure.
    if (painted && picture && visible != NULLREGION) {
        painted = picture->draw(dc, innerLeft, innerTop) &&
                  ExcludeClipRect(dc, innerLeft, innerTop, innerLeft + picture->width(),
                                  innerTop + picture->height()) != ERROR;
    }
    painted = painted && FillRect(dc, &inner, GetSysColorBrush(COLOR_BTNFACE));
    return RestoreDC(dc, saved) && painted;
}

}  // namespace platform::win32
