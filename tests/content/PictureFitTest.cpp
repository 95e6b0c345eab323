// The generated pictures fit the places the screens give them: figures that
// stand free keep clear of their canvas edges, and every caption, button and
// label of the help, the tutorials and the start pop-up's lock stays inside the
// panel's field, laid out by the game's own label over the generated font.
#include "frontend/Home.h"
#include "frontend/Tutorial.h"
#include "board/PopUp.h"
#include "platform/BitmapLabel.h"
#include "platform/Menu.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "support/HomeFixture.h"
#include "support/PlayFixture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::BitmapLabel;
using engine::MenuItemImage;
using engine::Node;
using engine::Rect;
using engine::Sprite;

// A picture's pixels, straight RGBA, rows from the top.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Pixels lie row after row, four bytes each, with alpha as the fourth byte. Nothing checks the
    // range, so x and y must lie inside the canvas, and a picture that failed to load has no valid
    // coordinate at all.
    uint8_t alpha(int x, int y) const { return rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3]; }
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

// Decodes a picture once and keeps it for the whole run. A std::map does not move its entries when
// it grows, so the returned reference, and the pointer a Field keeps to it, stay good while other
// pictures are added.
const Pixels& pixelsOf(const std::string& name) {
    static std::map<std::string, Pixels> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    Pixels p;
    const std::string path = std::string(NOMVALE_CONTENT_DIR) + "/" + name;
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
        // The conversion fixes the byte order as red, green, blue, alpha in memory, which alpha()
        // and Field::cool rely on when they index single bytes.
        if (SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
            p.width = s->w;
            p.height = s->h;
            p.rgba.resize(size_t(s->w) * size_t(s->h) * 4);
            // Rows are copied one at a time because a surface's pitch may be wider than its
            // pixels, and the padding must not end up in the packed buffer.
            for (int y = 0; y < s->h; ++y)
                std::copy_n(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(s->w) * 4,
                            p.rgba.begin() + ptrdiff_t(size_t(y) * size_t(s->w) * 4));
            SDL_FreeSurface(s);
        }
        SDL_FreeSurface(loaded);
    }
    // A picture that could not be read is cached too, as 0 by 0. Callers that need pixels must
    // check the width first.
    return cache.emplace(name, std::move(p)).first->second;
}

// Clearly visible, not the faint rim of a soft shadow.
constexpr uint8_t kOpaque = 40;

// Prints left..right, then bottom..top, since screen y grows upwards.
std::string describe(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.origin.x << ".." << r.maxX() << ", " << r.origin.y << ".." << r.maxY() << ")";
    return out.str();
}

// ---------------------------------------------------------------- figures that stand free

// How far a picture's visible pixels stay from its canvas edges, in pixels; 0 when they touch.
int clearance(const Pixels& p) {
    // Each side starts at the full size and shrinks to the nearest visible pixel. In a picture 100
    // wide, a visible pixel at x 98 makes the right side 1, and one at x 0 makes the left side 0.
    // With no visible pixel the result is the smaller canvas side.
    int left = p.width, right = p.width, top = p.height, bottom = p.height;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.alpha(x, y) >= kOpaque) {
                left = std::min(left, x);
                right = std::min(right, p.width - 1 - x);
                top = std::min(top, y);
                bottom = std::min(bottom, p.height - 1 - y);
            }
    return std::min({left, right, top, bottom});
}

// A fixed list of names, then whatever the animal folder holds. The folder part is sorted because
// directory iteration has no set order, and failures should come in the same order on every
// machine. The iterator throws if the folder does not exist.
std::vector<std::string> freeStandingPictures() {
    std::vector<std::string> names = {
        "Map/batu01.png",   "Map/batu02.png",   "Map/batu03.png",      "Map/batu2_01.png",     "Map/batu2_02.png",
        "Map/batu2_03.png", "Map/lock.png",     "Map/bigLock.png",     "bintang.png",          "bintang_kosong.png",
        "Market/coin.png",  "Market/diamond.png", "Market/timeIcon.png", "Market/moveIcon.png", "Market/juiceIcon.png",
        "Market/fireIcon.png", "Market/potionIcon.png",
    };
    std::vector<std::string> animals;
    for (const auto& e : std::filesystem::directory_iterator(std::string(NOMVALE_CONTENT_DIR) + "/animal"))
        animals.push_back("animal/" + e.path().filename().string());
    std::sort(animals.begin(), animals.end());
    names.insert(names.end(), animals.begin(), animals.end());
    return names;
}

TEST(PictureFitTest, FreeStandingPicturesKeepClearOfTheirCanvasEdges) {
    const std::vector<std::string> names = freeStandingPictures();
    // Without this an empty animal folder would pass unnoticed, as the loop would then see just
    // the fixed names.
    ASSERT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& n) { return n == "animal/Bear.png"; }))
        << "the animal pictures are missing";
    for (const std::string& name : names) {
        const Pixels& p = pixelsOf(name);
        // An unreadable picture would also have a clearance of 0, so it has to be told apart here
        // before it is reported as cut.
        ASSERT_GT(p.width, 0) << name << " cannot be read";
        EXPECT_GE(clearance(p), 1) << name << " is cut by its canvas";
    }
}

// ---------------------------------------------------------------- things inside a panel

// The panel's field (inside its frame) on the screen: the frame is warm, the
// field cool, so the field runs from the panel's centre out to the first warm pixel.
struct Field {
    const Sprite* panel;
    Rect box;  // the panel picture on the screen
    // Borrowed from the cache of pixelsOf. The conversions below divide by its size and index into
    // it, so it must have loaded.
    const Pixels* pixels;

    // Screen x to picture column. With a box 600 wide starting at x 60 and a picture 300 wide, x
    // 360 gives column 150. The right edge, x 660, would give 300 and is clamped to 299, the last
    // column.
    int column(float x) const { return std::clamp(int((x - box.origin.x) / box.size.width * float(pixels->width)), 0, pixels->width - 1); }
    // Picture rows run down while screen y runs up, so the distance is measured from the top of
    // the box.
    int row(float y) const { return std::clamp(int((box.maxY() - y) / box.size.height * float(pixels->height)), 0, pixels->height - 1); }
    // Gives the left edge of a column, so the right edge of column c is screenX(c + 1). In the
    // same way screenY gives the top edge of a row.
    float screenX(int column) const { return box.origin.x + float(column) / float(pixels->width) * box.size.width; }
    float screenY(int row) const { return box.maxY() - float(row) / float(pixels->height) * box.size.height; }
    // Blue above red counts as field. The alpha test keeps transparent pixels, whose colour means
    // nothing, from counting.
    bool cool(int x, int y) const {
        const uint8_t* c = pixels->at(x, y);
        return c[3] >= kOpaque && c[2] > c[0];
    }
    // The field's screen extent along one screen row and one screen column.
    std::pair<float, float> across(float y) const {
        // Both walks start at the middle column, which is taken as field without a test. On a row
        // that runs through the frame they stop at once, and the span of one pixel is too narrow
        // for a box with margins, so expectInside fails as it should.
        const int r = row(y), mid = pixels->width / 2;
        int l = mid, h = mid;
        while (l > 0 && cool(l - 1, r)) --l;
        while (h < pixels->width - 1 && cool(h + 1, r)) ++h;
        // h is the last cool column, so h + 1 is needed to reach its right edge.
        return {screenX(l), screenX(h + 1)};
    }
    // The same walk along one column. t is the upper picture row and b the lower, and the pair is
    // returned as low y, then high y, to match the upward screen axis.
    std::pair<float, float> down(float x) const {
        const int c = column(x), mid = pixels->height / 2;
        int t = mid, b = mid;
        while (t > 0 && cool(c, t - 1)) --t;
        while (b < pixels->height - 1 && cool(c, b + 1)) ++b;
        return {screenY(b + 1), screenY(t)};
    }
};

// The box is taken at the moment of the call, so a panel that moves afterwards needs a new Field.
// The mapping holds for a sprite that shows the whole panel picture upright.
Field fieldOf(const Sprite* panel) {
    return {panel, panel->worldBoundingBox(), &pixelsOf("PopUp/pop_up.png")};
}

// Text and pictures keep this far from the frame so that they do not touch it.
constexpr float kMargin = 6;

// Every edge row and column of `r` lies in the field with the margin to spare.
void expectInside(const Field& f, const Rect& r, const std::string& what) {
    // Both edges and the middle are tried, because the field need not be equally wide at every
    // height. Where a corner is rounded, the span at the box's top row is shorter than at its
    // middle, and a corner poking into the frame is caught there.
    for (float y : {r.origin.y, r.origin.y + r.size.height / 2, r.maxY()}) {
        const auto [x0, x1] = f.across(y);
        // With a field from 100 to 620 the box may reach from 106 to 614.
        EXPECT_GE(r.origin.x, x0 + kMargin) << what << " " << describe(r) << " crosses the frame's left side at y " << y;
        EXPECT_LE(r.maxX(), x1 - kMargin) << what << " " << describe(r) << " crosses the frame's right side at y " << y;
    }
    for (float x : {r.origin.x, r.origin.x + r.size.width / 2, r.maxX()}) {
        const auto [y0, y1] = f.down(x);
        EXPECT_GE(r.origin.y, y0 + kMargin) << what << " " << describe(r) << " crosses the frame's bottom at x " << x;
        EXPECT_LE(r.maxY(), y1 - kMargin) << what << " " << describe(r) << " crosses the frame's top at x " << x;
    }
}

// The screen box of a picture's visible pixels, for a node that shows the whole picture unflipped.
Rect visibleBox(const Node* node, const std::string& picture) {
    // Finds the outermost visible pixels, then maps them to the screen. The bounds start inside
    // out, so the first visible pixel sets all four, and x1 stays -1 when there is none.
    const Pixels& p = pixelsOf(picture);
    const Rect box = node->worldBoundingBox();
    int x0 = p.width, x1 = -1, y0 = p.height, y1 = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.alpha(x, y) >= kOpaque) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    const float sx = box.size.width / float(p.width), sy = box.size.height / float(p.height);
    // The upper picture row becomes the top on screen, so the bottom is measured down from maxY. A
    // 100 by 100 picture drawn 50 by 50 at (10, 20), visible in columns 10..89 and rows 20..69,
    // gives origin (15, 35) and size 40 by 25. The + 1 counts the last pixel's own width and
    // height.
    return {box.origin.x + float(x0) * sx, box.maxY() - float(y1 + 1) * sy, float(x1 + 1 - x0) * sx, float(y1 + 1 - y0) * sy};
}

const Sprite* spriteShowing(Node* root, const std::string& picture) {
    const std::vector<Sprite*> found = nvtest::spritesShowing(root, picture);
    return found.empty() ? nullptr : found.front();
}

// Walks the tree depth first, a parent before its children, and adds each match to out. The node
// must not be null, which is why buttonShowing tests its root before calling.
void buttonsShowing(Node* node, const std::string& picture, std::vector<MenuItemImage*>& out) {
    if (auto* b = dynamic_cast<MenuItemImage*>(node); b && b->normalPicture() == picture) out.push_back(b);
    for (Node* child : node->getChildren()) buttonsShowing(child, picture, out);
}
const MenuItemImage* buttonShowing(Node* root, const std::string& picture) {
    std::vector<MenuItemImage*> found;
    if (root) buttonsShowing(root, picture, found);
    return found.empty() ? nullptr : found.front();
}

// Collects labels at any depth, including the starting node itself, which must not be null.
void labelsUnder(Node* node, std::vector<BitmapLabel*>& out) {
    if (auto* l = dynamic_cast<BitmapLabel*>(node)) out.push_back(l);
    for (Node* child : node->getChildren()) labelsUnder(child, out);
}

// The screen box of a label's ink: the layout box less the font's empty space
// above the first line's glyphs and below the last line's.
Rect inkBox(const BitmapLabel* label) {
    // These are static so that the font is read and parsed once for all labels. The loader is
    // declared first because the texture cache is built on it and must be destroyed before it.
    static engine::HeaderImageLoader images;
    static engine::TextureCache textures(images, NOMVALE_CONTENT_DIR);
    static const std::shared_ptr<engine::BitmapFont> font = [] {
        std::ifstream in(std::string(NOMVALE_CONTENT_DIR) + "/font/geek.fnt");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return engine::parseBitmapFont(text, "font/geek.fnt", textures);
    }();
    const Rect box = label->worldBoundingBox();
    const std::string& text = label->getString();
    // Text without a line break works without a special case: find gives npos, so first is the
    // whole text, and rfind gives npos, which plus 1 wraps to 0, so last is the whole text too.
    const std::string first = text.substr(0, text.find('\n')), last = text.substr(text.rfind('\n') + 1);
    int above = font->lineHeight, below = font->lineHeight;
    // The glyph that reaches highest decides the space above. Glyphs without height, such as a
    // space, have no ink and are skipped.
    for (unsigned char ch : first)
        if (const auto* g = font->glyph(ch); g && g->height > 0) above = std::min(above, g->yoffset);
    // What remains of the line under a glyph is the line height less its offset and its height, so
    // a letter with a descender leaves the least.
    for (unsigned char ch : last)
        if (const auto* g = font->glyph(ch); g && g->height > 0) below = std::min(below, font->lineHeight - g->yoffset - g->height);
    // Screen units for one font unit. A box 60 high with two lines of height 40 gives 60 / 80 =
    // 0.75. With 8 empty above and 4 below, the bottom rises by 3 and the height drops to 51. The
    // width stays that of the layout box.
    const float scale = box.size.height / (float(font->lineHeight) * float(1 + std::count(text.begin(), text.end(), '\n')));
    return {box.origin.x, box.origin.y + float(below) * scale, box.size.width,
            box.size.height - float(above + below) * scale};
}

// The caption keeps at least this far below the page picture.
constexpr float kBelowPicture = 3;

// A page: its caption inside the field and wholly below the page picture, and its buttons inside the field.
void expectPageFits(Node* layer, const BitmapLabel* caption, const std::string& page,
                    const std::vector<std::string>& buttons) {
    const Sprite* panel = spriteShowing(layer, "PopUp/pop_up.png");
    // A failed ASSERT leaves just this helper, so the calling test goes on to its next step.
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(caption, nullptr);
    const Field field = fieldOf(panel);
    const Rect text = inkBox(caption);
    expectInside(field, text, "the caption \"" + caption->getString() + "\"");
    if (const Sprite* picture = spriteShowing(layer, page)) {
        // The visible part of the card is measured, not its canvas, so a transparent border does
        // not push the caption down.
        const Rect card = visibleBox(picture, page);
        EXPECT_LE(text.maxY(), card.origin.y - kBelowPicture) << "the caption's first line " << describe(text) << " is over the picture "
                                              << describe(card);
    }
    for (const std::string& b : buttons) {
        // The first button with the picture is taken, in tree order.
        const MenuItemImage* button = buttonShowing(layer, b);
        ASSERT_NE(button, nullptr) << b;
        expectInside(field, visibleBox(button, b), b);
    }
}

class HelpFitTest : public nvtest::HomeFixture {};

TEST_F(HelpFitTest, EveryHelpPageFitsItsPanel) {
    openHome();
    ASSERT_EQ(press("button/button_help.png"), nvtest::kOk);
    for (int page = 1; page <= 8; ++page) {
        SCOPED_TRACE("help page " + std::to_string(page));
        // The layer and the caption are read from home again for each page, so no pointer is kept
        // across the press that turns the page.
        ASSERT_NE(home->helpLayer, nullptr);
        expectPageFits(home->helpLayer, home->helpCaption, "tutorial/tutorial" + std::to_string(page) + ".png",
                       {"tutorial/button_next.png"});
        // Pressed on the eighth page as well, so the last page's button must also accept the
        // press.
        ASSERT_EQ(press("tutorial/button_next.png"), nvtest::kOk);
    }
}

class TutorialFitTest : public nvtest::PlayFixture {
protected:
    // The count is static and outlives the fixture. It is set before each test so that the
    // tutorial starts at its first page, and set back afterwards so that other tests do not
    // inherit it.
    void SetUp() override { Tutorial::count = 1; }
    void TearDown() override { Tutorial::count = 1; }
};

TEST_F(TutorialFitTest, EveryTutorialPageFitsItsPanel) {
    struct Case {
        int level, pages;
        const char* picture;  // of the first page; level 1's next pages are 2 and 3
    } cases[] = {
        {1, 3, "tutorial/tutorial1.png"},   {9, 1, "tutorial/tutorial4.png"},   {17, 1, "tutorial/tutorial5.png"},
        {33, 1, "tutorial/tutorial6.png"},  {49, 1, "tutorial/tutorial9.png"},  {57, 1, "tutorial/tutorial10.png"},
        {65, 1, "tutorial/tutorial11.png"}, {73, 1, "tutorial/tutorial12.png"}, {113, 1, "gem/poison.png"},
        {121, 1, "gem/shuffle.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        openOnly(c.level);
        Tutorial* t = play->tutorial;
        ASSERT_NE(t, nullptr);
        // Boxes are read from where the nodes stand, so the scene runs for 30 frames before
        // anything is measured.
        frames(30);
        for (int page = 1; page <= c.pages; ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            // The table names just the first page's picture. For level 1, page 2 becomes
            // tutorial/tutorial2.png.
            const std::string picture = page == 1 ? c.picture : "tutorial/tutorial" + std::to_string(page) + ".png";
            expectPageFits(t->overlay, t->caption, picture, {"tutorial/button_next.png", "tutorial/button_skip.png"});
            // There is no press on the last page, so t is not used after the tutorial has been
            // sent past its end. Level 1 is pressed twice, the others not at all.
            if (page < c.pages) { ASSERT_EQ(run("press tutorial/button_next.png"), nvtest::kOk); }
        }
    }
}

class LockFitTest : public nvtest::HeadlessFixture {};

TEST_F(LockFitTest, TheAreaLockFitsThePanelAndHidesThePlayButton) {
    // The stars must be stored before popStart, which decides from them whether level 9 shows its
    // lock.
    ASSERT_EQ(run("set DBStars 6"), nvtest::kOk);
    engine::Scene* scene = startScene();
    PopUp* pop = PopUp::create();
    scene->addChild(pop, 3);
    pop->popStart(9);
    frames(30);
    ASSERT_NE(pop->bigLock, nullptr) << "level 9 with 6 stars is behind its gate";
    const Field field = fieldOf(pop->panel);

    std::vector<BitmapLabel*> labels;
    labelsUnder(pop->lockLayer, labels);
    // With no labels the loop below would check nothing and pass.
    ASSERT_FALSE(labels.empty());
    for (const BitmapLabel* l : labels) expectInside(field, inkBox(l), "the label \"" + l->getString() + "\"");
    expectInside(field, visibleBox(pop->diamondButton, "button/btnDiamond.png"), "the diamond button");

    const Rect lock = visibleBox(pop->bigLock, "Map/bigLock.png");
    const MenuItemImage* play = buttonShowing(pop->menu, "button/button_play.png");
    ASSERT_NE(play, nullptr);
    const Rect button = visibleBox(play, "button/button_play.png");
    // Compares the boxes of visible pixels on all four sides. Equal edges pass, and one side of
    // the button reaching past the lock is enough to fail.
    EXPECT_TRUE(lock.origin.x <= button.origin.x && lock.maxX() >= button.maxX() && lock.origin.y <= button.origin.y &&
                lock.maxY() >= button.maxY())
        << "the disabled play button " << describe(button) << " shows around the lock " << describe(lock);
}

}  // namespace
