/*
 * Builds the row of hungry animals and routes eaten food to the one that wants it. The constructor
 * turns the three static animal numbers into pictures through the range-checked look-ups, then
 * builds three AnimalSingle objects and puts the parts of the shown ones under `node`. After that
 * the caller sets the amounts and food slots, and calls displayFruitType once the icons exist.
 * Feeding goes by food slot: eaterOf finds the shown animal for it, and that AnimalSingle does the
 * clamping and redrawing. `shownCount` ties it together, deciding what is drawn, who can be fed
 * and whose bar must be full.
 */
#include "levels/Animal.h"

#include "levels/AnimalSingle.h"
#include "platform/BitmapLabel.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Sprite.h"

#include <cstdio>

// Read only while a group is being constructed, so set these first; a later change leaves an
// existing group's pictures as they are.
int Animal::hewan1nameID = 0;
int Animal::hewan2nameID = 0;
int Animal::hewan3nameID = 0;

// The row index is the animal number, shared with nameTable, so inserting or reordering rows in
// one table alone would pair pictures with the wrong names.
const char Animal::pictureTable[Animal::kPictures][Animal::kTextSize] = {
    /*  0 */ "animal/Aligator.png",
    /*  1 */ "animal/Angelfish.png",
    /*  2 */ "animal/Ant.png",
    /*  3 */ "animal/Armadilo.png",
    /*  4 */ "animal/Bat.png",
    /*  5 */ "animal/Bear.png",
    /*  6 */ "animal/Beaver.png",
    /*  7 */ "animal/Bee.png",
    /*  8 */ "animal/Butterfly.png",
    /*  9 */ "animal/Camel.png",
    /* 10 */ "animal/Cat.png",
    /* 11 */ "animal/Caterpillar.png",
    /* 12 */ "animal/Cow.png",
    /* 13 */ "animal/Crab.png",
    /* 14 */ "animal/Deer.png",
    /* 15 */ "animal/Dog.png",
    /* 16 */ "animal/Dolphin.png",
    /* 17 */ "animal/Dragonfly.png",
    /* 18 */ "animal/Duck.png",
    /* 19 */ "animal/Eagle.png",
    /* 20 */ "animal/Elephant.png",
    /* 21 */ "animal/Elk.png",
    /* 22 */ "animal/Flamingo.png",
    /* 23 */ "animal/Fox.png",
    /* 24 */ "animal/Frog.png",
    /* 25 */ "animal/Giraffe.png",
    /* 26 */ "animal/Goat.png",
    /* 27 */ "animal/Goose.png",
    /* 28 */ "animal/Gorilla.png",
    /* 29 */ "animal/GuineaPig.png",
    /* 30 */ "animal/Hamster.png",
    /* 31 */ "animal/Hawk.png",
    /* 32 */ "animal/Hippopotamus.png",
    /* 33 */ "animal/Horse.png",
    /* 34 */ "animal/Hummingbird.png",
    /* 35 */ "animal/Ibis.png",
    /* 36 */ "animal/Iguana.png",
    /* 37 */ "animal/Impala.png",
    /* 38 */ "animal/Jackal.png",
    /* 39 */ "animal/Jaguar.png",
    /* 40 */ "animal/Jellyfish.png",
    /* 41 */ "animal/Kangaroo.png",
    /* 42 */ "animal/Koala.png",
    /* 43 */ "animal/Komodo.png",
    /* 44 */ "animal/LadyBug.png",
    /* 45 */ "animal/Lion.png",
    /* 46 */ "animal/Lizard.png",
    /* 47 */ "animal/Lobster.png",
    /* 48 */ "animal/Loris.png",
    /* 49 */ "animal/Meerkat.png",
    /* 50 */ "animal/Mole.png",
    /* 51 */ "animal/Monkey.png",
    /* 52 */ "animal/Mouse.png",
    /* 53 */ "animal/Nighthawk.png",
    /* 54 */ "animal/Nightiangle.png",
    /* 55 */ "animal/Numbat.png",
    /* 56 */ "animal/Octopus.png",
    /* 57 */ "animal/Ostrich.png",
    /* 58 */ "animal/Owl.png",
    /* 59 */ "animal/Panda.png",
    /* 60 */ "animal/Pelican.png",
    /* 61 */ "animal/Penguin.png",
    /* 62 */ "animal/Pig.png",
    /* 63 */ "animal/PolarBear.png",
    /* 64 */ "animal/Quail.png",
    /* 65 */ "animal/Quokka.png",
    /* 66 */ "animal/Quolls.png",
    /* 67 */ "animal/Rabbit.png",
    /* 68 */ "animal/Raccoon.png",
    /* 69 */ "animal/Rhinoceros.png",
    /* 70 */ "animal/Shark.png",
    /* 71 */ "animal/Snail.png",
    /* 72 */ "animal/Snake.png",
    /* 73 */ "animal/Squid.png",
    /* 74 */ "animal/Starfish.png",
    /* 75 */ "animal/Tapir.png",
    /* 76 */ "animal/Tasmaniandevil.png",
    /* 77 */ "animal/Tiger.png",
    /* 78 */ "animal/Turkey.png",
    /* 79 */ "animal/Turtle.png",
    /* 80 */ "animal/Uakari.png",
    /* 81 */ "animal/Upupa.png",
    /* 82 */ "animal/Urchin.png",
    /* 83 */ "animal/VampireBat.png",
    /* 84 */ "animal/Viper.png",
    /* 85 */ "animal/Vulture.png",
    /* 86 */ "animal/Walrus.png",
    /* 87 */ "animal/Whale.png",
    /* 88 */ "animal/WhiteTiger.png",
    /* 89 */ "animal/Wolf.png",
    /* 90 */ "animal/Worm.png",
    /* 91 */ "animal/Xray.png",
    /* 92 */ "animal/Yak.png",
    /* 93 */ "animal/Zebra.png",
};

// The player reads these on the level start pop-up; a few differ from the file stems.
const char Animal::nameTable[Animal::kNames][Animal::kTextSize] = {
    /*  0 */ "Alligator",
    /*  1 */ "Angelfish",
    /*  2 */ "Ant",
    /*  3 */ "Armadillo",
    /*  4 */ "Bat",
    /*  5 */ "Bear",
    /*  6 */ "Beaver",
    /*  7 */ "Bee",
    /*  8 */ "Butterfly",
    /*  9 */ "Camel",
    /* 10 */ "Cat",
    /* 11 */ "Caterpillar",
    /* 12 */ "Cow",
    /* 13 */ "Crab",
    /* 14 */ "Deer",
    /* 15 */ "Dog",
    /* 16 */ "Dolphin",
    /* 17 */ "Dragonfly",
    /* 18 */ "Duck",
    /* 19 */ "Eagle",
    /* 20 */ "Elephant",
    /* 21 */ "Elk",
    /* 22 */ "Flamingo",
    /* 23 */ "Fox",
    /* 24 */ "Frog",
    /* 25 */ "Giraffe",
    /* 26 */ "Goat",
    /* 27 */ "Goose",
    /* 28 */ "Gorilla",
    /* 29 */ "Guinea Pig",
    /* 30 */ "Hamster",
    /* 31 */ "Hawk",
    /* 32 */ "Hippopotamus",
    /* 33 */ "Horse",
    /* 34 */ "Hummingbird",
    /* 35 */ "Ibis",
    /* 36 */ "Iguana",
    /* 37 */ "Impala",
    /* 38 */ "Jackal",
    /* 39 */ "Jaguar",
    /* 40 */ "Jellyfish",
    /* 41 */ "Kangaroo",
    /* 42 */ "Koala",
    /* 43 */ "Komodo",
    /* 44 */ "Lady Bug",
    /* 45 */ "Lion",
    /* 46 */ "Lizard",
    /* 47 */ "Lobster",
    /* 48 */ "Loris",
    /* 49 */ "Meerkat",
    /* 50 */ "Mole",
    /* 51 */ "Monkey",
    /* 52 */ "Mouse",
    /* 53 */ "Nighthawk",
    /* 54 */ "Nightiangle",
    /* 55 */ "Numbat",
    /* 56 */ "Octopus",
    /* 57 */ "Ostrich",
    /* 58 */ "Owl",
    /* 59 */ "Panda",
    /* 60 */ "Pelican",
    /* 61 */ "Penguin",
    /* 62 */ "Pig",
    /* 63 */ "Polar Bear",
    /* 64 */ "Quail",
    /* 65 */ "Quokka",
    /* 66 */ "Quolls",
    /* 67 */ "Rabbit",
    /* 68 */ "Raccoon",
    /* 69 */ "Rhinoceros",
    /* 70 */ "Shark",
    /* 71 */ "Snail",
    /* 72 */ "Snake",
    /* 73 */ "Squid",
    /* 74 */ "Starfish",
    /* 75 */ "Tapir",
    /* 76 */ "Tasmanian",
    /* 77 */ "Tiger",
    /* 78 */ "Turkey",
    /* 79 */ "Turtle",
    /* 80 */ "Uakari",
    /* 81 */ "Upupa",
    /* 82 */ "Urchin",
    /* 83 */ "Vampire Bat",
    /* 84 */ "Viper",
    /* 85 */ "Vulture",
    /* 86 */ "Walrus",
    /* 87 */ "Whale",
    /* 88 */ "White Tiger",
    /* 89 */ "Wolf",
    /* 90 */ "Worm",
};

namespace {
// Gate for both look-ups: 0 to 93 pass, while -1 or 94 fail and make the caller use row 0.
bool validAnimal(int animal) {
    if (animal >= 0 && animal < Animal::kPictures) return true;
    // A damaged level record would otherwise warn on every screen it builds.
    static bool warned = false;
    // The flag is shared by pictureOf and nameOf, so the log shows only the first bad number met,
    // not later different ones.
    if (!warned) {
        warned = true;
        NV_LOG_WARN("animal number %d has no picture; animal 0 stands in for it", animal);
    }
    return false;
}
}  // namespace

const char* Animal::pictureOf(int animal) { return pictureTable[validAnimal(animal) ? animal : 0]; }

const char* Animal::nameOf(int animal) {
    if (!validAnimal(animal)) return nameTable[0];
    // Numbers 91 to 93 pass the picture check but lie beyond the 91 names; without this test they
    // would read past the end of nameTable.
    return animal < kNames ? nameTable[animal] : "";
}

Animal::Animal(int count) {
    node = engine::Node::create();
    // Our own hold, paired with the release in the destructor; it keeps `node` valid whether or
    // not it has been added to a tree.
    node->retain();
    active = true;

    // Centres are 220 points apart around x 320: 100, 320 and 540 for three animals, 210 and 430
    // for two, 320 alone for one. Positions of animals that stay hidden may coincide with a shown
    // one, which does no harm as their parts never join `node`.
    float x1 = 100, x2 = 320;
    const float x3 = 540;
    if (count == 1) {
        x1 = 320, x2 = 320;
    } else if (count == 2) {
        x1 = 210, x2 = 430;
    }
    // All three are built whatever `count` is, because select, eaterOf and the destructor use the
    // pointers without a null check.
    single1 = new AnimalSingle(pictureOf(hewan1nameID), {x1, 0});
    single2 = new AnimalSingle(pictureOf(hewan2nameID), {x2, 0});
    single3 = new AnimalSingle(pictureOf(hewan3nameID), {x3, 0});
    // Must come last, since it adds parts that the three objects above have just created.
    displayAnimal(count);
}

Animal::~Animal() {
    delete single1;
    delete single2;
    delete single3;
    // The tree keeps whatever the play screen added; only our own hold goes.
    node->release();
}

AnimalSingle* Animal::select(int which) const {
    if (which == 1) return single1;
    if (which == 2) return single2;
    return single3;
}

// Set-up step, to be done before feeding: it writes "0/amount" straight to the label and leaves
// the eaten count and the bar alone.
void Animal::setMaxFruit(int which, int amount) {
    AnimalSingle* a = select(which);
    a->maxFruit = amount;
    char text[32];
    std::snprintf(text, sizeof text, "0/%d", amount);
    a->countLabel->setString(text);
}

// This creates the icon but does not add it to `node`, so displayFruitType has to run afterwards
// for it to appear.
void Animal::setFruitType(int which, int slot) { select(which)->setFruitType(slot); }

void Animal::displayFruitType() {
    AnimalSingle* const shown[3] = {single1, single2, single3};
    for (int i = 0; i < 3; ++i) {
        // The first animal shows even in a group that claims none, like displayAnimal.
        if (i > 0 && shownCount <= i) break;
        // There is no icon when the animal's slot is outside 0 to 6.
        if (shown[i]->foodIcon) node->addChild(shown[i]->foodIcon, 0);
    }
}

void Animal::displayAnimal(int count) {
    shownCount = count;
    AnimalSingle* const shown[3] = {single1, single2, single3};
    for (int i = 0; i < 3; ++i) {
        // With a count of 2, index 1 passes (2 > 1) and index 2 stops the loop; index 0 is exempt,
        // so a count of 0 still draws the first animal.
        if (i > 0 && shownCount <= i) break;
        AnimalSingle* a = shown[i];
        node->addChild(a->picture, 0);
        node->addChild(a->barWhite, 0);
        node->addChild(a->barRed, 0);
        node->addChild(a->barBack, 0);
        node->addChild(a->bullet, 0);
        node->addChild(a->countLabel, 0);
    }
}

// The first match wins: if two shown animals have the same slot, only the earlier one is fed. An
// animal not yet given a slot holds -1, so -1 is not a neutral value to ask for.
AnimalSingle* Animal::eaterOf(int slot) const {
    // Hidden animals keep the slots of the level record but must never count.
    if (single1->fruitType == slot) return single1;
    if (single2->fruitType == slot && shownCount >= 2) return single2;
    if (single3->fruitType == slot && shownCount >= 3) return single3;
    return nullptr;
}

// Food that no shown animal eats is dropped silently. The animal clamps the sum: at 24 of 25, a
// delta of 3 ends at 25.
void Animal::addFruit(int slot, int delta) {
    if (!active) return;
    if (AnimalSingle* a = eaterOf(slot)) a->addFruit(delta);
}

void Animal::setFruit(int slot, int value) {
    if (!active) return;
    if (AnimalSingle* a = eaterOf(slot)) a->setFruit(value);
}

// Unlike the feeding calls this ignores `active`, so it gives the same answer after feeding has
// been switched off.
bool Animal::checkFruitTypeID(int slot) const { return eaterOf(slot) != nullptr; }

bool Animal::isAllAnimalSatisfied() const {
    // A group of none never counts as satisfied, even though its first animal is drawn.
    if (shownCount < 1) return false;
    // Equality is enough because feeding clamps `fruit` to `maxFruit`, so extra food cannot
    // overshoot it. An animal that wants 0 is full from the start.
    auto full = [](const AnimalSingle* a) { return a->fruit == a->maxFruit; };
    if (!full(single1)) return false;
    if (shownCount >= 2 && !full(single2)) return false;
    if (shownCount >= 3 && !full(single3)) return false;
    return true;
}
