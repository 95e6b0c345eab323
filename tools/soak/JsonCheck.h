// A strict check that a text is exactly one JSON value (RFC 8259) in valid
// UTF-8: what every answer of the headless driver must be.
#pragma once
#include <string_view>

namespace soak {

// A recursive descent parser that builds nothing: at_ only moves forward, and the first mismatch
// fails the whole text, so no method has to put at_ back.
class JsonCheck {
public:
    static bool valid(std::string_view text) {
        JsonCheck c(text);
        c.space();
        if (!c.value(0)) return false;
        c.space();
        // Anything left after the value fails the text: in "{} x" the value and the space end at 3
        // of 4.
        return c.at_ == text.size();
    }

private:
    explicit JsonCheck(std::string_view s) : s_(s) {}

    bool more() const { return at_ < s_.size(); }
    // Gives 0 past the end, so callers can compare without checking the length. A real zero byte
    // reads the same, and no rule of the grammar accepts one.
    unsigned char peek() const { return more() ? static_cast<unsigned char>(s_[at_]) : 0; }
    void space() {
        while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++at_;
    }
    bool eat(char c) {
        if (peek() != static_cast<unsigned char>(c)) return false;
        ++at_;
        return true;
    }
    bool word(std::string_view w) {
        if (s_.substr(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }

    bool value(int depth) {
        // Bounds the recursion, and so the stack. The outermost value has depth 0, so 201 nested
        // arrays pass and 202 fail.
        if (depth > 200) return false;
        switch (peek()) {
            case '{': return object(depth);
            case '[': return array(depth);
            case '"': return string();
            case 't': return word("true");
            case 'f': return word("false");
            case 'n': return word("null");
            // Takes every other first character, and also an empty text, where digits() finds
            // nothing and the check fails.
            default: return number();
        }
    }
    bool object(int depth) {
        ++at_;
        space();
        if (eat('}')) return true;
        for (;;) {
            space();
            // After a comma the loop comes back here and needs another key, so a trailing comma as
            // in {"a":1,} fails.
            if (!string()) return false;
            space();
            if (!eat(':')) return false;
            space();
            if (!value(depth + 1)) return false;
            space();
            if (eat('}')) return true;
            if (!eat(',')) return false;
        }
    }
    bool array(int depth) {
        ++at_;
        space();
        if (eat(']')) return true;
        for (;;) {
            space();
            if (!value(depth + 1)) return false;
            space();
            if (eat(']')) return true;
            if (!eat(',')) return false;
        }
    }
    bool digits() {
        const size_t from = at_;
        while (peek() >= '0' && peek() <= '9') ++at_;
        return at_ > from;
    }
    bool number() {
        eat('-');
        // A leading zero stands alone: in "01" the number ends after the 0, and the caller then
        // fails on the 1.
        if (eat('0')) {
        } else if (!digits()) {
            return false;
        }
        if (eat('.') && !digits()) return false;
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            if (!eat('+')) eat('-');
            if (!digits()) return false;
        }
        return true;
    }
    static bool hex(unsigned char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }
    bool string() {
        if (!eat('"')) return false;
        while (more()) {
            const unsigned char c = peek();
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                ++at_;
                // A text cut off right after the backslash reads as 0 here and is refused below.
                const unsigned char e = peek();
                ++at_;
                if (e == 'u') {
                    for (int i = 0; i < 4; ++i, ++at_)
                        if (!hex(peek())) return false;
                } else if (std::string_view("\"\\/bfnrt").find(static_cast<char>(e)) == std::string_view::npos ||
                           e == 0) {
                    return false;
                }
                continue;
            }
            if (c < 0x80) {
                ++at_;
                continue;
            }
            if (!utf8()) return false;
        }
        return false;
    }
    // Takes one character of two to four bytes. The first byte sets the length, and for e0, ed, f0
    // and f4 it narrows the second byte, which keeps out overlong forms, surrogates and values
    // above U+10FFFF. For e2 82 ac, n is 3, 82 lies within 80 to bf, and at_ moves on by 3.
    bool utf8() {
        const unsigned char c = peek();
        size_t n = 0;
        unsigned char lo = 0x80, hi = 0xbf;
        if (c >= 0xc2 && c <= 0xdf) n = 2;
        else if (c >= 0xe0 && c <= 0xef) {
            n = 3;
            if (c == 0xe0) lo = 0xa0;
            if (c == 0xed) hi = 0x9f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            n = 4;
            if (c == 0xf0) lo = 0x90;
            if (c == 0xf4) hi = 0x8f;
        } else {
            return false;
        }
        // Must come before the first use of b(), which reads without a bounds check.
        if (at_ + n > s_.size()) return false;
        const auto b = [&](size_t i) { return static_cast<unsigned char>(s_[at_ + i]); };
        if (b(1) < lo || b(1) > hi) return false;
        for (size_t i = 2; i < n; ++i)
            if (b(i) < 0x80 || b(i) > 0xbf) return false;
        at_ += n;
        return true;
    }

    std::string_view s_;
    size_t at_ = 0;
};

}  // namespace soak
