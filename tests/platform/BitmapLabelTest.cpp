// A label's glyphs are set when it is drawn: a label changed after a draw
// draws exactly as one made with its final text and alignment.
#include "platform/BitmapLabel.h"
#include "support/HeadlessFixture.h"
#include "support/RecordingRenderer.h"

using namespace engine;
using nvtest::drawnBy;
using nvtest::sameBits;

namespace {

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
        const std::vector<Vertex> before = drawnBy(changed);
        EXPECT_FALSE(before.empty()) << "the first text was drawn";
        changed->setString(c.last);
        changed->setAlignment(c.lastAlign);
        BitmapLabel* fresh = BitmapLabel::create(c.last, "font/geek.fnt", c.lastAlign);
        EXPECT_EQ(changed->getContentSize(), fresh->getContentSize());
        EXPECT_TRUE(sameBits(drawnBy(changed), drawnBy(fresh)));
        changed->release();
    }
}

}  // namespace
