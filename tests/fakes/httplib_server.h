#pragma once
// A loopback HTTP (or HTTPS) server for one test: routes are added before
// start(), the server listens on a free port of 127.0.0.1 and stops when it
// goes away.
// Handlers that hold a reply back (slow servers) wait on hold() and are
// released at once when the server stops, so no test waits for them.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace lumox::test {

class LoopbackHttplibServer {
public:
    LoopbackHttplibServer() : server_(std::make_unique<httplib::Server>()) {}
    // HTTPS with the given certificate chain and key files (PEM).
    LoopbackHttplibServer(const std::string& cert_file, const std::string& key_file)
        : server_(std::make_unique<httplib::SSLServer>(cert_file.c_str(), key_file.c_str())), scheme_("https") {}
    ~LoopbackHttplibServer() { stop(); }
    LoopbackHttplibServer(const LoopbackHttplibServer&) = delete;
    LoopbackHttplibServer& operator=(const LoopbackHttplibServer&) = delete;

    httplib::Server& routes() { return *server_; }

    void start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        for (int i = 0; i < 500 && !server_->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    void stop() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }

    // Waits up to the given time, or until the server stops.
    void hold(std::chrono::milliseconds at_most) {
        std::unique_lock lock(mutex_);
        cv_.wait_for(lock, at_most, [this] { return released_; });
    }

    int port() const { return port_; }
    std::string url(const std::string& path) const { return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path; }

private:
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_ = "http";
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool released_ = false;
};

}  // namespace lumox::test
