// The two numbers that make a piece more than a food: its equip code
// (`Block::equipID`, the marker it shows and the rules the board applies to
// it) and its kind number (`Block::classID`, the class that runs when it is
// eaten). The fields stay plain ints, as the level layouts and the saved
// scenarios store them; these names are what the code compares them with.
#pragma once

namespace equip {
enum Code : int {
    kPlain = 0,
    kBonus = 1,      // matches of four and crossings; the juice effect
    kRainbow = 2,    // touching it eats a whole food; never part of a run
    kFrozen = 3,     // minorID: hits left, 1 to 3
    kBubble = 4,     // carried by BlizzardBlock
    kPoison = 5,
    kTime = 6,       // minorID 1: time food, 2: time bomb
    kMove = 7,       // minorID 1: move food, 2: move bomb
    kFire = 8,
    kPotion = 9,
    kJuice = 10,
    kColour = 11,
    kShuffle = 12,
    kStone = 13,     // never matched, touched, swapped or reshuffled
    kBigPoison = 14,  // carried by ClearBlock
};
constexpr int kFirst = kPlain;
constexpr int kLast = kBigPoison;

// The variant of a time or move equip code.
constexpr int kFood = 1;
constexpr int kBomb = 2;
}  // namespace equip

namespace kind {
enum Number : int {
    kPlain = 0,     // Block
    kBlizzard = 1,  // BlizzardBlock
    kTime = 2,      // TimeBonusBlock, TimeReduceBlock
    kMove = 3,      // MoveBonusBlock, MoveReduceBlock
    kFire = 4,      // FireBlock
    kPotion = 5,    // PotionBlock
    kJuice = 6,     // JuiceBlock
    kColour = 7,    // ColourBlock
    kReload = 8,    // ReloadBlock
    kClear = 10,    // ClearBlock; no class has 9
};
constexpr bool known(int number) { return (number >= kPlain && number <= kReload) || number == kClear; }

// The kind that carries an equip code: the makers always pair them so.
constexpr int carrying(int code) {
    switch (code) {
        case equip::kBubble: return kBlizzard;
        case equip::kTime: return kTime;
        case equip::kMove: return kMove;
        case equip::kFire: return kFire;
        case equip::kPotion: return kPotion;
        case equip::kJuice: return kJuice;
        case equip::kColour: return kColour;
        case equip::kShuffle: return kReload;
        case equip::kBigPoison: return kClear;
        default: return kPlain;
    }
}
}  // namespace kind

// The food slot of a stone: no food has it, so a stone never matches.
constexpr int kStoneFood = 9;
