// A label's glyphs are set when it is drawn: a label changed after a draw
// draws exactly as one made with its final text and alignment.
#include "platform/BitmapLabel.h"
#include "platform/Renderer.h"
#include "support/HeadlessFixture.h"

#include <cstring>
#include <vector>

using namespace engine;

namespace {

class RecordingRenderer final : public Renderer {
public:
    void beginFrame() override {}
    void drawQuads(const Texture*, const Vertex* v, int quadCount, Blend) override {
        vertices.insert(vertices.end(), v, v + 4 * quadCount);
    }
    void endFrame() override {}
    std::vector<Vertex> vertices;
};

std::vector<Vertex> drawn(BitmapLabel* label) {
    RecordingRenderer r;
    label->draw(r, Affine{}, 255);
    return r.vertices;
}

bool sameBits(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vertex)) == 0);
}

class BitmapLabelTest : public nvtest::HeadlessFixture {};

TEST_F(BitmapLabelTest, ChangedAfterADrawItDrawsAsMadeThatWay) {
    struct Case {
        const char* first;
        TextAlignment firstAlign;
        const char* last;
        TextAlignment lastAlign;
    };
    const Case cases[] = {
        {"Score: 5", TextAlignment::Center, "Score: 1250", TextAlignment::Center},
        {"Move: 12", TextAlignment::Left, "Move: 9", TextAlignment::Left},
        {"AB\nABCD", TextAlignment::Left, "AB\nABCD", TextAlignment::Right},
        {"one", TextAlignment::Right, "two\nlines, longer", TextAlignment::Center},
        {"gone", TextAlignment::Center, "", TextAlignment::Center},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " -> " + c.last);
        BitmapLabel* changed = BitmapLabel::create(c.first, "font/geek.fnt", c.firstAlign);
        changed->retain();
        const std::vector<Vertex> before = drawn(changed);
        EXPECT_FALSE(before.empty()) << "the first text was drawn";
        changed->setString(c.last);
        changed->setAlignment(c.lastAlign);
        BitmapLabel* fresh = BitmapLabel::create(c.last, "font/geek.fnt", c.lastAlign);
        EXPECT_EQ(changed->getContentSize(), fresh->getContentSize());
        EXPECT_TRUE(sameBits(drawn(changed), drawn(fresh)));
        changed->release();
    }
}

}  // namespace
