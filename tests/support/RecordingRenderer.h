// A renderer that keeps every vertex drawn, for tests that compare two
// drawings bit for bit.
#pragma once
#include "platform/Node.h"
#include "platform/Renderer.h"

#include <cstring>
#include <vector>

namespace nvtest {

class RecordingRenderer final : public engine::Renderer {
public:
    void beginFrame() override {}
    void drawQuads(const engine::Texture*, const engine::Vertex* v, int quadCount, engine::Blend) override {
        vertices.insert(vertices.end(), v, v + 4 * quadCount);
    }
    void endFrame() override {}
    std::vector<engine::Vertex> vertices;
};

// The vertices a node draws of itself, at the identity transform.
inline std::vector<engine::Vertex> drawnBy(engine::Node* node) {
    RecordingRenderer r;
    node->draw(r, engine::Affine{}, 255);
    return r.vertices;
}

inline bool sameBits(const std::vector<engine::Vertex>& a, const std::vector<engine::Vertex>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(engine::Vertex)) == 0);
}

}  // namespace nvtest
