#include "tools/icongen/IconDrawing.h"

#include <array>
#include <optional>

namespace {

using platform::Rgb;

struct Point {
    double x = 0, y = 0;
};

// The window's corners on a 32 x 32 grid, y down. Its left edge is nearer the viewer and so taller than
// its right edge. The corners sit off the pixel centres of both sizes, so that the edges pass between
// centres and rounding cannot tip a pixel from one side to the other.
constexpr Point topLeft{2.6, 4.6}, topRight{27.4, 8.6}, bottomRight{27.4, 22.6}, bottomLeft{2.6, 26.6};
constexpr double gridSize = 32;
constexpr double titleBarDepth = 0.24;  // share of the window's height

// The projective map of the window's own square (u, v from 0 to 1, v down) onto the corners above,
// inverted: from a point of the grid back to (u, v). With it the title bar narrows with the window.
class WindowPlane {
public:
    WindowPlane() {
        const Point d1{topRight.x - bottomRight.x, topRight.y - bottomRight.y};
        const Point d2{bottomLeft.x - bottomRight.x, bottomLeft.y - bottomRight.y};
        const Point d3{topLeft.x - topRight.x + bottomRight.x - bottomLeft.x,
                       topLeft.y - topRight.y + bottomRight.y - bottomLeft.y};
        const double det = d1.x * d2.y - d2.x * d1.y;
        const double g = (d3.x * d2.y - d2.x * d3.y) / det;
        const double h = (d1.x * d3.y - d3.x * d1.y) / det;
        const double forward[3][3] = {
            {topRight.x - topLeft.x + g * topRight.x, bottomLeft.x - topLeft.x + h * bottomLeft.x, topLeft.x},
            {topRight.y - topLeft.y + g * topRight.y, bottomLeft.y - topLeft.y + h * bottomLeft.y, topLeft.y},
            {g, h, 1},
        };
        // The adjugate inverts the map up to a common factor, which the division in toWindow() cancels.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const int r1 = (col + 1) % 3, r2 = (col + 2) % 3, c1 = (row + 1) % 3, c2 = (row + 2) % 3;
                inverse_[row][col] = forward[r1][c1] * forward[r2][c2] - forward[r1][c2] * forward[r2][c1];
            }
    }

    // (u, v) of a grid point, or nothing when it lies outside the window.
    std::optional<Point> toWindow(Point p) const {
        const auto row = [&](int r) { return inverse_[r][0] * p.x + inverse_[r][1] * p.y + inverse_[r][2]; };
        const Point uv{row(0) / row(2), row(1) / row(2)};
        if (uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1) return std::nullopt;
        return uv;
    }

private:
    double inverse_[3][3] = {};
};

enum class Part { background, shadow, outline, titleBar, client };

class IconCanvas {
public:
    explicit IconCanvas(int size) : size_(size) {}

    // What pixel (x, y) shows. The outline is the window's outermost ring of pixels and the first row of
    // its client area, so it stays one pixel wide at every size.
    Part partAt(int x, int y) const {
        const Part here = surfaceAt(x, y);
        if (here == Part::background) {
            const int offset = size_ / 16;  // the shadow falls down and to the right
            return surfaceAt(x - offset, y - offset) == Part::background ? Part::background : Part::shadow;
        }
        const bool atEdge = surfaceAt(x - 1, y) == Part::background || surfaceAt(x + 1, y) == Part::background ||
                            surfaceAt(x, y + 1) == Part::background || surfaceAt(x, y - 1) != here;
        return atEdge ? Part::outline : here;
    }

private:
    Part surfaceAt(int x, int y) const {
        const double scale = gridSize / size_;
        const auto uv = plane_.toWindow({(x + 0.5) * scale, (y + 0.5) * scale});
        if (!uv) return Part::background;
        return uv->y < titleBarDepth ? Part::titleBar : Part::client;
    }

    int size_;
    WindowPlane plane_;
};

// The sixteen standard colours of 4-bit pictures, in the order the frame pictures use too.
const std::vector<Rgb> standardColours = {
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},   {128, 128, 0},
    {0, 0, 128},     {128, 0, 128},   {0, 128, 128}, {128, 128, 128},
    {192, 192, 192}, {255, 0, 0},     {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255},
};
constexpr std::uint8_t black = 0, darkGrey = 7, cyan = 14, white = 15;

// How one image colours the parts: a palette index each, or nothing for a transparent part.
struct Style {
    int bitsPerPixel;
    std::vector<Rgb> palette;
    std::array<std::optional<std::uint8_t>, 5> colourOf;  // indexed by Part
};

// In two colours the title bar is black, and there is no shadow: it would merge with the outline.
const Style monochrome{1, {{0, 0, 0}, {255, 255, 255}}, {std::nullopt, std::nullopt, 0, 0, 1}};
const Style sixteenColours{4, standardColours, {std::nullopt, darkGrey, black, cyan, white}};

IconPicture draw(int size, const Style& style) {
    IconPicture picture{size, size, style.bitsPerPixel, style.palette, {}, {}};
    const IconCanvas canvas(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const auto colour = style.colourOf[static_cast<std::size_t>(canvas.partAt(x, y))];
            picture.pixels.push_back(colour.value_or(0));
            picture.transparent.push_back(!colour);
        }
    return picture;
}

}  // namespace

std::vector<IconPicture> drawProgramIcon() {
    return {draw(32, monochrome), draw(32, sixteenColours), draw(16, sixteenColours)};
}
