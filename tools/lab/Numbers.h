// Whole numbers read from text the lab is given (its command line, its CSV):
// the whole text must be the number, within the bounds.
#pragma once
#include <cerrno>
#include <cstdlib>
#include <string>

namespace lab {

inline bool readNumber(const std::string& s, long long low, long long high, long long& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    out = v;
    return true;
}

}  // namespace lab
