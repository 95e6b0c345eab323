// The node tree: order, tags, removal, coordinates and what the driver shows of it.
#include "platform/BitmapLabel.h"
#include "platform/Action.h"
#include "platform/Sprite.h"
#include "support/HeadlessFixture.h"

using namespace engine;

namespace {

// Builds small node trees on a headless director and checks child order, removal, coordinates, the
// text dump of the tree, label sizes and files that fail to load. Most tests take their scene from
// startScene, and those with running actions step time with frames, at 60 frames a second. The
// last test needs no director: it hands font text straight to the parser with a texture cache of
// its own.
class NodeTest : public nvtest::HeadlessFixture {};

TEST_F(NodeTest, ChildrenSortByZWithTiesInInsertionOrder) {
    Node* parent = Node::create();
    // The tag is the insertion index, so the sorted tags show how ties fall: both -1 children (1,
    // 4), then 0 (3), 2 (5), and the two at 3 (0, 2).
    const int zs[] = {3, -1, 3, 0, -1, 2};
    for (int i = 0; i < 6; ++i) parent->addChild(Node::create(), zs[i], i);
    std::vector<int> tags;
    for (Node* c : parent->getChildren()) tags.push_back(c->getTag());
    EXPECT_EQ(tags, (std::vector<int>{1, 4, 3, 5, 0, 2}));
    // A child moved to a z that others hold goes behind them: tag 1 joins 0 and 2 at z 3 and comes
    // last, as if just added.
    parent->reorderChild(parent->getChildByTag(1), 3);
    tags.clear();
    for (Node* c : parent->getChildren()) tags.push_back(c->getTag());
    EXPECT_EQ(tags, (std::vector<int>{4, 3, 5, 0, 2, 1}));
    EXPECT_EQ(parent->getChildByTag(5)->getZOrder(), 2);
    EXPECT_EQ(parent->getChildByTag(42), nullptr);
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndWithoutKeepsThem) {
    Scene* scene = startScene();
    for (bool cleanup : {true, false}) {
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(MoveBy::create(1, {60, 0}));
        // The test's own reference keeps n usable between removeChild and the second addChild; the
        // release at the end of the round gives it back.
        n->retain();
        scene->removeChild(n, cleanup);
        EXPECT_EQ(n->getParent(), nullptr);
        EXPECT_EQ(n->numberOfRunningActions(), cleanup ? 0 : 1);
        scene->addChild(n);
        // Half of a one-second move by 60 gives x = 30 if the action survived the removal. With
        // cleanup it is gone, and x stays 0.
        frames(30);
        EXPECT_EQ(n->getPositionX(), cleanup ? 0 : 30) << "cleanup " << cleanup;
        n->release();
    }
    scene->removeAllChildren();
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(NodeTest, PositionIsTheAnchorPointInTheParent) {
    Scene* scene = startScene();
    Sprite* s = Sprite::create("bgBlockCell.png");  // 100 x 100
    ASSERT_EQ(s->getContentSize(), Size(100, 100));
    Node* holder = Node::create();
    holder->setPosition(100, 200);
    holder->setScale(2);
    scene->addChild(holder);
    holder->addChild(s);
    s->setPosition(10, 20);
    // The holder's scale applies to the child's position but not to its own: 100 + 2 * 10 = 120
    // and 200 + 2 * 20 = 240.
    EXPECT_EQ(s->worldAnchorPosition(), Vec2(120, 240));
    s->setAnchorPoint({0, 0});
    // With the anchor in the corner the box starts at the anchor's world position, and the 100 x
    // 100 picture doubles to 200 x 200.
    const Rect box = s->worldBoundingBox();
    EXPECT_EQ(box.origin, Vec2(120, 240));
    EXPECT_EQ(box.size, Size(200, 200));
    // The way back undoes the offset first and the scale second: (220 - 120) / 2 = 50 and (340 -
    // 240) / 2 = 50.
    EXPECT_EQ(s->convertToNodeSpace({220, 340}), Vec2(50, 50));
    // Layers place their corner, not their anchor.
    Layer* layer = Layer::create();
    layer->setPosition(5, 5);
    scene->addChild(layer);
    // The layer's corner is at (5, 5), so its anchor, the middle of a 720 x 1280 layer, lies at 5
    // + 360 and 5 + 640.
    EXPECT_EQ(layer->worldAnchorPosition(), Vec2(365, 645));
}

TEST_F(NodeTest, TreeShowsTypesPicturesTextsAndColours) {
    Scene* scene = startScene();
    Sprite* s = Sprite::create("Default.jpg");
    s->setPosition(360, 640);
    scene->addChild(s, 0, 7);
    BitmapLabel* l = BitmapLabel::create("Hi", "font/geek.fnt");
    l->setColor({255, 0, 0});
    scene->addChild(l, 3);
    scene->addChild(LayerColor::create({0, 0, 0, 175}), 5);
    const std::string tree = run("tree");
    // Looking for fragments one by one leaves the order of fields and nodes in the dump free to
    // change.
    for (const char* part :
         {"\"type\":\"Scene\"", "\"picture\":\"Default.jpg\"", "\"tag\":7", "\"x\":360", "\"wy\":640",
          "\"text\":\"Hi\"", "\"color\":[255,0,0]", "\"color\":[0,0,0,175]", "\"type\":\"LayerColor\"",
          "\"touch\":false"}) {
        EXPECT_NE(tree.find(part), std::string::npos) << part << " in " << tree;
    }
}

TEST_F(NodeTest, LabelsBreakLinesAndAlign) {
    BitmapLabel* one = BitmapLabel::create("AB", "font/geek.fnt");
    BitmapLabel* two = BitmapLabel::create("AB\nAB", "font/geek.fnt", TextAlignment::Left);
    ASSERT_GT(one->getContentSize().width, 0);
    // A label is as wide as its widest line and as tall as its lines together, so a second "AB"
    // adds height only.
    EXPECT_EQ(two->getContentSize().width, one->getContentSize().width);
    EXPECT_EQ(two->getContentSize().height, 2 * one->getContentSize().height);
    one->setString("ABAB");
    // setString must measure again, or the label would keep the width of "AB".
    EXPECT_GT(one->getContentSize().width, two->getContentSize().width);
    EXPECT_EQ(one->getString(), "ABAB");
}

TEST_F(NodeTest, MissingPicturesAndFontsDrawNothingAndAreKept) {
    Scene* scene = startScene();
    Sprite* s = Sprite::create("no/such.png");
    scene->addChild(s);
    // A failed load still hands back a texture object, so callers test loaded() and not the
    // pointer.
    EXPECT_FALSE(s->getTexture()->loaded());
    EXPECT_EQ(s->getContentSize(), Size());
    BitmapLabel* l = BitmapLabel::create("x", "font/none.fnt");
    scene->addChild(l);
    frames(2);
    // The failure is cached under its name: asking again gives the same object.
    EXPECT_EQ(director().textures().get("no/such.png"), s->getTexture());
    EXPECT_FALSE(director().textures().get("../outside.png")->loaded());
}

TEST(BitmapFontTest, ParsesTheTextFormatAndSurvivesDamage) {
    HeaderImageLoader loader;
    TextureCache cache(loader, "");
    const auto good = parseBitmapFont(
        "info face=\"x\" size=32\ncommon lineHeight=40 base=30 scaleW=64 scaleH=64 pages=1\n"
        "page id=0 file=\"p.png\"\nchars count=1\nchar id=65 x=1 y=2 width=10 height=12 xoffset=1 yoffset=3 "
        "xadvance=11 page=0 chnl=15\nkernings count=1\nkerning first=65 second=65 amount=-2\n",
        "font/x.fnt", cache);
    EXPECT_TRUE(good->valid);
    EXPECT_EQ(good->lineHeight, 40);
    ASSERT_NE(good->glyph('A'), nullptr);
    EXPECT_EQ(good->glyph('A')->xadvance, 11);
    EXPECT_EQ(good->kern('A', 'A'), -2);
    // The page's file name is taken relative to the folder of the font file, so "p.png" in
    // font/x.fnt becomes font/p.png.
    EXPECT_EQ(good->pages[0]->name(), "font/p.png");
    // Damaged text also yields a font object, marked invalid. The samples are empty text, a number
    // that is not one, a glyph without the common line and a huge page id.
    for (const char* damaged : {"", "common lineHeight=abc\n", "char id=65 x=1\n", "page id=99999 file=\"a\"\n"}) {
        EXPECT_FALSE(parseBitmapFont(damaged, "font/x.fnt", cache)->valid) << damaged;
    }
}

}  // namespace
