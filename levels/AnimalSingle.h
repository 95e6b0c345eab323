// One hungry animal of the play screen: its picture, its vertical food bar,
// the icon of the food it eats and its counter of eaten and wanted food.
#pragma once
#include "platform/Geometry.h"

namespace engine {
class BitmapLabel;
class Sprite;
}  // namespace engine

class AnimalSingle {
public:
    // Height of the empty bar; the red fill grows up to it.
    static constexpr int kBarHeight = 170;

    // Builds the parts around `position` (the group's points) without adding
    // them anywhere: the group adds the ones it shows.
    AnimalSingle(const char* picture, engine::Vec2 position);
    ~AnimalSingle();
    AnimalSingle(const AnimalSingle&) = delete;
    AnimalSingle& operator=(const AnimalSingle&) = delete;

    // Both keep `fruit` within 0 and `maxFruit` and redraw the bar.
    void addFruit(int delta);
    void setFruit(int value);
    // A slot 0 to 6 gets the icon of its food; any other value gets none.
    void setFruitType(int slot);

    // Every part is retained here as well as by the tree it may join, so the
    // parts of a hidden animal live exactly as long as the animal.
    engine::BitmapLabel* countLabel = nullptr;
    engine::Sprite* bullet = nullptr;
    engine::Sprite* picture = nullptr;
    engine::Sprite* barBack = nullptr;
    engine::Sprite* barWhite = nullptr;
    engine::Sprite* barRed = nullptr;
    engine::Sprite* foodIcon = nullptr;
    engine::Vec2 position;
    int maxFruit = 25;
    int fruit = 0;
    int fruitType = -1;  // no slot until the play screen gives one

private:
    void clampAndRedraw(long long wanted);
};
