#include "levels/Database.h"

// Both globals live in this one file so that the level records are built before the
// picture map: globals of one file are made in the order they are written.
namespace Database {
DBLevel dbl;
DBFruit dbf;
int levelDatabase = 0;
}  // namespace Database
