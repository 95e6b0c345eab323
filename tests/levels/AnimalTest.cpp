// The animals of a level: their tables, the layout of the group, the food bar
// and counter, which animal a food feeds, the level end and what the group holds.
#include "levels/Animal.h"
#include "levels/AnimalSingle.h"
#include "levels/DBFruit.h"
#include "platform/BitmapLabel.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "support/HeadlessFixture.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A missing sprite or texture gives an empty name, so a comparison fails with a readable message
// instead of crashing the test.
std::string pictureName(const Sprite* s) { return s && s->getTexture() ? s->getTexture()->name() : std::string(); }

// ---------------------------------------------------------------- tables

TEST(AnimalTableTest, PicturesAndNamesAtTheEndsAndWhereTheNameDiffers) {
    // The name table is shorter than the picture table: names end at 90, pictures at 93. Animals
    // 91 to 93 therefore have a picture and an empty name, while numbers outside 0 to 93 get both
    // from animal 0.
    struct Case {
        int animal;
        const char* picture;
        const char* name;
    } cases[] = {
        {0, "animal/Aligator.png", "Alligator"},
        {3, "animal/Armadilo.png", "Armadillo"},
        {29, "animal/GuineaPig.png", "Guinea Pig"},
        {44, "animal/LadyBug.png", "Lady Bug"},
        {54, "animal/Nightiangle.png", "Nightiangle"},  // the stem's spelling is the name
        {63, "animal/PolarBear.png", "Polar Bear"},
        {76, "animal/Tasmaniandevil.png", "Tasmanian"},
        {83, "animal/VampireBat.png", "Vampire Bat"},
        {88, "animal/WhiteTiger.png", "White Tiger"},
        {90, "animal/Worm.png", "Worm"},  // the last with a name
        {91, "animal/Xray.png", ""},
        {92, "animal/Yak.png", ""},
        {93, "animal/Zebra.png", ""},  // the last picture
        // No picture: animal 0 stands in rather than reading past the tables.
        {-1, "animal/Aligator.png", "Alligator"},
        {94, "animal/Aligator.png", "Alligator"},
        {INT_MIN, "animal/Aligator.png", "Alligator"},
        {INT_MAX, "animal/Aligator.png", "Alligator"},
    };
    for (const Case& c : cases) {
        // Compares the texts, not the addresses of the two strings.
        EXPECT_STREQ(Animal::pictureOf(c.animal), c.picture) << "animal " << c.animal;
        EXPECT_STREQ(Animal::nameOf(c.animal), c.name) << "animal " << c.animal;
    }
}

TEST(AnimalTableTest, EveryOtherNameIsItsPictureStem) {
    // The animals whose shown name is not the stem of their picture, by spelling, a space or a
    // shorter form. Adding another such animal means adding its number here; 54 is absent because
    // its odd spelling is the same in both tables.
    const std::set<int> renamed = {0, 3, 29, 44, 63, 76, 83, 88};
    std::set<std::string> pictures;
    for (int i = 0; i < Animal::kPictures; ++i) {
        const std::string p = Animal::pictureTable[i];
        // Strictly less, which leaves room for the closing zero when a name is held in a buffer of
        // kTextSize.
        ASSERT_LT(p.size(), static_cast<size_t>(Animal::kTextSize));
        EXPECT_TRUE(p.starts_with("animal/") && p.ends_with(".png")) << i << ": " << p;
        pictures.insert(p);
        // The bound on kNames comes first because the name table ends before the picture table,
        // and reading it at 91 would run past its end.
        if (i < Animal::kNames && !renamed.count(i)) {
            EXPECT_EQ(p, "animal/" + std::string(Animal::nameTable[i]) + ".png") << "animal " << i;
        }
    }
    // The set keeps equal names once, so its size falls short if two numbers share a picture.
    EXPECT_EQ(pictures.size(), static_cast<size_t>(Animal::kPictures)) << "two animals share a picture";
}

// ---------------------------------------------------------------- the group

class AnimalTest : public nvtest::HeadlessFixture {
protected:
    // The three animal numbers are static and outlive a group, so a test that changes them would
    // alter the groups of later tests. They are saved here and put back in TearDown, which also
    // runs after a failed assertion.
    void SetUp() override {
        saved[0] = Animal::hewan1nameID, saved[1] = Animal::hewan2nameID, saved[2] = Animal::hewan3nameID;
        startScene();
    }
    void TearDown() override {
        Animal::hewan1nameID = saved[0], Animal::hewan2nameID = saved[1], Animal::hewan3nameID = saved[2];
    }
    // A group as the play screen builds it.
    std::unique_ptr<Animal> level(int count, const int (&need)[3], const int (&slot)[3]) {
        // Animals are numbered from 1 in these calls. All three get an amount and a food slot even
        // when fewer are shown, so tests can check that the hidden ones stay out of play.
        auto a = std::make_unique<Animal>(count);
        for (int i = 0; i < 3; ++i) a->setMaxFruit(i + 1, need[i]);
        for (int i = 0; i < 3; ++i) a->setFruitType(i + 1, slot[i]);
        a->displayFruitType();
        return a;
    }
    // Index 0 here is the animal the group's calls number 1.
    static std::vector<AnimalSingle*> singles(const Animal& a) { return {a.single1, a.single2, a.single3}; }
    // Looks at the direct children of the group's node only, which is where the parts of a shown
    // animal belong.
    static bool inGroup(const Animal& a, const Node* part) {
        const auto& kids = a.node->getChildren();
        return std::find(kids.begin(), kids.end(), part) != kids.end();
    }
    int saved[3] = {};
};

TEST_F(AnimalTest, BasePointsAndShownPartsByCount) {
    struct Case {
        int count;
        float x1, x2, x3;
        int shown;  // animals whose parts are in the group's node
    } cases[] = {
        {1, 320, 320, 540, 1},
        {2, 210, 430, 540, 2},
        {3, 100, 320, 540, 3},
        {0, 100, 320, 540, 1},  // the first animal always shows
        {4, 100, 320, 540, 3},
    };
    // One animal stands at the centre, 320; two stand 110 to either side of it; three stand 220
    // apart. Counts outside 1 to 3 use the places for three, and animals that are not shown still
    // get a base point.
    for (const Case& c : cases) {
        Animal a(c.count);
        SCOPED_TRACE("count " + std::to_string(c.count));
        EXPECT_TRUE(a.active);
        // The count is kept as given, even 0 or 4, although the number of animals on screen then
        // differs from it.
        EXPECT_EQ(a.shownCount, c.count);
        EXPECT_EQ(a.single1->position, Vec2(c.x1, 0));
        EXPECT_EQ(a.single2->position, Vec2(c.x2, 0));
        EXPECT_EQ(a.single3->position, Vec2(c.x3, 0));
        // Each shown animal adds 6 parts while it has no food icon, so three make 18.
        ASSERT_EQ(a.node->getChildren().size(), static_cast<size_t>(6 * c.shown));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(inGroup(a, singles(a)[i]->picture), i < c.shown) << "animal " << i + 1;
    }
}

TEST_F(AnimalTest, PartsOfOneAnimalInDrawingOrderAtTheirPlaces) {
    // Set before the group is built, since its constructor chooses the pictures from these
    // numbers. 200 has no picture, which exercises the fallback to animal 0.
    Animal::hewan1nameID = 90, Animal::hewan2nameID = 93, Animal::hewan3nameID = 200;
    Animal a(3);
    AnimalSingle* s = a.single2;  // base (320, 0)
    // The order in which the parts are drawn, back to front: the red bar lies over the white one,
    // and the frame over both.
    const std::vector<Node*> order = {s->picture, s->barWhite, s->barRed, s->barBack, s->bullet, s->countLabel};
    const auto& kids = a.node->getChildren();
    ASSERT_EQ(kids.size(), 18u);
    for (size_t i = 0; i < order.size(); ++i) {
        // The first animal fills places 0 to 5 among the children, so the second starts at 6.
        EXPECT_EQ(kids[6 + i], order[i]) << "part " << i;
        // With equal z-orders the order of adding decides what is on top, so a part added earlier
        // or later would change the picture.
        EXPECT_EQ(kids[6 + i]->getZOrder(), 0);
    }

    struct Part {
        const char* what;
        const Node* node;
        Vec2 position, anchor;
        float scaleX, scaleY;
    } parts[] = {
        {"bullet", s->bullet, {368, -20}, {1, 0}, 1, 1},
        {"picture", s->picture, {320, 0}, {1, 0}, 0.85f, 0.85f},
        {"barBack", s->barBack, {320, 0}, {0, 0}, 1, 1},
        {"barWhite", s->barWhite, {332, 15}, {0, 0}, 13, 170},
        {"barRed", s->barRed, {332, 15}, {0, 0}, 13, 2},
        {"countLabel", s->countLabel, {320, 200}, {0.5f, 0}, 0.5f, 0.5f},
    };
    // Places are the base point plus a fixed offset: the bullet is at 320 + 48, the bars at 320 +
    // 12 and 15 up, and the counter 200 up.
    for (const Part& p : parts) {
        EXPECT_EQ(p.node->getPosition(), p.position) << p.what;
        EXPECT_EQ(p.node->getAnchorPoint(), p.anchor) << p.what;
        EXPECT_FLOAT_EQ(p.node->getScaleX(), p.scaleX) << p.what;
        EXPECT_FLOAT_EQ(p.node->getScaleY(), p.scaleY) << p.what;
    }
    // 25 is the amount wanted until setMaxFruit gives another.
    EXPECT_EQ(s->countLabel->getString(), "0/25");
    EXPECT_EQ(s->maxFruit, 25);
    EXPECT_EQ(s->fruit, 0);
    EXPECT_EQ(pictureName(s->bullet), "gem/bar_bulet.png");
    EXPECT_EQ(pictureName(s->barBack), "barBack.png");
    EXPECT_EQ(pictureName(s->barWhite), "BarWhite.png");
    EXPECT_EQ(pictureName(s->barRed), "BarRed.png");
    // Each animal shows the picture of its own number; a number without one shows animal 0.
    EXPECT_EQ(pictureName(a.single1->picture), "animal/Worm.png");
    EXPECT_EQ(pictureName(a.single2->picture), "animal/Zebra.png");
    EXPECT_EQ(pictureName(a.single3->picture), "animal/Aligator.png");
}

TEST_F(AnimalTest, WhichSelectsTheAnimalAndTheCounterRestartsAtZero) {
    struct Case {
        int which;
        // 1 and 2 choose the first and second animal; every other number tried here, even 0 and
        // -1, falls through to the third.
        int animal;  // index into singles
    } cases[] = {{1, 0}, {2, 1}, {3, 2}, {0, 2}, {-1, 2}, {7, 2}};
    for (const Case& c : cases) {
        Animal a(3);
        AnimalSingle* target = singles(a)[c.animal];
        // Food eaten beforehand shows what setMaxFruit does: the counter's text goes back to
        // "0/30" while the amount stays 5, so the two disagree until the next redraw.
        target->setFruit(5);
        a.setMaxFruit(c.which, 30);
        a.setFruitType(c.which, 4);
        SCOPED_TRACE("which " + std::to_string(c.which));
        // All three animals are checked, so a value that reached the wrong one is caught. The
        // others keep their starting values: 25 wanted and -1 for no food.
        for (AnimalSingle* s : singles(a)) {
            const bool chosen = s == target;
            EXPECT_EQ(s->maxFruit, chosen ? 30 : 25);
            EXPECT_EQ(s->countLabel->getString(), chosen ? "0/30" : "0/25");
            EXPECT_EQ(s->fruitType, chosen ? 4 : -1);
        }
        EXPECT_EQ(target->fruit, 5) << "the amount eaten is left alone";
    }
}

TEST_F(AnimalTest, FoodIconsForSlotsZeroToSixOnlyAndOnlyForShownAnimals) {
    // The lowest, a middle and the highest slot with an icon; the loop after this one takes the
    // numbers just outside and one further off.
    for (int slot : {0, 3, 6}) {
        AnimalSingle s(Animal::pictureOf(1), {210, 0});
        s.setFruitType(slot);
        ASSERT_NE(s.foodIcon, nullptr) << "slot " << slot;
        EXPECT_EQ(pictureName(s.foodIcon), Database::dbf.pictureOfSlot(slot));
        EXPECT_FLOAT_EQ(s.foodIcon->getScale(), 0.5f);
        EXPECT_EQ(s.foodIcon->getAnchorPoint(), Vec2(0.125f, 0.25f));
        EXPECT_EQ(s.foodIcon->getPosition(), Vec2(210, 0));
    }
    for (int slot : {-1, 7, 9}) {
        AnimalSingle s(Animal::pictureOf(1), {210, 0});
        s.setFruitType(slot);
        EXPECT_EQ(s.foodIcon, nullptr) << "slot " << slot;
        // The slot number is stored even when it has no icon.
        EXPECT_EQ(s.fruitType, slot);
        s.addFruit(3);  // the redraw copes without an icon
        EXPECT_EQ(s.countLabel->getString(), "3/25");
    }

    auto a = level(2, {10, 10, 10}, {0, 1, 2});
    // Two shown animals with 6 parts and one icon each: 2 x 7 = 14.
    EXPECT_EQ(a->node->getChildren().size(), 14u);
    EXPECT_TRUE(inGroup(*a, a->single1->foodIcon));
    EXPECT_TRUE(inGroup(*a, a->single2->foodIcon));
    // The hidden third animal is given a slot too, but its icon must not reach the screen.
    EXPECT_FALSE(inGroup(*a, a->single3->foodIcon));
    EXPECT_EQ(a->single1->foodIcon->getZOrder(), 0);
}

TEST_F(AnimalTest, AnotherSlotReplacesTheIconOnScreen) {
    auto a = level(1, {10, 10, 10}, {2, 1, 0});
    Sprite* old = a->single1->foodIcon;
    // Our own hold keeps the old icon alive, so its parent and count can still be read after the
    // group has let it go.
    old->retain();
    a->setFruitType(1, 5);
    a->displayFruitType();
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_TRUE(inGroup(*a, a->single1->foodIcon));
    // Six parts and one icon: 8 would mean the old icon was left beside the new one.
    EXPECT_EQ(a->node->getChildren().size(), 7u);
    // A frame drains the autorelease pool; before that, a pending release could still show in the
    // count.
    frames(1);
    EXPECT_EQ(old->referenceCount(), 1) << "the replaced icon is no longer held";
    old->release();
    // A slot without an icon takes the present one off the screen at once, with no call to
    // displayFruitType.
    a->setFruitType(1, 9);
    EXPECT_EQ(a->single1->foodIcon, nullptr);
    EXPECT_EQ(a->node->getChildren().size(), 6u);
}

// ---------------------------------------------------------------- bar and counter

TEST_F(AnimalTest, BarIconBulletAndCounterFollowTheAmountEaten) {
    enum Op { Add, Set };
    struct Step {
        Op op;
        int value;
    };
    struct Case {
        const char* what;
        int wanted;
        std::vector<Step> steps;
        int fruit;
        const char* text;
        float h;
    } cases[] = {
        {"full at 15 of 15", 15, {{Add, 14}, {Add, 3}}, 15, "15/15", 170},
        {"no further once full", 15, {{Add, 14}, {Add, 3}, {Add, 1}, {Set, 99}}, 15, "15/15", 170},
        {"negative delta stops at zero", 25, {{Add, 2}, {Add, -5}}, 0, "0/25", 0},
        {"set below zero", 25, {{Add, 7}, {Set, -3}}, 0, "0/25", 0},
        {"set in range", 25, {{Set, 10}}, 10, "10/25", 68},
        {"400 wanted, 1 eaten: truncated to nothing", 400, {{Add, 1}}, 1, "1/400", 0},
        {"400 wanted, 2 eaten", 400, {{Add, 1}, {Add, 1}}, 2, "2/400", 0},
        {"400 wanted, 3 eaten: the first point", 400, {{Add, 1}, {Add, 1}, {Add, 1}}, 3, "3/400", 1},
        {"400 wanted, 399 eaten", 400, {{Set, 399}}, 399, "399/400", 169},
        {"nothing wanted is full", 0, {{Add, 5}}, 0, "0/0", 170},
        {"huge amounts do not overflow", 2000000000, {{Set, 1999999999}}, 1999999999, "1999999999/2000000000", 169},
        {"huge deltas clamp", 50, {{Add, 10}, {Add, INT_MAX}}, 50, "50/50", 170},
        {"huge negative deltas clamp", 50, {{Add, 10}, {Add, INT_MIN}}, 0, "0/50", 0},
    };
    // The bar's height is 170 x eaten / wanted with the fraction cut off: 10 of 25 gives 68, 2 of
    // 400 gives 0.85 and so 0, 3 of 400 gives 1.275 and so 1. With nothing wanted there is no
    // division and the bar is full. For 1999999999 eaten the product no longer fits 32 bits, so it
    // needs a wider type.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first animal eats slot 0, so food 0 in the steps below always reaches it.
        auto a = level(1, {c.wanted, 10, 10}, {0, 1, 2});
        AnimalSingle* s = a->single1;  // base (320, 0)
        // The steps go through the group, as in play. Sums and set values are held between 0 and
        // the amount wanted: 14 + 3 of 15 stops at 15, and 10 + INT_MAX must not wrap round to a
        // negative number.
        for (const Step& st : c.steps) (st.op == Add ? a->addFruit(0, st.value) : a->setFruit(0, st.value));
        EXPECT_EQ(s->fruit, c.fruit);
        EXPECT_EQ(s->countLabel->getString(), c.text);
        EXPECT_FLOAT_EQ(s->barRed->getScaleY(), c.h);
        EXPECT_FLOAT_EQ(s->barRed->getScaleX(), 13);
        // The icon rides on the top of the bar and the bullet 20 below that: at 10 of 25 they are
        // at 68 and 48.
        EXPECT_EQ(s->foodIcon->getPosition(), Vec2(320, c.h));
        EXPECT_EQ(s->bullet->getPosition(), Vec2(368, c.h - 20));
    }
}

TEST_F(AnimalTest, BeforeTheFirstFoodTheBarShowsItsStub) {
    auto a = level(1, {400, 10, 10}, {0, 1, 2});
    // The stub of 2 is only the starting look. The first redraw replaces it with the computed
    // height, so 1 eaten of 400 makes the bar shorter, from 2 to 0.
    EXPECT_FLOAT_EQ(a->single1->barRed->getScaleY(), 2);
    EXPECT_EQ(a->single1->bullet->getPosition(), Vec2(368, -20));
    EXPECT_EQ(a->single1->countLabel->getString(), "0/400");
}

// ---------------------------------------------------------------- feeding

TEST_F(AnimalTest, FoodGoesToTheShownAnimalThatEatsIt) {
    struct Case {
        int count;
        int slots[3];
        int food;
        int fed;  // 1 to 3, or 0 for none
    } cases[] = {
        {1, {0, 1, 2}, 0, 1},
        {1, {0, 1, 2}, 1, 0},  // the hidden second animal eats slot 1
        {1, {0, 1, 2}, 2, 0},
        {2, {0, 1, 2}, 1, 2},
        {2, {0, 1, 2}, 2, 0},
        {3, {0, 1, 2}, 2, 3},
        {3, {4, 5, 6}, 6, 3},
        {3, {0, 1, 2}, 5, 0},
        {3, {3, 3, 3}, 3, 1},  // were a slot shared, the first animal would take it
        {0, {0, 1, 2}, 0, 1},
    };
    // Only shown animals are asked, in order, and the first whose slot matches takes the food. A
    // count of 0 still feeds the first animal, as that one is shown too.
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + ", food " + std::to_string(c.food));
        auto a = level(c.count, {20, 20, 20}, c.slots);
        // Tells whether a shown animal eats this food, and so must agree with whether the calls
        // below change anything.
        EXPECT_EQ(a->checkFruitTypeID(c.food), c.fed != 0);
        a->addFruit(c.food, 4);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(singles(*a)[i]->fruit, c.fed == i + 1 ? 4 : 0) << "add, animal " << i + 1;
        // Replaces the amount rather than adding to it: 9 after the 4 above, not 13.
        a->setFruit(c.food, 9);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(singles(*a)[i]->fruit, c.fed == i + 1 ? 9 : 0) << "set, animal " << i + 1;
    }
}

TEST_F(AnimalTest, SatisfiedWhenEveryShownAnimalIsFull) {
    struct Case {
        int count;
        bool full[3];
        bool satisfied;
    } cases[] = {
        {1, {true, false, false}, true},  // hidden animals are not asked
        {1, {false, true, true}, false},
        {2, {true, false, true}, false},
        {2, {true, true, false}, true},
        {3, {true, true, false}, false},
        {3, {true, true, true}, true},
        {0, {true, true, true}, false},  // a group that shows none is never satisfied
    };
    for (const Case& c : cases) {
        auto a = level(c.count, {15, 15, 15}, {0, 1, 2});
        // Filled directly and not through the group, because food given to the group never reaches
        // a hidden animal. 14 is one short of the 15 wanted, the closest an animal can be without
        // being full.
        for (int i = 0; i < 3; ++i) singles(*a)[i]->setFruit(c.full[i] ? 15 : 14);
        EXPECT_EQ(a->isAllAnimalSatisfied(), c.satisfied) << "count " << c.count << " full " << c.full[0]
                                                           << c.full[1] << c.full[2];
    }
}

TEST_F(AnimalTest, AfterTheLevelEndsFoodIsIgnoredButStillRecognised) {
    auto a = level(2, {20, 20, 20}, {0, 1, 2});
    a->addFruit(1, 3);
    // From here on the group must turn down both adding and setting.
    a->active = false;
    a->addFruit(0, 5);
    a->addFruit(1, 5);
    // If this were still obeyed, the 3 eaten before the end would be wiped out.
    a->setFruit(1, 0);
    EXPECT_EQ(a->single1->fruit, 0);
    EXPECT_EQ(a->single2->fruit, 3);
    EXPECT_EQ(a->single2->countLabel->getString(), "3/20");
    EXPECT_TRUE(a->checkFruitTypeID(0));
    EXPECT_TRUE(a->checkFruitTypeID(1));
    // Slot 2 belongs to the hidden third animal, so it is unknown with or without the end of the
    // level.
    EXPECT_FALSE(a->checkFruitTypeID(2));
}

// ---------------------------------------------------------------- ownership

TEST_F(AnimalTest, TheGroupReleasesItsNodeAndEveryPartItHeld) {
    auto a = level(1, {10, 10, 10}, {0, 1, 2});
    Scene* scene = director().getRunningScene();
    scene->addChild(a->node, 3);
    // One shown part, the node and two parts of the hidden animals, never added anywhere.
    std::vector<Node*> watched = {a->node, a->single1->picture, a->single2->barRed, a->single3->foodIcon};
    // Without a hold of our own, the parts could be gone by the time their counts are read after
    // the group's end.
    for (Node* n : watched) n->retain();
    frames(1);  // drains the autorelease pool
    // The node and the shown picture have three holders: this test, the group and their parent in
    // the tree. Parts of hidden animals have no parent, which leaves two.
    const std::vector<int> before = {3, 3, 2, 2};  // ours, the group's and the tree's where it is in one
    for (size_t i = 0; i < watched.size(); ++i) EXPECT_EQ(watched[i]->referenceCount(), before[i]) << i;
    // Destroying the group must drop exactly one hold on each: one too few leaks the part, one too
    // many frees it while the tree still uses it.
    a.reset();
    const std::vector<int> after = {2, 2, 1, 1};
    for (size_t i = 0; i < watched.size(); ++i) EXPECT_EQ(watched[i]->referenceCount(), after[i]) << i;
    EXPECT_EQ(watched[1]->getParent(), watched[0]) << "the shown parts stay on screen with the node";
    // Gives back the test's holds. The node and its shown parts then live only through the scene,
    // and clearing the scene lets them go.
    for (Node* n : watched) n->release();
    scene->removeAllChildren();
}

}  // namespace
