#pragma once
// Where the bytes of settings.json go once a change has been made in the
// caches. By default each write happens at once, in the caller's thread.
// After write_settings_in_background() the writes are handed to one writer
// thread instead: the UI thread never waits on the disk (a write with its
// fsync takes longer than a frame on a busy disk), the newest document
// replaces one still waiting (latest value wins, each document written is one
// the user made), and flush_settings_writes() — run on every way out of the
// program — waits until the last one is on disk.
#include <filesystem>
#include <string>

namespace lumox::settings {

// From now on writes go to the writer thread (started on the first write);
// false goes back to writing at once (tests), after a flush.
void write_settings_in_background(bool on = true);

// Writes bytes to path, or hands them to the writer thread.
void write_settings_file(const std::filesystem::path& path, std::string bytes);

// Waits, at most a few seconds, until every handed-over write is done.
// True when nothing is left to write.
bool flush_settings_writes();

}  // namespace lumox::settings
