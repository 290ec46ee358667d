#include "util/log.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "util/utf8.h"

namespace lumox {
namespace {

std::mutex& log_mutex() {
    static std::mutex m;
    return m;
}

// A control character in the text (a line break above all) is written as
// \xNN: whatever a log line quotes, it stays one line.
void write_line(std::FILE* stream, std::string_view line) {
    std::string buffer = one_line(line);
    buffer.push_back('\n');
    std::lock_guard lock(log_mutex());
    std::fwrite(buffer.data(), 1, buffer.size(), stream);
    std::fflush(stream);
}

}  // namespace

void log_line(std::string_view line) { write_line(stdout, line); }
void log_error(std::string_view line) { write_line(stderr, line); }

}  // namespace lumox
