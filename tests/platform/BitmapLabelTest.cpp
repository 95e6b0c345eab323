// A label's glyphs are set when it is drawn: a label changed after a draw
// draws exactly as one made with its final text and alignment. A font handed
// over from another cache draws as the one read, with this cache's pages.
#include "platform/BitmapLabel.h"
#include "support/HeadlessFixture.h"
#include "support/RecordingRenderer.h"

using namespace engine;
using nvtest::drawnBy;
using nvtest::sameBits;

namespace {

// Both tests compare vertices instead of pictures: a label with a history and a freshly created
// one go through drawnBy and must give the same bits, so a glyph or offset left over from an
// earlier state shows as a difference.
class BitmapLabelTest : public nvtest::HeadlessFixture {};

TEST_F(BitmapLabelTest, ChangedAfterADrawItDrawsAsMadeThatWay) {
    struct Case {
        const char* first;
        TextAlignment firstAlign;
        const char* last;
        TextAlignment lastAlign;
    };
    // The third case keeps its text and changes only the alignment; its two lines differ in
    // length, so the alignment decides where the shorter one goes. The last case ends with no text
    // at all.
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
        // This reference keeps the label alive over both draws and is paired with the release at
        // the end of the pass.
        changed->retain();
        const std::vector<Vertex> before = drawnBy(changed);
        // Without glyphs from a first draw, the changes below would have nothing stale to replace
        // and the comparison would prove little.
        EXPECT_FALSE(before.empty()) << "the first text was drawn";
        changed->setString(c.last);
        changed->setAlignment(c.lastAlign);
        BitmapLabel* fresh = BitmapLabel::create(c.last, "font/geek.fnt", c.lastAlign);
        // Sizes are compared before the final text is drawn, so setString and setAlignment must
        // take effect on the size without waiting for a draw.
        EXPECT_EQ(changed->getContentSize(), fresh->getContentSize());
        EXPECT_TRUE(sameBits(drawnBy(changed), drawnBy(fresh)));
        changed->release();
    }
}

TEST_F(BitmapLabelTest, AFontPutFromAnotherCacheDrawsAsTheOneRead) {
    HeaderImageLoader loader;
    TextureCache otherTextures(loader, NOMVALE_CONTENT_DIR);
    FontCache other(otherTextures);
    const std::shared_ptr<BitmapFont> read = other.get("font/geek.fnt");
    ASSERT_TRUE(read->valid);
    director().fonts().put("font/handed.fnt", *read);
    const std::shared_ptr<BitmapFont> put = director().fonts().get("font/handed.fnt");
    // Stops the test here if the counts differ, since the next lines index the first page.
    ASSERT_EQ(put->pages.size(), read->pages.size());
    EXPECT_EQ(put->pages[0], director().textures().get(read->pages[0]->name()));
    EXPECT_NE(put->pages[0], read->pages[0]);
    for (const char* text : {"Score: 1250", "AV Wa\nTo.", ""}) {
        SCOPED_TRACE(text);
        BitmapLabel* handed = BitmapLabel::create(text, "font/handed.fnt", TextAlignment::Left);
        BitmapLabel* fresh = BitmapLabel::create(text, "font/geek.fnt", TextAlignment::Left);
        EXPECT_EQ(handed->getContentSize(), fresh->getContentSize());
        EXPECT_TRUE(sameBits(drawnBy(handed), drawnBy(fresh)));
    }
}

}  // namespace
