#pragma once
// For tests that put a FIFO where a file is read: once the read should long
// be over, it opens the writing end of each FIFO now and then, so that a
// reader that waits for a writer goes on (and its test fails) instead of
// hanging the test run.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

class FifoWatchdog {
public:
    explicit FifoWatchdog(std::vector<std::filesystem::path> fifos)
        : thread_([this, fifos = std::move(fifos)] {
              std::unique_lock lock(mutex_);
              auto wait = std::chrono::seconds(10);
              while (!cv_.wait_for(lock, wait, [this] { return done_; })) {
                  for (const std::filesystem::path& f : fifos) {
                      const int fd = open(f.c_str(), O_WRONLY | O_NONBLOCK);
                      if (fd >= 0) close(fd);
                  }
                  wait = std::chrono::seconds(1);
              }
          }) {}
    ~FifoWatchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread thread_;
};
