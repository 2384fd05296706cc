#pragma once

#include "platform/core/Result.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// One promotion tile's row: a store link per target and the base name of its packaged promotion clip.
struct PromotionTile {
    std::string iosLink;
    std::string amazonLink;
    std::string androidLink;
    std::string clipFile;

    // The link for a target name ("IOS", "AMAZON", "ANDROID"); empty for any other name.
    std::string linkFor(std::string_view platform) const;
};

// The settings that govern every advert request: the audience the adverts are for.
struct AdRequestSettings {
    bool tagForChildDirectedTreatment = true;
    bool tagForUnderAgeOfConsent = true;
    std::string maxAdContentRating = "G"; // "G", "PG", "T" or "MA"
};

// The build's settings: compiled in from data/settings/default.json, optionally overridden by a file.
struct Settings {
    std::string adAppId;
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    AdRequestSettings adRequestConfiguration;
    std::string consentTestDeviceId; // the hashed device identifier: 32 upper-case hexadecimal digits
    std::string promotionServer;     // base address: "https://" + host + "/"
    std::map<std::string, PromotionTile> promotionTiles; // keyed "MoreApp_1" to "MoreApp_4"
    std::string supportAddress;
    // A PEM file of the certificates the network trusts instead of the system's store; empty: the system's.
    std::string caBundle;

    // "https://" + the first label of the promotion server's host + ".": marks a promotion page's links.
    std::string promoLinkPrefix() const;
};

// The compiled-in settings file's text.
std::string_view defaultSettingsText();

// The compiled-in settings, with the values of `overrideFile` (a JSON object of the same shape, any subset
// of the keys) laid over them. An unknown key, a value of the wrong type or an invalid value is an Error
// that names the key and the file.
Result<Settings> loadSettings(const std::optional<std::filesystem::path>& overrideFile = std::nullopt);

// The same from texts, for tests and tools; `origin` names the override in messages.
Result<Settings> settingsFrom(std::string_view defaults, std::optional<std::string_view> overrideText,
                              std::string_view origin);

} // namespace orvane
