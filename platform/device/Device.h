#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

// Facts about the device the app runs on.
class Device {
public:
    virtual ~Device() = default;

    // Language tags such as "fr-FR", most preferred first; never empty.
    virtual std::vector<std::string> preferredLanguages() const = 0;
    // The screen's size in pixels; zero until the backend has measured it.
    virtual ScreenSize screenResolution() const = 0;
    // The operating system's name, such as "Linux".
    virtual std::string platformString() const = 0;
};

// Turns a POSIX locale name into a language tag as a phone's platform reports it: "fr_FR.UTF-8" gives
// "fr-FR", "sr_RS@latin" gives "sr-RS", and "C", "POSIX" or an empty name give "en". A tag that is already
// one ("zh-Hant-TW") is kept. Three languages carry the platform's legacy codes: Indonesian "in", Hebrew
// "iw", Yiddish "ji" (so "id_ID" gives "in-ID").
std::string languageTagFromLocale(std::string_view locale);

// The locale variables that decide the preferred languages; an unset variable is empty.
struct LocaleEnvironment {
    std::optional<std::string> language;   // LANGUAGE, a colon-separated list
    std::optional<std::string> lcAll;      // LC_ALL
    std::optional<std::string> lcMessages; // LC_MESSAGES
    std::optional<std::string> lang;       // LANG

    static LocaleEnvironment fromProcess();
};

// LANGUAGE's entries in order when it names any, else LC_ALL, else LC_MESSAGES, else LANG, else "en".
std::vector<std::string> preferredLanguagesFrom(const LocaleEnvironment& environment);

// The device facts of this desktop: languages from the process environment (or one language given on the
// command line), the screen size and platform name as the backend reports them.
class SystemDevice : public Device {
public:
    explicit SystemDevice(std::optional<std::string> languageOverride = std::nullopt,
                          LocaleEnvironment environment = LocaleEnvironment::fromProcess());

    std::vector<std::string> preferredLanguages() const override { return m_languages; }
    ScreenSize screenResolution() const override { return m_screen; }
    std::string platformString() const override { return m_platform; }

    void setScreenResolution(ScreenSize size) { m_screen = size; }
    void setPlatformString(std::string platform) { m_platform = std::move(platform); }

private:
    std::vector<std::string> m_languages;
    ScreenSize m_screen;
    std::string m_platform = "Linux";
};

// Device facts set by a test.
class ScriptedDevice : public Device {
public:
    std::vector<std::string> preferredLanguages() const override { return languages; }
    ScreenSize screenResolution() const override { return screen; }
    std::string platformString() const override { return platform; }

    std::vector<std::string> languages{"en-US"};
    ScreenSize screen{1280, 720};
    std::string platform = "Linux";
};

} // namespace orvane
