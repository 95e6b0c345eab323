// The items of a lab run: the market level the player has bought of each item,
// written as "time=2,fire=1". The player picks, in the level start pop-up,
// every item of the plan that the pop-up offers; a level that forces an item
// food on (areas U to W) gets the strength of its market level.
#pragma once
#include <array>
#include <string>

namespace lab {

constexpr int kItems = 5;  // time, move, fire, potion, juice: the pop-up's item codes 0 to 4
const char* itemName(int code);
// The store key of an item's market level.
const char* itemKey(int code);
// The picture of an item's button in the start pop-up.
const char* itemPicture(int code);

struct ItemPlan {
    std::array<int, kItems> level{};  // market level, 0 = not bought

    bool any() const;
    // "none", or "name=level" joined by '+' in code order: a CSV cell without commas.
    std::string text() const;
    bool operator==(const ItemPlan&) const = default;
};

// Reads "time=2,fire=1" (or '+' between items, or "none"); levels 1 to 5. The
// message says what is wrong.
bool parseItems(const std::string& text, ItemPlan& out, std::string& message);

}  // namespace lab
