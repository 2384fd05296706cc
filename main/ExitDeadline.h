#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// A time limit on the program's last steps (storing the open page, writing the stores). If they have not
// finished when it runs out, the process ends at once with status 1 and a line on standard error: every
// file is written to a temporary name and renamed whole, so leaving mid-write keeps the last whole
// version, and a disk that hangs cannot keep the program from ending.
class ExitDeadline {
public:
    explicit ExitDeadline(std::chrono::milliseconds limit);
    // The steps finished in time: the deadline is called off.
    ~ExitDeadline();
    ExitDeadline(const ExitDeadline&) = delete;
    ExitDeadline& operator=(const ExitDeadline&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
    std::thread m_watch;
};
