#include "platform/services/urlopener/UrlOpener.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace orvane::services {

namespace {

constexpr std::array<std::string_view, 7> kAllowedSchemes = {"http", "https",     "mailto",    "market",
                                                             "amzn", "itms-apps", "itms-appss"};

// The scheme before the first ':', lower-cased, if the text starts with a well-formed one.
std::optional<std::string> schemeOf(std::string_view url) {
    auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok)
            return std::nullopt;
        scheme.push_back(static_cast<char>(std::tolower(c)));
    }
    return scheme;
}

// Bytes a URI cannot hold as they are: controls, the blank, non-ASCII bytes and the few printable
// characters RFC 3986 leaves out. '%' stays, so what a link already encodes is kept.
bool needsEncoding(unsigned char c) {
    return c <= 0x20 || c >= 0x7f ||
           std::string_view("\"<>\\^`{|}").find(static_cast<char>(c)) != std::string_view::npos;
}

} // namespace

std::string uriText(std::string_view url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(url.size());
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (!needsEncoding(c)) {
            text.push_back(ch);
            continue;
        }
        text.push_back('%');
        text.push_back(kHex[c >> 4]);
        text.push_back(kHex[c & 0x0f]);
    }
    return text;
}

std::optional<std::string> urlRefusal(std::string_view url) {
    if (url.empty())
        return "empty URL";
    if (url.front() == '-')
        return "URL starts with '-'";
    if (url.find('\0') != std::string_view::npos)
        return "URL holds a NUL byte";
    auto scheme = schemeOf(url);
    if (!scheme)
        return "URL has no scheme";
    if (std::find(kAllowedSchemes.begin(), kAllowedSchemes.end(), *scheme) == kAllowedSchemes.end())
        return "scheme \"" + *scheme + "\" is not allowed";
    return std::nullopt;
}

SystemUrlOpener::~SystemUrlOpener() {
    reapFinished();
}

bool SystemUrlOpener::open(const std::string& url, const std::string&) {
    reapFinished();
    if (auto refusal = urlRefusal(url)) {
        log::line("URL not opened (" + *refusal + "): " + url);
        return false;
    }
    std::string program = m_program;
    // Mail programs and browsers take a URI: the mail link's line feeds and blanks arrive percent-encoded
    // and are decoded back by the receiver.
    std::string argument = uriText(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int failed = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        log::line("URL not opened (cannot start " + program + ": " + std::strerror(failed) + "): " + url);
        return false;
    }
    m_children.push_back(pid);
    return true;
}

void SystemUrlOpener::reapFinished() {
    std::erase_if(m_children, [](pid_t pid) {
        int status = 0;
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

void SystemUrlOpener::waitForChildren() {
    for (pid_t pid : m_children) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    m_children.clear();
}

} // namespace orvane::services
