// The read-out of a level run: which labels a level gets, where, and their texts.
#include "blocks/Label.h"
#include "platform/BitmapLabel.h"
#include "support/HeadlessFixture.h"

#include <climits>
#include <string>

using namespace engine;

namespace {

// The counters that the labels show are statics of Label, so the fixture saves all five before a
// test and puts them back afterwards.
class LabelTest : public nvtest::HeadlessFixture {
protected:
    void SetUp() override {
        // Filled by position, so the order must match the fields of Counters; all are ints, and a
        // mix-up would compile.
        saved = {Label::scoreVar, Label::scoreRatio, Label::moveVar, Label::timeVar, Label::labelDisplay};
        scene = startScene();
    }
    void TearDown() override {
        Label::scoreVar = saved.score, Label::scoreRatio = saved.ratio, Label::moveVar = saved.move;
        Label::timeVar = saved.time, Label::labelDisplay = saved.display;
    }
    // As the play screen builds it.
    Label* make() {
        // The first point is where the moves or time label stands, the second the distance from
        // there to the score label: 20 + 260 = 280.
        Label* l = Label::create({20, 1250}, {260, 0});
        scene->addChild(l, 3);
        return l;
    }
    struct Counters {
        int score, ratio, move, time, display;
    } saved{};
    Scene* scene = nullptr;
};

// Only one of moves and time exists in a level, and the other pointer stays null. The numbers in a
// row differ from each other, so a label that read the wrong counter would show it.
TEST_F(LabelTest, TheLevelKindDecidesWhichLabelsExistAndWhatTheyShow) {
    struct Case {
        int display, moves, time, score;
        bool hasMove, hasTime;
        const char* limit;  // text of the moves or time label
        const char* scoreText;
    } cases[] = {
        {0, 12, 60, 30, true, false, "Move: 12", "Score: 30"},
        {1, 40, 7, 0, false, true, "Time: 7", "Score: 0"},
        {2, 40, 9, 5, false, true, "Time: 9", "Score: 5"},  // anything but 0 counts time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("labelDisplay " + std::to_string(c.display));
        // Set before make(), because the choice of labels and their first texts are settled on
        // creation.
        Label::labelDisplay = c.display, Label::moveVar = c.moves, Label::timeVar = c.time, Label::scoreVar = c.score;
        Label* l = make();
        EXPECT_EQ(l->moveLabel != nullptr, c.hasMove);
        EXPECT_EQ(l->timeLabel != nullptr, c.hasTime);
        BitmapLabel* limit = c.hasMove ? l->moveLabel : l->timeLabel;
        ASSERT_NE(limit, nullptr);
        ASSERT_NE(l->scoreLabel, nullptr);
        EXPECT_EQ(limit->getString(), c.limit);
        EXPECT_EQ(l->scoreLabel->getString(), c.scoreText);
        EXPECT_EQ(limit->getPosition(), Vec2(20, 1250));
        EXPECT_EQ(l->scoreLabel->getPosition(), Vec2(280, 1250));
        ASSERT_EQ(l->getChildren().size(), 2u);
        for (BitmapLabel* b : {limit, l->scoreLabel}) {
            EXPECT_EQ(b->getParent(), l);
            EXPECT_EQ(b->getZOrder(), 0);
            EXPECT_FLOAT_EQ(b->getScale(), 0.6f);
            // Anchored at the middle of the left edge, so a longer number grows to the right and
            // the start of the text stays in place.
            EXPECT_EQ(b->getAnchorPoint(), Vec2(0, 0.5f));
        }
        // Takes the read-out away so that the next case does not add a second one to the scene.
        l->removeFromParent();
    }
}

TEST_F(LabelTest, SettersWriteTheirLabelAndIgnoreTheOneTheLevelLacks) {
    // Each row pairs a setter with the label it should write, both as member pointers, so one loop
    // serves all three setters. INT_MIN is the longest text, a sign and ten digits, and must not
    // be cut short.
    struct Case {
        int display;
        void (Label::*set)(int);
        int value;
        BitmapLabel* Label::*field;
        const char* text;  // null: the label does not exist and nothing changes
    } cases[] = {
        {0, &Label::setScore, -5, &Label::scoreLabel, "Score: -5"},
        {0, &Label::setScore, INT_MIN, &Label::scoreLabel, "Score: -2147483648"},
        {1, &Label::setScore, INT_MAX, &Label::scoreLabel, "Score: 2147483647"},
        {0, &Label::setMove, 0, &Label::moveLabel, "Move: 0"},
        {0, &Label::setMove, INT_MIN, &Label::moveLabel, "Move: -2147483648"},
        {1, &Label::setTime, 0, &Label::timeLabel, "Time: 0"},
        {1, &Label::setTime, 123456789, &Label::timeLabel, "Time: 123456789"},
        {1, &Label::setMove, 3, &Label::moveLabel, nullptr},
        {0, &Label::setTime, 3, &Label::timeLabel, nullptr},
    };
    for (const Case& c : cases) {
        // The starting values differ from every value set below, so a setter that did nothing
        // could not pass.
        Label::labelDisplay = c.display, Label::moveVar = 40, Label::timeVar = 60, Label::scoreVar = 0;
        Label* l = make();
        const std::string scoreBefore = l->scoreLabel->getString();
        (l->*c.set)(c.value);
        BitmapLabel* written = l->*c.field;
        if (c.text) {
            ASSERT_NE(written, nullptr);
            EXPECT_EQ(written->getString(), c.text);
        } else {
            // A setter without its label must neither crash nor create one, and must not write
            // into the score label instead.
            EXPECT_EQ(written, nullptr);
            EXPECT_EQ(l->scoreLabel->getString(), scoreBefore);
            EXPECT_EQ(l->getChildren().size(), 2u);
        }
        l->removeFromParent();
    }
}

TEST_F(LabelTest, UpdateLabelShowsTheCountersOfTheLevelKind) {
    for (int display : {0, 1}) {
        Label::labelDisplay = display, Label::moveVar = 40, Label::timeVar = 60, Label::scoreVar = 0;
        Label* l = make();
        // Changed after creation, when the labels already hold 40 or 60 and 0, so the new texts
        // show that updateLabel reads the statics again.
        Label::scoreVar = 250, Label::moveVar = 3, Label::timeVar = 17;
        l->updateLabel();
        EXPECT_EQ(l->scoreLabel->getString(), "Score: 250");
        if (display == 0) {
            EXPECT_EQ(l->moveLabel->getString(), "Move: 3");
        } else {
            EXPECT_EQ(l->timeLabel->getString(), "Time: 17");
        }
        l->removeFromParent();
    }
}

// The scene adds its own reference to the one the pool holds, making two. After a frame the pool
// has let go and one is left; a count of two would mean a label that outlives its scene.
TEST_F(LabelTest, CreateHandsTheOnlyReferenceToThePool) {
    Label* l = make();
    frames(1);
    EXPECT_EQ(l->referenceCount(), 1) << "only the scene holds it";
}

}  // namespace
