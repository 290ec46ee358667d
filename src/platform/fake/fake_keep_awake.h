#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/keep_awake.h"

namespace lumox::platform {

// Records every request, which are still held and which were granted in
// full, and counts the holder's checks that a request is still complete.
class FakeKeepAwake : public KeepAwake {
public:
    struct Request {
        bool keep_display = false;
        bool released = false;
        bool granted = true;
    };

    std::atomic<bool> grant{true};    // false: a part is refused, another held
    std::atomic<bool> refuse{false};  // true: nothing is held at all

    // The refusals the requests report.
    static constexpr const char* kPartRefused = "display: refused by the fake";
    static constexpr const char* kAllRefused = "sleep: refused by the fake; display: refused by the fake";

    std::unique_ptr<Inhibition> inhibit(bool keep_display) override {
        std::lock_guard lock(state_->mutex);
        const bool none = refuse;
        const bool granted = grant && !none;
        state_->requests.push_back({keep_display, false, granted});
        return std::make_unique<Held>(state_, state_->requests.size() - 1, granted, !none);
    }

    std::vector<Request> requests() const {
        std::lock_guard lock(state_->mutex);
        return state_->requests;
    }
    // Requests not yet released.
    std::vector<Request> held() const {
        std::lock_guard lock(state_->mutex);
        std::vector<Request> out;
        for (const Request& r : state_->requests)
            if (!r.released) out.push_back(r);
        return out;
    }
    // How often a held request was asked whether it is complete.
    std::size_t checks() const {
        std::lock_guard lock(state_->mutex);
        return state_->checks;
    }

private:
    struct State {
        mutable std::mutex mutex;
        std::vector<Request> requests;
        std::size_t checks = 0;
    };
    class Held : public Inhibition {
    public:
        Held(std::shared_ptr<State> s, std::size_t i, bool granted, bool any)
            : s_(std::move(s)), i_(i), granted_(granted), any_(any) {}
        ~Held() override {
            std::lock_guard lock(s_->mutex);
            s_->requests[i_].released = true;
        }
        bool complete() const override {
            std::lock_guard lock(s_->mutex);
            ++s_->checks;
            return granted_;
        }
        bool held() const override { return any_; }
        std::string refusal() const override { return granted_ ? "" : any_ ? kPartRefused : kAllRefused; }

    private:
        std::shared_ptr<State> s_;
        std::size_t i_;
        bool granted_;
        bool any_;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace lumox::platform
