/*
 * Tests how Localized picks a language from the device's preferences and serves texts from the
 * localization file. Calling LocalizedText fixes the language at once, while the file is read over
 * the following frames and then announced on the stage by a LocalizedDataLoaded event. Until then,
 * and for unknown keys, setTextData returns an empty text. Some cases use the packaged file,
 * others a temporary install folder with a file of their own.
 */
#include "app/Localized.h"

#include "ServicesFixture.h"
#include "platform/events/Listener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace {

// Chinese is the exception that looks beyond two characters: only zh-CN gives the simplified form,
// and even zh-Hans-CN gives the traditional one. Matching respects case, so FR-fr falls to
// English, as do tags that are too short or not in the table. Indonesian is known by the code in,
// not id.
TEST(LocalizedLanguage, TheFirstTwoCharactersOfTheTagPickTheLanguage) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"en-US", "English"},
        {"af-ZA", "Afrikaans"},
        {"bg-BG", "Bulgarian"},
        {"zh-CN", "ChineseSimplified"},
        {"zh-TW", "ChineseTraditional"},
        {"zh-HK", "ChineseTraditional"},
        {"zh-Hans-CN", "ChineseTraditional"},
        {"zh", "ChineseTraditional"},
        {"da-DK", "Danish"},
        {"fr-FR", "French"},
        {"de-AT", "German"},
        {"el-GR", "Greek"},
        {"in-ID", "Indonesian"},
        {"id-ID", "English"},
        {"pt-BR", "Portuguese"},
        {"ru-RU", "Russian"},
        {"es-MX", "Spanish"},
        {"sv-SE", "Swedish"},
        {"th-TH", "Thai"},
        {"tr-TR", "Turkish"},
        {"ja-JP", "English"},
        {"ko-KR", "English"},
        {"ar-SA", "English"},
        {"FR-fr", "English"},
        {"f", "English"},
        {"", "English"},
    };
    for (const auto& [tag, language] : cases)
        EXPECT_EQ(Localized::languageForTag(tag), language) << tag;
}

struct LocalizedTest : ServicesFixture {
    Localized& localized = Localized::getInstance();
    int readyEvents = 0;
    orvane::Listener onReady{[this](orvane::Event&) { ++readyEvents; }};

    // The languages must be set before LocalizedText, which reads them during the call, and the
    // listener is added first so that the event cannot be missed.
    void start(std::vector<std::string> languages) {
        device.languages = std::move(languages);
        runtime.stage().addListener("LocalizedDataLoaded", onReady);
        localized.LocalizedText(runtime.stagePtr());
    }
};

TEST_F(LocalizedTest, OnlyTheFirstPreferredLanguageCountsAndTheShippedFileServesIt) {
    start({"da-DK", "en-US"});
    EXPECT_EQ(localized.language, "Danish");
    EXPECT_EQ(readyEvents, 0) << "announced before the file was read";
    EXPECT_EQ(localized.setTextData("more_apps"), "");
    frames(2);
    EXPECT_EQ(readyEvents, 1);
    EXPECT_EQ(localized.languageNumber, 9);
    EXPECT_EQ(localized.setTextData("more_apps"), "Flere apps");
    // A lookup also leaves its result in localText.
    EXPECT_EQ(localized.localText, "Flere apps");
    EXPECT_EQ(localized.setTextData("no_such_key"), "");
}

TEST_F(LocalizedTest, ALanguageOutsideTheTableGetsEnglish) {
    start({"ja-JP"});
    frames(2);
    EXPECT_EQ(localized.setTextData("more_apps"), "More Apps");
    EXPECT_EQ(localized.setTextData("saved_to_gallery"), "Saved to gallery");
}

// Two hashes anywhere in a cell make it count as missing, so both #### and ab##cd give the English
// text, while a single # is served as it stands. A text's cell is found by the language's place in
// Languages: French is at index 2, so the first row for twice gives Premier.
TEST_F(LocalizedTest, ACellHoldingHashesFallsBackToEnglishAndTheFirstRowOfAKeyCounts) {
    useInstallFolderWith("orvane localization.json", R"({
        "Languages": ["key", "English", "French", "German", "Danish"],
        "translations_studio": [
            ["missing", "Missing", "####", "x", "y"],
            ["inside", "Inside", "ab##cd", "x", "y"],
            ["single", "Single", "#", "x", "y"],
            ["twice", "First", "Premier", "x", "y"],
            ["twice", "Second", "Second", "x", "y"]
        ]})");
    start({"fr-CA"});
    frames(2);
    ASSERT_EQ(readyEvents, 1);
    EXPECT_EQ(localized.setTextData("missing"), "Missing");
    EXPECT_EQ(localized.setTextData("inside"), "Inside");
    EXPECT_EQ(localized.setTextData("single"), "#");
    EXPECT_EQ(localized.setTextData("twice"), "Premier");
}

// A file that cannot be used is never announced, and says so in one line naming it and the reason.
TEST_F(LocalizedTest, AMissingOrMalformedFileIsNeverAnnouncedAndLoggedOnce) {
    // Empty content stands for a missing file; the folder then holds only an unrelated one.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "No such file"}, {"{\"Languages\": [", "parse error"}, {"not json", "parse error"}};
    for (const auto& [content, reason] : cases) {
        if (!content.empty())
            useInstallFolderWith("orvane localization.json", content);
        else
            useInstallFolderWith("other.json", "{}");
        // Log lines pile up over the rounds, so each round is measured against the count before
        // it.
        const std::size_t before = logLines().size();
        start({"en-GB"});
        // One frame more than the good files above are given, so the missing event is not just a
        // late one.
        frames(3);
        EXPECT_EQ(readyEvents, 0) << content;
        EXPECT_EQ(localized.setTextData("more_apps"), "") << content;
        // An ASSERT, since back() on an empty log would be undefined.
        ASSERT_EQ(logLines().size(), before + 1) << content;
        const std::string& line = logLines().back();
        EXPECT_THAT(line, ::testing::StartsWith("Localized :: cannot load the texts: ")) << line;
        EXPECT_THAT(line, ::testing::HasSubstr("orvane localization.json")) << line;
        EXPECT_THAT(line, ::testing::HasSubstr(reason)) << line;
    }
}

} // namespace
