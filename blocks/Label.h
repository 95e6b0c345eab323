// The read-out at the top of the play screen (score and the moves or the time
// left) and the home of the level-run counters.
#pragma once
#include "platform/Node.h"

namespace engine {
class BitmapLabel;
}

class Label : public engine::Node {
public:
    // Level-run counters; the level launch and every retry reset them.
    static int scoreVar;
    static int scoreRatio;    // chain multiplier of the removal passes
    static int moveVar;       // moves left
    static int timeVar;       // time units left
    static int labelDisplay;  // 0: the level is move-limited; otherwise time-limited

    static Label* create(engine::Vec2 origin, engine::Vec2 offset);
    // The moves or the time at `origin`, the score at origin + offset.
    Label(engine::Vec2 origin, engine::Vec2 offset);

    void setScore(int score);
    // Only the read-out the level has is written; the other call does nothing.
    void setMove(int moves);
    void setTime(int time);
    void updateLabel();

    const char* typeName() const override { return "Label"; }

    // Children of this node; the one the level does not use stays null.
    engine::BitmapLabel* scoreLabel = nullptr;
    engine::BitmapLabel* moveLabel = nullptr;
    engine::BitmapLabel* timeLabel = nullptr;
};
