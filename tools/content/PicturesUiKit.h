// Shared pieces of the interface pictures: colour families, glossy button bodies,
// outlined text and the small icons (coin, diamond, star, item icons, foods) that
// several screens reuse. Everything here draws with Canvas and is deterministic.
#pragma once

#include "Canvas.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace uikit {

// One picture: its file below the output folder and how to draw it.
struct PictureJob {
    std::string file;
    std::function<Canvas()> draw;
};

// The job lists of each group of interface pictures.
void addButtonJobs(std::vector<PictureJob>& jobs);
void addMapJobs(std::vector<PictureJob>& jobs);
void addMarketJobs(std::vector<PictureJob>& jobs);
void addHomeJobs(std::vector<PictureJob>& jobs);
void addTutorialJobs(std::vector<PictureJob>& jobs);

// A colour family: face highlight, face base and the dark rim around it.
struct Tone {
    Rgba light, base, rim;
};
extern const Tone kGreen, kOrange, kRed, kBlue, kPurple, kCyan, kYellow, kPink, kGrey;

// A small deterministic random source (same numbers on every run).
struct Rng {
    uint32_t state;
    explicit Rng(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    float next();                   // 0..1
    float range(float a, float b);  // a..b
};

constexpr float kPi = 3.14159265358979f;

// Points of an arc from angle a0 to a1 (radians, y down), for strokePolyline.
std::vector<Vec2> arcPoints(float cx, float cy, float r, float a0, float a1, int segments = 24);
// A closed smooth loop through the given points (Catmull-Rom), for fillPolygon.
std::vector<Vec2> smoothLoop(const std::vector<Vec2>& pts, int perSegment = 10);
// An open smooth curve through the given points (Catmull-Rom).
std::vector<Vec2> smoothCurve(const std::vector<Vec2>& pts, int perSegment = 10);

// Adds a blurred shadow drawn by `shape` (given a scale factor to apply); drawn at half size, as
// shadows are soft and large ones are the slowest part of a picture.
void softShadow(Canvas& c, float blur, const std::function<void(Canvas&, float)>& shape);

// Bold text centred at (cx, cy) with an outline and a soft shadow below it; shrinks to maxWidth.
void outlinedText(Canvas& c, const std::string& s, float cx, float cy, float size, Rgba fill, Rgba rim,
                  float rimWidth, float maxWidth = 0, float shadowDy = 3);
// Bold text with a vertical gradient fill, a rim and an optional white outer ring and shadow.
void gradientText(Canvas& c, const std::string& s, float cx, float cy, float size, Rgba top, Rgba bottom,
                  Rgba rim, float rimWidth, float ringWidth, float maxWidth = 0, float shadowDy = 5);

// A glossy pill button body in the rectangle (x, y, w, h); the lip and the press take part of h.
// Returns the centre of the face, where the caption goes.
Vec2 pillBody(Canvas& c, float x, float y, float w, float h, const Tone& t, bool pressed);
// A glossy round button body inside the square at (x, y) of side d; returns the face centre.
Vec2 discBody(Canvas& c, float x, float y, float d, const Tone& t, bool pressed);
// A rounded panel with a light frame and a darker inner field (dialogs and cards).
void panelBody(Canvas& c, float x, float y, float w, float h, float r, Rgba frameLight, Rgba frameDark,
               Rgba fieldTop, Rgba fieldBottom, float frameWidth);

// Icons. Each fits the square of side `s` centred at (cx, cy) and carries its own outline.
void coinIcon(Canvas& c, float cx, float cy, float s);
void diamondIcon(Canvas& c, float cx, float cy, float s);
void starIcon(Canvas& c, float cx, float cy, float s, bool filled = true);
void clockIcon(Canvas& c, float cx, float cy, float s);
void flameIcon(Canvas& c, float cx, float cy, float s);
void potionIcon(Canvas& c, float cx, float cy, float s);
void juiceIcon(Canvas& c, float cx, float cy, float s);
void movesIcon(Canvas& c, float cx, float cy, float s);
void plusBadge(Canvas& c, float cx, float cy, float s);
void lockIcon(Canvas& c, float cx, float cy, float s);
void heartIcon(Canvas& c, float cx, float cy, float s);

// White glyphs for round buttons, drawn with a dark rim of colour `rim`.
void gearGlyph(Canvas& c, float cx, float cy, float s, Rgba rim);
void speakerGlyph(Canvas& c, float cx, float cy, float s, Rgba rim, bool on);
void shareGlyph(Canvas& c, float cx, float cy, float s, Rgba rim);
void pauseGlyph(Canvas& c, float cx, float cy, float s, Rgba rim);
void closeGlyph(Canvas& c, float cx, float cy, float s, Rgba rim);
void backGlyph(Canvas& c, float cx, float cy, float s, Rgba rim);

// The board's food of slot 0..6 (apple, carrot, star fruit, pear, blueberries, grapes, ice), in a cell of side s.
void foodIcon(Canvas& c, int kind, float cx, float cy, float s);
// Board markers over a food (same cell side): frozen ice of strength 1..3, bubble, poison,
// bonus ring, rainbow food, move and time foods and bombs.
void frozenOverlay(Canvas& c, float cx, float cy, float s, int strength);
void bubbleOverlay(Canvas& c, float cx, float cy, float s);
void poisonOverlay(Canvas& c, float cx, float cy, float s);
void bonusOverlay(Canvas& c, float cx, float cy, float s);
void rainbowFood(Canvas& c, float cx, float cy, float s);
void bombIcon(Canvas& c, float cx, float cy, float s, bool time);
// The pointing hand of the tutorials (index finger up); its fingertip is at kHandTip from the centre.
Canvas handPicture();
constexpr float kHandWidth = 120, kHandHeight = 150;
constexpr Vec2 kHandTip{-16, -67};

}  // namespace uikit
