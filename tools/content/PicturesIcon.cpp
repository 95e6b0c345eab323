// The game's icon: the red apple of the board on a bright rounded tile, drawn
// afresh at every size a desktop asks for, so that the small ones stay crisp.
// Design units are those of the 512 px icon; lines never get thinner than a
// pixel, and the gloss is left out where it would only blur the apple.
#include "Pictures.h"
#include "PicturesBoard.h"

#include <algorithm>
#include <string>

namespace {

Canvas drawIcon(int size) {
    const float s = float(size) / 512.f;
    const auto px = [s](float units) { return std::max(1.f, units * s); };
    const bool detailed = size >= 48;
    Canvas icon(size, size);

    // The tile stands free of the canvas edge by at least a pixel.
    const float margin = std::max(1.f, 22 * s), side = float(size) - 2 * margin;
    const Rgba sky = Rgba::hex(0x4FD8F5), sea = Rgba::hex(0x1787D8), rim = Rgba::hex(0x0B4F8A);
    icon.fillRoundRect(margin, margin, side, side, side * 0.22f, linearGradient(0, margin, sky, 0, margin + side, sea));
    if (detailed) {
        icon.setAtop(true);
        icon.fillEllipse(256 * s, 150 * s, 210 * s, 120 * s,
                         linearGradient(0, 30 * s, Rgba(255, 255, 255, 110), 0, 270 * s, Rgba(255, 255, 255, 0)));
        icon.setAtop(false);
    }
    const float rimWidth = px(10);
    icon.strokeRoundRect(margin + rimWidth / 2, margin + rimWidth / 2, side - rimWidth, side - rimWidth,
                         side * 0.22f - rimWidth / 2, rimWidth, solid(rim.withAlpha(detailed ? 200 : 255)));

    // The apple: two shoulders and a rounder bottom melted together, a dimple at the stalk.
    Canvas apple(size, size);
    const Rgba red = Rgba::hex(0xF0242B), leafGreen = Rgba::hex(0x62C23C);
    const float cx = 256 * s, cy = 292 * s;
    apple.line(cx, 210 * s, cx + 22 * s, 100 * s, px(24), solid(Rgba::hex(0x6D4424)));
    Canvas body(size, size);
    body.fillSdf(0, 0, float(size), float(size), [=](float x, float y) {
        const float lobes = board::smin(board::smin(board::circleSd(x, y, cx - 52 * s, cy - 12 * s, 124 * s),
                                                    board::circleSd(x, y, cx + 52 * s, cy - 12 * s, 124 * s), 60 * s),
                                        board::circleSd(x, y, cx, cy + 40 * s, 110 * s), 60 * s);
        const float dimple = board::circleSd(x, y, cx, cy - 170 * s, 52 * s);
        return std::max(lobes, -dimple);
    }, solid(red));
    board::shadeBody(body, cx, cy, 170 * s, red, detailed ? 1.f : 0.6f);
    if (detailed) board::gloss(body, cx - 80 * s, cy - 60 * s, 34 * s, 56 * s, 0.5f);
    apple.draw(body, 0, 0);
    Canvas leaf(size, size);
    leaf.fillEllipse(cx + 92 * s, 120 * s, 78 * s, 34 * s, solid(leafGreen), -0.45f);
    if (detailed) board::shadeBody(leaf, cx + 92 * s, 120 * s, 78 * s, leafGreen, 0.8f);
    apple.draw(leaf, 0, 0);
    apple.outline(px(10), Rgba::hex(0x5A0A0E));
    if (detailed) apple.dropShadow(0, 10 * s, 10 * s, Rgba(0, 0, 0, 90));
    icon.draw(apple, 0, 0);
    return icon;
}

}  // namespace

bool generateIconPictures(const std::string& outDir) {
    std::vector<board::Job> jobs;
    for (int size : {16, 32, 48, 64, 128, 256, 512})
        jobs.push_back([outDir, size] {
            return board::save(drawIcon(size), outDir, "icon/nomvale-" + std::to_string(size) + ".png");
        });
    return runPictureJobs(jobs);
}
