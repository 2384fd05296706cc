/*
 * Builds the app's Settings from built-in JSON, optionally changed by a JSON file. settingsFrom
 * parses both texts, merge lays the override over the defaults in place, and fromJson copies the
 * result into typed fields and checks their values. Because the checks run after the merge, they
 * cover default and overridden values alike. Failures in reading, syntax, keys or values come back
 * as an Error whose message says where the problem is.
 */
#include "platform/settings/Settings.h"

#include "platform/files/Files.h"

#include <nlohmann/json.hpp>

namespace orvane {

// extern is needed: a const at namespace scope otherwise has internal linkage, and this line would
// define it instead of declaring it.
extern const std::string_view kDefaultSettingsJson;

namespace {

using nlohmann::json;

// Gives the dotted name used in messages, such as "adRequestConfiguration.maxAdContentRating";
// top-level keys have an empty parent and no dot.
std::string keyPath(const std::string& parent, const std::string& key) {
    return parent.empty() ? key : parent + "." + key;
}

// Lays `overrides` over `base`: only keys that `base` has, and a value of the same kind.
Result<void> merge(json& base, const json& overrides, const std::string& parent, std::string_view origin) {
    // Changes base in place and stops at the first error, so base may then be partly merged and
    // must not be used. Since unknown keys are refused at every level, an override can change an
    // existing promotion tile but not add one.
    for (const auto& [key, value] : overrides.items()) {
        const std::string path = keyPath(parent, key);
        auto it = base.find(key);
        if (it == base.end()) {
            return makeError("unknown setting \"" + path + "\" in " + std::string(origin));
        }
        // Objects are merged key by key rather than replaced, so an override that names only
        // maxAdContentRating leaves the other keys of adRequestConfiguration at their defaults.
        if (it->is_object()) {
            if (!value.is_object()) {
                return makeError("setting \"" + path + "\" in " + std::string(origin) + " must be an object");
            }
            if (auto merged = merge(*it, value, path, origin); !merged) {
                return merged;
            }
        } else if (it->is_boolean()) {
            if (!value.is_boolean()) {
                return makeError("setting \"" + path + "\" in " + std::string(origin) +
                                 " must be true or false");
            }
            *it = value;
        } else {
            // Every default that is neither an object nor a boolean is treated as text, so a
            // setting of a new kind, such as a number, needs its own branch above. A null is
            // refused here as well.
            if (!value.is_string()) {
                return makeError("setting \"" + path + "\" in " + std::string(origin) + " must be a text");
            }
            *it = value;
        }
    }
    return {};
}

// True for an empty text, so the caller checks the length separately. Lower-case digits are
// refused.
bool isUpperHex(std::string_view text) {
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

// Every field read here is required, and the first problem found ends the reading with an Error. A
// new setting needs an entry in the tables below as well as in the default JSON.
Result<Settings> fromJson(const json& document, std::string_view origin) {
    // A value of the wrong kind is reported as missing too. An empty string passes, so fields
    // without a check of their own may be empty.
    auto text = [&](const json& object, const char* key, const std::string& path) -> Result<std::string> {
        auto it = object.find(key);
        if (it == object.end() || !it->is_string()) {
            return makeError("setting \"" + path + "\" is missing in " + std::string(origin));
        }
        return it->get<std::string>();
    };
    Settings settings;
    // Pairs each JSON key with the address of its field in settings, so the loop below can fill
    // them all through one path.
    const std::pair<const char*, std::string*> fields[] = {
        {"adAppId", &settings.adAppId},
        {"bannerUnitId", &settings.bannerUnitId},
        {"interstitialUnitId", &settings.interstitialUnitId},
        {"rewardedUnitId", &settings.rewardedUnitId},
        {"consentTestDeviceId", &settings.consentTestDeviceId},
        {"promotionServer", &settings.promotionServer},
        {"supportAddress", &settings.supportAddress},
        {"caBundle", &settings.caBundle},
    };
    for (const auto& [key, field] : fields) {
        auto value = text(document, key, key);
        if (!value) {
            return value.error();
        }
        *field = std::move(value).value();
    }
    auto flag = [&](const json& object, const char* key, const std::string& path) -> Result<bool> {
        auto it = object.find(key);
        if (it == object.end() || !it->is_boolean()) {
            return makeError("setting \"" + path + "\" is missing in " + std::string(origin));
        }
        return it->get<bool>();
    };
    // at() throws when the key is absent instead of giving an Error. The merge can neither remove
    // a key nor turn an object into another kind, so the defaults must supply this object, and
    // promotionTiles likewise.
    const json& audience = document.at("adRequestConfiguration");
    const std::pair<const char*, bool*> flags[] = {
        {"tagForChildDirectedTreatment", &settings.adRequestConfiguration.tagForChildDirectedTreatment},
        {"tagForUnderAgeOfConsent", &settings.adRequestConfiguration.tagForUnderAgeOfConsent},
    };
    for (const auto& [key, field] : flags) {
        auto value = flag(audience, key, std::string("adRequestConfiguration.") + key);
        if (!value) {
            return value.error();
        }
        *field = value.value();
    }
    auto rating = text(audience, "maxAdContentRating", "adRequestConfiguration.maxAdContentRating");
    if (!rating) {
        return rating.error();
    }
    settings.adRequestConfiguration.maxAdContentRating = std::move(rating).value();
    const std::string& maxRating = settings.adRequestConfiguration.maxAdContentRating;
    // The comparison is exact, so "pg" is refused.
    if (maxRating != "G" && maxRating != "PG" && maxRating != "T" && maxRating != "MA") {
        return makeError("setting \"adRequestConfiguration.maxAdContentRating\" in " + std::string(origin) +
                         " must be \"G\", \"PG\", \"T\" or \"MA\"");
    }

    // The tile names are the object's own keys, not a fixed list. Each row must have all four
    // columns, though a column may hold an empty text.
    const json& tiles = document.at("promotionTiles");
    for (const auto& [name, row] : tiles.items()) {
        PromotionTile tile;
        const std::pair<const char*, std::string*> columns[] = {{"ios", &tile.iosLink},
                                                                {"amazon", &tile.amazonLink},
                                                                {"android", &tile.androidLink},
                                                                {"clip", &tile.clipFile}};
        for (const auto& [key, field] : columns) {
            auto value = text(row, key, "promotionTiles." + name + "." + key);
            if (!value) {
                return value.error();
            }
            *field = std::move(value).value();
        }
        // Keys of a parsed JSON object are unique, so emplace meets no duplicate name here.
        settings.promotionTiles.emplace(name, std::move(tile));
    }

    const std::string& server = settings.promotionServer;
    if (!server.starts_with("https://") || !server.ends_with("/") || server.size() <= 9 ||
        server.find('/', 8) != server.size() - 1) {
        return makeError("setting \"promotionServer\" in " + std::string(origin) +
                         " must be \"https://\", a host name and \"/\", not \"" + server + "\"");
    }
    if (settings.consentTestDeviceId.size() != 32 || !isUpperHex(settings.consentTestDeviceId)) {
        return makeError("setting \"consentTestDeviceId\" in " + std::string(origin) +
                         " must be 32 upper-case hexadecimal digits");
    }
    return settings;
}

// Turns a syntax error, which an empty text also is, into an Error naming origin. A valid document
// that is an array or a plain value is refused, because the merge and the field lookups work on
// keys.
Result<json> parseObject(std::string_view text, std::string_view origin) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& error) {
        // The parser's own words give the line and column; its "[json.exception...] " tag is dropped.
        std::string_view why = error.what();
        if (const auto tag = why.find("] "); why.starts_with("[") && tag != std::string_view::npos)
            why.remove_prefix(tag + 2);
        // why only points into the exception's message, so it is copied into the Error before the
        // handler ends.
        return makeError(std::string(origin) + " is not valid JSON: " + std::string(why));
    }
    if (!document.is_object()) {
        return makeError(std::string(origin) + " must hold a JSON object");
    }
    return document;
}

} // namespace

// Platform names are matched exactly, in upper case; any other name gives an empty link.
std::string PromotionTile::linkFor(std::string_view platform) const {
    if (platform == "IOS") {
        return iosLink;
    }
    if (platform == "AMAZON") {
        return amazonLink;
    }
    if (platform == "ANDROID") {
        return androidLink;
    }
    return {};
}

std::string Settings::promoLinkPrefix() const {
    constexpr std::string_view scheme = "https://";
    const std::string host =
        promotionServer.substr(scheme.size(), promotionServer.find('/', scheme.size()) - scheme.size());
    return std::string(scheme) + host.substr(0, host.find('.')) + ".";
}

std::string_view defaultSettingsText() {
    return kDefaultSettingsJson;
}

// The defaults are parsed anew on each call, so a merge changes only this call's copy. Without
// overrideText, origin is not used.
Result<Settings> settingsFrom(std::string_view defaults, std::optional<std::string_view> overrideText,
                              std::string_view origin) {
    auto base = parseObject(defaults, "the default settings");
    if (!base) {
        return base.error();
    }
    if (overrideText) {
        auto overrides = parseObject(*overrideText, origin);
        if (!overrides) {
            return overrides.error();
        }
        if (auto merged = merge(base.value(), overrides.value(), "", origin); !merged) {
            return merged.error();
        }
    }
    // Problems found after a merge are reported under the override's origin, even for a value that
    // the override did not set.
    return fromJson(base.value(), overrideText ? origin : "the default settings");
}

// Without a file the defaults alone are used. A file that is given but cannot be read is an Error,
// not a reason to fall back to the defaults.
Result<Settings> loadSettings(const std::optional<std::filesystem::path>& overrideFile) {
    if (!overrideFile) {
        return settingsFrom(defaultSettingsText(), std::nullopt, "");
    }
    // A settings file is a few kilobytes; the cap keeps a wrong file on the command line from taking memory.
    constexpr std::size_t kMaxSettingsBytes = std::size_t{1} << 20;
    auto text = files::readText(*overrideFile, kMaxSettingsBytes);
    if (!text) {
        return makeError("cannot read the settings file: " + text.error().message);
    }
    // The name returned by string() is a temporary that lives until this call is over, long enough
    // for the string_view parameter.
    return settingsFrom(defaultSettingsText(), text.value(), overrideFile->string());
}

} // namespace orvane
