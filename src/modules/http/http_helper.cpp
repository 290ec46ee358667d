// lumox-http: serves one call of the program's HTTP client and ends (see
// platform/http_wire.h). Reads the call from standard input to its end, loads
// the module named by its one argument, runs the call and writes the answer
// to standard output. libcurl and the TLS libraries so live only as long as
// a request.
#include <dlfcn.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/http_wire.h"

namespace {
using namespace lumox::platform;

// The largest call read: a few request bodies and headers.
constexpr std::size_t kMaxCallBytes = 16u * 1024u * 1024u;

bool read_all(int fd, std::string& out) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (out.size() + static_cast<std::size_t>(n) > kMaxCallBytes) return false;
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

bool write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

HttpAnswer serve(const HttpCall& call, const char* module) {
    void* handle = dlopen(module, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        return HttpHelperFailure{why ? why : std::string(module) + " could not be loaded"};
    }
    auto entry = reinterpret_cast<HttpModuleEntry>(dlsym(handle, kHttpModuleEntry));
    if (!entry) return HttpHelperFailure{std::string(module) + " has no entry " + kHttpModuleEntry};
    HttpTransport* transport = entry(kHttpInterfaceVersion);
    if (!transport) return HttpHelperFailure{std::string(kHttpModuleFile) + " was built for another version of Lumox"};
    if (const auto* transfers = std::get_if<std::vector<HttpTransfer>>(&call)) return transport->perform(*transfers);
    return transport->split_url(std::get<SplitUrlCall>(call).url);
}

}  // namespace

int main(int argc, char** argv) {
    // Ends with the program: a request is never left running on its own.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    signal(SIGPIPE, SIG_IGN);
    if (argc != 2) return 2;
    std::string input;
    if (!read_all(STDIN_FILENO, input)) return 3;
    const std::optional<HttpCall> call = decode_call(input);
    if (!call) return 4;
    return write_all(STDOUT_FILENO, encode_answer(serve(*call, argv[1]))) ? 0 : 5;
}
