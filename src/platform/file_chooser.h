#pragma once
// The desktop's own dialog for picking one file to open. Asking blocks until
// the user has answered (which may take minutes), so it is called on a worker
// thread only; two threads may ask at the same time, each gets its own dialog.
#include <string>
#include <vector>

namespace lumox::platform {

struct FileChooserRequest {
    std::string title;
    // One filter offered first: its name and its patterns ("*.mp3").
    std::string filter_name;
    std::vector<std::string> patterns;
};

struct FileChoice {
    enum class Outcome { Chosen, Cancelled, Failed };
    Outcome outcome = Outcome::Failed;
    std::string path;     // absolute local path, when Chosen
    std::string problem;  // why, when Failed ("no file chooser is available")
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual FileChoice choose_file(const FileChooserRequest& request) = 0;
};

}  // namespace lumox::platform
