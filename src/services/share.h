#pragma once
// Sharing one shelf file to a phone or another computer through a share
// application installed on this machine: LocalSend (its program on the
// search path, else its Flatpak), Quick Share (a client on the search path)
// or KDE Connect (its command-line client sends the file itself to the
// first available device; with only the application installed, it is
// opened and the path is put on the clipboard). Any other provider id shows
// the file in the file manager.
//
// A share runs on a thread of its own and reports progress as status
// messages (a kind, "sending", "sent" or "error", and a text). Programs are
// started with argument lists, never through a shell, and every wait has a
// time-out.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumox::services {

struct ShareRequest {
    std::string provider;  // "localsend", "quickshare", "kdeconnect" or anything else
    std::string path;
};

struct ShareReport {
    std::function<void(const std::string& kind, const std::string& text)> status;
    // The KDE Connect application was opened instead of sending: the path
    // goes on the clipboard so the user can paste it there.
    std::function<void(const std::string& text)> copy_to_clipboard;
};

// Runs the share on the calling thread; every outcome leaves through report.
// Only an existing regular file (or a link to one) is shared: anything else
// (missing, a folder, a FIFO) is refused with one "error" status, and no
// share application is started.
void share_file(const ShareRequest& request, const ShareReport& report);

// Why path is not shared (a status text naming the file), or nullopt for a
// regular file.
std::optional<std::string> share_refusal(const std::string& path);

// The program a candidate names, when it can be run: a bare name is looked
// up on the search path (never in the current folder), a path must be an
// executable file. Gives the program to start.
std::optional<std::string> program_exists(const std::string& candidate);
// The first candidate that program_exists finds; later ones are not tested.
std::optional<std::string> first_available_program(const std::vector<std::string>& candidates);

// The candidates of each provider, in the order they are tried.
std::vector<std::string> localsend_candidates();
std::vector<std::string> quickshare_candidates();
std::vector<std::string> kdeconnect_client_candidates();
std::vector<std::string> kdeconnect_app_candidates();
// LocalSend's Flatpak application id.
inline constexpr const char* kLocalSendFlatpak = "org.localsend.localsend_app";

// Sends the file to the device with KDE Connect's client; true when the
// client ran and exited with 0.
bool kdeconnect_share(const std::string& client, const std::string& path, const std::string& device);

// The device the last KDE Connect send went to; empty at start, kept only
// for the process' life.
void set_cached_kdeconnect_device(std::optional<std::string> device);
std::optional<std::string> cached_kdeconnect_device();

// Time-outs of the programs a share waits for.
struct ShareTimeouts {
    std::chrono::milliseconds start{5000};
    std::chrono::milliseconds lookup{10000};     // flatpak info, the device list
    std::chrono::milliseconds send{120000};      // kdeconnect-cli --share
};
ShareTimeouts& share_timeouts();

}  // namespace lumox::services
