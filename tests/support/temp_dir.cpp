/*
 * Scratch folders, environment guards and whole-file reading and writing for tests. Both classes
 * undo their work in the destructor, so guards in one scope unwind in reverse order.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace lumox::test {

TempDir::TempDir() {
    // mkdtemp() replaces the X characters in place, so path_ is taken from pattern after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "lumox-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied, since setenv() may invalidate the pointer.
    if (const char* old = std::getenv(name)) {
        had_value_ = true;
        old_value_ = old;
    }
    ::setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
    if (had_value_) ::setenv(name_.c_str(), old_value_.c_str(), 1);
    else ::unsetenv(name_.c_str());
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace lumox::test
