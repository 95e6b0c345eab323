// Shared helpers of the board picture files (foods, markers, scenes, animals).
#pragma once

#include "Canvas.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace board {

using Job = std::function<bool()>;

constexpr float kPi = 3.14159265358979f;

// A small deterministic generator, so every run draws the same scatter of stones, stars and grass.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
    // Uniform in [0, 1).
    float next() {
        s_ = s_ * 1664525u + 1013904223u;
        return float(s_ >> 8) / 16777216.f;
    }
    // Uniform in [lo, hi).
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
    uint32_t s_;
};

// Writes a picture as outDir/name (PNG), logging failures.
bool save(const Canvas& c, const std::string& outDir, const std::string& name);

// Smooth union of two signed distances (k is the blend width in pixels).
inline float smin(float a, float b, float k) {
    const float h = std::fmax(k - std::fabs(a - b), 0.f) / k;
    return std::fmin(a, b) - h * h * k * 0.25f;
}
// Signed distance to a circle.
inline float circleSd(float x, float y, float cx, float cy, float r) {
    return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r;
}

// Lights a shape already drawn on `layer`: a radial light from the top-left of the box
// (cx, cy, r) and a darker rim, kept inside the shape.
void shadeBody(Canvas& layer, float cx, float cy, float r, Rgba base, float strength = 1.f);
// A soft glossy highlight (white ellipse fading downwards), kept inside the shape.
void gloss(Canvas& layer, float cx, float cy, float rx, float ry, float angle = -0.5f, int alpha = 190);
// The usual finish of a sprite: dark outline round everything, then a soft drop shadow.
void finishSprite(Canvas& c, float outlineWidth, Rgba outlineColor, float shadowDy = 3.f, int shadowAlpha = 90);

// Food pictures gem0..gem6 (and their grey versions).
Canvas drawFood(int slot);

// Job lists of each picture file.
void addFoodJobs(const std::string& outDir, std::vector<Job>& jobs);
void addMarkerJobs(const std::string& outDir, std::vector<Job>& jobs);
void addEffectJobs(const std::string& outDir, std::vector<Job>& jobs);
void addSceneJobs(const std::string& outDir, std::vector<Job>& jobs);
void addAnimalJobs(const std::string& outDir, std::vector<Job>& jobs);

}  // namespace board
