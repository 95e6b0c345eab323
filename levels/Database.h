// The two database objects: `Database::dbl`, the level records, and `Database::dbf`, the
// food picture map. Both are made at load, in that order, in Database.cpp.
#pragma once
#include "levels/DBFruit.h"
#include "levels/DBLevel.h"

namespace Database {
// The current level number, set by the level launch (PopUp::levelDatabase is this one).
extern int levelDatabase;
}  // namespace Database
