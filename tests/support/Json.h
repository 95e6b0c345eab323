// Answers of the headless driver and lines of the event log, read as JSON.
#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace nvtest {

using Json = nlohmann::json;

// The value a line holds; a failure of the test (and null) when it is no JSON.
inline Json parseJson(const std::string& text) {
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        ADD_FAILURE() << "not JSON: " << text;
        return Json();
    }
    return value;
}

// Whether `whole` holds every member of `part` with the same value (objects
// compared member by member, anything else whole).
inline bool holds(const Json& whole, const Json& part) {
    if (!part.is_object()) return whole == part;
    if (!whole.is_object()) return false;
    for (const auto& [key, value] : part.items()) {
        if (!whole.contains(key) || !holds(whole[key], value)) return false;
    }
    return true;
}

// Whether `tree` or any value inside it holds `part`.
inline bool anywhere(const Json& tree, const Json& part) {
    if (holds(tree, part)) return true;
    if (!tree.is_structured()) return false;
    for (const auto& child : tree) {
        if (anywhere(child, part)) return true;
    }
    return false;
}

// How many entries of an array hold `part`.
inline int countHolding(const Json& entries, const Json& part) {
    int n = 0;
    if (!entries.is_array()) return n;
    for (const auto& e : entries) n += holds(e, part) ? 1 : 0;
    return n;
}

// The events of the driver's `log` answer.
inline Json loggedEvents(const std::string& answer) { return parseJson(answer).value("events", Json::array()); }

// How many of these events play the sound effect `file`.
inline int soundsIn(const Json& events, const std::string& file) {
    return countHolding(events, {{"kind", "sound"}, {"file", file}});
}

// How many lines of an event log play the sound effect `file`.
inline int soundsPlayed(const std::vector<std::string>& events, const std::string& file) {
    int n = 0;
    for (const std::string& e : events) n += holds(parseJson(e), {{"kind", "sound"}, {"file", file}}) ? 1 : 0;
    return n;
}

}  // namespace nvtest
