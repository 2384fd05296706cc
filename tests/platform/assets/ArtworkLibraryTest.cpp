/*
 * Checks that a folder of clip documents loads as one library of symbols, and that a faulty folder
 * is refused with a message that names the culprit. Each test writes its documents into a "lib"
 * folder inside the fixture's temporary folder and loads them from there, while pictures are
 * looked up from the folder above. The refusals are table-driven: each case supplies a second
 * document to stand beside a valid first one.
 */
#include "platform/assets/ArtworkLibrary.h"

#include "AssetsFixture.h"
#include "platform/display/Bitmap.h"

namespace orvane::assets {
namespace {

class ArtworkLibraryTest : public AssetsFixture {
protected:
    // The base class must run first, as it creates the folder and the checker picture that the
    // symbols refer to.
    void SetUp() override {
        AssetsFixture::SetUp();
        std::filesystem::create_directories(m_folder / "lib");
    }
    void write(const std::string& file, const std::string& text) {
        std::ofstream(m_folder / "lib" / file) << text;
    }
    Result<ArtworkLibrary> load() { return ArtworkLibrary::load(m_folder / "lib", m_folder); }
};

// A fragment for document(), not a whole document. The picture path is relative to the resource
// folder; "lib" holds no "pics".
const char* kA = R"("A": {"type": "clip", "children": [{"symbol": "Pic", "name": "pic"}]},
                    "Pic": {"type": "bitmap", "src": "pics/checker.png"})";

TEST_F(ArtworkLibraryTest, MergesTheSymbolsOfEveryDocument) {
    write("one.json", document(kA));
    write("two.json", document(R"("B": {"type": "clip", "children": [{"symbol": "Own"}]},
                                  "Own": {"type": "clip", "children": []},
                                  "Same": {"type": "bitmap", "src": "pics/checker.png"})"));
    write("notes.txt", "not artwork");
    auto library = load();
    ASSERT_TRUE(library.ok()) << library.error().message;
    const ArtworkLibrary& lib = library.value();
    // Names come back sorted, whichever file they came from, and notes.txt adds nothing.
    EXPECT_EQ(lib.names(), (std::vector<std::string>{"A", "B", "Own", "Pic", "Same"}));
    EXPECT_TRUE(lib.has("B"));
    EXPECT_FALSE(lib.has("C"));
    EXPECT_EQ(lib.make("C"), nullptr);
    auto first = lib.make("A");
    auto second = lib.make("A");
    ASSERT_NE(first, nullptr);
    // Each make() builds a new tree, children included, so changing one instance leaves the other
    // alone.
    EXPECT_NE(first, second);
    EXPECT_NE(findChild(*first, "pic"), findChild(*second, "pic"));
    EXPECT_EQ(dynamic_cast<Bitmap*>(findChild(*first, "pic"))->pixels()->getPixel(0, 0), kRed)
        << "library bitmaps resolve in the resource folder";
    EXPECT_EQ(dynamic_cast<Bitmap&>(*lib.make("Pic")).pixels(),
              dynamic_cast<Bitmap&>(*lib.make("Same")).pixels())
        << "a picture file is decoded once for the whole library";
}

// The files a library must hold fail it by name when they are missing or something else is in their place;
// a folder of that name is not skipped as a stray entry would be.
TEST_F(ArtworkLibraryTest, ARequiredFileThatIsMissingOrNoFileFailsTheLibraryByName) {
    // folder.json is there in all three loads. It is an error only when required; the last load
    // succeeds with it lying in the folder.
    write("one.json", document(kA));
    std::filesystem::create_directory(m_folder / "lib" / "folder.json");
    for (const auto& [required, why] : {std::pair<std::string, std::string>{"two.json", "No such file"},
                                        {"folder.json", "not a regular file"}}) {
        auto library = ArtworkLibrary::load(m_folder / "lib", m_folder, {"one.json", required});
        ASSERT_FALSE(library.ok()) << required;
        EXPECT_NE(library.error().message.find(required + ": " + why), std::string::npos)
            << library.error().message;
    }
    EXPECT_TRUE(ArtworkLibrary::load(m_folder / "lib", m_folder, {"one.json"}).ok());
}

// `what` becomes part of the test's name through caseName, so it must be unique and made of
// letters and digits.
struct BadLibrary {
    const char* what;
    const char* second; // file two.json, beside one.json holding "A" and "Pic"
    std::vector<std::string> errorParts;
};

// Found by googletest through the argument's namespace; without it a failing case is shown as raw
// bytes.
void PrintTo(const BadLibrary& c, std::ostream* out) {
    *out << c.what;
}

class ArtworkLibraryRefuses : public ArtworkLibraryTest, public testing::WithParamInterface<BadLibrary> {};

TEST_P(ArtworkLibraryRefuses, NamingTheCulprit) {
    write("one.json", document(kA));
    write("two.json", GetParam().second);
    auto library = load();
    ASSERT_FALSE(library.ok());
    // The parts may stand in any order in the message, but all are needed: a duplicate has to name
    // the symbol and both files.
    for (const std::string& part : GetParam().errorParts)
        EXPECT_NE(library.error().message.find(part), std::string::npos) << library.error().message;
}

// In CrossDocumentReference, "A" does exist in one.json and is still unknown to two.json: a
// document can place only symbols that it defines itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArtworkLibraryRefuses,
    testing::Values(
        BadLibrary{
            "Duplicate",
            R"({"format": "orvane-clip", "version": 1, "symbols": {"A": {"type": "clip", "children": []}}})",
            {"'A'", "one.json", "two.json"}},
        BadLibrary{
            "WithRoot",
            R"({"format": "orvane-clip", "version": 1, "root": "B", "symbols": {"B": {"type": "clip", "children": []}}})",
            {"two.json", "root"}},
        BadLibrary{
            "CrossDocumentReference",
            R"({"format": "orvane-clip", "version": 1, "symbols": {"B": {"type": "clip", "children": [{"symbol": "A"}]}}})",
            {"two.json", "unknown symbol 'A'"}},
        BadLibrary{"Broken", "{", {"two.json", "JSON"}}),
    caseName<BadLibrary>);

} // namespace
} // namespace orvane::assets
