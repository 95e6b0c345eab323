// A home screen run headless as the splash leaves it, for the tests of the
// market and the social bonus: ways to press what a player presses, and to
// read what the game played, showed and stored.
#pragma once
#include "blocks/BlockCreator.h"
#include "blocks/FireBlock.h"
#include "blocks/JuiceBlock.h"
#include "blocks/MoveBonusBlock.h"
#include "blocks/PotionBlock.h"
#include "blocks/TimeBonusBlock.h"
#include "frontend/Home.h"
#include "frontend/HomeCommands.h"
#include "board/PopUp.h"
#include "platform/BitmapLabel.h"
#include "platform/Menu.h"
#include "platform/Store.h"
#include "support/HeadlessFixture.h"
#include "support/RecordingStore.h"

#include <string>
#include <vector>

namespace nvtest {

inline const std::string kOk = "{\"ok\":true}";

// Every label under `node` whose text is `text`, in drawing order.
inline void labelsWithText(engine::Node* node, const std::string& text, std::vector<engine::BitmapLabel*>& out) {
    if (auto* l = dynamic_cast<engine::BitmapLabel*>(node); l && l->getString() == text) out.push_back(l);
    for (engine::Node* child : node->getChildren()) labelsWithText(child, text, out);
}
inline engine::BitmapLabel* labelWithText(engine::Node* node, const std::string& text) {
    std::vector<engine::BitmapLabel*> found;
    if (node) labelsWithText(node, text, found);
    return found.empty() ? nullptr : found.front();
}

// Every sprite under `node` showing `picture`.
inline void spritesShowing(engine::Node* node, const std::string& picture, std::vector<engine::Sprite*>& out) {
    if (auto* s = dynamic_cast<engine::Sprite*>(node); s && s->getTexture() && s->getTexture()->name() == picture)
        out.push_back(s);
    for (engine::Node* child : node->getChildren()) spritesShowing(child, picture, out);
}
inline std::vector<engine::Sprite*> spritesShowing(engine::Node* node, const std::string& picture) {
    std::vector<engine::Sprite*> out;
    if (node) spritesShowing(node, picture, out);
    return out;
}

class HomeFixture : public HeadlessFixture {
protected:
    void SetUp() override {
        Home::SoundSetting = true;
        Home::nextLv = 0;
        PopUp::levelDatabase = 0;
        PopUp::openMarketTemp = false;
        saveBonuses();
        addHomeCommands(driver());
    }
    void TearDown() override {
        Home::SoundSetting = true;
        Home::nextLv = 0;
        PopUp::openMarketTemp = false;
        BlockCreator::USE_TIME = BlockCreator::USE_MOVE = false;
        BlockCreator::USE_JUICE = BlockCreator::USE_FIRE = BlockCreator::USE_POTION = false;
        restoreBonuses();
    }

    // The title view with its buttons in place.
    void openHome() {
        director().replaceSceneAtOnce(Home::scene());
        home = runningHome();
        ASSERT_NE(home, nullptr);
        run("step 2");
    }
    // A tap in the middle of a button.
    std::string tapOn(const engine::MenuItemImage* b) {
        const engine::Rect r = b->screenRect();
        return run("tap " + std::to_string(r.origin.x + r.size.width / 2) + " " +
                   std::to_string(r.origin.y + r.size.height / 2));
    }
    std::string press(const std::string& picture) { return run("press " + picture); }

    // The events since the last look, as the driver's `log` gives them.
    std::vector<std::string> events() { return director().events().take(); }
    static std::string messageBox(const std::string& title, const std::string& message) {
        return "{\"kind\":\"messageBox\",\"title\":\"" + title + "\",\"message\":\"" + message + "\"}";
    }

    int storedInt(const char* key, int fallback) { return director().store().getIntegerForKey(key, fallback); }
    bool storedBool(const char* key) { return director().store().getBoolForKey(key, false); }
    void set(const std::string& key, const std::string& value) { ASSERT_EQ(run("set " + key + " " + value), kOk); }

    // Notes every store write while it lives.
    class Writes {
    public:
        explicit Writes(engine::Director& d) : director_(d), log_(d.store()) { swapIn(&log_); }
        ~Writes() { swapIn(&log_.inner()); }
        const std::vector<std::string>& list() const { return log_.writes; }

    private:
        void swapIn(engine::KeyValueStore* store) {
            director_.attach(&director_.audio(), store, &director_.phone(), &director_.social());
        }
        engine::Director& director_;
        RecordingStore log_;
    };

    Home* home = nullptr;

private:
    void saveBonuses() {
        bonuses_ = {TimeBonusBlock::BONUS_TIME, MoveBonusBlock::BONUS_MOVE, JuiceBlock::BONUS_FRUIT,
                    FireBlock::BONUS_FIRE, PotionBlock::BONUS_POTION};
    }
    void restoreBonuses() {
        TimeBonusBlock::BONUS_TIME = bonuses_[0];
        MoveBonusBlock::BONUS_MOVE = bonuses_[1];
        JuiceBlock::BONUS_FRUIT = bonuses_[2];
        FireBlock::BONUS_FIRE = bonuses_[3];
        PotionBlock::BONUS_POTION = bonuses_[4];
    }
    std::vector<int> bonuses_;
};

}  // namespace nvtest
