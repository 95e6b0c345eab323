// What a drawing backend provides: textured or plain quads in design points.
// The backend maps the 720 x 1280 design area onto its whole target (exact fit).
#pragma once
#include "platform/Geometry.h"

namespace engine {

class Texture;

struct Vertex {
    float x, y;  // design points
    float u, v;  // 0..1, v = 0 at the top of the picture
    Color4B color;
};

enum class Blend { Alpha, Additive };

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() = 0;
    // Four vertices a quad, in the order bottom-left, bottom-right, top-left, top-right.
    // A null or unloaded texture draws plain colour.
    virtual void drawQuads(const Texture* texture, const Vertex* vertices, int quadCount, Blend blend) = 0;
    virtual void endFrame() = 0;
};

// Draws nothing; used headless and in tests.
class NullRenderer final : public Renderer {
public:
    void beginFrame() override {}
    void drawQuads(const Texture*, const Vertex*, int quadCount, Blend) override { quads += quadCount; }
    void endFrame() override {}
    long quads = 0;
};

}  // namespace engine
