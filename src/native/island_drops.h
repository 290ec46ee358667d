#pragma once
// Files dragged onto the island over XDND. While a drag that offers a file
// list is over the pill (Qt's drag events on the island window, judged by
// the offered formats alone) it lights up the share zone (the left 176
// logical pixels of the island's 744-pixel content box) or the shelf zone
// and, when the settings ask, opens the shelf tab; a drop (from the
// platform, which reads the list off the UI thread) hands the local files on
// with the zone it landed in. Drops switched off show the no-drop cursor.
// The settings' drop section is read at every event.
//
// The filter only watches and answers the drag; what the island does with it
// arrives through DropRoutes, which the caller posts to the UI thread.
#include <QByteArray>
#include <QObject>
#include <QPointF>
#include <QStringList>
#include <functional>
#include <string>

class QDropEvent;
class QMimeData;
class QWindow;

namespace lumox::platform {
struct DropReading;
}

namespace lumox::native {

struct DropRoutes {
    std::function<void()> open_drop_tab;
    std::function<void(bool over_share)> set_drag_zone;
    std::function<void()> clear_drag_over;
    std::function<void(const QStringList& paths, bool over_share)> file_drop;
};

// The island's content box is this wide (logical pixels), centred in the
// window; its first kShareZoneEdge pixels are the share zone.
inline constexpr double kContentBoxWidth = 744.0;
inline constexpr double kShareZoneEdge = 176.0;

// Whether a point x logical pixels from the window's left edge lies in the
// share zone of a window window_width logical pixels wide. Points left of the
// content box count as inside; the height is not tested.
bool is_over_share_zone(double x, double window_width);

// Whether a drag offers a file list (text/uri-list), without reading it.
bool offers_file_list(const QMimeData* data);

// The local files of a text/uri-list, in order (other addresses, comments
// and empty lines are left out).
QStringList local_file_paths(const QByteArray& uri_list);

// The paths as the drop log lines write them: ["a", "b\"c"], each in double
// quotes, backslashes (and, with escape_quotes, double quotes) escaped by a
// backslash.
std::string quoted_path_list(const QStringList& paths, bool escape_quotes = true);

class IslandDropFilter : public QObject {
public:
    IslandDropFilter(QWindow* window, DropRoutes routes);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drag_at(QDropEvent* event, const char* what, bool entering);
    // A drop at the drag's last point: answers whether to read its list.
    bool dropped();
    // The list read (or why not): answers whether the drop was taken.
    bool read(const platform::DropReading& reading);

    QWindow* window_;
    DropRoutes routes_;
    QPointF last_at_;  // the drag's last point; a drop lands there
};

}  // namespace lumox::native
