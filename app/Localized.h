#pragma once

#include "platform/async/WorkerPool.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// The app's localised texts: the language is picked once from the device's first preferred language, the
// localisation file "orvane localization.json" is read from the install folder, and a key gives its text in
// that language, with English standing in for a missing translation.
class Localized : public orvane::Clip {
public:
    // The single instance, made on first use; never added to the scene.
    static Localized& getInstance();

    // Picks the language and starts loading the file; "LocalizedDataLoaded" is dispatched on `stg` once it
    // has been parsed. Called once, at start-up.
    void LocalizedText(std::shared_ptr<orvane::Stage> stg);

    // The text of `key` in the chosen language; English where the cell holds "##". Empty before the file
    // has been read and for an unknown key.
    std::string setTextData(std::string_view key);

    // The language name that a device language tag selects ("zh-CN" gives "ChineseSimplified").
    static std::string languageForTag(std::string_view tag);

    // Whether the file has been read and parsed.
    bool loaded() const { return localizedData.has_value(); }
    // Lets the instance go with its texts and its load (the app's shutdown); the next use makes a new one.
    static void resetState();

    std::string language;
    int languageNumber = -1;
    std::optional<nlohmann::json> localizedData;
    orvane::Job localizedloader;
    std::string localText;
    std::weak_ptr<orvane::Stage> _stage;

private:
    void onLoaded(nlohmann::json data);
};
