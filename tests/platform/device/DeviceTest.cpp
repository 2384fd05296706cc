/*
 * Checks how locale settings become language tags, using tables of inputs and expected results.
 * The cases go from a single locale name, through the choice between several environment
 * variables, to a SystemDevice that may also be given a language directly.
 */
#include "platform/device/Device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvane {
namespace {

using ::testing::ElementsAreArray;

// The encoding after "." and the modifier after "@" are dropped, and "_" becomes "-". "C", "POSIX"
// and an empty name give "en". The legacy codes replace a whole language part only: "id" becomes
// "in", but "ido" stays.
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
        // The platform's legacy codes for Indonesian, Hebrew and Yiddish.
        {"in_ID", "in-ID"},
        {"id_ID.UTF-8", "in-ID"},
        {"id", "in"},
        {"id-ID", "in-ID"},
        {"he_IL.UTF-8", "iw-IL"},
        {"yi_US", "ji-US"},
        {"ido", "ido"},
        {"hr_HR", "hr-HR"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(languageTagFromLocale(c.locale), c.tag) << '"' << c.locale << '"';
    }
}

// An empty variable counts as unset, and so does a list with nothing between its colons: "::"
// falls through to LANG and gives "zh-CN". Entries that convert to the same tag are listed once,
// so "en_US:en_US.UTF-8:en" gives "en-US", "en".
TEST(PreferredLanguages, LanguageListThenLcAllThenLcMessagesThenLang) {
    using Env = LocaleEnvironment;
    const auto none = std::nullopt;
    const struct {
        Env environment;
        std::vector<std::string> languages;
    } cases[] = {
        {Env{"fr_FR:en_GB:en", "de_DE.UTF-8", "es_ES", "it_IT.UTF-8"}, {"fr-FR", "en-GB", "en"}},
        {Env{"::pt_BR::", none, none, "it_IT.UTF-8"}, {"pt-BR"}},
        {Env{"", "de_DE.UTF-8", "es_ES", "it_IT.UTF-8"}, {"de-DE"}},
        {Env{"::", none, none, "zh_CN.UTF-8"}, {"zh-CN"}},
        {Env{none, "", none, "th_TH.UTF-8"}, {"th-TH"}},
        {Env{none, none, "es_ES.UTF-8", "it_IT.UTF-8"}, {"es-ES"}},
        {Env{none, "", "", "it_IT.UTF-8"}, {"it-IT"}},
        {Env{none, none, none, "C.UTF-8"}, {"en"}},
        {Env{none, none, none, none}, {"en"}},
        {Env{"en_US:en_US.UTF-8:en", none, none, none}, {"en-US", "en"}},
        // An Indonesian desktop speaks as the phone does.
        {Env{none, none, none, "id_ID.UTF-8"}, {"in-ID"}},
        {Env{"id:en", none, none, none}, {"in", "en"}},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(preferredLanguagesFrom(c.environment), ElementsAreArray(c.languages))
            << c.environment.language.value_or("<unset>") << " / " << c.environment.lang.value_or("<unset>");
    }
}

TEST(SystemDevice, CommandLineLanguageWinsOverTheEnvironment) {
    const LocaleEnvironment environment{"fr_FR", "de_DE", "es_ES", "it_IT"};
    // A language given directly is the whole answer; nothing from the environment is appended to
    // it.
    EXPECT_THAT(SystemDevice("zh_TW", environment).preferredLanguages(), ElementsAreArray({"zh-TW"}));
    EXPECT_THAT(SystemDevice(std::nullopt, environment).preferredLanguages(), ElementsAreArray({"fr-FR"}));
}

} // namespace
} // namespace orvane
