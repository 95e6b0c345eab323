#include "levels/AnimalSingle.h"

#include "levels/DBFruit.h"
#include "platform/BitmapLabel.h"
#include "platform/Sprite.h"

#include <algorithm>
#include <cstdio>

using engine::Vec2;

namespace {
// Keeps a new engine object alive outside the tree until the animal goes.
template <class T>
T* kept(T* object) {
    if (object) object->retain();
    return object;
}
void drop(engine::Ref* object) {
    if (object) object->release();
}
}  // namespace

AnimalSingle::AnimalSingle(const char* pictureFile, Vec2 base) : position(base) {
    const float x = base.x, y = base.y;

    bullet = kept(engine::Sprite::create("gem/bar_bulet.png"));
    bullet->setAnchorPoint({1, 0});
    bullet->setPosition(x + 48, y - 20);

    picture = kept(engine::Sprite::create(pictureFile ? pictureFile : ""));
    picture->setScale(0.85f);
    picture->setAnchorPoint({1, 0});
    picture->setPosition(x, y);

    barBack = kept(engine::Sprite::create("barBack.png"));
    barBack->setAnchorPoint({0, 0});
    barBack->setPosition(x, y);

    // The bar pictures are one point square, so the scales are sizes in points.
    barWhite = kept(engine::Sprite::create("BarWhite.png"));
    barWhite->setScaleX(13);
    barWhite->setScaleY(static_cast<float>(kBarHeight));
    barWhite->setAnchorPoint({0, 0});
    barWhite->setPosition(x + 12, y + 15);

    barRed = kept(engine::Sprite::create("BarRed.png"));
    barRed->setScaleX(13);
    barRed->setScaleY(2);
    barRed->setAnchorPoint({0, 0});
    barRed->setPosition(x + 12, y + 15);

    char text[32];
    std::snprintf(text, sizeof text, "0/%d", maxFruit);
    countLabel = kept(engine::BitmapLabel::create(text, "font/geek.fnt"));
    countLabel->setAnchorPoint({0.5f, 0});
    countLabel->setScale(0.5f);
    countLabel->setPosition(x, y + 200);
}

AnimalSingle::~AnimalSingle() {
    drop(countLabel);
    drop(bullet);
    drop(picture);
    drop(barBack);
    drop(barWhite);
    drop(barRed);
    drop(foodIcon);
}

void AnimalSingle::addFruit(int delta) { clampAndRedraw(static_cast<long long>(fruit) + delta); }

void AnimalSingle::setFruit(int value) { clampAndRedraw(value); }

void AnimalSingle::setFruitType(int slot) {
    fruitType = slot;
    // A replaced icon must not stay on screen beside the new one.
    if (foodIcon) {
        foodIcon->removeFromParent();
        drop(foodIcon);
        foodIcon = nullptr;
    }
    if (slot < 0 || slot > 6) return;
    foodIcon = kept(engine::Sprite::create(Database::dbf.pictureOfSlot(slot)));
    foodIcon->setScale(0.5f);
    foodIcon->setAnchorPoint({0.125f, 0.25f});
    foodIcon->setPosition(position);
}

void AnimalSingle::clampAndRedraw(long long wanted) {
    // Upper bound first: with a wanted amount below zero the count still ends at 0.
    wanted = std::min<long long>(wanted, maxFruit);
    wanted = std::max<long long>(wanted, 0);
    fruit = static_cast<int>(wanted);

    // Integer steps on purpose: with large amounts the bar moves only every few foods.
    // The product is widened so that huge amounts cannot overflow; a bar that
    // wants nothing is full.
    const long long h = maxFruit > 0 ? static_cast<long long>(fruit) * kBarHeight / maxFruit : kBarHeight;
    const float fh = static_cast<float>(h);
    const float x = position.x, y = position.y;

    barRed->setScaleY(fh);
    if (foodIcon) foodIcon->setPosition(x, y + fh);
    bullet->setPosition(x + 48, y + fh - 20);

    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", fruit, maxFruit);
    countLabel->setString(text);
}
