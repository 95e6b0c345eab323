// Tutorial and help pages, their headers and the pointing hand. The game puts the hand at a
// fixed offset from the page centre and swipes it 75 points; the boards are centred on their
// page with cell sizes chosen so that the swiped food lies under the fingertip.
#include "PicturesUiKit.h"

#include <functional>
#include <string>

namespace uikit {
namespace {

const Rgba kWhite(255, 255, 255);
const Rgba kInk = Rgba::hex(0x2A1A14);

// The pages stand 100 above the caption's middle: 212 high they keep clear of a two-line
// caption, and the one page with a three-line caption is lower still.
constexpr float kPageW = 440, kPageH = 212, kTallCaptionPageH = 168, kHandScale = 0.7f;
constexpr float kFood = 60;

Paint vertical(float y0, Rgba top, float y1, Rgba bottom) { return linearGradient(0, y0, top, 0, y1, bottom); }

// Where the fingertip is when the hand stands (dx, dy) points from the page centre, y up.
Vec2 fingertip(float dx, float dy) {
    return {kPageW / 2 + dx + kHandScale * kHandTip.x, kPageH / 2 - dy + kHandScale * kHandTip.y};
}

Canvas card(float h = kPageH) {
    Canvas c{int(kPageW), int(h)};
    c.fillRoundRect(1, 1, kPageW - 2, h - 2, 22, solid(Rgba::hex(0x1A1040, 160)));
    c.fillRoundRect(4, 4, kPageW - 8, h - 8, 19, vertical(4, Rgba::hex(0xFFF8E6), h, Rgba::hex(0xF2E2C2)));
    return c;
}

// A board of `cols` x `rows` cells of side `cell`, centred across the page, with row `refRow`
// at the height `refY`. The hand's fingertip lands within a few points of the swiped cell.
struct Board {
    float cell;
    int cols, rows, refRow;
    float refY;
    Vec2 at(int col, int row) const {
        return {kPageW / 2 + (float(col) - float(cols - 1) / 2) * cell, refY + float(row - refRow) * cell};
    }
};

void drawCells(Canvas& c, const Board& b) {
    for (int r = 0; r < b.rows; ++r)
        for (int k = 0; k < b.cols; ++k) {
            const Vec2 p = b.at(k, r);
            const Rgba tile = (r + k) % 2 ? Rgba::hex(0xDDEBFA) : Rgba::hex(0xEEF6FF);
            c.fillRoundRect(p.x - b.cell / 2 + 2, p.y - b.cell / 2 + 2, b.cell - 4, b.cell - 4, 12, solid(tile));
        }
}

// A dashed glow around the cells (col0..col1, row) that the swipe completes.
void highlightRun(Canvas& c, const Board& b, int col0, int col1, int row) {
    const Vec2 a = b.at(col0, row), d = b.at(col1, row);
    const float k = b.cell;
    c.strokeRoundRect(a.x - k / 2 + 1, a.y - k / 2 + 1, d.x - a.x + k - 2, k - 2, 16, 5, solid(Rgba::hex(0xFFD23A)));
    c.strokeRoundRect(a.x - k / 2 + 1, a.y - k / 2 + 1, d.x - a.x + k - 2, k - 2, 16, 1.5f, solid(kWhite));
}

void arrowRight(Canvas& c, float x0, float x1, float y) {
    Canvas l(c.width(), c.height());
    l.fillPolygon({{x0, y - 9}, {x1 - 20, y - 9}, {x1 - 20, y - 20}, {x1, y}, {x1 - 20, y + 20}, {x1 - 20, y + 9}, {x0, y + 9}},
                  vertical(y - 20, Rgba::hex(0xFFD84A), y + 20, Rgba::hex(0xFF7A1A)));
    l.outline(3, Rgba::hex(0x7A2A00));
    c.draw(l, 0, 0);
}

void badge(Canvas& c, const std::string& text, float x, float y, float size, Rgba fill) {
    outlinedText(c, text, x, y, size, fill, kInk, size * 0.14f, 0, 2);
}

void food(Canvas& c, int kind, Vec2 p, float s = kFood) { foodIcon(c, kind, p.x, p.y, s); }

void greyFood(Canvas& c, int kind, Vec2 p, float s) {
    Canvas l(int(s * 1.6f), int(s * 1.6f));
    foodIcon(l, kind, float(l.width()) / 2, float(l.height()) / 2, s);
    c.draw(l.toGrey(), int(p.x) - l.width() / 2, int(p.y) - l.height() / 2);
}

// ---------------------------------------------------------------- pages

// Page 1: drag the apple down one cell to finish a row of three.
Canvas swipePage() {
    Canvas c = card();
    const Board b{66, 6, 3, 1, kPageH / 2};
    drawCells(c, b);
    const int grid[3][6] = {{1, 2, 3, 4, 0, 1}, {5, 3, 0, 0, 2, 4}, {4, 1, 2, 3, 4, 5}};
    highlightRun(c, b, 2, 4, 1);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 6; ++k) food(c, grid[r][k], b.at(k, r));
    return c;
}

// The pages of level 1's second step and levels 9, 17 and 33: drag up one cell into a row whose
// other two foods carry a marker (bonus, ice, poison, bubble).
enum class Marker { Bonus, Frozen, Poison, Bubble };

Canvas markerPage(Marker m) {
    Canvas c = card();
    const Board b{72, 5, 2, 1, fingertip(-50, -75).y};
    drawCells(c, b);
    const int grid[2][5] = {{4, 3, 0, 0, 2}, {1, 0, 5, 2, 3}};
    highlightRun(c, b, 1, 3, 0);
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 5; ++k) {
            const Vec2 p = b.at(k, r);
            food(c, grid[r][k], p);
            if (r != 0 || k < 2 || k > 3) continue;
            switch (m) {
            case Marker::Bonus:
                if (k == 2) bonusOverlay(c, p.x, p.y, kFood);
                break;
            case Marker::Frozen: frozenOverlay(c, p.x, p.y, kFood + 6, 1); break;
            case Marker::Poison:
                if (k == 2) poisonOverlay(c, p.x, p.y, kFood);
                break;
            case Marker::Bubble:
                if (k == 2) bubbleOverlay(c, p.x, p.y, kFood + 4);
                break;
            }
        }
    // The result in a strip under the board.
    const float y = b.at(0, 1).y + b.cell / 2 + 16;
    const float x = b.at(3, 1).x;
    switch (m) {
    case Marker::Bonus:
        food(c, 0, {x - 40, y}, 40);
        badge(c, "+3", x + 20, y, 34, Rgba::hex(0x8AF04A));
        break;
    case Marker::Frozen:
        food(c, 0, {x - 60, y}, 38);
        frozenOverlay(c, x - 60, y, 42, 1);
        arrowRight(c, x - 34, x + 8, y);
        food(c, 0, {x + 34, y}, 38);
        break;
    case Marker::Poison:
        food(c, 0, {x - 40, y}, 40);
        badge(c, "-2", x + 20, y, 34, Rgba::hex(0xFF6A5A));
        break;
    case Marker::Bubble:
        food(c, 0, {x - 60, y}, 36);
        bubbleOverlay(c, x - 60, y, 44);
        arrowRight(c, x - 34, x + 8, y);
        food(c, 2, {x + 34, y}, 38);
        frozenOverlay(c, x + 34, y, 44, 1);
        break;
    }
    return c;
}

// Page 3: touch the rainbow food and every food of one kind goes.
Canvas rainbowPage() {
    Canvas c = card();
    const Board b{66, 5, 3, 1, kPageH / 2};
    drawCells(c, b);
    const int grid[3][5] = {{2, 0, 4, 3, 0}, {0, 1, -1, 4, 2}, {3, 4, 0, 1, 3}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 5; ++k) {
            const Vec2 p = b.at(k, r);
            if (grid[r][k] == 0) c.fillCircle(p.x, p.y, b.cell * 0.46f, radialGradient(p.x, p.y, b.cell * 0.46f, Rgba::hex(0xFFF27A, 230), Rgba::hex(0xFFD23A, 0)));
        }
    const Vec2 centre = b.at(2, 1);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 5; ++k)
            if (grid[r][k] == 0) {
                const Vec2 p = b.at(k, r);
                c.line(centre.x, centre.y, p.x, p.y, 4, solid(Rgba::hex(0xFFB020, 170)));
            }
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 5; ++k)
            if (grid[r][k] >= 0) food(c, grid[r][k], b.at(k, r));
    rainbowFood(c, centre.x, centre.y, kFood + 6);
    c.strokeCircle(centre.x, centre.y, 38, 4, solid(Rgba(255, 255, 255, 220)));
    c.strokeCircle(centre.x, centre.y, 46, 3, solid(Rgba(255, 255, 255, 120)));
    return c;
}

// Page 7: five or more moves or time left earn a star and a diamond. Its caption has three
// lines, so the page is lower than the others.
Canvas starPage() {
    Canvas c = card(kTallCaptionPageH);
    for (int i = 0; i < 2; ++i) {
        const float y = 46 + float(i) * 76;
        c.fillRoundRect(24, y - 31, 178, 62, 31, vertical(y - 31, Rgba::hex(0x4E3C92), y + 31, Rgba::hex(0x2A1E5E)));
        if (i == 0)
            movesIcon(c, 60, y, 50);
        else
            clockIcon(c, 60, y, 50);
        badge(c, "5+", 146, y, 40, kWhite);
    }
    arrowRight(c, 214, 270, 84);
    starIcon(c, 322, 66, 76);
    diamondIcon(c, 386, 118, 60);
    return c;
}

// A page drawn for the former height of 232, moved up onto a page of kPageH.
Canvas onPage(const std::function<Canvas()>& draw) {
    Canvas c = card();
    Canvas layer = draw();
    c.draw(layer, 0, -int((232 - kPageH) / 2));
    return c;
}

// Page 8: an upgrade in the market adds one level to an item.
Canvas upgradePage() {
    Canvas c(int(kPageW), 232);
    c.fillRoundRect(20, 58, 400, 116, 24, vertical(58, Rgba::hex(0xC27A3A), 174, Rgba::hex(0x8A4A1C)));
    c.strokeRoundRect(20, 58, 400, 116, 24, 3, solid(Rgba::hex(0x4A2408)));
    c.fillCircle(78, 116, 44, radialGradient(78, 110, 50, Rgba::hex(0xFFF2D6), Rgba::hex(0xE8C894)));
    juiceIcon(c, 78, 116, 70);
    for (int k = 0; k < 5; ++k) {
        const float x = 136 + float(k) * 46, y = 116;
        const bool filled = k < 3;
        c.fillRoundRect(x, y - 13, 40, 26, 8, solid(filled ? kGreen.rim : Rgba::hex(0x2A1406)));
        c.fillRoundRect(x + 2, y - 11, 36, 22, 6, filled ? vertical(y - 11, kGreen.light, y + 11, kGreen.base) : solid(Rgba::hex(0x4A2E16)));
        if (k == 2) c.strokeRoundRect(x - 3, y - 16, 46, 32, 10, 3, solid(Rgba::hex(0xFFE45A)));
    }
    badge(c, "+1", 228, 40, 40, Rgba::hex(0x8AF04A));
    plusBadge(c, 393, 116, 46);
    return c;
}

// Level 49: three grey foods make one food for the animal.
Canvas greyFoodPage() {
    Canvas c(int(kPageW), 232);
    for (int i = 0; i < 3; ++i) greyFood(c, 0, {62 + float(i) * 72, 104}, 66);
    c.strokeRoundRect(22, 62, 216, 84, 20, 4, solid(Rgba::hex(0xFFD23A)));
    arrowRight(c, 252, 306, 104);
    foodIcon(c, 6, 362, 104, 80);
    badge(c, "+1", 362, 180, 40, Rgba::hex(0x8AF04A));
    return c;
}

// Levels 57 and 73: a strong ice needs one match per strength point.
Canvas frozenStepsPage(int strength) {
    Canvas c(int(kPageW), 232);
    const int steps = strength + 1;
    const float gap = (kPageW - 40) / float(steps);
    for (int i = 0; i < steps; ++i) {
        const float x = 20 + gap * (float(i) + 0.5f), y = 104;
        food(c, 3, {x, y}, 60);
        if (i < strength) frozenOverlay(c, x, y, 70, strength - i);
        if (i + 1 < steps) arrowRight(c, x + 36, x + gap - 36, y);
    }
    for (int i = 0; i < strength; ++i) {
        const float x = 20 + gap * (float(i) + 1);
        badge(c, std::to_string(i + 1) + "x", x, 172, 30, kWhite);
    }
    return c;
}

// Level 65: bombs take one move or one second away.
Canvas bombPage() {
    Canvas c(int(kPageW), 232);
    bombIcon(c, 110, 100, 112, false);
    bombIcon(c, 320, 100, 112, true);
    badge(c, "-1", 110, 190, 38, Rgba::hex(0xFF6A5A));
    badge(c, "-1", 320, 190, 38, Rgba::hex(0xFF6A5A));
    return c;
}

// ---------------------------------------------------------------- headers and hand

Canvas header(const std::string& word, const Tone& t) {
    Canvas c(400, 110);
    Canvas ribbon(400, 110);
    // Folded ribbon ends behind a rounded banner.
    for (int side = -1; side <= 1; side += 2) {
        const float sx = float(side);
        const float x0 = 200 + sx * 150, x1 = 200 + sx * 196;
        ribbon.fillPolygon({{x0, 40}, {x1, 40}, {200 + sx * 178, 66}, {x1, 92}, {x0, 92}}, solid(t.base.shade(-0.25f)));
    }
    ribbon.fillRoundRect(40, 20, 320, 66, 20, vertical(20, t.light, 86, t.base));
    ribbon.fillRoundRect(52, 26, 296, 20, 10, solid(Rgba(255, 255, 255, 90)));
    ribbon.outline(4, t.rim);
    ribbon.dropShadow(0, 5, 4, Rgba(0, 0, 0, 90));
    c.draw(ribbon, 0, 0);
    outlinedText(c, word, 200, 52, 46, kWhite, t.rim, 5, 290, 3);
    return c;
}

}  // namespace

void addTutorialJobs(std::vector<PictureJob>& jobs) {
    jobs.push_back({"tutorial/tangan.png", handPicture});
    jobs.push_back({"tutorial/help.png", [] { return header("Help", kBlue); }});
    jobs.push_back({"tutorial/title.png", [] { return header("Tutorial", kOrange); }});
    jobs.push_back({"tutorial/tutorial1.png", swipePage});
    jobs.push_back({"tutorial/tutorial2.png", [] { return markerPage(Marker::Bonus); }});
    jobs.push_back({"tutorial/tutorial3.png", rainbowPage});
    jobs.push_back({"tutorial/tutorial4.png", [] { return markerPage(Marker::Frozen); }});
    jobs.push_back({"tutorial/tutorial5.png", [] { return markerPage(Marker::Poison); }});
    jobs.push_back({"tutorial/tutorial6.png", [] { return markerPage(Marker::Bubble); }});
    jobs.push_back({"tutorial/tutorial7.png", starPage});
    jobs.push_back({"tutorial/tutorial8.png", [] { return onPage(upgradePage); }});
    jobs.push_back({"tutorial/tutorial9.png", [] { return onPage(greyFoodPage); }});
    jobs.push_back({"tutorial/tutorial10.png", [] { return onPage([] { return frozenStepsPage(2); }); }});
    jobs.push_back({"tutorial/tutorial11.png", [] { return onPage(bombPage); }});
    jobs.push_back({"tutorial/tutorial12.png", [] { return onPage([] { return frozenStepsPage(3); }); }});
}

}  // namespace uikit
