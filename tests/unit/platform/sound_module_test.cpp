// The sound players are a module loaded by the first sound. Whatever keeps it
// from loading (missing, not a library, another module under its name), each
// sound fails as on a machine without an audio output, the reason is logged
// once, and the process goes on.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/linux/module_sound_output.h"
#include "platform/modules.h"
#include "platform/sound_module.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using lumox::platform::ModuleSoundOutput;
using ::testing::HasSubstr;

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Standard output and error go into files while it lives; the files can be
// read at any time, while the sound worker still writes.
class LoggedStreams {
public:
    explicit LoggedStreams(const fs::path& folder)
        : out_path_(folder / "out.txt"), err_path_(folder / "err.txt"), saved_out_(::dup(1)), saved_err_(::dup(2)) {
        std::fflush(stdout);
        std::fflush(stderr);
        redirect(1, out_path_);
        redirect(2, err_path_);
    }
    ~LoggedStreams() {
        std::fflush(stdout);
        std::fflush(stderr);
        ::dup2(saved_out_, 1);
        ::dup2(saved_err_, 2);
        ::close(saved_out_);
        ::close(saved_err_);
    }
    std::string out() const { return read(out_path_); }
    std::string err() const { return read(err_path_); }

    // Waits until standard output's text satisfies `done`.
    bool wait_for_out(const std::function<bool(const std::string&)>& done) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (done(out())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

private:
    static void redirect(int fd, const fs::path& path) {
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, fd);
        ::close(file);
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path out_path_, err_path_;
    int saved_out_, saved_err_;
};

TEST(SoundModule, WithoutItEverySoundFailsAndTheReasonIsLoggedOnce) {
    lumox::test::TempDir tmp;
    const fs::path folder = tmp / "modules";
    fs::create_directory(folder);
    const fs::path module = folder / lumox::platform::kSoundModuleFile;
    struct Case {
        const char* name;
        std::function<void()> make;  // puts what there is into the folder
        std::string reason;
    };
    const Case cases[] = {
        {"missing", [] {}, std::string(lumox::platform::kSoundModuleFile) + " was not found in " + folder.string()},
        {"not a library", [&] { std::ofstream(module) << "not a library"; }, module.string()},
        {"another module",
         [&] { fs::copy_file(fs::path(LUMOX_BINARY_DIR) / "lumox_http.so", module, fs::copy_options::overwrite_existing); },
         module.string() + " has no entry " + lumox::platform::kSoundModuleEntry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(module);
        c.make();
        const std::string wav = (tmp / "first.wav").string(), mp3 = (tmp / "second.mp3").string();
        const std::string wav_line = "[SOUND] PlaySoundW on path: " + wav + ", result: 0";
        const std::string mp3_line = "[SOUND] mciSendStringW open path: " + mp3 + ", result: 266";
        std::string out, err;
        bool logged = false;
        {
            LoggedStreams streams(tmp.path());
            ModuleSoundOutput output({folder});
            output.play_wav(wav);
            output.play_mp3(mp3);
            output.play_wav(wav);
            logged = streams.wait_for_out([&](const std::string& text) {
                return count_of(text, wav_line + "\n") == 2 && count_of(text, mp3_line + "\n") == 1;
            });
            out = streams.out();
            err = streams.err();
        }
        ASSERT_TRUE(logged) << out;
        EXPECT_EQ(count_of(err, "[SOUND-ERROR] The sound players could not be loaded: "), 1u) << err;
        EXPECT_THAT(err, HasSubstr(c.reason));
    }
}

}  // namespace
