#pragma once
// Drops from other programs onto a window, read without the UI thread waiting
// on the drag source. The drag's enter, move and leave stay the toolkit's
// events, answered from the offered formats alone; the dropped file list is
// asked for once, at the drop, and read off the UI thread with a bound on
// its size, so a source that stops answering or offers a huge list never
// stalls the UI thread.
#include <QByteArray>
#include <cstddef>
#include <functional>
#include <string>

class QWindow;

namespace lumox::platform {

// The dropped text/uri-list as the source gave it, or why it could not be read.
struct DropReading {
    QByteArray uri_list;
    std::string error;  // empty: read
};

struct DropHandler {
    // A drop arrived (on the UI thread): answers whether to read its list;
    // false refuses the drop at once.
    std::function<bool()> dropped;
    // The list was read, or not (on the UI thread): answers whether the drop
    // was taken, which the source is told (as a copy).
    std::function<bool(const DropReading&)> read;
};

class WindowDrops {
public:
    virtual ~WindowDrops() = default;
    // From now on drops on the window go to the handler instead of the
    // toolkit's drop event; after a drop the window sees no drag leave.
    // Answers false when this display's drops cannot be taken.
    virtual bool take_drops(QWindow* window, DropHandler handler) = 0;
};

// The largest dropped list read: the shelf file that the dropped files go
// into is itself refused above this size.
inline constexpr std::size_t kMaxDropListBytes = std::size_t{4} << 20;

}  // namespace lumox::platform
