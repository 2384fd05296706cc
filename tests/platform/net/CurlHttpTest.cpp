/*
 * Runs CurlHttp against a real HTTPS server on the local machine and checks its replies, errors,
 * body limit and cancelling. The fixture makes two certificates and starts a Server process with
 * the first; a client trusts whichever certificate file its settings name. Requests only queue
 * work: the handlers run inside poll(), so each test starts its requests and then calls pollUntil
 * until their Outcomes are done.
 */
#include "platform/net/CurlHttp.h"

#include "tests/platform/net/TestProcesses.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::closedPort;
using test::spawn;
using test::TempFolder;
using ::testing::HasSubstr;

void makeCertificate(const fs::path& cert, const fs::path& key) {
    test::makeCertificate(ORVANE_OPENSSL, cert, key);
}

// The test's HTTPS server; killed when the test ends, whatever its outcome.
class Server {
public:
    // Starts the server with its output going into a pipe and waits for the line that tells its
    // port. A failure at any step leaves the port at 0, which SetUp reports.
    Server(const fs::path& cert, const fs::path& key) {
        int fds[2];
        if (::pipe(fds) != 0) {
            return;
        }
        m_pid = spawn({ORVANE_PYTHON, ORVANE_HTTPS_SERVER, "--cert", cert.string(), "--key", key.string()},
                      fds[1]);
        ::close(fds[1]);
        std::string output;
        pollfd wanted{fds[0], POLLIN, 0};
        // Output may arrive in pieces, so reading goes on until a newline. The loop also ends if
        // the server exits, which closes the pipe, or stays silent for 15 seconds.
        while (m_pid > 0 && output.find('\n') == std::string::npos && ::poll(&wanted, 1, 15000) > 0) {
            char buffer[64];
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            output.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(fds[0]);
        if (output.starts_with("PORT ")) {
            // For "PORT 43125" the number starts at index 5, and stoi stops at the newline after
            // it.
            m_port = std::stoi(output.substr(5));
        }
    }
    // Two copies would both kill and wait for the same process.
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    ~Server() {
        // The guard matters: kill with a pid of -1 would signal every process the user may signal.
        // The wait after the kill reaps the child so that no zombie is left.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    int port() const { return m_port; }
    std::string url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

// The success and the error handler both set done, so a test can wait for the end of a request
// without knowing how it will end.
struct Outcome {
    bool done = false;
    std::string text;
    Bytes bytes;
    std::optional<HttpError> error;
};

class CurlHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion leaves only the function it is in; this wrapper makes SetUp stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(makeCertificate(m_temp / "cert.pem", m_temp / "key.pem"));
        ASSERT_NO_FATAL_FAILURE(makeCertificate(m_temp / "other.pem", m_temp / "other-key.pem"));
        m_server = std::make_unique<Server>(m_temp / "cert.pem", m_temp / "key.pem");
        ASSERT_GT(m_server->port(), 0) << "the test server did not start";
    }

    // The handlers keep a reference to the outcome, so it must live until the request has
    // finished.
    HttpRequestId fetchText(CurlHttp& http, const std::string& url, Outcome& outcome) {
        return http.getText(
            url,
            [&outcome](std::string text) {
                outcome.done = true;
                outcome.text = std::move(text);
            },
            [&outcome](const HttpError& error) {
                outcome.done = true;
                outcome.error = error;
            });
    }

    // Drives the client until `done` holds; a bound on real time only guards against a hang.
    static void pollUntil(CurlHttp& http, const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            http.wait(50);
            http.poll();
        }
        ASSERT_TRUE(done());
    }

    // Declared before the server so that it is destroyed after it: the process is gone before the
    // folder with its certificate.
    TempFolder m_temp;
    std::unique_ptr<Server> m_server;
};

TEST_F(CurlHttpTest, FetchesTextAndBytesOnlyInsidePoll) {
    // The server's certificate is self-signed, so it can serve as its own list of trusted
    // certificates.
    CurlHttp http(HttpSettings{m_temp / "cert.pem", 5000, 10000});
    Outcome text, redirected, bytes;
    fetchText(http, m_server->url("/hello.txt"), text);
    fetchText(http, m_server->url("/redirect"), redirected);
    http.getBytes(
        m_server->url("/bytes.bin"),
        [&](Bytes body) {
            bytes.done = true;
            bytes.bytes = std::move(body);
        },
        [&](const HttpError& error) {
            bytes.done = true;
            bytes.error = error;
        });
    // Nothing has been polled yet, so no handler may have run, however quickly the server answers.
    EXPECT_FALSE(text.done || redirected.done || bytes.done);
    EXPECT_EQ(http.pending(), 3u);

    pollUntil(http, [&] { return text.done && redirected.done && bytes.done; });
    // The message is read only when the check fails, so an empty error is never dereferenced.
    EXPECT_FALSE(text.error) << text.error->message;
    EXPECT_EQ(text.text, "h\xc3\xa9llo from 127.0.0.1\n");
    EXPECT_EQ(redirected.text, text.text);
    ASSERT_EQ(bytes.bytes.size(), 256u);
    // The body holds each byte value from 0 to 255 in order, which shows that zeros and high bytes
    // pass through unchanged.
    for (std::size_t i = 0; i < bytes.bytes.size(); ++i) {
        ASSERT_EQ(bytes.bytes[i], i);
    }
    EXPECT_EQ(http.pending(), 0u);
}

TEST_F(CurlHttpTest, ErrorNoticesCarryTheStatusOrZero) {
    CurlHttp http(HttpSettings{m_temp / "cert.pem", 5000, 10000});
    // This client trusts only the other certificate, so the connection fails before any HTTP
    // reply. That is why its status is 0, as for the closed port, and not a server's code.
    CurlHttp untrusting(HttpSettings{m_temp / "other.pem", 5000, 10000});
    Outcome missing, refused, rejected;
    fetchText(http, m_server->url("/missing.xml"), missing);
    fetchText(http, "https://127.0.0.1:" + std::to_string(closedPort()) + "/hello.txt", refused);
    fetchText(untrusting, m_server->url("/hello.txt"), rejected);

    pollUntil(http, [&] { return missing.done && refused.done; });
    // Each client advances only its own requests and needs its own polling.
    pollUntil(untrusting, [&] { return rejected.done; });
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->status, 404);
    EXPECT_THAT(missing.error->message, HasSubstr("/missing.xml"));
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->status, 0);
    ASSERT_TRUE(rejected.error) << "a certificate outside the bundle was accepted";
    EXPECT_EQ(rejected.error->status, 0);
    EXPECT_TRUE(rejected.text.empty());
}

TEST_F(CurlHttpTest, ABodyPastTheLimitFailsTheRequest) {
    // The body is 256 bytes long: a limit of 100 refuses it, and a limit of exactly 256 lets it
    // through, so the limit itself is allowed.
    for (std::size_t limit : {std::size_t{100}, std::size_t{256}}) {
        SCOPED_TRACE(limit);
        HttpSettings settings{m_temp / "cert.pem", 5000, 10000};
        settings.maxBodyBytes = limit;
        CurlHttp http(settings);
        Outcome outcome;
        fetchText(http, m_server->url("/bytes.bin"), outcome);
        pollUntil(http, [&] { return outcome.done; });
        if (limit < 256) {
            ASSERT_TRUE(outcome.error) << "a body over the limit was delivered";
            EXPECT_EQ(outcome.error->message,
                      "the body is larger than 100 bytes (" + m_server->url("/bytes.bin") + ")");
        } else {
            EXPECT_FALSE(outcome.error) << outcome.error->message;
            EXPECT_EQ(outcome.text.size(), 256u);
        }
    }
}

TEST_F(CurlHttpTest, CancelledRequestsNeverCallBack) {
    CurlHttp http(HttpSettings{m_temp / "cert.pem", 5000, 10000});
    bool cancelledRan = false;
    const HttpRequestId early = http.getText(
        m_server->url("/hello.txt"), [&](std::string) { cancelledRan = true; },
        [&](const HttpError&) { cancelledRan = true; });
    http.cancel(early);

    // Two requests that fail in the same poll: the first one's handler cancels the second.
    HttpRequestId second = 0;
    Outcome first;
    http.getText(
        "file:///etc/hostname", [&](std::string) { first.done = true; },
        [&](const HttpError& error) {
            first.done = true;
            first.error = error;
            http.cancel(second);
        });
    second = http.getText(
        "http://127.0.0.1:1/", [&](std::string) { cancelledRan = true; },
        [&](const HttpError&) { cancelledRan = true; });
    // Even an address that is refused outright is reported from poll(), not from within getText.
    EXPECT_FALSE(first.done);

    // A real fetch keeps the client polling for a while, giving a cancelled request the chance to
    // call back wrongly.
    Outcome later;
    fetchText(http, m_server->url("/hello.txt"), later);
    pollUntil(http, [&] { return first.done && later.done; });
    ASSERT_TRUE(first.error) << "a file: address was fetched";
    EXPECT_EQ(later.text, "h\xc3\xa9llo from 127.0.0.1\n");
    EXPECT_FALSE(cancelledRan);
}

} // namespace
} // namespace orvane
