/*
 * Copies a level's database record into the static settings that the rest of the game reads.
 * copySettings runs first and stores the level number in PopUp::levelDatabase; copyBoardGeometry
 * later reads that number back to find the same record. The play screen sizes its grid and places
 * its cells from this geometry, so both calls have to come before it is created.
 */
#include "board/LevelLaunch.h"

#include "blocks/BlockBatch.h"
#include "blocks/BlockCreator.h"
#include "blocks/FireBlock.h"
#include "blocks/JuiceBlock.h"
#include "blocks/Label.h"
#include "blocks/MoveBonusBlock.h"
#include "blocks/PotionBlock.h"
#include "blocks/TimeBonusBlock.h"
#include "board/BlockCombo.h"
#include "board/Play.h"
#include "board/PopUp.h"
#include "levels/Animal.h"
#include "levels/Database.h"
#include "services/SavedProgress.h"



namespace LevelLaunch {

bool copySettings(int level) {
    const LevelRequirement* r = Database::dbl.level(level);
    if (!r) return false;
    // Set after the record has been found, so an unknown level leaves the current one in place.
    PopUp::levelDatabase = level;

    BlockCreator::NUMBER_OF_GEM = r->numberOfGem;
    BlockCreator::USE_FROZEN = r->useFrozen;
    BlockCreator::USE_POISON = r->usePoison;
    BlockCreator::USE_BLIZZARD = r->useBlizzard;
    BlockCreator::USE_TIME_BOMB = r->useTimeBomb;
    BlockCreator::USE_MOVE_BOMB = r->useMoveBomb;
    BlockCreator::CH_OF_BLIZZARD = r->chOfBlizzard;
    BlockCreator::CH_OF_FROZEN = r->chOfFrozen;
    BlockCreator::CH_OF_POISON = r->chOfPoison;
    BlockCreator::CH_OF_TIME_BOMB = r->chOfTimeBomb;
    BlockCreator::CH_OF_MOVE_BOMB = r->chOfMoveBomb;
    BlockCreator::FROZEN_STRENGTH = r->frozenStrength;

    // Juice, fire and potion follow the level number instead of a field of the record: level 170
    // turns on fire and neither of the other two.
    if (level >= 161 && level <= 168) BlockCreator::USE_JUICE = true;
    if (level >= 169 && level <= 176) BlockCreator::USE_FIRE = true;
    if (level >= 177 && level <= 184) BlockCreator::USE_POTION = true;

    BlockCreator::USE_CLEAR = r->useClear;
    BlockCreator::CH_OF_CLEAR = r->chOfClear;
    BlockCombo::USE_FRUIT_ICE = r->useFruitIce;

    // These bonus values come from the player's saved items, not from the level record, so they
    // are read again at each launch.
    TimeBonusBlock::BONUS_TIME = SavedProgress::itemLevel("data_time");
    MoveBonusBlock::BONUS_MOVE = SavedProgress::itemLevel("data_move");
    FireBlock::BONUS_FIRE = SavedProgress::itemLevel("data_fire");
    PotionBlock::BONUS_POTION = SavedProgress::itemLevel("data_potion");
    JuiceBlock::BONUS_FRUIT = SavedProgress::itemLevel("data_fruit");

    Label::scoreVar = 0;
    Label::scoreRatio = 1;
    Label::moveVar = r->moveVar;
    Label::timeVar = r->timeVar;
    Label::labelDisplay = r->labelDisplay;

    Animal::hewan1nameID = r->hewan1NameId;
    Animal::hewan2nameID = r->hewan2NameId;
    Animal::hewan3nameID = r->hewan3NameId;
    Play::LEVEL_GAME = r->levelGame;
    Play::bgTheme = r->bgTheme;
    Play::Hewan1FruitNeed = r->hewan1FruitNeed;
    Play::Hewan2FruitNeed = r->hewan2FruitNeed;
    Play::Hewan3FruitNeed = r->hewan3FruitNeed;
    Play::Hewan1FruitType = r->hewan1FruitType;
    Play::Hewan2FruitType = r->hewan2FruitType;
    Play::Hewan3FruitType = r->hewan3FruitType;
    Play::HewanDisplay = r->hewanDisplay;

    // The record must hold seven entries here, as all of them are passed on.
    const int* f = r->fruitUsed;
    Database::dbf.setFruitUsed(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
    return true;
}

void copyBoardGeometry() {
    const LevelRequirement* r = Database::dbl.level(PopUp::levelDatabase);
    // Without a record the geometry of the level before stays in force.
    if (!r) return;
    Play::BLOCKCOL = r->blockCol;
    Play::BLOCKROW = r->blockRow;
    BlockBatch::BLOCKSIZE = r->blockSize;
    BlockBatch::GAP_X = r->gapX;
    BlockBatch::GAP_Y = r->gapY;
}

}  // namespace LevelLaunch
