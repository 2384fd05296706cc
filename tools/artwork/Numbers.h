// Numbers as the artwork generators print them into path data.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace orvane::artwork {

// A number with at most `decimals` places, without trailing zeros ("-0" becomes "0").
inline std::string formatNumber(double value, int decimals) {
    double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0)
        return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

} // namespace orvane::artwork
