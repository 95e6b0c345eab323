#include "levels/PopUp.h"

int PopUp::levelDatabase = 0;
