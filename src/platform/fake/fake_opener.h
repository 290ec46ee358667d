/*
 * Keeps the two kinds of request in separate lists, each in call order, so the order between an
 * opened address and a revealed file is not kept.
 */
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/opener.h"

namespace lumox::platform {

// Records the addresses opened and the files revealed; open_url answers
// open_result.
class FakeOpener : public Opener {
public:
    // Set this before other threads call open_url, since the mutex does not cover direct writes to
    // it.
    bool open_result = true;

    bool open_url(const std::string& url) override {
        std::lock_guard lock(mutex_);
        // Recorded whatever the answer, so an opening reported as failed is listed too.
        opened_.push_back(url);
        return open_result;
    }
    void reveal(const std::filesystem::path& file) override {
        std::lock_guard lock(mutex_);
        revealed_.push_back(file);
    }

    std::vector<std::string> opened() const {
        std::lock_guard lock(mutex_);
        return opened_;
    }
    std::vector<std::filesystem::path> revealed() const {
        std::lock_guard lock(mutex_);
        return revealed_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> opened_;
    std::vector<std::filesystem::path> revealed_;
};

}  // namespace lumox::platform
