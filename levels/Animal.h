// The group of one to three hungry animals at the top of the play screen.
// All three animals always exist; only the first `shownCount` are shown, fed
// and counted.
#pragma once

namespace engine {
class Node;
}
class AnimalSingle;

class Animal {
public:
    // Animal numbers of the running level (picture and name), set by the level launch.
    static int hewan1nameID;
    static int hewan2nameID;
    static int hewan3nameID;

    static constexpr int kPictures = 94;  // animal numbers 0 to 93 have a picture
    static constexpr int kNames = 91;     // 0 to 90 also have a name
    static constexpr int kTextSize = 40;
    static const char pictureTable[kPictures][kTextSize];
    static const char nameTable[kNames][kTextSize];

    // Safe look-ups: a number without a picture falls back to animal 0 (with
    // one warning per run); a number with a picture but no name gives "".
    static const char* pictureOf(int animal);
    static const char* nameOf(int animal);

    explicit Animal(int count);
    ~Animal();
    Animal(const Animal&) = delete;
    Animal& operator=(const Animal&) = delete;

    // `which` 1 and 2 select the first and second animal, anything else the third.
    void setMaxFruit(int which, int amount);
    void setFruitType(int which, int slot);
    void displayFruitType();
    void displayAnimal(int count);
    // Feed the shown animal that eats `slot`; nothing once the level has ended.
    void addFruit(int slot, int delta);
    void setFruit(int slot, int value);
    bool checkFruitTypeID(int slot) const;
    bool isAllAnimalSatisfied() const;

    engine::Node* node = nullptr;  // retained; the play screen places and adds it
    AnimalSingle* single1 = nullptr;
    AnimalSingle* single2 = nullptr;
    AnimalSingle* single3 = nullptr;
    bool active = true;
    int shownCount = 0;

private:
    AnimalSingle* select(int which) const;
    AnimalSingle* eaterOf(int slot) const;
};
