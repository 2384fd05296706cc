/*
 * Opens links through a scripted xdg-open and checks what that program is handed, which links are
 * refused and what is logged. The fixture puts the script first on PATH, and the script writes its
 * arguments to a file that receivedArgs reads back. The opener starts a child process, so a test
 * calls waitForChildren before it looks at the file, and removes the file before the next round.
 * PATH and the log sink are process-wide and are reset in TearDown.
 */
#include "platform/services/urlopener/UrlOpener.h"

#include "platform/core/Log.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace orvane;
using namespace orvane::services;

namespace {

// A scripted xdg-open first on PATH that writes each argument it gets, NUL-terminated, into a file.
class ScriptedXdgOpen : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_dir / "bin");
        std::ofstream script(m_dir / "bin" / "xdg-open");
        // The NUL after each argument lets an argument hold line feeds without seeming to end
        // there, and "$@" passes each one through unsplit.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$XDG_OPEN_ARGV_FILE\"\n";
        // Closed before it is run: the text must be flushed, and Linux can refuse to execute a
        // file still open for writing.
        script.close();
        fs::permissions(m_dir / "bin" / "xdg-open", fs::perms::owner_all);
        const char* oldPath = std::getenv("PATH");
        m_oldPath = oldPath ? oldPath : "/usr/bin:/bin";
        std::string path = (m_dir / "bin").string() + ":" + m_oldPath;
        ::setenv("PATH", path.c_str(), 1);
        ::setenv("XDG_OPEN_ARGV_FILE", argvFile().c_str(), 1);
        log::setSink([this](std::string_view text) { m_log.emplace_back(text); });
    }
    void TearDown() override {
        log::setSink({});
        ::setenv("PATH", m_oldPath.c_str(), 1);
        ::unsetenv("XDG_OPEN_ARGV_FILE");
    }

    fs::path argvFile() const { return m_dir / "argv"; }

    // The arguments the scripted xdg-open received, or nothing when it never ran.
    std::optional<std::vector<std::string>> receivedArgs() const {
        std::ifstream in(argvFile(), std::ios::binary);
        // The script's redirection creates the file even when it gets no arguments, so an empty
        // list means it ran and nullopt means it did not.
        if (!in)
            return std::nullopt;
        std::vector<std::string> args;
        std::string arg;
        while (std::getline(in, arg, '\0'))
            args.push_back(arg);
        return args;
    }

    orvane::test::TempFolder m_temp;
    fs::path m_dir = m_temp.path();
    std::string m_oldPath;
    std::vector<std::string> m_log;
};

TEST_F(ScriptedXdgOpen, HandsTheUrlOverAsOneUriArgumentWithoutAShell) {
    // Each touch in the first link would create this file if a shell ever read the link.
    const fs::path marker = m_dir / "marker";
    const std::string m = marker.string();
    struct Case {
        std::string url;
        std::string received;
    };
    // Bytes that need encoding become %XX one by one, so the two bytes C3 A9 turn into %C3%A9. A
    // %3D already there stays %3D and does not become %253D.
    const std::vector<Case> cases = {
        // Nothing of it reaches a shell; the blanks, quotes and backticks arrive encoded.
        {"https://example.com/a b?q='x'&r=\"y\";touch " + m + ";$(touch " + m + ")`touch " + m + "`",
         "https://example.com/a%20b?q='x'&r=%22y%22;touch%20" + m + ";$(touch%20" + m + ")%60touch%20" + m +
             "%60"},
        // The support mail's blanks, line feeds and backspace are encoded, its parentheses kept.
        {"mailto:help@example.com?subject=Orvane Support (ANDROID)&body=Hello,\n\n\b----- x -----",
         "mailto:help@example.com?subject=Orvane%20Support%20(ANDROID)&body=Hello,%0A%0A%08-----%20x%20----"
         "-"},
        // What a link already encodes stays as it is; non-ASCII text is encoded byte by byte.
        {"market://details?id=com.example.app&referrer=utm_source%3Dtiles",
         "market://details?id=com.example.app&referrer=utm_source%3Dtiles"},
        {"https://example.com/caf\xc3\xa9?{a|b}", "https://example.com/caf%C3%A9?%7Ba%7Cb%7D"},
    };
    for (const auto& c : cases) {
        SystemUrlOpener opener;
        ASSERT_TRUE(opener.open(c.url, "_self"));
        opener.waitForChildren();
        auto args = receivedArgs();
        ASSERT_TRUE(args.has_value()) << c.url;
        EXPECT_EQ(*args, std::vector<std::string>{c.received});
        // Otherwise a round whose program never ran would read the arguments of the last one.
        fs::remove(argvFile());
    }
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(m_log.empty());
}

TEST_F(ScriptedXdgOpen, RefusesEverySchemeButTheWebMailAndStoreOnes) {
    struct Case {
        std::string url;
        bool allowed;
    };
    // The link with the NUL needs its length, 22: 20 characters, the NUL and the x. Built from the
    // literal alone it would stop at the NUL and be a link that is allowed.
    const std::vector<Case> cases = {
        {"", false},
        {"-", false},
        {"--help", false},
        {"-https://example.com", false},
        {"file:///etc/passwd", false},
        {"FILE:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"ftp://example.com/", false},
        {"example.com/page", false},
        {"1http://example.com", false},
        {":nothing", false},
        {std::string("https://example.com/\0x", 22), false},
        {"http://example.com", true},
        {"HTTPS://example.com", true},
        {"mailto:help@example.com", true},
        {"market://details?id=com.example", true},
        {"amzn://apps/android?p=com.example", true},
        {"itms-apps://itunes.apple.com/app/id1", true},
    };
    for (const auto& c : cases) {
        m_log.clear();
        SystemUrlOpener opener;
        EXPECT_EQ(opener.open(c.url, "_self"), c.allowed) << c.url;
        opener.waitForChildren();
        EXPECT_EQ(receivedArgs().has_value(), c.allowed) << c.url;
        EXPECT_EQ(m_log.size(), c.allowed ? 0u : 1u) << c.url;
        fs::remove(argvFile());
    }
}

TEST_F(ScriptedXdgOpen, AMissingProgramIsAFailureWithALogLine) {
    SystemUrlOpener opener("orvane-no-such-program");
    // The failed start is known before open returns, so the caller gets false rather than a late
    // error.
    EXPECT_FALSE(opener.open("https://example.com", "_self"));
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("orvane-no-such-program"), std::string::npos);
}

} // namespace
