/*
 * Saves the process-wide state of the game into one object and writes it back. A single list of
 * statics drives both directions: take appends the raw bytes of each value to a buffer in list
 * order, and restore reads them in that same order, so no names or offsets are stored. The level
 * records, the lock, the picture map and the lrand48 state are copied on their own after the
 * statics. restore needs an object that take has filled.
 */
#include "tools/lab/StartState.h"

#include "blocks/BlockBatch.h"
#include "blocks/BlockCreator.h"
#include "blocks/FireBlock.h"
#include "blocks/JuiceBlock.h"
#include "blocks/Label.h"
#include "blocks/MoveBonusBlock.h"
#include "blocks/MoveReduceBlock.h"
#include "blocks/PotionBlock.h"
#include "blocks/TimeBonusBlock.h"
#include "blocks/TimeReduceBlock.h"
#include "board/BlockCombo.h"
#include "board/Play.h"
#include "board/PopUp.h"
#include "frontend/Tutorial.h"
#include "levels/Animal.h"
#include "levels/Database.h"
#include "services/PhoneAds.h"
#include "services/Screens.h"
#include "services/Sound.h"

#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace lab {

namespace {

// Every writable static of the game, in one fixed order. (The director is the
// run's own, the log level the lab's, and the front end names its screens once
// at load; a damaged animal number warns once a process, which changes nothing
// a run reports.)
template <class Visit>
void eachStatic(Visit&& v) {
    // Saving and restoring both walk this list, so one entry added here covers both; a static left
    // out would carry its value from one run into the next.
    v(BlockBatch::BLOCKSIZE), v(BlockBatch::GAP_X), v(BlockBatch::GAP_Y);
    v(BlockCombo::USE_FRUIT_ICE);
    v(BlockCreator::NUMBER_OF_GEM);
    v(BlockCreator::USE_BLIZZARD), v(BlockCreator::USE_FROZEN), v(BlockCreator::USE_POISON);
    v(BlockCreator::USE_TIME_BOMB), v(BlockCreator::USE_MOVE_BOMB), v(BlockCreator::USE_CLEAR);
    v(BlockCreator::USE_TIME), v(BlockCreator::USE_MOVE), v(BlockCreator::USE_FIRE);
    v(BlockCreator::USE_POTION), v(BlockCreator::USE_JUICE);
    v(BlockCreator::CH_OF_BLIZZARD), v(BlockCreator::CH_OF_FROZEN), v(BlockCreator::FROZEN_STRENGTH);
    v(BlockCreator::CH_OF_POISON), v(BlockCreator::CH_OF_TIME_BOMB), v(BlockCreator::CH_OF_MOVE_BOMB);
    v(BlockCreator::CH_OF_CLEAR), v(BlockCreator::CH_OF_ITEM), v(BlockCreator::CH_OF_TIME);
    v(BlockCreator::CH_OF_MOVE), v(BlockCreator::CH_OF_FIRE), v(BlockCreator::CH_OF_POTION);
    v(BlockCreator::CH_OF_JUICE), v(BlockCreator::CH_OF_COLOUR), v(BlockCreator::CH_OF_RELOAD);
    v(FireBlock::BONUS_FIRE), v(JuiceBlock::BONUS_FRUIT), v(PotionBlock::BONUS_POTION);
    v(MoveBonusBlock::BONUS_MOVE), v(MoveReduceBlock::BONUS_MOVE);
    v(TimeBonusBlock::BONUS_TIME), v(TimeReduceBlock::BONUS_TIME);
    v(Label::scoreVar), v(Label::scoreRatio), v(Label::moveVar), v(Label::timeVar), v(Label::labelDisplay);
    v(Play::BLOCKCOL), v(Play::BLOCKROW), v(Play::PauseGamePlay), v(Play::LEVEL_GAME), v(Play::bgTheme);
    v(Play::HewanDisplay), v(Play::COIN);
    v(Play::Hewan1FruitNeed), v(Play::Hewan2FruitNeed), v(Play::Hewan3FruitNeed);
    v(Play::Hewan1FruitType), v(Play::Hewan2FruitType), v(Play::Hewan3FruitType);
    v(PopUp::openMarketTemp), v(PopUp::itemDisplay);
    v(PopUp::itemType1), v(PopUp::itemType2), v(PopUp::itemType3), v(PopUp::itemType4);
    v(Animal::hewan1nameID), v(Animal::hewan2nameID), v(Animal::hewan3nameID);
    v(Database::levelDatabase);
    v(Screens::nextLv);
    v(Sound::SoundSetting);
    v(PhoneAds::interstitialAdsCount);
    v(Tutorial::count);
}

}  // namespace

StartState StartState::take() {
    StartState s;
    eachStatic([&s](const auto& value) {
        // Values are copied as raw bytes, which would break a type that owns memory, such as
        // std::string; the build stops if one enters the list.
        static_assert(std::is_trivially_copyable_v<std::remove_cvref_t<decltype(value)>>);
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        s.statics_.insert(s.statics_.end(), bytes, bytes + sizeof value);
    });
    // A null entry is kept as an empty optional, so that index i means the same record here and in
    // the table.
    for (const LevelRequirement* r : Database::dbl.levels)
        s.records_.push_back(r ? std::optional<LevelRequirement>(*r) : std::nullopt);
    s.locker_ = Database::dbl.locker;
    s.fruit_ = Database::dbf;
    // seed48 hands back the state it replaces; the state is then put back as it was.
    unsigned short probe[3] = {0, 0, 0};
    const unsigned short* was = seed48(probe);
    // The pointer leads to a buffer inside the library that the next seed48 call overwrites, so
    // the state is copied out first.
    std::memcpy(s.random_.data(), was, sizeof probe);
    std::memcpy(probe, s.random_.data(), sizeof probe);
    seed48(probe);
    return s;
}

void StartState::restore() const {
    size_t at = 0;
    eachStatic([this, &at](auto& value) {
        std::memcpy(&value, statics_.data() + at, sizeof value);
        at += sizeof value;
    });
    for (size_t i = 0; i < records_.size(); ++i) {
        // The record is overwritten in place, so pointers to it stay valid; an entry that was null
        // then or is null now is skipped.
        if (LevelRequirement* r = Database::dbl.levels[i]; r && records_[i]) *r = *records_[i];
    }
    Database::dbl.locker = locker_;
    Database::dbf = fruit_;
    // seed48 takes a non-const array, while random_ is const in this method, hence the local copy.
    unsigned short state[3];
    std::memcpy(state, random_.data(), sizeof state);
    seed48(state);
}

}  // namespace lab
