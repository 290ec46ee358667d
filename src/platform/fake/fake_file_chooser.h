#pragma once
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <vector>

#include "platform/file_chooser.h"

namespace lumox::platform {

// Each choose_file is a dialog that stays open until the test answers it:
// answer(i, choice) closes the i-th dialog opened (0 first), in any order,
// or answers it in advance when it is not open yet.
// wait_for_dialogs(n) waits until n dialogs have been opened.
class FakeFileChooser : public FileChooser {
public:
    FileChoice choose_file(const FileChooserRequest& request) override {
        std::unique_lock lock(mutex_);
        const std::size_t index = requests_.size();
        requests_.push_back(request);
        changed_.notify_all();
        changed_.wait(lock, [&] { return answers_.count(index) > 0; });
        return answers_[index];
    }

    void answer(std::size_t index, FileChoice choice) {
        std::lock_guard lock(mutex_);
        answers_[index] = std::move(choice);
        changed_.notify_all();
    }

    void wait_for_dialogs(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return requests_.size() >= count; });
    }

    std::vector<FileChooserRequest> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<FileChooserRequest> requests_;
    std::map<std::size_t, FileChoice> answers_;
};

}  // namespace lumox::platform
