// Localised texts of the interface artwork show whole in every language a device can select: the toast's
// "saved_to_gallery" on one line in the middle of its pill, the promotion panel's "more_apps" header.
#include "app/Toast.h"
#include "platform/assets/Document.h"
#include "platform/display/TextField.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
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
    {"en", "English"},
    {"af", "Afrikaans"},
    {"bg", "Bulgarian"},
    {"zh-CN", "ChineseSimplified"},
    {"zh-TW", "ChineseTraditional"},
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
};

// One localised text shown in an artwork's four-field text clip.
struct ShownText {
    const char* symbol;
    const char* key;
    int maxLines;
    // Where the middle of the laid-out text must lie (y in the symbol), or NaN when anywhere in its box.
    double middle;
};

void PrintTo(const ShownText& c, std::ostream* out) {
    *out << c.symbol << " " << c.key;
}

class TextFit : public ::testing::TestWithParam<ShownText> {};

TEST_P(TextFit, ShowsWholeInEveryLanguage) {
    const ShownText& shown = GetParam();
    std::ifstream texts(kData / "orvane localization.json");
    const nlohmann::json localisation = nlohmann::json::parse(texts);
    const auto columns = localisation.at("Languages").get<std::vector<std::string>>();
    nlohmann::json row;
    for (const auto& r : localisation.at("translations_studio"))
        if (r.at(0) == shown.key)
            row = r;
    ASSERT_FALSE(row.is_null());

    std::ifstream in(kData / "artwork/interface/ui.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto ui = orvane::assets::decode(text.str(), kData);
    ASSERT_TRUE(ui) << ui.error().message;
    auto clip = ui.value().make(shown.symbol);
    ASSERT_NE(clip, nullptr);

    for (const auto& [tag, language] : kLanguages) {
        SCOPED_TRACE(language);
        const auto column = std::find(columns.begin(), columns.end(), language) - columns.begin();
        ASSERT_LT(static_cast<size_t>(column), columns.size());
        auto* field = dynamic_cast<orvane::TextField*>(
            orvane::assets::findChild(*clip, std::string(Toast::textFieldFor(tag))));
        ASSERT_NE(field, nullptr);
        field->setText(row.at(static_cast<size_t>(column)).get<std::string>());
        const orvane::Rect& box = field->box();
        EXPECT_LE(field->numLines(), shown.maxLines) << field->text();
        EXPECT_LE(field->textWidth(), box.width) << field->text();
        EXPECT_LE(field->textHeight(), box.height) << field->text();
        if (!std::isnan(shown.middle)) {
            EXPECT_NEAR(box.y + field->textHeight() / 2, shown.middle, 4) << field->text();
        }
    }
}

// The toast's line sits in the middle of the pill's white face (y -50 to 46); the promotion panel's header
// may take two lines.
INSTANTIATE_TEST_SUITE_P(Texts, TextFit,
                         ::testing::Values(ShownText{"ToastClip", "saved_to_gallery", 1, -2},
                                           ShownText{"Ads", "more_apps", 2, std::nan("")}),
                         [](const auto& c) { return std::string(c.param.key); });

} // namespace
