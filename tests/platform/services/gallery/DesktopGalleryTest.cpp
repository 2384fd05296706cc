/*
 * Runs the desktop gallery against a temporary folder, a scripted permission prompt and a
 * scheduler the test moves by hand. A request puts the prompt on screen, a tap chooses the answer,
 * and the answer is heard once the scheduler has run its due work. The answer outlives the gallery
 * in a JSON record, so a test plays a later run of the app by building a second gallery over the
 * same paths. The log sink and the rename hook are global, so a test that sets one also takes it
 * off. The last test checks the folder lookup alone.
 */
#include "platform/services/gallery/DesktopGallery.h"

#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/services/common/ManualScheduler.h"
#include "tests/platform/services/common/ScriptedPresenters.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace orvane;
using namespace orvane::services;

namespace {

class ScriptedPermissionPrompt : public PermissionPresenter, public scripted::ScriptedOverlays<bool> {
public:
    std::unique_ptr<Overlay> ask(const std::string&, std::function<void(bool)> onAnswer) override {
        return add(std::move(onAnswer));
    }
};

class DesktopGalleryTest : public ::testing::Test {
protected:
    // The variable has to be set before makeGallery, because the folder is looked up through
    // getenv at that moment.
    void SetUp() override {
        fs::create_directories(m_dir);
        ::setenv("XDG_PICTURES_DIR", (m_dir / "Pictures").c_str(), 1);
    }
    void TearDown() override { ::unsetenv("XDG_PICTURES_DIR"); }

    // Each call uses the same record path, so a gallery built after another reads what that one
    // stored. The listener adds to m_answers, which keeps growing across the galleries of one
    // test.
    std::unique_ptr<DesktopGallery> makeGallery() {
        auto gallery = std::make_unique<DesktopGallery>(m_scheduler.scheduler(), m_prompt,
                                                        DesktopGallery::defaultFolder(::getenv),
                                                        m_dir / "storage" / "gallery.json");
        gallery->permissionAnswered.add([this](GalleryPermission status) { m_answers.push_back(status); });
        return gallery;
    }

    // Declared before m_dir, which is initialised from it; members are built in this order.
    orvane::test::TempFolder m_temp;
    fs::path m_dir = m_temp.path();
    ManualScheduler m_scheduler;
    ScriptedPermissionPrompt m_prompt;
    std::vector<GalleryPermission> m_answers;
};

TEST_F(DesktopGalleryTest, AsksOnceAnswersLaterAndRemembersTheAnswer) {
    struct Case {
        bool allow;
        GalleryPermission expected;
    };
    for (const Case c : {Case{true, GalleryPermission::Granted}, Case{false, GalleryPermission::Denied}}) {
        // Without this the record of the first round would answer the second, whose status must
        // start as NotDetermined.
        fs::remove_all(m_dir / "storage");
        m_answers.clear();
        {
            // The scope ends this gallery before the next is built, so the status seen below has
            // to come from the record.
            auto gallery = makeGallery();
            EXPECT_EQ(gallery->permissionStatus(), GalleryPermission::NotDetermined);
            gallery->requestPermission();
            ASSERT_EQ(m_prompt.onScreen, 1);
            m_prompt.tap(c.allow);
            EXPECT_TRUE(m_answers.empty()) << "the answer must not come inside the tap";
            m_scheduler.runDue();
            EXPECT_EQ(m_prompt.onScreen, 0);
            EXPECT_EQ(m_answers, std::vector<GalleryPermission>{c.expected});
        }
        // A later run asks nobody: the request is answered with the stored status.
        auto again = makeGallery();
        EXPECT_EQ(again->permissionStatus(), c.expected);
        again->requestPermission();
        EXPECT_EQ(m_prompt.onScreen, 0);
        m_scheduler.runDue();
        EXPECT_EQ(m_answers, (std::vector<GalleryPermission>{c.expected, c.expected}));
    }
}

// After "Don't allow" the way to change the answer is deleting the record, and the log says where it is.
TEST_F(DesktopGalleryTest, ADeniedAnswerNamesItsRecordAndDeletingTheRecordAsksAgain) {
    {
        auto gallery = makeGallery();
        gallery->requestPermission();
        m_prompt.tap(false);
        m_scheduler.runDue();
    }
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it is taken off again as soon as the constructor,
    // whose lines are wanted, has run.
    log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    auto denied = makeGallery();
    log::setSink({});
    EXPECT_EQ(denied->permissionStatus(), GalleryPermission::Denied);
    const std::string record = files::fileUrl(m_dir / "storage" / "gallery.json");
    EXPECT_EQ(lines, std::vector<std::string>{"Gallery: saving pictures was not allowed; delete " + record +
                                              " to be asked again"});

    // A FIFO in the record's place reads as no answer at once.
    fs::remove(m_dir / "storage" / "gallery.json");
    // Opening a FIFO to read normally blocks until something opens it to write. Nothing does here,
    // so a plain blocking read of the record would hang the constructor.
    ASSERT_EQ(::mkfifo((m_dir / "storage" / "gallery.json").c_str(), 0600), 0);
    auto asking = makeGallery();
    EXPECT_EQ(asking->permissionStatus(), GalleryPermission::NotDetermined);
    asking->requestPermission();
    EXPECT_EQ(m_prompt.onScreen, 1);
}

TEST_F(DesktopGalleryTest, AddsPicturesIntoTheAppFolderOfXdgPicturesDirOnlyWithPermission) {
    auto gallery = makeGallery();
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(gallery->addPicture(png).ok());

    gallery->requestPermission();
    m_prompt.tap(true);
    m_scheduler.runDue();
    ASSERT_TRUE(gallery->addPicture(png).ok());
    ASSERT_TRUE(gallery->addPicture(png).ok());

    const fs::path folder = m_dir / "Pictures" / "Orvane Coloring Book";
    std::vector<fs::path> pictures;
    // Entries are counted whatever their names, so a temporary file left beside the pictures would
    // fail the size check too.
    for (const auto& entry : fs::directory_iterator(folder))
        pictures.push_back(entry.path());
    ASSERT_EQ(pictures.size(), 2u) << "a second picture in the same millisecond must not replace the first";
    for (const auto& picture : pictures) {
        EXPECT_EQ(picture.extension(), ".png");
        std::ifstream in(picture, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(bytes, png);
    }
}

// A damaged record is no answer: it goes aside with a log line and the user is asked again.
TEST_F(DesktopGalleryTest, ADamagedRecordIsKeptAsideAndMeansAskingAgain) {
    // Keyed by the record's content, with the reason expected in the log as the value. Valid JSON
    // of the wrong shape counts as damage: a boolean, number or null where a text belongs, or a
    // top level that is no object.
    const std::map<std::string, std::string> damaged = {
        {R"({"galleryPermission": true})", "\"galleryPermission\" is not a text"},
        {R"({"galleryPermission": 1})", "\"galleryPermission\" is not a text"},
        {R"({"galleryPermission": null})", "\"galleryPermission\" is not a text"},
        {"null", "not a JSON object"},
        {"[\"granted\"]", "not a JSON object"},
    };
    const fs::path record = m_dir / "storage" / "gallery.json";
    fs::path aside = record;
    // The += joins without a separator, giving gallery.json.unreadable-1 beside the record. The
    // number is 1 in each round because the folder is emptied first.
    aside += ".unreadable-1";
    for (const auto& [content, why] : damaged) {
        SCOPED_TRACE(content);
        fs::remove_all(m_dir / "storage");
        fs::create_directories(m_dir / "storage");
        std::ofstream(record) << content;
        std::vector<std::string> lines;
        log::setSink([&](std::string_view line) { lines.emplace_back(line); });
        auto gallery = makeGallery();
        log::setSink({});
        EXPECT_EQ(gallery->permissionStatus(), GalleryPermission::NotDetermined);
        EXPECT_EQ(lines, std::vector<std::string>{"Record " + files::fileUrl(record) +
                                                  " unreadable, taken as absent: " + why + "; kept as " +
                                                  files::fileUrl(aside)});
        EXPECT_TRUE(fs::exists(aside));
        gallery->requestPermission();
        EXPECT_EQ(m_prompt.onScreen, 1);
        m_prompt.tap(true);
        m_scheduler.runDue();
        EXPECT_EQ(makeGallery()->permissionStatus(), GalleryPermission::Granted);
    }
}

// A picture that cannot be written is not added, and the error says why; nothing is left half-written.
TEST_F(DesktopGalleryTest, APictureThatCannotBeWrittenFailsWithTheReason) {
    const fs::path folder = m_dir / "Pictures" / "Orvane Coloring Book";
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"DiskFull",
         [] {
             // Plays a disk that fills up: the error comes back just before the temporary file
             // would be renamed to its final name.
             files::setBeforeRenameHook([](const fs::path& temporary) -> Result<void> {
                 return makeError("cannot write " + temporary.string() + ": No space left on device");
             });
         },
         "No space left on device"},
        // A file where the app's folder belongs: nothing can be written there, whoever runs the app.
        {"NotWritable", [&] { std::ofstream(folder) << "in the way"; }, "cannot create folder"},
    };
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 1, 2, 3};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir / "Pictures");
        fs::remove_all(m_dir / "storage");
        fs::create_directories(m_dir / "Pictures");
        auto gallery = makeGallery();
        gallery->requestPermission();
        m_prompt.tap(true);
        m_scheduler.runDue();
        // The fault is set up only after permission was granted, so it meets the write of the
        // picture and not an earlier step.
        c.arrange();
        const auto added = gallery->addPicture(png);
        // Taken off before the assertions: ASSERT_FALSE leaves the test when it fails, and the
        // hook would then stay for later tests.
        files::setBeforeRenameHook({});
        ASSERT_FALSE(added.ok());
        EXPECT_NE(added.error().message.find(c.why), std::string::npos) << added.error().message;
        // The left side must come first. The path may not exist after a failure, where is_empty
        // would throw, and in NotWritable it is a plain file holding text.
        EXPECT_TRUE(!fs::is_directory(folder) || fs::is_empty(folder));
    }
}

TEST_F(DesktopGalleryTest, WithoutAPicturesFolderTheStatusIsRestrictedAndNobodyIsAsked) {
    std::vector<std::string> lines;
    log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    DesktopGallery gallery(m_scheduler.scheduler(), m_prompt, std::nullopt, m_dir / "gallery.json");
    log::setSink({});
    EXPECT_EQ(lines,
              std::vector<std::string>{"Gallery: no Pictures folder (XDG_PICTURES_DIR, user-dirs.dirs and "
                                       "HOME name none); pictures cannot be saved"});
    gallery.permissionAnswered.add([this](GalleryPermission status) { m_answers.push_back(status); });
    // A request that cannot succeed is still answered through the scheduler, so a caller waiting
    // for permissionAnswered is not left hanging.
    gallery.requestPermission();
    m_scheduler.runDue();
    EXPECT_EQ(m_prompt.onScreen, 0);
    EXPECT_EQ(m_answers, std::vector<GalleryPermission>{GalleryPermission::Restricted});
}

TEST(UserPicturesFolder, FollowsTheXdgLookupOrder) {
    const orvane::test::TempFolder temp;
    const fs::path config = temp.path();
    std::ofstream(config / "user-dirs.dirs") << "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    struct Case {
        std::map<std::string, std::string> env;
        std::optional<fs::path> expected;
    };
    // An absolute XDG_PICTURES_DIR wins; a relative one is passed over. Next comes user-dirs.dirs
    // under XDG_CONFIG_HOME, where $HOME/Bilder with HOME=/home/u gives /home/u/Bilder. Without
    // that file the result is HOME plus Pictures, and with no HOME either there is no folder.
    const std::vector<Case> cases = {
        {{{"XDG_PICTURES_DIR", "/pics"}, {"HOME", "/home/u"}}, fs::path("/pics")},
        {{{"XDG_PICTURES_DIR", "relative"}, {"HOME", "/home/u"}}, fs::path("/home/u/Pictures")},
        {{{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", config.string()}}, fs::path("/home/u/Bilder")},
        {{{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/nonexistent"}}, fs::path("/home/u/Pictures")},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Behaves like getenv: null for an unset name. The pointer leads into c.env, which
        // outlives the call.
        EnvLookup env = [&c](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(userPicturesFolder(env), c.expected);
    }
}

} // namespace
