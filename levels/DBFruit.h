// The food picture map: which picture each food slot of the running level shows.
#pragma once
#include <string>

class DBFruit {
public:
    static constexpr int kPictures = 17;

    DBFruit();
    // Slots 0 to 6 show the pictures given, in order; the level launch calls it.
    void setFruitUsed(int s0, int s1, int s2, int s3, int s4, int s5, int s6);
    // "gem/gemN.png" for the picture that food slot `slot` shows (0 to 16).
    std::string pictureOfSlot(int slot) const;

    char gemFile[kPictures][25];
    int gemMap[kPictures];
};

namespace Database {
// Defined in Database.cpp, after Database::dbl.
extern DBFruit dbf;
}
