// The vocabulary of the level table: one LevelRow is one line of the table, written the way
// a level designer reads a level (limit, theme, board, kinds, animals, pictures, specials,
// item buttons). DBLevel turns each row into a LevelRequirement through its setters.
#pragma once

namespace level_table {

// Item button codes of the start pop-up.
enum Item : int { kTime = 0, kMove = 1, kFire = 2, kPotion = 3, kJuice = 4 };

struct Limit {
    int kind;   // 0 moves, 1 time units
    int amount;
};
constexpr Limit moves(int n) { return {0, n}; }
constexpr Limit timed(int units) { return {1, units}; }

// An animal of the level: its number, how much it wants, of which food slot. An entry
// with need 0 is no animal; the record then keeps its default for that place.
struct Goal {
    int animal = 0;
    int need = 0;
    int slot = 0;
};

// The special kinds switched on, each with its chance in thousandths. A kind left at
// chance 0 is off and its record chance keeps the default.
struct Specials {
    int frozen = 0;
    int strength = 1;
    int poison = 0;
    int bubble = 0;
    int timeBomb = 0;
    int moveBomb = 0;
    bool bigPoison = false;
    bool ice = false;
};
constexpr Specials none{};
constexpr Specials frozen(int chance, int strength) { return {.frozen = chance, .strength = strength}; }
constexpr Specials poison(int chance) { return {.poison = chance}; }
constexpr Specials bubble(int chance) { return {.bubble = chance}; }
constexpr Specials timeBomb(int chance) { return {.timeBomb = chance}; }
constexpr Specials moveBomb(int chance) { return {.moveBomb = chance}; }
constexpr Specials bigPoison{.bigPoison = true};
constexpr Specials ice{.ice = true};
// Combines the kinds of both sides.
constexpr Specials operator+(Specials a, const Specials& b) {
    if (b.frozen) {
        a.frozen = b.frozen;
        a.strength = b.strength;
    }
    if (b.poison) a.poison = b.poison;
    if (b.bubble) a.bubble = b.bubble;
    if (b.timeBomb) a.timeBomb = b.timeBomb;
    if (b.moveBomb) a.moveBomb = b.moveBomb;
    a.bigPoison = a.bigPoison || b.bigPoison;
    a.ice = a.ice || b.ice;
    return a;
}

// The item buttons; the places the pop-up does not show keep the record's defaults.
struct Buttons {
    int display = 0;
    int type1 = kMove;
    int type2 = kFire;
    int type3 = kPotion;
    int type4 = kJuice;
};
constexpr Buttons noItems{};
constexpr Buttons items(Item a, Item b) { return {2, a, b, kPotion, kJuice}; }
constexpr Buttons items(Item a, Item b, Item c) { return {3, a, b, c, kJuice}; }
constexpr Buttons items(Item a, Item b, Item c, Item d) { return {4, a, b, c, d}; }

struct LevelRow {
    int level;
    Limit limit;
    int theme;
    int columns;
    int rows;
    int gems;           // ordinary food kinds dealt
    Goal goals[3];      // the animals shown, first animal first
    int pictures[7];    // picture of food slots 0 to 6
    Specials specials;
    Buttons buttons;
};

}  // namespace level_table
