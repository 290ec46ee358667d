/*
 * Answers drags over the island window and passes dropped files on through DropRoutes. Enter and
 * move events go to drag_at, which accepts or refuses the drag and remembers its point. A drop
 * then runs in two steps: dropped decides whether the list is wanted, and read later takes the
 * list or the error. The remembered point links the steps, as the reading carries no position that
 * is used here.
 */
#include "native/island_drops.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWindow>
#include <string>

#include "native/island_hit_area.h"
#include "platform/platform.h"
#include "settings/store.h"
#include "util/log.h"

namespace lumox::native {

namespace {

// Gives screen coordinates in device pixels for the log: a global point (10.5, 20) at ratio 2 is
// written as (21, 40). A ratio of zero or less counts as 1.
std::string screen_point(QWindow* window, const QPointF& at) {
    const QPointF global = window->mapToGlobal(at);
    const double scale = window->devicePixelRatio() > 0 ? window->devicePixelRatio() : 1.0;
    return "(" + std::to_string(round_px(global.x() * scale)) + ", " + std::to_string(round_px(global.y() * scale)) +
           ")";
}

void accept_copy(QDropEvent* event) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

}  // namespace

// In a window 1000 wide the box starts at 128, so x up to and including 304 is in the share zone.
bool is_over_share_zone(double x, double window_width) {
    const double box_left = (window_width - kContentBoxWidth) / 2;
    return x - box_left <= kShareZoneEdge;
}

bool offers_file_list(const QMimeData* data) { return data && data->hasFormat(QStringLiteral("text/uri-list")); }

QStringList local_file_paths(const QByteArray& uri_list) {
    QStringList paths;
    for (const QByteArray& line : uri_list.split('\n')) {
        // Trimming also removes the carriage return that a CRLF line end leaves after the split.
        const QByteArray entry = line.trimmed();
        if (entry.isEmpty() || entry.startsWith('#')) continue;
        const QUrl url = QUrl::fromEncoded(entry);
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        if (!path.isEmpty()) paths.push_back(path);
    }
    return paths;
}

std::string quoted_path_list(const QStringList& paths, bool escape_quotes) {
    std::string out = "[";
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (i) out += ", ";
        out += '"';
        // Goes byte by byte through UTF-8, which is sound because a quote or backslash byte never
        // occurs inside a longer character.
        for (char c : paths[i].toStdString()) {
            if (c == '\\' || (escape_quotes && c == '"')) out += '\\';
            out += c;
        }
        out += '"';
    }
    return out + "]";
}

// The window is the filter's parent and deletes it. The callbacks given to the platform hold this,
// so the filter must live as long as they can be called.
IslandDropFilter::IslandDropFilter(QWindow* window, DropRoutes routes)
    : QObject(window), window_(window), routes_(std::move(routes)) {
    if (!window_) return;
    window_->installEventFilter(this);
    // The drop itself comes from the platform, which reads the dropped list
    // without the UI thread waiting on the source.
    if (const auto& drops = platform::current().window_drops)
        drops->take_drops(window_, {[this] { return dropped(); },
                                    [this](const platform::DropReading& reading) { return read(reading); }});
}

bool IslandDropFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
    case QEvent::DragEnter:
        drag_at(static_cast<QDropEvent*>(event), "DragEnter", true);
        return true;
    case QEvent::DragMove:
        drag_at(static_cast<QDropEvent*>(event), "DragOver", false);
        return true;
    case QEvent::DragLeave:
        log_line("[IDropTarget] DragLeave");
        if (routes_.clear_drag_over) routes_.clear_drag_over();
        return true;
    case QEvent::Drop:
        // Only a drop the platform did not take comes this way: its data
        // would be read while the UI thread waits on the source.
        last_at_ = static_cast<QDropEvent*>(event)->position();
        // Refuses the drop towards its source; returning true still keeps the event from the
        // window.
        static_cast<QDropEvent*>(event)->ignore();
        if (dropped()) read({{}, "drops are not read on this display"});
        return true;
    default:
        return false;
    }
}

void IslandDropFilter::drag_at(QDropEvent* event, const char* what, bool entering) {
    const QPointF at = event->position();
    // Stored before the drag is judged, so a refused drag moves the point too.
    last_at_ = at;
    log_line(std::string("[IDropTarget] ") + what + " at " + screen_point(window_, at));
    // Only a drag that offers a file list is taken, judged by what it offers
    // (its data is read once, at the drop); anything else, or any drag while
    // drops are off, shows the no-drop cursor.
    if (!settings::load_settings().drop.enabled || !offers_file_list(event->mimeData())) {
        event->ignore();
        return;
    }
    // Asked on entering only, so moving within the window does not open the tab again.
    if (entering && settings::load_settings().drop.auto_expand && routes_.open_drop_tab) routes_.open_drop_tab();
    if (routes_.set_drag_zone) routes_.set_drag_zone(is_over_share_zone(at.x(), window_->width()));
    accept_copy(event);
}

bool IslandDropFilter::dropped() {
    log_line("[IDropTarget] Drop at " + screen_point(window_, last_at_));
    return settings::load_settings().drop.enabled;
}

bool IslandDropFilter::read(const platform::DropReading& reading) {
    if (!reading.error.empty()) {
        log_line("[IDropTarget] Drop: extract_paths error: " + reading.error);
        return false;
    }
    const QStringList paths = local_file_paths(reading.uri_list);
    log_line("[IDropTarget] Drop: extracted " + std::to_string(paths.size()) + " paths: " + quoted_path_list(paths));
    // A list without local files, such as one of web addresses, counts as not taken.
    if (paths.isEmpty()) return false;
    // The zone is worked out now, from the last point and the window's present width.
    if (routes_.file_drop) routes_.file_drop(paths, is_over_share_zone(last_at_.x(), window_->width()));
    return true;
}

}  // namespace lumox::native
