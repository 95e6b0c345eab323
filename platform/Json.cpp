/*
 * Turns text and numbers into JSON and appends them to one growing string. Calls that start a
 * value or a key go through separate(), which decides on a comma from the needComma_ flag that the
 * previous call left behind. Strings and keys both pass through jsonEscape, which copies
 * well-formed UTF-8 and replaces the rest. The writer keeps no stack of open objects, so the
 * caller must pair begin with end and put one value after each key.
 */
#include "platform/Json.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// The length of the well-formed UTF-8 sequence at the start of s, or 0.
size_t utf8Sequence(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xbf;  // the range of the second byte
    if (c >= 0xc2 && c <= 0xdf) n = 2;
    else if (c >= 0xe0 && c <= 0xef) {
        n = 3;
        if (c == 0xe0) lo = 0xa0;        // no overlong forms
        else if (c == 0xed) hi = 0x9f;   // no surrogates
    } else if (c >= 0xf0 && c <= 0xf4) {
        n = 4;
        if (c == 0xf0) lo = 0x90;
        else if (c == 0xf4) hi = 0x8f;   // nothing past U+10FFFF
    } else {
        return 0;
    }
    // The size test comes first, so b(1) is not read past the end of a cut-off sequence: a lone
    // 0xe2 needs n = 3, has size 1 and gives 0.
    if (s.size() < n || b(1) < lo || b(1) > hi) return 0;
    for (size_t i = 2; i < n; ++i)
        if (b(i) < 0x80 || b(i) > 0xbf) return 0;
    return n;
}

}  // namespace

// Whatever bytes come in, the result is a valid JSON string: control
// characters are escaped and bytes that are not UTF-8 become U+FFFD.
std::string jsonEscape(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const size_t n = utf8Sequence(s.substr(i));
            if (n == 0) {
                out += "\\ufffd";
                // Only one byte is skipped, so decoding picks up at the next one: 0xff followed by
                // A gives one escape and then A.
                ++i;
            } else {
                out.append(s.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
    return out;
}

// The flag stays set after a plain value, while the begin calls and key() clear it. In [1,2] the
// comma therefore comes before 2 but not before 1.
void JsonWriter::separate() {
    if (needComma_) out_ += ',';
    needComma_ = true;
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    out_ += '{';
    needComma_ = false;
    return *this;
}
JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    // The closed object was itself a value, so whatever follows it in the parent needs a comma.
    needComma_ = true;
    return *this;
}
JsonWriter& JsonWriter::beginArray() {
    separate();
    out_ += '[';
    needComma_ = false;
    return *this;
}
JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    needComma_ = true;
    return *this;
}
JsonWriter& JsonWriter::key(std::string_view k) {
    separate();
    out_ += jsonEscape(k);
    out_ += ':';
    needComma_ = false;
    return *this;
}
JsonWriter& JsonWriter::value(std::string_view s) {
    separate();
    out_ += jsonEscape(s);
    return *this;
}
JsonWriter& JsonWriter::value(double d) {
    separate();
    // JSON has no spelling for infinity or NaN, so both become null.
    if (!std::isfinite(d)) {
        out_ += "null";
        return *this;
    }
    // Design points are floats: print whole numbers as integers and the rest
    // with a few decimals, so that 360 never reads 359.99997.
    const double r = std::round(d * 1000.0) / 1000.0;
    char buf[48];
    if (r == std::floor(r) && std::fabs(r) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", r);
    } else {
        // Trailing zeros are cut from fractions: 2.5 prints as 2.500 and ends as 2.5.
        std::snprintf(buf, sizeof buf, "%.3f", r);
        std::string_view v(buf);
        while (v.back() == '0') v.remove_suffix(1);
        out_ += v;
        return *this;
    }
    out_ += buf;
    return *this;
}
// The cast picks the long long overload; without it this would call itself.
JsonWriter& JsonWriter::value(int i) { return value(static_cast<long long>(i)); }
JsonWriter& JsonWriter::value(long long i) {
    separate();
    out_ += std::to_string(i);
    return *this;
}
JsonWriter& JsonWriter::value(bool b) {
    separate();
    out_ += b ? "true" : "false";
    return *this;
}
JsonWriter& JsonWriter::null() {
    separate();
    out_ += "null";
    return *this;
}
JsonWriter& JsonWriter::raw(std::string_view json) {
    separate();
    out_ += json;
    return *this;
}

}  // namespace engine
