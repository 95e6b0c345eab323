/*
 * Builds the share link by appending the game page's address, percent-encoded, to the share
 * page's.
 */
#include "frontend/HomeLinks.h"

namespace HomeLinks {

std::string percentEncoded(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // Unsigned, because a negative char would give a negative index into kHex below. A colon,
        // 0x3A, becomes %3A.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += ch;
            continue;
        }
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

std::string sharePageForGame() { return kSharePage + percentEncoded(kGamePage); }

}  // namespace HomeLinks
