/*
 * Works out the preferred languages from the locale variables. The environment is read into a
 * LocaleEnvironment first, so the choice itself works on plain values. Names that are picked go
 * through languageTagFromLocale, and SystemDevice fixes the list at construction; a language
 * override replaces the environment's list entirely.
 */
#include "platform/device/Device.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace orvane {
namespace {

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

// The language codes that the phone's platform still reports in their withdrawn form.
constexpr std::pair<std::string_view, std::string_view> kLegacyLanguageCodes[] = {
    {"id", "in"}, // Indonesian
    {"he", "iw"}, // Hebrew
    {"yi", "ji"}, // Yiddish
};

// Compares after conversion, so "fr_FR.UTF-8:fr_FR" yields one "fr-FR", at the place of the
// earlier entry.
void addTag(std::vector<std::string>& tags, std::string_view locale) {
    std::string tag = languageTagFromLocale(locale);
    if (std::find(tags.begin(), tags.end(), tag) == tags.end()) {
        tags.push_back(std::move(tag));
    }
}

} // namespace

std::string languageTagFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]: the codeset and modifier say nothing about the language.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") {
        return "en";
    }
    std::string tag(locale);
    std::replace(tag.begin(), tag.end(), '_', '-');
    const std::string_view language = std::string_view(tag).substr(0, tag.find('-'));
    for (const auto& [current, legacy] : kLegacyLanguageCodes) {
        if (language == current) {
            // Only the language part is swapped: "he_IL" has become "he-IL" and now turns into
            // "iw-IL". The view `language` points into `tag`, so it must not be read after this.
            tag.replace(0, language.size(), legacy);
            break;
        }
    }
    return tag;
}

LocaleEnvironment LocaleEnvironment::fromProcess() {
    return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

std::vector<std::string> preferredLanguagesFrom(const LocaleEnvironment& environment) {
    std::vector<std::string> tags;
    if (environment.language) {
        std::string_view list = *environment.language;
        while (!list.empty()) {
            const auto colon = list.find(':');
            // Without a colon this takes the whole remainder, and the list is then emptied, which
            // ends the loop. In "fr::de" the empty middle entry is skipped.
            const std::string_view entry = list.substr(0, colon);
            if (!entry.empty()) {
                addTag(tags, entry);
            }
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
        // A list of nothing but colons names no language and falls through to the single
        // variables.
        if (!tags.empty()) {
            return tags;
        }
    }
    // A variable that is set but empty counts as unset here.
    for (const auto* single : {&environment.lcAll, &environment.lcMessages, &environment.lang}) {
        if (*single && !(*single)->empty()) {
            addTag(tags, **single);
            return tags;
        }
    }
    return {"en"};
}

SystemDevice::SystemDevice(std::optional<std::string> languageOverride, LocaleEnvironment environment)
    : m_languages(languageOverride ? std::vector<std::string>{languageTagFromLocale(*languageOverride)}
                                   : preferredLanguagesFrom(environment)) {}

} // namespace orvane
