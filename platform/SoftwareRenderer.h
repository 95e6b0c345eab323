// Draws quads on the CPU into 32-bit pixels (0xAARRGGBB, alpha ignored on
// output), for machines without a GPU. The engine's quads are axis-aligned
// rectangles, so a quad is a scaled copy of a rectangle of its picture:
// nearest texel, colour and opacity applied, blended over or added.
//
// Each pixel's texel is worked out from the whole quad, never from the part
// being drawn, so redrawing part of a kept frame gives exactly the pixels a
// whole redraw would: no seams where damaged areas meet.
#pragma once
#include "platform/DesignFit.h"
#include "platform/HugePageArena.h"
#include "platform/Renderer.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// A picture's texels: a big picture's in big pages where there are any.
using Texels = std::vector<uint32_t, ArenaAllocator<uint32_t>>;

// A picture ready for drawing: premultiplied 0xAARRGGBB texels, rows top first.
struct SoftwarePicture {
    int width = 0, height = 0;
    bool opaque = false;  // every texel has full alpha
    // The texels that are not wholly transparent lie in this box (top left origin).
    int contentX = 0, contentY = 0, contentW = 0, contentH = 0;
    // Each row's texels that are not wholly transparent lie in [rowFirst, rowEnd)
    // (empty: none); unset, the whole row may show.
    std::vector<int> rowFirst, rowEnd;
    // Each row's longest run of texels with full alpha, [first, end): a
    // picture over all of a small area hides what lies under it when every
    // texel the area takes is in these runs. Unset (or an opaque picture), no
    // row is known to hide anything but by `opaque`.
    struct Span {
        int first = 0, end = 0;
    };
    std::vector<Span> opaqueRun;
    Texels texels;
};

// Premultiplies straight-alpha texels in place and fills in `opaque`, the
// content box and the rows' spans.
void preparePicture(SoftwarePicture& picture);

// Where drawing goes: `pitch` is in pixels.
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;  // origin top left
};

class SoftwareRenderer final : public Renderer {
public:
    // `target` is asked for at the start of every frame (a window's surface
    // may have been replaced); `present` shows the frame: the rectangles drawn,
    // or the whole target when `whole`.
    SoftwareRenderer(std::function<PixelTarget()> target,
                     std::function<void(const std::vector<PixelRect>& drawn, bool whole)> present);

    void beginFrame() override;
    void drawQuads(const Texture* texture, const Vertex* vertices, int quadCount, Blend blend) override;
    void endFrame() override;
    bool keepsFrame() const override { return true; }
    void beginKeptFrame() override;
    void clipTo(const Rect& designArea) override;
    Rect clipReach(const Rect& designArea) const override;
    // A pixel is drawn only when its centre lies inside a quad, from the
    // nearest texel: nothing reaches past the bounds but float rounding.
    float damageMargin() const override { return 0.5f; }
    void prepareFrame() override { fit(); }
    // The pixels a quad covers in the design area and the texel each takes.
    bool quadSignature(const Texture* texture, const Vertex* quad, Blend blend, uint64_t& signature) const override;
    // Off (the default for a window): the design area is kept whole at its
    // shape in the target, with black bars; on: it covers the whole target.
    void setStretch(bool on) { stretch_ = on; }

    // On (the default), a clip's quads wait for the next clipTo or endFrame,
    // and those under the last one that hides the whole clip are not drawn.
    // Off, every quad is drawn as it comes (to compare the two).
    void setHidesCovered(bool on) { hidesCovered_ = on; }

    // Pixels written since beginFrame (for the benchmark).
    long pixelsThisFrame() const { return pixels_; }

    // An upright quad in the target's pixels: its sides, the texture
    // coordinates along them, and the pixels it covers (before any clip).
    struct Placed {
        float xl, xr, ul, ur, yt, yb, vt, vb;
        int px0, px1, py0, py1;
    };

private:
    struct Held {
        const SoftwarePicture* picture;
        Placed at;
        Color4B colour;
        Blend blend;
    };
    void fit();
    PixelRect pixelsOf(const Rect& designArea) const;
    void start();
    void clearIfPending();
    void fillRect(const PixelRect& r, uint32_t premultiplied, bool blend);
    void flushHeld();
    bool hidesClip(const Held& h) const;
    // `hides`: the quad hides every pixel of the clip, whatever lies under it.
    void drawQuad(const SoftwarePicture* picture, const Placed& p, Color4B c, Blend blend, bool hides);

    std::function<PixelTarget()> targetOf_;
    std::function<void(const std::vector<PixelRect>&, bool)> present_;
    PixelTarget target_;
    PixelRect clip_;
    std::vector<PixelRect> drawn_;
    bool whole_ = false;
    // The area's clear to black waits for the first quad: one opaque picture
    // over all of it makes the clear needless.
    bool clearPending_ = false;
    bool stretch_ = false;
    PixelRect area_;  // where the design area lies in the target
    float scaleX_ = 1, scaleY_ = 1;
    long pixels_ = 0;
    std::vector<int> columns_;  // texel column of each pixel column of a quad
    struct Run {
        int first, count;  // pixel columns of a quad whose texels lie side by side
    };
    std::vector<Run> runs_;
    bool hidesCovered_ = true;
    bool holding_ = false;  // the clip's quads wait in held_
    std::vector<Held> held_;
};

}  // namespace engine
