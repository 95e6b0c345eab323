/*
 * Resolves a food slot through the map to a picture number, then to a file name.
 */
#include "levels/DBFruit.h"

#include <cstdio>

DBFruit::DBFruit() {
    for (int i = 0; i < kPictures; ++i) {
        std::snprintf(gemFile[i], sizeof gemFile[i], "gem/gem%d.png", i);
        gemMap[i] = i;
    }
}

void DBFruit::setFruitUsed(int s0, int s1, int s2, int s3, int s4, int s5, int s6) {
    const int used[7] = {s0, s1, s2, s3, s4, s5, s6};
    // Slots 7 to 16 keep their own number from the constructor, so slot 9 still shows
    // gem/gem9.png.
    for (int i = 0; i < 7; ++i) gemMap[i] = used[i];
}

std::string DBFruit::pictureOfSlot(int slot) const {
    if (slot < 0 || slot >= kPictures) return gemFile[0];
    const int picture = gemMap[slot];
    // A map entry outside the pictures would read past the names.
    return picture >= 0 && picture < kPictures ? gemFile[picture] : gemFile[slot];
}
