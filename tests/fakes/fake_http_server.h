#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests of the web clients. It runs
// in the test process on its own thread, answers one connection at a time
// with whatever the test's handler returns for the request path, and closes
// each connection after the answer. A response can hold its body back for a
// while (a slow server) or leave out Content-Length (a body that ends when
// the connection closes).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace lumox::test {

class FakeHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        std::string content_type = "application/json";
        // Headers go out at once, the body only after this wait (cut short
        // when the server stops).
        std::chrono::milliseconds body_delay{0};
        bool send_length = true;
    };
    using Handler = std::function<Response(const std::string& path)>;

    explicit FakeHttpServer(Handler handler) : handler_(std::move(handler)) {
        listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listen_fd_ < 0) throw std::runtime_error("socket");
        const int yes = 1;
        ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listen_fd_, 8) != 0)
            throw std::runtime_error("bind/listen");
        socklen_t length = sizeof address;
        ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }

    ~FakeHttpServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
        ::close(listen_fd_);
    }

    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    std::uint16_t port() const { return port_; }
    std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // The request lines received so far ("GET /version.json HTTP/1.1").
    std::vector<std::string> request_lines() const {
        std::lock_guard lock(mutex_);
        return request_lines_;
    }

private:
    bool stopping() const {
        std::lock_guard lock(mutex_);
        return stopping_;
    }

    void serve() {
        while (!stopping()) {
            pollfd p{listen_fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int client = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            answer(client);
            ::close(client);
        }
    }

    // Reads up to the end of the request head (or gives up after 2 s).
    static std::string read_head(int fd) {
        std::string head;
        char buffer[4096];
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (head.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            head.append(buffer, static_cast<std::size_t>(got));
        }
        return head;
    }

    static void send_all(int fd, const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;  // the client went away
            sent += static_cast<std::size_t>(n);
        }
    }

    void answer(int fd) {
        const std::string head = read_head(fd);
        const std::string line = head.substr(0, head.find("\r\n"));
        {
            std::lock_guard lock(mutex_);
            request_lines_.push_back(line);
        }
        const auto first_space = line.find(' ');
        const auto second_space = line.find(' ', first_space + 1);
        const std::string path = first_space == std::string::npos
                                     ? std::string()
                                     : line.substr(first_space + 1, second_space - first_space - 1);
        const Response response = handler_(path);

        std::string out = "HTTP/1.1 " + std::to_string(response.status) + " Fake\r\n";
        out += "Content-Type: " + response.content_type + "\r\n";
        if (response.send_length) out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n";
        send_all(fd, out);
        if (response.body_delay.count() > 0) {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, response.body_delay, [this] { return stopping_; });
            if (stopping_) return;
        }
        send_all(fd, response.body);
    }

    Handler handler_;
    int listen_fd_ = -1;
    std::uint16_t port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::vector<std::string> request_lines_;
    std::thread thread_;
};

}  // namespace lumox::test
