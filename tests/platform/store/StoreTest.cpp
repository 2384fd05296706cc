/*
 * Exercises Stores, which hands out named key-value stores, and Store, which keeps typed values in
 * memory until flush() writes them to a JSON file. The fixture's restart() replaces the Stores
 * object over the same temporary folder, so whatever is read afterwards must have come from disk.
 * Further tests replace the file with unreadable content and expect an empty, usable store with
 * the old file moved aside.
 */
#include "platform/store/Store.h"

#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "tests/support/TempFolder.h"

#include <cmath>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace orvane {
namespace {

using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class StoreTest : public ::testing::Test {
protected:
    std::shared_ptr<Store> open(const std::string& name) {
        // A function that returns a value cannot use ASSERT, so a failed open is recorded with
        // EXPECT and the caller gets a null pointer.
        auto store = m_stores->open(name);
        EXPECT_TRUE(store.ok());
        return store.ok() ? store.value() : nullptr;
    }
    // A new Stores reads from disk again, as the next run of the app does.
    void restart() { m_stores = std::make_unique<Stores>(m_temp.path()); }

    // Must stay declared before m_stores, whose initialiser takes the folder's path.
    TempFolder m_temp;
    std::unique_ptr<Stores> m_stores = std::make_unique<Stores>(m_temp.path());
};

TEST_F(StoreTest, EveryKindSurvivesAFlushAndTheNextRun) {
    // The second record has other keys than the first and an empty value. Empty texts and lists
    // are included because a writer that skipped them would change what is read back.
    const StoreRecords entries = {
        {{"downloadLink", "https://promo.orvane.example/a.png"}, {"name", "a.png"}, {"type", "appstore"}},
        {{"name", "b.png"}, {"clickLink", ""}},
    };
    const StoreTextLists sets = {{"1", "2", ""}, {""}};
    {
        auto store = open("DynamicMoreApps");
        store->set("versionNumber", 3.0);
        store->set("Data", entries);
        store->set("sets", sets);
        store->set("emptyRecords", StoreRecords{});
        store->set("emptyLists", StoreTextLists{});
        store->set("playBG", std::string("false"));
        store->set("flag", true);
        store->set("gone", 1.0);
        EXPECT_TRUE(store->remove("gone"));
        ASSERT_TRUE(store->flush().ok());
    }
    restart();
    auto store = open("DynamicMoreApps");
    EXPECT_EQ(store->number("versionNumber"), 3.0);
    EXPECT_EQ(store->records("Data"), entries);
    EXPECT_EQ(store->textLists("sets"), sets);
    EXPECT_EQ(store->records("emptyRecords"), StoreRecords{});
    EXPECT_EQ(store->textLists("emptyLists"), StoreTextLists{});
    // The kind is stored along with the value, so even an empty list of lists does not pass for an
    // empty list of records.
    EXPECT_FALSE(store->records("emptyLists").has_value());
    EXPECT_EQ(store->text("playBG"), "false");
    EXPECT_EQ(store->boolean("flag"), true);
    EXPECT_FALSE(store->has("gone"));
    EXPECT_FALSE(store->text("versionNumber").has_value());
    // The keys come back sorted with capitals first, not in the order they were set.
    EXPECT_THAT(store->keys(),
                ElementsAre("Data", "emptyLists", "emptyRecords", "flag", "playBG", "sets", "versionNumber"));
}

TEST_F(StoreTest, ChangesReachTheFileOnlyOnFlushAndOneNameIsOneStore) {
    auto store = open("PlayAppBG");
    EXPECT_EQ(open("PlayAppBG"), store);
    store->set("playBG", std::string("true"));
    ASSERT_TRUE(store->flush().ok());
    store->set("playBG", std::string("false"));
    // The same object is handed out again, so the unflushed "false" is visible here.
    EXPECT_EQ(open("PlayAppBG")->text("playBG"), "false");

    // The later "false" was never flushed, so the next run sees the "true" from the last flush.
    restart();
    EXPECT_EQ(open("PlayAppBG")->text("playBG"), "true");
}

TEST_F(StoreTest, NonFiniteNumberReadsBackAsNaNNotAsACorruptStore) {
    open("S")->set("n", std::nan(""));
    ASSERT_TRUE(open("S")->flush().ok());
    restart();
    // Checked first because the next line dereferences the optional. NaN is unequal to itself, so
    // comparing with EXPECT_EQ could not pass.
    ASSERT_TRUE(open("S")->number("n").has_value());
    EXPECT_TRUE(std::isnan(*open("S")->number("n")));
}

TEST_F(StoreTest, CorruptFileReadsAsEmptyKeptAsideWithALogLine) {
    const char* corrupt[] = {
        "{\"playBG\": {\"text\": \"tr",               // cut off by a crash of an older writer
        "not json at all",                            //
        "[1, 2]",                                     // not an object
        "{\"playBG\": \"true\"}",                     // value without its kind
        "{\"playBG\": {\"colour\": \"red\"}}",        // unknown kind
        "{\"Data\": {\"records\": [{\"name\": 5}]}}", // record holding a number
        "{\"n\": {\"number\": \"3\"}}",               // number given as text
    };
    // The element is taken by reference because its address gives the round's number further down.
    // All rounds share one folder, so the files set aside pile up and their suffixes run from 1 to
    // 7.
    for (const char*& content : corrupt) {
        // Without a new Stores the store from the previous round would still be open in memory and
        // the broken file would not be read.
        restart();
        auto file = m_stores->fileOf("PlayAppBG").value();
        ASSERT_TRUE(files::write(file, std::string_view(content)).ok());
        std::vector<std::string> lines;
        // The log is captured around the opening alone, which is what makes the count of exactly
        // one line meaningful.
        auto previous = log::setSink([&](std::string_view line) { lines.emplace_back(line); });
        auto store = open("PlayAppBG");
        log::setSink(previous);

        EXPECT_TRUE(store->keys().empty()) << content;
        ASSERT_EQ(lines.size(), 1u) << content;
        EXPECT_THAT(lines[0], HasSubstr("PlayAppBG"));
        // The unreadable file is kept aside, each under a name of its own, and the line says where.
        const std::string aside = file.string() + ".unreadable-" + std::to_string(&content - corrupt + 1);
        EXPECT_THAT(lines[0], HasSubstr("kept as file://" + aside));
        EXPECT_EQ(files::readText(aside).value(), content);
        EXPECT_FALSE(files::exists(file));

        // The store must remain usable: a new flush writes a readable file under the original
        // name.
        store->set("playBG", std::string("true"));
        ASSERT_TRUE(store->flush().ok());
        restart();
        EXPECT_EQ(open("PlayAppBG")->text("playBG"), "true") << content;
    }
}

// A store file that is no regular file (a FIFO would hang the read) is unreadable like a corrupt one.
TEST_F(StoreTest, AFifoInPlaceOfTheFileIsKeptAsideWithoutWaiting) {
    auto file = m_stores->fileOf("PlayAppBG").value();
    // mkfifo does not create parent folders, and nothing has been flushed yet that could have made
    // this one.
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    auto store = open("PlayAppBG");
    EXPECT_TRUE(store->keys().empty());
    EXPECT_FALSE(files::exists(file));
    // Nothing was set, yet the flush must create a regular file where the FIFO had been.
    ASSERT_TRUE(store->flush().ok());
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

// The orderly shutdown writes every open store, so nothing set since its last flush is lost.
TEST_F(StoreTest, FlushAllWritesEveryOpenStore) {
    // The test keeps no pointer to either store, so flushAll() has to find them through Stores
    // itself.
    open("A")->set("a", 1.0);
    open("B")->set("b", std::string("two"));
    m_stores->flushAll();
    restart();
    EXPECT_EQ(open("A")->number("a"), 1.0);
    EXPECT_EQ(open("B")->text("b"), "two");
}

TEST_F(StoreTest, NamesMustBePlainFileNames) {
    for (const char* name : {"", ".", "..", "../x", "a/b", ".hidden", "a b"}) {
        EXPECT_FALSE(m_stores->open(name).ok()) << name;
    }
    EXPECT_EQ(m_stores->fileOf("MoreApps").value(), m_temp.path() / "stores" / "MoreApps.json");
}

} // namespace
} // namespace orvane
