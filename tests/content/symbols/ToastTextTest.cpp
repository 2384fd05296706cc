// The toast's "saved_to_gallery" text fits its box on one line in every language a device can select,
// and that box sits in the middle of the pill.
#include "app/Toast.h"
#include "platform/assets/Document.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
const fs::path kData = fs::path(ORVANE_SOURCE_DIR) / "data";

struct Selectable {
    const char* tag;      // a device language tag
    const char* language; // its column in the localisation file
};

constexpr Selectable kLanguages[] = {
    {"en", "English"},    {"af", "Afrikaans"}, {"bg", "Bulgarian"},  {"zh-CN", "ChineseSimplified"},
    {"zh-TW", "ChineseTraditional"}, {"da", "Danish"}, {"fr", "French"}, {"de", "German"},
    {"el", "Greek"},      {"in", "Indonesian"}, {"pt", "Portuguese"}, {"ru", "Russian"},
    {"es", "Spanish"},    {"sv", "Swedish"},   {"th", "Thai"},       {"tr", "Turkish"},
};

TEST(ToastTextTest, SavedToGalleryFitsOneCentredLineInEveryLanguage)
{
    std::ifstream texts(kData / "orvane localization.json");
    const nlohmann::json localisation = nlohmann::json::parse(texts);
    const auto columns = localisation.at("Languages").get<std::vector<std::string>>();
    nlohmann::json row;
    for (const auto& r : localisation.at("translations_studio"))
        if (r.at(0) == "saved_to_gallery")
            row = r;
    ASSERT_FALSE(row.is_null());

    std::ifstream in(kData / "artwork/interface/ui.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto ui = orvane::assets::decode(text.str(), kData);
    ASSERT_TRUE(ui) << ui.error().message;
    auto toast = ui.value().make("ToastClip");
    ASSERT_NE(toast, nullptr);

    for (const auto& [tag, language] : kLanguages) {
        SCOPED_TRACE(language);
        const auto column = std::find(columns.begin(), columns.end(), language) - columns.begin();
        ASSERT_LT(static_cast<size_t>(column), columns.size());
        auto* field = dynamic_cast<orvane::TextField*>(
            orvane::assets::findChild(*toast, std::string(Toast::textFieldFor(tag))));
        ASSERT_NE(field, nullptr);
        field->setText(row.at(static_cast<size_t>(column)).get<std::string>());
        const orvane::Rect& box = field->box();
        EXPECT_EQ(field->numLines(), 1) << field->text();
        EXPECT_LE(field->textWidth(), box.width) << field->text();
        EXPECT_LE(field->textHeight(), box.height) << field->text();
        // The pill's white face spans y -50 to 46: the line's middle is the pill's.
        EXPECT_NEAR(box.y + field->textHeight() / 2, -2, 4) << field->text();
    }
}

} // namespace
