/*
 * Checks file access at two levels: the functions in files, which take full paths, and Folder,
 * which takes names and keeps them inside one root. Files pairs a read-only install folder with a
 * writable storage folder. A write puts its data in a hidden working file and then renames it over
 * the target; the tests use the hook before the rename to make it fail or die there. files::list
 * leaves working files out, so leftovers are checked with rawNames or a plain directory iterator.
 */
#include "platform/files/Files.h"

#include "tests/support/TempFolder.h"

#include <algorithm>
#include <csignal>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// An error is turned into text, so a failed comparison prints the reason for the failed read.
std::string textOf(const fs::path& path) {
    auto text = files::readText(path);
    return text ? text.value() : "<unreadable: " + text.error().message + ">";
}

// Every name in a folder, the hidden working files included, sorted.
std::vector<std::string> rawNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order, and ElementsAre compares in order.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ResolveInside, RefusesNamesThatLeaveOrMissTheFolder) {
    // The names are std::string because one holds a NUL, where a plain C string would end. Its
    // length of 7 counts that NUL: "a", NUL, "b", ".png".
    const struct {
        std::string name;
        std::string why;
    } refused[] = {
        {"", "empty"},
        {"/etc/passwd", "absolute"},
        {"//host/x", "absolute"},
        {"..", "leaves"},
        {"../x.png", "leaves"},
        {"a/../../x.png", "leaves"},
        {"a/..", "leaves"},
        {std::string("a\0b.png", 7), "NUL"},
        {".", "names no file"},
        {"./", "names no file"},
    };
    for (const auto& c : refused) {
        auto result = files::resolveInside("/data/DynamicMoreApps", c.name);
        ASSERT_FALSE(result.ok()) << "accepted " << c.name;
        EXPECT_THAT(result.error().message, HasSubstr(c.why)) << c.name;
    }
}

// Dots matter only when they make up a whole path component: "..icon.png" and "a..b" are ordinary
// names, while a leading "./" is dropped.
TEST(ResolveInside, KeepsOrdinaryNamesInsideTheFolder) {
    const struct {
        std::string name;
        std::string path;
    } accepted[] = {
        {"icon.png", "/data/f/icon.png"},   {"sub/icon.png", "/data/f/sub/icon.png"},
        {"./icon.png", "/data/f/icon.png"}, {"..icon.png", "/data/f/..icon.png"},
        {"a..b/c", "/data/f/a..b/c"},
    };
    for (const auto& c : accepted) {
        auto result = files::resolveInside("/data/f", c.name);
        ASSERT_TRUE(result.ok()) << c.name << ": " << result.error().message;
        // fs::path compares component by component, so a "." left in the result would make this
        // fail.
        EXPECT_EQ(result.value(), fs::path(c.path));
    }
}

TEST(Files, WriteReadDeleteAndFolders) {
    TempFolder temp;
    Files places(temp / "install", temp / "storage");
    const std::string name = "com.Fernhollow.download/Vantrel_3.png";

    EXPECT_FALSE(places.storage.exists(name));
    ASSERT_TRUE(places.storage.write(name, "first").ok()); // creates the missing folder
    ASSERT_TRUE(places.storage.write(name, "second").ok());
    EXPECT_TRUE(places.storage.exists(name));
    EXPECT_EQ(places.storage.readText(name).value(), "second");
    EXPECT_THAT(places.storage.list("com.Fernhollow.download").value(), ElementsAre("Vantrel_3.png"));

    EXPECT_TRUE(places.storage.remove(name).value());
    // Removing a file that is not there is no error: the call succeeds with false, meaning that
    // nothing was removed.
    EXPECT_FALSE(places.storage.remove(name).value());
    auto missing = places.storage.readBytes(name);
    ASSERT_FALSE(missing.ok());
    EXPECT_THAT(missing.error().message, HasSubstr("Vantrel_3.png"));

    ASSERT_TRUE(places.storage.write("MoreApps/a/b.png", "x").ok());
    ASSERT_TRUE(places.storage.removeFolder("MoreApps").ok());
    EXPECT_FALSE(places.storage.exists("MoreApps"));
    // A folder that is already gone counts as removed.
    EXPECT_TRUE(places.storage.removeFolder("MoreApps").ok());

    EXPECT_EQ(places.storage.urlOf("x/y.png"), "file://" + (temp.path() / "storage/x/y.png").string());
}

TEST(Files, InstallFolderIsReadOnlyAndNamesCannotEscape) {
    TempFolder temp;
    // The file is put in place with files::write, since the install folder refuses writes through
    // Folder.
    ASSERT_TRUE(files::write(temp / "install/Sounds/a.mp3", "mp3").ok());
    Files places(temp / "install", temp / "storage");

    EXPECT_EQ(places.install.readText("Sounds/a.mp3").value(), "mp3");
    EXPECT_FALSE(places.install.write("Sounds/a.mp3", "changed").ok());
    EXPECT_FALSE(places.install.remove("Sounds/a.mp3").ok());
    EXPECT_EQ(places.install.readText("Sounds/a.mp3").value(), "mp3");

    // The target of "../install" really exists, so these refusals come from the name and not from
    // a missing file. exists() has no way to report an error and answers false.
    EXPECT_FALSE(places.storage.write("../install/Sounds/a.mp3", "changed").ok());
    EXPECT_FALSE(places.storage.readText("../install/Sounds/a.mp3").ok());
    EXPECT_FALSE(places.storage.exists("../install/Sounds/a.mp3"));
    EXPECT_EQ(textOf(temp / "install/Sounds/a.mp3"), "mp3");
}

// A process killed between writing the new data and the rename must leave the old file whole.
TEST(Files, WriteKilledBeforeRenameLeavesOldFileWhole) {
    TempFolder temp;
    const fs::path target = temp / "store.json";
    ASSERT_TRUE(files::write(target, "old content").ok());

    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The hook is set in the child only, so the parent's later writes are not affected.
        // SIGKILL cannot be caught, so no cleanup code runs in the child.
        files::setBeforeRenameHook([](const fs::path&) -> Result<void> {
            ::raise(SIGKILL);
            return {};
        });
        (void)files::write(target, std::string(100000, 'n'));
        ::_exit(0); // not reached
    }
    int status = 0;
    // Besides giving the status, waiting reaps the child. Until then its pid would still be in the
    // process table, and below it has to stand for a process that is gone.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(textOf(target), "old content");
    EXPECT_THAT(files::list(temp.path()).value(), ElementsAre("store.json"));

    // The killed write left its temporary file; the next write of the same file removes it, but leaves the
    // working files of a running process (this one) and those of other files alone.
    const std::string dead = std::to_string(child);
    // The names of working files carry the pid of their owner, a number and the name of the
    // target. The three planted below vary the pid and the target to show that both decide what is
    // cleaned up.
    const std::string live = std::to_string(::getpid());
    // The old file and the dead child's working file, which files::list left out above.
    ASSERT_EQ(rawNames(temp.path()).size(), 2u);
    ASSERT_TRUE(files::write(temp / (".orvane-tmp-" + live + "-77-store.json"), "in use").ok());
    ASSERT_TRUE(files::write(temp / (".orvane-del-" + dead + "-3-other.json"), "other").ok());
    // Writing "inner" makes this entry a folder, so the cleanup has to remove a whole tree as well
    // as single files.
    ASSERT_TRUE(files::write(temp / (".orvane-del-" + dead + "-4-store.json/inner"), "tombstone").ok());
    // This write clears away the child's leftover and the folder planted for store.json. The entry
    // of the live process and the one for other.json stay.
    ASSERT_TRUE(files::write(target, "new content").ok());
    EXPECT_EQ(textOf(target), "new content");
    EXPECT_THAT(rawNames(temp.path()), ElementsAre(".orvane-del-" + dead + "-3-other.json",
                                                   ".orvane-tmp-" + live + "-77-store.json", "store.json"));
}

TEST(Files, FailedWriteRemovesItsTemporaryFile) {
    TempFolder temp;
    const fs::path target = temp / "picture.png";
    ASSERT_TRUE(files::write(target, "old").ok());

    files::setBeforeRenameHook([](const fs::path&) -> Result<void> { return makeError("disk gone"); });
    auto failed = files::write(target, "new");
    // The hook outlives the write, so it is cleared before the first ASSERT on the result; a
    // failing ASSERT returns at once and would leave the hook set for later tests.
    files::setBeforeRenameHook({});
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().message, "disk gone");

    // A rename that the system refuses: the target is a folder that is not empty.
    ASSERT_TRUE(files::write(temp / "busy/inner", "x").ok());
    EXPECT_FALSE(files::write(temp / "busy", "new").ok());

    EXPECT_EQ(textOf(target), "old");
    // Neither failure leaves a working file behind, whether the hook or the rename itself failed.
    EXPECT_THAT(rawNames(temp.path()), ElementsAre("busy", "picture.png"));
}

// Reads through a folder take regular files only: a FIFO without a writer, an endless device and a folder
// are refused at once instead of hanging or filling memory.
TEST(Files, FolderReadsRefuseWhatIsNotARegularFile) {
    TempFolder temp;
    Folder storage(temp.path(), Folder::Access::ReadWrite);
    ASSERT_EQ(::mkfifo((temp / "fifo.png").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", temp / "device.png");
    fs::create_directory(temp / "folder.png");
    ASSERT_TRUE(storage.write("plain.png", "png").ok());
    fs::create_symlink(temp / "plain.png", temp / "link.png");

    for (const char* name : {"fifo.png", "device.png", "folder.png"}) {
        auto read = storage.readBytes(name);
        ASSERT_FALSE(read.ok()) << name;
        EXPECT_THAT(read.error().message, HasSubstr("not a regular file")) << name;
        EXPECT_FALSE(storage.readText(name).ok()) << name;
    }
    // Links are followed and their target is judged: this one leads to a regular file and is read,
    // while device.png is also a link but leads to a device.
    EXPECT_EQ(storage.readText("link.png").value(), "png");
}

// A whole-file read takes at most its cap, checked before anything is read: a huge file someone placed is
// refused at once, naming the file and the cap.
TEST(Files, ReadsRefuseAFileLargerThanTheirCap) {
    TempFolder temp;
    ASSERT_TRUE(files::write(temp / "ten", "0123456789").ok());
    EXPECT_EQ(files::readText(temp / "ten", 10).value(), "0123456789");
    // The cap is inclusive: ten bytes pass with a cap of 10 and are refused with a cap of 9.
    auto read = files::readRegularFile(temp / "ten", 9);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().message, "cannot read " + (temp / "ten").string() + ": larger than 9 bytes");

    // Far past the default cap, and taking no room: a sparse file.
    const auto huge = temp / "huge.png";
    ASSERT_TRUE(files::write(huge, "").ok());
    fs::resize_file(huge, files::kMaxReadBytes + 1);
    // No cap is passed here, so the read falls under the default, which the file exceeds by one
    // byte.
    auto big = Folder(temp.path(), Folder::Access::ReadOnly).readBytes("huge.png");
    ASSERT_FALSE(big.ok());
    EXPECT_THAT(big.error().message, HasSubstr("larger than"));
}

TEST(Files, BackgroundDeleteDoesNotTouchALaterWriteOfTheSamePath) {
    TempFolder temp;
    Folder storage(temp.path(), Folder::Access::ReadWrite);
    ASSERT_TRUE(storage.write("MoreApps.json", "retired").ok());

    // The name is free as soon as this returns, even if the deletion itself is still going on. A
    // new file can therefore be written under it without waiting, and the pending deletion must
    // not take that file.
    storage.removeInBackground("MoreApps.json");
    EXPECT_FALSE(storage.exists("MoreApps.json")); // gone for callers at once
    ASSERT_TRUE(storage.write("MoreApps.json", "fresh").ok());
    // A name that does not exist is accepted and must leave nothing behind.
    storage.removeInBackground("never-there.json");
    // Without this wait, the checks below could run before the deletion had finished.
    files::waitForBackgroundRemovals();

    EXPECT_EQ(storage.readText("MoreApps.json").value(), "fresh");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(temp.path())) {
        ++entries;
    }
    // The iterator also sees hidden working files, so a count of 1 means that only the fresh
    // MoreApps.json is left.
    EXPECT_EQ(entries, 1u);
}

} // namespace
} // namespace orvane
