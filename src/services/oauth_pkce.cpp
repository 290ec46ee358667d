/*
 * Makes the strings that a PKCE sign-in exchanges with the browser out of kernel randomness, a
 * port number and the service configuration. Nothing is remembered here: the caller keeps the
 * verifier and state it drew, because the challenge only matches the verifier it was hashed from.
 */
#include "services/oauth_pkce.h"

#include <sys/random.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <array>
#include <cerrno>
#include <stdexcept>

#include "services/url_encoding.h"

namespace lumox::services {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

void fill_random(unsigned char* bytes, std::size_t count) {
    // getrandom() may deliver fewer bytes than asked for, so the pointer and the count move on by
    // what arrived until the buffer is full.
    while (count > 0) {
        const ssize_t got = ::getrandom(bytes, count, 0);
        if (got < 0) {
            // A signal broke the call off before it wrote a byte; asking again is enough.
            if (errno == EINTR) continue;
            throw std::runtime_error("the system's random generator failed");
        }
        bytes += got;
        count -= static_cast<std::size_t>(got);
    }
}

const char* status_text(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        default: return "Error";
    }
}

}  // namespace

std::string random_alphanumeric(std::size_t length) {
    // 62 * 4 = 248: bytes from 248 up are thrown away, so every character
    // is equally likely.
    constexpr unsigned kLimit = 248;
    std::string out;
    out.reserve(length);
    std::array<unsigned char, 64> pool{};
    while (out.size() < length) {
        fill_random(pool.data(), pool.size());
        for (unsigned char b : pool) {
            if (b >= kLimit) continue;
            // The limit leaves four full rounds of the alphabet: byte 62 wraps to "A", and 247
            // gives 247 % 62 = 61, the final "9".
            out.push_back(kAlphabet[b % kAlphabet.size()]);
            if (out.size() == length) break;
        }
    }
    return out;
}

std::string code_challenge_s256(std::string_view verifier) {
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray(verifier.data(), static_cast<qsizetype>(verifier.size())), QCryptographicHash::Sha256);
    // The 32 digest bytes encode to 44 characters, the last one "=" padding.
    return digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
}

std::string loopback_redirect_address(unsigned port) {
    return "http://127.0.0.1:" + std::to_string(port) + kRedirectPath;
}

std::string authorization_request_address(const GoogleServiceConfig& config, std::string_view redirect,
                                          std::string_view challenge, std::string_view state) {
    return config.authorization_endpoint() + "?client_id=" + percent_encode(config.client_id) +
           "&redirect_uri=" + percent_encode(redirect) + "&response_type=code&scope=" +
           percent_encode(kCalendarScopes) + "&access_type=offline&prompt=consent&code_challenge=" +
           percent_encode(challenge) + "&code_challenge_method=S256&state=" + percent_encode(state);
}

std::string browser_reply(std::string_view message, int status) {
    // Escaped first, since "<" grows to several bytes and Content-Length must count the body as it
    // is sent.
    const std::string body = html_escape(message);
    return "HTTP/1.1 " + std::to_string(status) + " " + status_text(status) +
           "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace lumox::services
