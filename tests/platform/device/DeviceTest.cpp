#include "platform/device/Device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvane {
namespace {

using ::testing::ElementsAreArray;

TEST(LanguageTag, FromPosixLocaleNames) {
    const struct {
        const char* locale;
        const char* tag;
    } cases[] = {
        {"fr_FR.UTF-8", "fr-FR"},
        {"zh_TW", "zh-TW"},
        {"zh_CN.GB2312", "zh-CN"},
        {"C", "en"},
        {"POSIX", "en"},
        {"", "en"},
        {"C.UTF-8", "en"},
        {"de", "de"},
        {"sr_RS@latin", "sr-RS"},
        {"ca_ES.UTF-8@valencia", "ca-ES"},
        {"zh-Hant-TW", "zh-Hant-TW"},
        {"in_ID", "in-ID"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(languageTagFromLocale(c.locale), c.tag) << '"' << c.locale << '"';
    }
}

TEST(PreferredLanguages, LanguageListThenLcAllThenLang) {
    using Env = LocaleEnvironment;
    const struct {
        Env environment;
        std::vector<std::string> languages;
    } cases[] = {
        {Env{"fr_FR:en_GB:en", "de_DE.UTF-8", "it_IT.UTF-8"}, {"fr-FR", "en-GB", "en"}},
        {Env{"::pt_BR::", std::nullopt, "it_IT.UTF-8"}, {"pt-BR"}},
        {Env{"", "de_DE.UTF-8", "it_IT.UTF-8"}, {"de-DE"}},
        {Env{"::", std::nullopt, "zh_CN.UTF-8"}, {"zh-CN"}},
        {Env{std::nullopt, "", "th_TH.UTF-8"}, {"th-TH"}},
        {Env{std::nullopt, std::nullopt, "C.UTF-8"}, {"en"}},
        {Env{std::nullopt, std::nullopt, std::nullopt}, {"en"}},
        {Env{"en_US:en_US.UTF-8:en", std::nullopt, std::nullopt}, {"en-US", "en"}},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(preferredLanguagesFrom(c.environment), ElementsAreArray(c.languages))
            << c.environment.language.value_or("<unset>");
    }
}

TEST(SystemDevice, CommandLineLanguageWinsOverTheEnvironment) {
    const LocaleEnvironment environment{"fr_FR", "de_DE", "it_IT"};
    EXPECT_THAT(SystemDevice("zh_TW", environment).preferredLanguages(), ElementsAreArray({"zh-TW"}));
    EXPECT_THAT(SystemDevice(std::nullopt, environment).preferredLanguages(), ElementsAreArray({"fr-FR"}));
}

} // namespace
} // namespace orvane
