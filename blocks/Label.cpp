#include "blocks/Label.h"

#include "platform/BitmapLabel.h"

#include <charconv>
#include <string_view>

int Label::scoreVar = 0;
int Label::scoreRatio = 1;
int Label::moveVar = 40;
int Label::timeVar = 60;
int Label::labelDisplay = 1;

namespace {
engine::BitmapLabel* readOut(engine::Node* parent, engine::Vec2 at) {
    engine::BitmapLabel* l = engine::BitmapLabel::create(" ", "font/geek.fnt");
    l->setScale(0.6f);
    l->setAnchorPoint({0, 0.5f});  // grows to the right as the number gets longer
    l->setPosition(at);
    parent->addChild(l, 0);
    return l;
}

// The read-outs change with every food eaten: the text is put together
// without printf, and a text that reads the same is left alone.
void show(engine::BitmapLabel* label, std::string_view prefix, int value) {
    if (!label) return;
    char text[32];
    prefix.copy(text, prefix.size());
    const auto end = std::to_chars(text + prefix.size(), text + sizeof text, value).ptr;
    label->setString(std::string_view(text, static_cast<size_t>(end - text)));
}
}  // namespace

Label* Label::create(engine::Vec2 origin, engine::Vec2 offset) {
    auto* l = new Label(origin, offset);
    l->autorelease();
    return l;
}

Label::Label(engine::Vec2 origin, engine::Vec2 offset) {
    if (labelDisplay != 0) {
        timeLabel = readOut(this, origin);
        setTime(timeVar);
    } else {
        moveLabel = readOut(this, origin);
        setMove(moveVar);
    }
    scoreLabel = readOut(this, origin + offset);
    setScore(scoreVar);
}

void Label::setScore(int score) { show(scoreLabel, "Score: ", score); }

void Label::setMove(int moves) { show(moveLabel, "Move: ", moves); }

void Label::setTime(int time) { show(timeLabel, "Time: ", time); }

void Label::updateLabel() {
    setScore(scoreVar);
    if (labelDisplay != 0) {
        setTime(timeVar);
    } else {
        setMove(moveVar);
    }
}
