/*
 * Keeps one process-wide record of what went wrong with the settings file and turns it into a line
 * of text. Reports change the record through change_status, which compares the line before and
 * after and runs the hook only when it differs. Reads, changes and the reset share one mutex,
 * while the hook runs after its release.
 */
#include "settings/file_status.h"

#include <mutex>
#include <optional>
#include <utility>

namespace lumox::settings {
namespace fs = std::filesystem;
namespace {

struct FileStatus {
    std::string problem;
    fs::path backup;
    std::optional<WriteResult> backup_made;  // once the first write tried
    std::string write_failure;               // empty after a write that succeeded
    std::function<void()> hook;
};

std::mutex& status_mutex() {
    static std::mutex m;
    return m;
}

// The caller must hold status_mutex() for as long as it uses the reference.
FileStatus& status_record() {
    static FileStatus s;
    return s;
}

std::string compose_line(const FileStatus& s) {
    std::string text;
    if (!s.problem.empty()) {
        text = s.problem + ".";
        if (!s.backup.empty()) {
            if (!s.backup_made) text += " It is kept as " + s.backup.string() + " when a setting is changed.";
            else if (*s.backup_made) text += " It was kept as " + s.backup.string() + ".";
            else text += " It could not be kept as " + s.backup.string() + " (" + s.backup_made->reason() + ").";
        }
    }
    if (!s.write_failure.empty()) text += (text.empty() ? "" : " ") + s.write_failure;
    return text;
}

// Runs the hook, if any, after a change made under the lock.
template <class Change>
void change_status(Change&& apply) {
    std::function<void()> hook;
    {
        std::lock_guard lock(status_mutex());
        const std::string before = compose_line(status_record());
        std::forward<Change>(apply)(status_record());
        // Two successful writes in a row leave the same line, so the second does not run the hook.
        if (compose_line(status_record()) == before) return;
        // Copied out so that it can run without the lock: a hook that calls settings_file_status()
        // would otherwise deadlock on the mutex, which is not recursive.
        hook = status_record().hook;
    }
    if (hook) hook();
}

}  // namespace

std::string settings_file_status() {
    std::lock_guard lock(status_mutex());
    return compose_line(status_record());
}

void on_settings_file_status_change(std::function<void()> hook) {
    std::lock_guard lock(status_mutex());
    status_record().hook = std::move(hook);
}

void report_settings_file_problem(std::string problem, fs::path backup) {
    change_status([&](FileStatus& s) {
        s.problem = std::move(problem);
        s.backup = std::move(backup);
        // An earlier backup result belongs to the earlier path and must not be told of this one.
        s.backup_made.reset();
    });
}

void report_settings_file_backup(const WriteResult& kept) {
    change_status([&](FileStatus& s) { s.backup_made = kept; });
}

void report_settings_file_write(const fs::path& path, const WriteResult& written) {
    change_status([&](FileStatus& s) {
        s.write_failure = written ? std::string()
                                  : "Changes are not saved: " + path.string() + " cannot be written (" +
                                        written.reason() + ").";
    });
}

void reset_settings_file_status() {
    std::lock_guard lock(status_mutex());
    // Assigns the record directly, so the hook is dropped without being run.
    status_record() = FileStatus{};
}

}  // namespace lumox::settings
