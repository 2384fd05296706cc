#pragma once

#include <string_view>

// The store targets one build can be configured for; Global::platform holds one of them.
class SupportedPlatforms {
public:
    SupportedPlatforms() = delete;

    static constexpr std::string_view IOS = "IOS";
    static constexpr std::string_view ANDROID = "ANDROID";
    static constexpr std::string_view AMAZON = "AMAZON";
};
