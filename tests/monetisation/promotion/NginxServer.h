#pragma once

#include "tests/platform/net/TestProcesses.h"
#include "tests/support/TempFolder.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <thread>

namespace orvane::test {

// nginx on 127.0.0.1 with a certificate made for this test, serving the files of its own folder. The test
// changes what it serves with put() and remove(); requests() gives the paths asked for so far, in order.
class NginxServer {
public:
    NginxServer() {
        std::filesystem::create_directories(m_folder / "www");
        std::filesystem::create_directories(m_folder / "tmp");
        makeCertificate(ORVANE_OPENSSL, caBundle(), m_folder / "key.pem");
        // The port is free when asked for but may be taken before nginx binds it: then try another.
        for (int attempt = 0; attempt < 5 && m_pid < 0; ++attempt)
            start(closedPort());
    }
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;
    ~NginxServer() { stop(); }

    bool running() const { return m_pid > 0; }
    // The server's base address, as the promotion server setting holds it.
    std::string baseUrl() const { return "https://127.0.0.1:" + std::to_string(m_port) + "/"; }
    // The certificate to trust.
    std::filesystem::path caBundle() const { return m_folder / "cert.pem"; }

    void put(const std::string& path, std::string_view content) {
        const auto file = m_folder / "www" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    void remove(const std::string& path) { std::filesystem::remove(m_folder / "www" / path); }

    // Every path requested so far, in order.
    std::vector<std::string> requests() const {
        std::ifstream log(m_folder / "access.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        return lines;
    }

    // Ends the server: later requests find nothing listening.
    void stop() {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    void start(int port) {
        const std::string d = m_folder.path().string();
        std::ostringstream conf;
        conf << "daemon off; master_process off; worker_processes 1;\n"
             << "pid " << d << "/nginx.pid; error_log " << d << "/error.log;\n"
             << "events { worker_connections 64; }\n"
             << "http {\n"
             << "  log_format path '$request_uri'; access_log " << d << "/access.log path;\n"
             << "  client_body_temp_path " << d << "/tmp/body; proxy_temp_path " << d << "/tmp/proxy;\n"
             << "  fastcgi_temp_path " << d << "/tmp/fastcgi; uwsgi_temp_path " << d << "/tmp/uwsgi;\n"
             << "  scgi_temp_path " << d << "/tmp/scgi;\n"
             << "  types { text/plain txt; application/xml xml; image/png png; }\n"
             << "  server {\n"
             << "    listen 127.0.0.1:" << port << " ssl;\n"
             << "    ssl_certificate " << d << "/cert.pem; ssl_certificate_key " << d << "/key.pem;\n"
             << "    root " << d << "/www;\n"
             << "  }\n"
             << "}\n";
        std::ofstream(m_folder / "nginx.conf") << conf.str();
        const pid_t pid = spawnTiedToThisProcess({ORVANE_NGINX, "-p", d, "-c", d + "/nginx.conf"});
        if (pid < 0)
            return;
        for (int tries = 0; tries < 100; ++tries) {
            if (::waitpid(pid, nullptr, WNOHANG) == pid)
                return; // it could not start (the port was taken)
            if (accepts(port)) {
                // Still running a moment after the port answered: it was nginx that answered.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (::waitpid(pid, nullptr, WNOHANG) == pid)
                    return;
                m_pid = pid;
                m_port = port;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }

    // Starts a program that the kernel ends when this process ends, so that a test that crashes leaves no
    // server behind.
    static pid_t spawnTiedToThisProcess(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        for (const auto& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        const pid_t parent = ::getpid();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() == parent)
                ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        return pid;
    }

    static bool accepts(int port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return connected;
    }

    TempFolder m_folder;
    pid_t m_pid = -1;
    int m_port = 0;
};

} // namespace orvane::test
