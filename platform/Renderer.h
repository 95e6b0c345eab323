// What a drawing backend provides: textured or plain quads in design points.
// The backend maps the 720 x 1280 design area onto its whole target (exact fit).
#pragma once
#include "platform/Geometry.h"

#include <cstdint>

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
    // A whole new frame, cleared to black.
    virtual void beginFrame() = 0;
    // Four vertices a quad, in the order bottom-left, bottom-right, top-left, top-right.
    // A null or unloaded texture draws plain colour.
    virtual void drawQuads(const Texture* texture, const Vertex* vertices, int quadCount, Blend blend) = 0;
    // Shows what was drawn since beginFrame (or beginKeptFrame).
    virtual void endFrame() = 0;

    // Drawing over the last frame. A renderer that keeps its last frame
    // redraws only the areas given to clipTo; one that does not is always
    // given whole frames.
    virtual bool keepsFrame() const { return false; }
    // Starts a frame that leaves the last one's pixels where they are.
    virtual void beginKeptFrame() { beginFrame(); }
    // Clears `designArea` to black; drawing until the next clipTo or endFrame
    // changes only pixels inside it.
    virtual void clipTo(const Rect& designArea) { (void)designArea; }
    // The design area whose pixels clipTo(designArea) lets drawing change: a
    // little more than it where its edges round out to whole pixels. Whatever
    // was drawn there must be drawn again.
    virtual Rect clipReach(const Rect& designArea) const { return designArea; }

    // How far past a quad's bounds (design points) its drawing may change
    // pixels: filtered pictures and edges rounded to whole pixels reach out.
    virtual float damageMargin() const { return 2; }
    // Called before a frame's damage is measured, so that quadSignature
    // answers for the target that frame is drawn on.
    virtual void prepareFrame() {}
    // Folds into `signature` everything of one quad that decides the pixels
    // it draws, at this renderer's precision: quads that fold alike draw the
    // same pixels, so a node that moved less than that draws nothing anew.
    // False when the renderer cannot tell; the vertices themselves then count.
    virtual bool quadSignature(const Texture* texture, const Vertex* quad, Blend blend, uint64_t& signature) const {
        (void)texture, (void)quad, (void)blend, (void)signature;
        return false;
    }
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
