// The market (header, tabs, hanging item boards, level segments, packs), the item
// pictures of the level start pop-up, and the two dialog panels.
#include "PicturesUiKit.h"

#include <cmath>
#include <string>

namespace uikit {
namespace {

const Rgba kWhite(255, 255, 255);

Paint vertical(float y0, Rgba top, float y1, Rgba bottom) { return linearGradient(0, y0, top, 0, y1, bottom); }

// ---------------------------------------------------------------- dialog panels

// The panel is dark so the white labels, the yellow titles and the green prices all read on it.
void dialogPanel(Canvas& c, float frame, float bandTop, float bandHeight) {
    const float w = float(c.width()), h = float(c.height());
    panelBody(c, 6, 4, w - 12, h - 16, 40, Rgba::hex(0xFFE07A), Rgba::hex(0xE08A1A), Rgba::hex(0x4E3C92), Rgba::hex(0x2A1E5E), frame);
    Canvas field(c.width(), c.height());
    field.fillRoundRect(6 + frame, 4 + frame, w - 12 - 2 * frame, h - 16 - 2 * frame, 40 - frame, solid(kWhite));
    // Soft diagonal stripes and a darker band behind the title.
    Canvas stripes(c.width(), c.height());
    for (float x = -h; x < w; x += 46) stripes.fillPolygon({{x, h}, {x + 22, h}, {x + 22 + h, 0}, {x + h, 0}}, solid(Rgba(255, 255, 255, 10)));
    if (bandHeight > 0) {
        // Dialogs without a title show it too, so it stays a soft shade rather than an empty box.
        stripes.fillRect(0, bandTop - 20, w, bandHeight + 40,
                         linearGradient(0, bandTop - 20, 0, bandTop + bandHeight + 20,
                                        {{0.f, Rgba(20, 10, 50, 0)}, {0.5f, Rgba(20, 10, 50, 90)}, {1.f, Rgba(20, 10, 50, 0)}}));
    }
    stripes.maskWith(field);
    c.draw(stripes, 0, 0);
    // Rivets in the frame corners.
    const float inset = frame * 0.5f + 8;
    for (Vec2 p : {Vec2{6 + inset + 10, 4 + inset + 10}, Vec2{w - 6 - inset - 10, 4 + inset + 10}, Vec2{6 + inset + 10, h - 12 - inset - 10},
                   Vec2{w - 6 - inset - 10, h - 12 - inset - 10}}) {
        c.fillCircle(p.x, p.y + 1, frame * 0.3f, solid(Rgba::hex(0x8A4A00)));
        c.fillCircle(p.x, p.y, frame * 0.26f, radialGradient(p.x - 2, p.y - 2, frame * 0.3f, Rgba::hex(0xFFF6C0), Rgba::hex(0xE0A030)));
    }
}

Canvas bigPanel() {
    Canvas c(620, 720);
    dialogPanel(c, 18, 30, 70);
    return c;
}

// Wide enough for a one-line message at 0.9.
Canvas smallPanel() {
    Canvas c(560, 270);
    dialogPanel(c, 14, 0, 0);
    return c;
}

// ---------------------------------------------------------------- market header and rows

// Header picture coordinates from the screen: the header's centre (360, 1040) is (340, 95) here.
Canvas headerBackground() {
    Canvas c(680, 190);
    c.fillRoundRect(4, 4, 672, 182, 28, vertical(4, Rgba::hex(0x6A4FC0), 186, Rgba::hex(0x34227A)));
    Canvas stripes(680, 190);
    for (float x = -190; x < 680; x += 40) stripes.fillPolygon({{x, 190}, {x + 18, 190}, {x + 208, 0}, {x + 190, 0}}, solid(Rgba(255, 255, 255, 14)));
    Canvas mask(680, 190);
    mask.fillRoundRect(4, 4, 672, 182, 28, solid(kWhite));
    stripes.maskWith(mask);
    c.draw(stripes, 0, 0);
    // A lighter shelf under the balances and a title on the right.
    c.fillRoundRect(24, 26, 280, 150, 22, solid(Rgba(0, 0, 0, 60)));
    gradientText(c, "Market", 482, 56, 58, Rgba::hex(0xFFF27A), Rgba::hex(0xF5A300), Rgba::hex(0x6A2A00), 6, 4, 320, 4);
    return c;
}

Canvas headerBorder() {
    Canvas c(680, 190);
    c.strokeRoundRect(7, 7, 666, 176, 26, 12, vertical(0, Rgba::hex(0xFFE07A), 190, Rgba::hex(0xD07A10)));
    c.strokeRoundRect(1.5f, 1.5f, 677, 187, 30, 3, solid(Rgba::hex(0x6A3000)));
    c.strokeRoundRect(13.5f, 13.5f, 653, 163, 20, 2.5f, solid(Rgba::hex(0x6A3000)));
    c.strokeRoundRect(8, 7, 664, 176, 26, 2, solid(Rgba(255, 255, 255, 120)));
    for (Vec2 p : {Vec2{20, 20}, Vec2{660, 20}, Vec2{20, 170}, Vec2{660, 170}}) {
        c.fillCircle(p.x, p.y + 1, 8, solid(Rgba::hex(0x6A3000)));
        c.fillCircle(p.x, p.y, 6.5f, radialGradient(p.x - 2, p.y - 2, 8, Rgba::hex(0xFFF6C0), Rgba::hex(0xE0A030)));
    }
    return c;
}

Canvas tab(const std::string& word, bool selected) {
    Canvas c(150, 64);
    pillBody(c, 4, 2, 142, 60, selected ? kOrange : kGrey, !selected);
    const Vec2 f{75, selected ? 27.f : 31.f};
    outlinedText(c, word, f.x, f.y, 28, selected ? kWhite : Rgba::hex(0xE8ECF2), selected ? kOrange.rim : kGrey.rim, 3.5f, 124, 2);
    return c;
}

Canvas moneyBox() {
    Canvas c(200, 58);
    c.fillRoundRect(2, 2, 196, 54, 20, solid(Rgba::hex(0x1A0E36, 200)));
    c.fillRoundRect(5, 5, 190, 48, 17, vertical(5, Rgba::hex(0x281852, 230), 53, Rgba::hex(0x3C2A74, 230)));
    c.fillRect(5, 5, 190, 14, vertical(5, Rgba(0, 0, 0, 70), 19, Rgba(0, 0, 0, 0)));
    c.strokeRoundRect(3, 3, 194, 52, 19, 2, solid(Rgba(255, 255, 255, 120)));
    return c;
}

// A hanging wooden board for one market row; its socket on the left holds the item icon.
Canvas itemBoard() {
    Canvas c(680, 140);
    {
        Canvas sh(680, 140);
        sh.fillRoundRect(6, 10, 668, 126, 24, solid(Rgba(0, 0, 0, 120)));
        sh.blur(8);
        c.draw(sh, 0, 0);
    }
    c.fillRoundRect(2, 2, 676, 130, 26, solid(Rgba::hex(0x4A2408)));
    c.fillRoundRect(6, 6, 668, 122, 22, vertical(6, Rgba::hex(0xC27A3A), 128, Rgba::hex(0x8A4A1C)));
    Canvas grain(680, 140);
    Rng rng(3);
    for (int i = 0; i < 14; ++i) {
        const float y = rng.range(14, 122), x0 = rng.range(10, 300), len = rng.range(120, 360);
        grain.strokePolyline(smoothCurve({{x0, y}, {x0 + len * 0.5f, y + rng.range(-4, 4)}, {x0 + len, y + rng.range(-3, 3)}}, 8), 2.5f,
                             solid(Rgba::hex(0x6A3412, 90)));
    }
    Canvas mask(680, 140);
    mask.fillRoundRect(6, 6, 668, 122, 22, solid(kWhite));
    grain.maskWith(mask);
    c.draw(grain, 0, 0);
    c.strokeRoundRect(10, 10, 660, 114, 18, 2, solid(Rgba(255, 220, 160, 110)));
    c.fillRect(8, 8, 664, 12, vertical(8, Rgba(255, 255, 255, 50), 20, Rgba(255, 255, 255, 0)));
    // Socket for the icon (the icon stands 275 left of the board centre).
    c.fillCircle(65, 67, 54, solid(Rgba::hex(0x3A1A06, 150)));
    c.fillCircle(65, 67, 50, radialGradient(65, 60, 56, Rgba::hex(0xFFF2D6), Rgba::hex(0xE8C894)));
    // Nails where the ropes (250 points either side of the centre) hold the board.
    for (float x : {90.f, 590.f}) {
        c.fillCircle(x, 13, 6, solid(Rgba::hex(0x3A2A20)));
        c.fillCircle(x - 1, 12, 4, radialGradient(x - 2.5f, 10.5f, 5, Rgba::hex(0xE8ECF2), Rgba::hex(0x7C8594)));
    }
    return c;
}

Canvas rope() {
    Canvas c(16, 76);
    c.fillRoundRect(3, 0, 10, 76, 5, linearGradient(3, 0, Rgba::hex(0xE8C890), 13, 0, Rgba::hex(0xA87A40)));
    for (float y = -6; y < 76; y += 9) c.line(3, y + 8, 13, y, 2.2f, solid(Rgba::hex(0x7A5224, 200)));
    c.strokeRoundRect(3, 0, 10, 76, 5, 1.5f, solid(Rgba::hex(0x5A3A14)));
    return c;
}

Canvas levelSegment(bool filled) {
    Canvas c(44, 26);
    if (filled) {
        c.fillRoundRect(1, 1, 42, 24, 8, solid(kGreen.rim));
        c.fillRoundRect(3, 3, 38, 20, 6, vertical(3, kGreen.light, 23, kGreen.base));
        c.fillRoundRect(7, 5, 30, 7, 3.5f, solid(Rgba(255, 255, 255, 140)));
    } else {
        c.fillRoundRect(1, 1, 42, 24, 8, solid(Rgba::hex(0x2A1406)));
        c.fillRoundRect(3, 3, 38, 20, 6, vertical(3, Rgba::hex(0x3A2210), 23, Rgba::hex(0x5A3A1E)));
        c.fillRect(3, 3, 38, 6, vertical(3, Rgba(0, 0, 0, 90), 9, Rgba(0, 0, 0, 0)));
    }
    return c;
}

// The row's description and the pack's price end just left of the button's
// centre minus 50, so the pill keeps to the right of its picture.
Canvas buyButton(const Tone& t, bool pressed) {
    Canvas c(130, 100);
    const Vec2 f = pillBody(c, 16, 3, 110, 90, t, pressed);
    outlinedText(c, "Buy", f.x, f.y, 38, kWhite, t.rim, 5, 90, 2);
    return c;
}

// ---------------------------------------------------------------- icons, items and packs

using IconFn = void (*)(Canvas&, float, float, float);

Canvas icon(IconFn fn, int side, float size) {
    Canvas c(side, side);
    fn(c, float(side) / 2, float(side) / 2, size);
    return c;
}

// The item buttons of the level start pop-up: a round badge in the item's colour with its icon.
Canvas itemBadge(IconFn fn, const Tone& t) {
    Canvas c(128, 132);
    const Vec2 f = discBody(c, 4, 2, 120, t, false);
    c.fillCircle(f.x, f.y, 44, radialGradient(f.x, f.y - 10, 50, Rgba(255, 255, 255, 235), Rgba(255, 255, 255, 150)));
    fn(c, f.x, f.y, 76);
    return c;
}

Canvas coinPackDrawing(int level) {
    Canvas c(130, 110);
    if (level == 3) {
        // A sack spilling coins.
        Canvas sack(130, 110);
        sack.fillPolygon(smoothLoop({{65, 22}, {92, 38}, {112, 76}, {100, 102}, {30, 102}, {18, 76}, {38, 38}}, 8),
                         radialGradient(50, 50, 80, Rgba::hex(0xE8C890), Rgba::hex(0x9A6A34)));
        sack.fillRoundRect(46, 12, 38, 16, 8, solid(Rgba::hex(0xB8864A)));
        sack.line(44, 30, 86, 30, 5, solid(Rgba::hex(0xD8302A)));
        sack.outline(3, Rgba::hex(0x4A2A08));
        c.draw(sack, 0, 0);
        coinIcon(c, 64, 66, 44);
        for (Vec2 p : {Vec2{24, 92}, Vec2{104, 94}, Vec2{46, 100}, Vec2{84, 100}}) coinIcon(c, p.x, p.y, 30);
        return c;
    }
    const int count = level == 1 ? 3 : 6;
    const Vec2 spots[6] = {{44, 80}, {86, 80}, {65, 58}, {26, 62}, {104, 62}, {65, 34}};
    for (int i = 0; i < count; ++i) coinIcon(c, spots[i].x, spots[i].y + (level == 1 ? 8.f : 0.f), 50);
    return c;
}

Canvas diamondPackDrawing(int level) {
    Canvas c(130, 110);
    if (level == 3) {
        // A chest full of diamonds.
        Canvas chest(130, 110);
        chest.fillRoundRect(14, 56, 102, 48, 8, vertical(56, Rgba::hex(0xC27A3A), 104, Rgba::hex(0x7A3E14)));
        chest.fillRect(14, 66, 102, 8, solid(Rgba::hex(0xF5C24A)));
        chest.fillRoundRect(56, 62, 18, 20, 4, solid(Rgba::hex(0xF5C24A)));
        chest.outline(3, Rgba::hex(0x3A1A06));
        c.draw(chest, 0, 0);
        for (Vec2 p : {Vec2{40, 50}, Vec2{90, 50}, Vec2{65, 40}, Vec2{52, 28}, Vec2{78, 28}}) diamondIcon(c, p.x, p.y, 38);
        return c;
    }
    const Vec2 spots[3] = {{40, 72}, {90, 72}, {65, 46}};
    for (const Vec2& p : spots) diamondIcon(c, p.x, p.y, 52);
    return c;
}

// A pack sits in the socket of its row's board (about 100 across), so the
// drawing is shrunk to fit it.
Canvas inSocket(const Canvas& drawing) {
    Canvas c(104, 104);
    c.drawScaled(drawing, 4, 10, 96, 81);
    return c;
}

Canvas coinPack(int level) { return inSocket(coinPackDrawing(level)); }
Canvas diamondPack(int level) { return inSocket(diamondPackDrawing(level)); }

}  // namespace

void addMarketJobs(std::vector<PictureJob>& jobs) {
    jobs.push_back({"PopUp/pop_up.png", bigPanel});
    jobs.push_back({"PopUp/pop_up2.png", smallPanel});
    jobs.push_back({"Market/market_top_bg.png", headerBackground});
    jobs.push_back({"Market/market_top_border.png", headerBorder});
    jobs.push_back({"Market/market_tab_items.png", [] { return tab("Items", false); }});
    jobs.push_back({"Market/market_tab_items_selected.png", [] { return tab("Items", true); }});
    jobs.push_back({"Market/market_tab_purchase.png", [] { return tab("Purchase", false); }});
    jobs.push_back({"Market/market_tab_purchase_selected.png", [] { return tab("Purchase", true); }});
    jobs.push_back({"Market/bgMoney.png", moneyBox});
    jobs.push_back({"Market/BGItem.png", itemBoard});
    jobs.push_back({"Market/rope.png", rope});
    jobs.push_back({"Market/bar_isi.png", [] { return levelSegment(true); }});
    jobs.push_back({"Market/bar_kosong.png", [] { return levelSegment(false); }});
    jobs.push_back({"Market/buy.png", [] { return buyButton(kGreen, false); }});
    jobs.push_back({"Market/buy2.png", [] { return buyButton(kGreen, true); }});
    jobs.push_back({"Market/moneyBuy1.png", [] { return buyButton(kBlue, false); }});
    jobs.push_back({"Market/moneyBuy2.png", [] { return buyButton(kBlue, true); }});
    jobs.push_back({"Market/coin.png", [] { return icon(coinIcon, 64, 58); }});
    jobs.push_back({"Market/diamond.png", [] { return icon(diamondIcon, 64, 58); }});
    for (int level = 1; level <= 3; ++level) {
        jobs.push_back({"Market/coin" + std::to_string(level) + ".png", [level] { return coinPack(level); }});
        if (level > 1) jobs.push_back({"Market/diamond" + std::to_string(level) + ".png", [level] { return diamondPack(level); }});
    }
    struct Item {
        const char* name;
        IconFn fn;
        const Tone* tone;
    };
    const Item items[] = {{"time", clockIcon, &kBlue},     {"move", movesIcon, &kGreen}, {"juice", juiceIcon, &kOrange},
                          {"fire", flameIcon, &kRed},      {"potion", potionIcon, &kPurple}};
    for (const Item& it : items) {
        const std::string name = it.name;
        const IconFn fn = it.fn;
        const Tone* tone = it.tone;
        jobs.push_back({"Market/" + name + "_item.png", [fn, tone] { return itemBadge(fn, *tone); }});
        jobs.push_back({"Market/" + name + "Icon.png", [fn] { return icon(fn, 110, 84); }});
    }
}

}  // namespace uikit
