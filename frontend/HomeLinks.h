// Every address the game hands out, in one place: its page in the phone's
// store (the link of the wall post too), the maker's page of games, the icon
// picture of the wall post, and the social network's share page.
#pragma once
#include <string>

namespace HomeLinks {

inline constexpr const char* kGamePage = "https://play.google.com/store/apps/details?id=com.quillbyte.nomvale";
inline constexpr const char* kMoreGamesPage = "https://play.google.com/store/apps/developer?id=Quillbyte";
inline constexpr const char* kIconPicture = "https://quillbyte.example/nomvale/icon.png";
// The share page takes the shared address, percent-encoded, at its end.
inline constexpr const char* kSharePage = "https://www.facebook.com/sharer/sharer.php?u=";

// The share page for the game's page.
std::string sharePageForGame();
// `text` with every byte but letters, digits and "-._~" as %XX.
std::string percentEncoded(const std::string& text);

}  // namespace HomeLinks
