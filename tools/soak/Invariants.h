// What must hold whenever a play screen's board is at rest, whatever was
// played before: each break is described in words, none means all is well.
#pragma once
#include "blocks/Block.h"
#include "blocks/BlockCodes.h"
#include "board/BlockCombo.h"
#include "blocks/Label.h"
#include "board/Play.h"
#include "services/SavedProgress.h"
#include "levels/Animal.h"
#include "levels/AnimalSingle.h"
#include "platform/Store.h"

#include <map>
#include <string>
#include <vector>

namespace soak {

inline bool atRest(const Play& play) { return play.boardReady && play.atRest() && !play.swapPending; }

inline std::string cellName(int c, int r) { return "cell " + std::to_string(c) + "," + std::to_string(r); }

// Every cell holds a piece that knows it stands there, of a real food slot.
inline void checkCells(const Play& play, std::vector<std::string>& breaks) {
    for (int c = 0; c < Play::BLOCKCOL; ++c) {
        for (int r = 0; r < Play::BLOCKROW; ++r) {
            const Block* b = play.board[c][r];
            if (!b) {
                breaks.push_back(cellName(c, r) + " is empty");
                continue;
            }
            if (b->column != c || b->row != r)
                breaks.push_back(cellName(c, r) + " holds a piece that thinks it is at " + cellName(b->column, b->row));
            const bool food = b->equipID == equip::kStone ? b->fruitType == kStoneFood : b->fruitType >= 0 && b->fruitType <= 6;
            if (!food) breaks.push_back(cellName(c, r) + " holds food " + std::to_string(b->fruitType));
        }
    }
}

// No run of three equal foods stands at rest, but for those the last pass of
// the cascade (the one that ate nothing) could not eat or did not see: frozen
// foods, which only lose strength, with at most the one bonus food that pass
// made of them; and, in the levels of the ice rule, a run of ice foods, which
// that pass may have made by turning a piece of a group of strong frozen
// foods into one.
inline void checkRuns(const Play& play, std::vector<std::string>& breaks) {
    const auto matches = [](const Block* b) { return b && b->equipID != equip::kRainbow && b->equipID != equip::kStone; };
    const auto scan = [&](int dc, int dr) {
        for (int c = 0; c < Play::BLOCKCOL; ++c) {
            for (int r = 0; r < Play::BLOCKROW; ++r) {
                const Block* first = play.board[c][r];
                if (!matches(first)) continue;
                const int pc = c - dc, pr = r - dr;
                if (pc >= 0 && pr >= 0 && matches(play.board[pc][pr]) &&
                    play.board[pc][pr]->fruitType == first->fruitType)
                    continue;  // not the start of a run
                int length = 0;
                int frozen = 0, bonus = 0;
                std::string pieces;
                for (int k = 0;; ++k) {
                    const int x = c + k * dc, y = r + k * dr;
                    if (x >= Play::BLOCKCOL || y >= Play::BLOCKROW) break;
                    const Block* b = play.board[x][y];
                    if (!matches(b) || b->fruitType != first->fruitType) break;
                    ++length;
                    frozen += b->equipID == equip::kFrozen;
                    bonus += b->equipID == equip::kBonus;
                    pieces += " " + std::to_string(b->equipID) + "/" + std::to_string(b->minorID) +
                              (b->animating ? "a" : "");
                }
                const bool iceRule = BlockCombo::USE_FRUIT_ICE && first->fruitType == 6;
                if (length >= 3 && !iceRule && !(frozen + bonus == length && bonus <= 1 && frozen >= 2))
                    breaks.push_back("a run of " + std::to_string(length) + " of food " +
                                     std::to_string(first->fruitType) + (dc ? " in row " : " in column ") +
                                     std::to_string(dc ? r : c) + " from " + cellName(c, r) + " stands at rest (equip/strength:" +
                                     pieces + ")");
            }
        }
    };
    scan(1, 0);
    scan(0, 1);
}

inline void checkCounters(const Play& play, std::vector<std::string>& breaks) {
    if (Label::moveVar < 0 && Label::labelDisplay == 0)
        breaks.push_back("moves left read " + std::to_string(Label::moveVar));
    if (Label::timeVar < 0 && Label::labelDisplay == 1)
        breaks.push_back("time left reads " + std::to_string(Label::timeVar));
    if (play.animals) {
        const AnimalSingle* singles[3] = {play.animals->single1, play.animals->single2, play.animals->single3};
        for (int i = 0; i < play.animals->shownCount && i < 3; ++i) {
            if (singles[i]->fruit < 0 || singles[i]->fruit > singles[i]->maxFruit)
                breaks.push_back("animal " + std::to_string(i + 1) + " holds " + std::to_string(singles[i]->fruit) +
                                 " of " + std::to_string(singles[i]->maxFruit));
        }
    }
}

// What the game itself wrote to a store that started fresh stays in reach.
inline void checkProgress(const std::map<std::string, engine::KeyValueStore::Value>& stored,
                          std::vector<std::string>& breaks) {
    struct Bound {
        const char* key;
        int low, high;
    };
    const Bound bounds[] = {{"myCoin", 0, 2147483647},        {"myDiamond", 0, 2147483647},
                            {"DBStars", 0, SavedProgress::kMostStars}, {"Locker", 0, SavedProgress::kLastLockerValue},
                            {"data_time", 0, 5},              {"data_move", 0, 5},
                            {"data_fruit", 0, 5},             {"data_fire", 0, 5},
                            {"data_potion", 0, 5}};
    for (const Bound& b : bounds) {
        auto it = stored.find(b.key);
        if (it == stored.end()) continue;
        const int* v = std::get_if<int>(&it->second);
        if (!v) breaks.push_back(std::string(b.key) + " is stored as a bool");
        else if (*v < b.low || *v > b.high) breaks.push_back(std::string(b.key) + " is stored as " + std::to_string(*v));
    }
}

inline std::vector<std::string> checkAtRest(const Play& play) {
    std::vector<std::string> breaks;
    checkCells(play, breaks);
    checkRuns(play, breaks);
    checkCounters(play, breaks);
    return breaks;
}

}  // namespace soak
