// A play screen of a real level, run headless, with a way to lay out its board
// from text for scenarios. Row strings go from the top row down; cells are
// separated by spaces:
//   0-6   a plain food        S    a stone
//   0b    a bonus food 0      0r   a rainbow food (hidden food 0)
//   0p    a poison food 0     0f2  a frozen food 0 of strength 2
#pragma once
#include "blocks/Block.h"
#include "blocks/BlockBatch.h"
#include "blocks/BlockCodes.h"
#include "blocks/Label.h"
#include "board/Play.h"
#include "frontend/LevelEntry.h"
#include "support/HeadlessFixture.h"

#include <sstream>
#include <string>
#include <vector>

namespace nvtest {

class PlayFixture : public HeadlessFixture {
protected:
    // Opens the play screen of a level as the player meets it: its tutorial or
    // target pop-up shows first and nothing runs yet.
    void openOnly(int level) {
        addGameCommands(driver());
        ASSERT_TRUE(openLevelDirectly(level));
        play = runningPlay();
        ASSERT_NE(play, nullptr);
    }
    // Opens it and starts the run: skips a tutorial, then presses the target's OK.
    void open(int level) {
        openOnly(level);
        frames(30);
        if (run("press tutorial/button_skip.png") == "{\"ok\":true}") frames(30);
        ASSERT_EQ(run("press button/button_ok.png"), "{\"ok\":true}");
        ASSERT_TRUE(play->isTouchEnabled());
    }

    // Lays out the whole board; every piece stands on its cell, at rest.
    void setBoard(const std::vector<std::string>& rowsTopFirst) {
        ASSERT_EQ(static_cast<int>(rowsTopFirst.size()), Play::BLOCKROW);
        for (int i = 0; i < Play::BLOCKROW; ++i) {
            const int row = Play::BLOCKROW - 1 - i;
            std::istringstream in(rowsTopFirst[i]);
            std::string cell;
            for (int column = 0; column < Play::BLOCKCOL; ++column) {
                ASSERT_TRUE(in >> cell) << "row " << row;
                place(column, row, cell);
            }
        }
    }

    void place(int column, int row, const std::string& cell) {
        int kind = kind::kPlain, equip = equip::kPlain, minor = 1, fruit = 0;
        if (cell == "S") {
            equip = equip::kStone;
            fruit = kStoneFood;
        } else {
            fruit = cell[0] - '0';
            if (cell.size() > 1) {
                switch (cell[1]) {
                    case 'b': equip = equip::kBonus; break;
                    case 'r': equip = equip::kRainbow; break;
                    case 'p': equip = equip::kPoison; break;
                    case 'f':
                        equip = equip::kFrozen;
                        minor = cell.size() > 2 ? cell[2] - '0' : 1;
                        break;
                    default: FAIL() << "unknown cell " << cell;
                }
            }
        }
        ASSERT_TRUE(play->placePiece(column, row, kind, equip, minor, fruit)) << cell << " at " << column << "," << row;
    }

    Block* at(int column, int row) const { return play->board[column][row]; }
    // The foods of a row, left to right, as text ("0 1 2 ...").
    std::string foodsOfRow(int row) const {
        std::string out;
        for (int c = 0; c < Play::BLOCKCOL; ++c) {
            if (c) out += ' ';
            out += std::to_string(at(c, row)->fruitType);
        }
        return out;
    }
    // Where a touch on a cell lands.
    engine::Vec2 centre(int column, int row) const {
        return {static_cast<float>(BlockBatch::GAP_X + BlockBatch::BLOCKSIZE * column),
                static_cast<float>(BlockBatch::GAP_Y + BlockBatch::BLOCKSIZE * row)};
    }
    std::string drag(int c1, int r1, int c2, int r2) {
        const engine::Vec2 a = centre(c1, r1), b = centre(c2, r2);
        return run("drag " + std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(b.x) + " " +
                   std::to_string(b.y));
    }
    // Runs frames until the board is open to input again; false if it never is.
    bool settle(int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            frames(1);
            if (play->boardReady && play->atRest()) return true;
        }
        return false;
    }
    bool boardFull() const {
        for (const auto& column : play->board) {
            for (const Block* b : column) {
                if (!b) return false;
            }
        }
        return true;
    }

    // A 5 x 5 board of foods 0 to 2 with no run and no possible move.
    static std::vector<std::string> quietFive() {
        return {"0 1 2 0 1", "1 2 0 1 2", "2 0 1 2 0", "0 1 2 0 1", "1 2 0 1 2"};
    }

    Play* play = nullptr;
};

}  // namespace nvtest
