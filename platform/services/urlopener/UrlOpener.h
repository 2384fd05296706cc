#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace orvane::services {

// Opens a URL in the system: the store app, the browser or the mail composer.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // Hands the URL to the system; windowName is the target window ("_self"). False when the URL was
    // refused or could not be handed over.
    virtual bool open(const std::string& url, const std::string& windowName) = 0;
};

// Why a URL may not be opened, or nothing when it may. Only http, https, mailto and the store-link
// schemes ("market:", "amzn:", "itms-apps:", "itms-appss:") pass; anything else could make the system
// run or read something on the app's behalf.
std::optional<std::string> urlRefusal(std::string_view url);

// The URL as a URI can carry it: every control character, blank, non-ASCII byte and one of "<>\^`{|}
// percent-encoded; everything else, '%' included, as it is.
std::string uriText(std::string_view url);

// The desktop opener: starts xdg-open with uriText(url) as its one argument (no shell in between, so no
// character of the URL has any meaning to anyone but the receiving program).
class SystemUrlOpener final : public UrlOpener {
public:
    // program: what to start, looked up on PATH.
    explicit SystemUrlOpener(std::string program = "xdg-open") : m_program(std::move(program)) {}
    ~SystemUrlOpener() override;

    bool open(const std::string& url, const std::string& windowName) override;

    // Waits for every program started so far to end (tests, orderly shutdown).
    void waitForChildren();

private:
    // Collects the programs that have ended, so none lingers as a zombie.
    void reapFinished();

    std::string m_program;
    std::vector<pid_t> m_children;
};

// The opener for tests: records every call, accepted or not, and answers as scripted.
class ScriptedUrlOpener final : public UrlOpener {
public:
    struct Call {
        std::string url;
        std::string windowName;
    };

    bool open(const std::string& url, const std::string& windowName) override {
        calls.push_back({url, windowName});
        return answer;
    }

    std::vector<Call> calls;
    bool answer = true;
};

} // namespace orvane::services
