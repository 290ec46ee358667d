#pragma once
// What the settings window says about settings.json while the file does not
// keep what the user sees: a file that start-up refused (the defaults run;
// where the file is or was kept), a file that no write may replace, and the
// last write when it failed, with the system's reason. The store and the
// writers report here; the window shows the text (empty while all is well).
#include <filesystem>
#include <functional>
#include <string>

#include "util/atomic_file.h"

namespace lumox::settings {

// The line, in the window's words; empty while the file is fine.
std::string settings_file_status();

// Called after every report that may have changed the line, on the thread
// that made it (the writer thread for writes). One hook: a later one
// replaces it; empty removes it.
void on_settings_file_status_change(std::function<void()> hook);

// Start-up found the file unusable as it is. problem: the file and what is
// wrong, as one sentence without its full stop ("/c/settings.json could not
// be read (…): Lumox started with the default settings"). backup: where the
// file is to be kept before the first write replaces it; empty when it is
// not replaced (or nothing of it would be lost).
void report_settings_file_problem(std::string problem, std::filesystem::path backup);
// The first write kept the file as the backup (or could not: reason).
void report_settings_file_backup(const WriteResult& kept);
// A write of the file ended: a failure holds until a later write succeeds.
void report_settings_file_write(const std::filesystem::path& path, const WriteResult& written);

// Forgets every report and the hook (tests, with the caches).
void reset_settings_file_status();

}  // namespace lumox::settings
