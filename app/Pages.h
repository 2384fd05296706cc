#pragma once

#include <string>

// The colouring pages are numbered 1 to kPageCount; the artwork of page n is the symbol "Vantrel_n" (its
// grid tile in the interface's library, its picture in the game's).
inline constexpr int kPageCount = 50;

inline std::string pageSymbol(int page) {
    return "Vantrel_" + std::to_string(page);
}
