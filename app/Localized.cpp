/*
 * Turns the device's first preferred language into a column of a JSON table and looks texts up
 * there by key. LocalizedText picks the language name and has the file read and parsed on a
 * worker; onLoaded then finds that name's column and dispatches "LocalizedDataLoaded", from which
 * point setTextData can give texts. If the load fails, no event is dispatched and lookups stay
 * empty.
 */
#include "app/Localized.h"

#include "platform/core/Log.h"
#include "platform/events/Event.h"
#include "platform/files/Files.h"
#include "platform/runtime/Services.h"

#include <array>
#include <utility>

namespace {

constexpr std::string_view kLocalizationFile = "orvane localization.json";

struct LanguagePrefix {
    std::string_view prefix;
    std::string_view language;
};

// The device languages the app recognises, by the first two characters of the tag. "zh" is decided apart.
constexpr std::array<LanguagePrefix, 14> kLanguagePrefixes{{
    {"en", "English"},
    {"af", "Afrikaans"},
    {"bg", "Bulgarian"},
    {"da", "Danish"},
    {"fr", "French"},
    {"de", "German"},
    {"el", "Greek"},
    {"in", "Indonesian"},
    {"pt", "Portuguese"},
    {"ru", "Russian"},
    {"es", "Spanish"},
    {"sv", "Swedish"},
    {"th", "Thai"},
    {"tr", "Turkish"},
}};

// A cell of a row as text; anything else reads as empty.
std::string cellText(const nlohmann::json& row, std::size_t column) {
    // The bounds check must come before the index, since reading a const JSON array past its end
    // is undefined. Short rows, nulls and numbers all give an empty text.
    if (!row.is_array() || column >= row.size() || !row[column].is_string())
        return {};
    return row[column].get<std::string>();
}

} // namespace

namespace {

// Never destroyed: a late completion may still reach it while the process winds down. Made anew after a
// reset.
std::shared_ptr<Localized>& instance() {
    static auto* held = new std::shared_ptr<Localized>();
    return *held;
}

} // namespace

Localized& Localized::getInstance() {
    if (!instance())
        instance() = std::make_shared<Localized>();
    return *instance();
}

void Localized::resetState() {
    instance().reset();
}

std::string Localized::languageForTag(std::string_view tag) {
    // An empty tag gives an empty prefix, which matches no entry and ends at "English"; "fr-CA" is
    // cut to "fr" and gives "French".
    const std::string_view prefix = tag.substr(0, 2);
    if (prefix == "zh")
        return tag == "zh-CN" ? "ChineseSimplified" : "ChineseTraditional";
    for (const auto& entry : kLanguagePrefixes) {
        if (entry.prefix == prefix)
            return std::string(entry.language);
    }
    return "English";
}

void Localized::LocalizedText(std::shared_ptr<orvane::Stage> stg) {
    _stage = stg;
    // Cleared before the new load, so loaded() is false and no earlier texts are served while it
    // runs.
    localizedData.reset();
    languageNumber = -1;
    orvane::Services& services = orvane::Services::current();
    const std::vector<std::string> languages = services.device->preferredLanguages();
    language = languageForTag(languages.empty() ? std::string_view{} : std::string_view{languages.front()});

    auto path = services.files->install.pathOf(kLocalizationFile);
    if (!path.ok()) {
        orvane::log::line("Cannot load : " + path.error().message);
        return;
    }
    // Read and parse on a worker; a missing, unreadable or malformed file never completes the load and
    // says why in one line.
    localizedloader = services.runtime->workers().run(
        [file = path.value()]() -> orvane::Result<nlohmann::json> {
            auto bytes = orvane::files::readRegularFile(file);
            if (!bytes.ok())
                return bytes.error();
            // Parse errors become an error result here, so the completion reports them in the same
            // way as a failed read.
            try {
                return nlohmann::json::parse(bytes.value());
            } catch (const nlohmann::json::exception& e) {
                return orvane::makeError(orvane::files::fileUrl(file) + ": " + e.what());
            }
        },
        [this](orvane::Result<nlohmann::json> data) {
            if (!data.ok()) {
                orvane::log::line("Localized :: cannot load the texts: " + data.error().message);
                return;
            }
            onLoaded(std::move(data).value());
        });
}

void Localized::onLoaded(nlohmann::json data) {
    localizedData = std::move(data);
    languageNumber = -1;
    // On a root that is not an object, find gives end(), so the column stays -1 and lookups use
    // English.
    const auto languages = localizedData->find("Languages");
    if (languages != localizedData->end() && languages->is_array()) {
        for (std::size_t column = 0; column < languages->size(); ++column) {
            const auto& name = (*languages)[column];
            if (name.is_string() && name.get<std::string>() == language) {
                // The position in "Languages" is also the cell index in each row: with "French"
                // third in the list, its texts are read from cell 2.
                languageNumber = static_cast<int>(column);
                break;
            }
        }
    }
    // The data and the column are set by now, so a listener may call setTextData straight away. If
    // the stage is gone, the texts are still kept.
    if (auto stage = _stage.lock()) {
        orvane::Event loadedEvent(std::string("LocalizedDataLoaded"));
        stage->dispatchEvent(loadedEvent);
    }
}

std::string Localized::setTextData(std::string_view key) {
    localText.clear();
    if (!localizedData)
        return localText;
    const auto rows = localizedData->find("translations_studio");
    if (rows == localizedData->end() || !rows->is_array())
        return localText;
    // Cell 0 is the key and cell 1 the English text; the first row with the key wins.
    for (const auto& row : *rows) {
        if (cellText(row, 0) != key)
            continue;
        // A language without a column reads like a missing translation.
        std::string text =
            languageNumber >= 0 ? cellText(row, static_cast<std::size_t>(languageNumber)) : std::string("##");
        // The mark counts anywhere in the cell: for the row "play", "Play", "##", column 2 gives
        // "Play". An empty cell has no mark and is returned empty.
        if (text.find("##") != std::string::npos)
            text = cellText(row, 1);
        localText = std::move(text);
        break;
    }
    return localText;
}
