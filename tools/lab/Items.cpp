/*
 * Turns a plan of items into text and back, and maps an item code to its name, store key and
 * button picture. One table, indexed by code, serves the lookups, the writer and the parser, so
 * text that ItemPlan::text writes for levels 1 to 5 reads back through parseItems as the same
 * plan.
 */
#include "tools/lab/Items.h"

#include <cstdlib>

namespace lab {

namespace {
struct ItemInfo {
    const char* name;
    const char* key;
    const char* picture;
};
// The position in the table is the item code. The key can't be built from the name: juice is
// stored under data_fruit.
constexpr ItemInfo kInfo[kItems] = {
    {"time", "data_time", "Market/time_item.png"},
    {"move", "data_move", "Market/move_item.png"},
    {"fire", "data_fire", "Market/fire_item.png"},
    {"potion", "data_potion", "Market/potion_item.png"},
    {"juice", "data_fruit", "Market/juice_item.png"},
};
constexpr int kMaxLevel = 5;
}  // namespace

const char* itemName(int code) { return code >= 0 && code < kItems ? kInfo[code].name : "?"; }
const char* itemKey(int code) { return code >= 0 && code < kItems ? kInfo[code].key : ""; }
const char* itemPicture(int code) { return code >= 0 && code < kItems ? kInfo[code].picture : ""; }

bool ItemPlan::any() const {
    for (int l : level) {
        if (l > 0) return true;
    }
    return false;
}

std::string ItemPlan::text() const {
    std::string out;
    for (int i = 0; i < kItems; ++i) {
        // A level of 0 is left out, so {2,0,1,0,0} becomes "time=2+fire=1".
        if (level[static_cast<size_t>(i)] <= 0) continue;
        if (!out.empty()) out += '+';
        out += kInfo[i].name;
        out += '=';
        out += std::to_string(level[static_cast<size_t>(i)]);
    }
    return out.empty() ? "none" : out;
}

// Builds the plan aside and assigns out at the end, so a bad text leaves out as it was.
bool parseItems(const std::string& text, ItemPlan& out, std::string& message) {
    ItemPlan plan;
    if (text == "none" || text.empty()) {
        out = plan;
        return true;
    }
    size_t at = 0;
    // The <= lets an empty last part through: "time=2," fails with an unknown item "" instead of
    // passing.
    while (at <= text.size()) {
        size_t end = text.find_first_of(",+", at);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(at, end - at);
        const size_t eq = part.find('=');
        int code = -1;
        for (int i = 0; i < kItems && eq != std::string::npos; ++i) {
            // Both tests together ask for the whole name, so "tim=2" matches nothing.
            if (part.compare(0, eq, kInfo[i].name) == 0 && eq == std::string(kInfo[i].name).size()) code = i;
        }
        if (code < 0) {
            message = "unknown item \"" + part.substr(0, eq) + "\" (items: time, move, fire, potion, juice)";
            return false;
        }
        const std::string value = part.substr(eq + 1);
        char* rest = nullptr;
        const long l = value.empty() ? -1 : std::strtol(value.c_str(), &rest, 10);
        // The empty test must come first, since rest is still null then. A number too big for long
        // comes back as LONG_MAX and fails the range.
        if (value.empty() || *rest != '\0' || l < 1 || l > kMaxLevel) {
            message = "the market level of " + std::string(kInfo[code].name) + " must be 1 to 5, not \"" + value + "\"";
            return false;
        }
        if (plan.level[static_cast<size_t>(code)] != 0) {
            message = std::string(kInfo[code].name) + " is given twice";
            return false;
        }
        plan.level[static_cast<size_t>(code)] = static_cast<int>(l);
        at = end + 1;
    }
    out = plan;
    return true;
}

}  // namespace lab
