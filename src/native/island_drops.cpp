#include "native/island_drops.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWindow>
#include <string>

#include "native/island_hit_area.h"
#include "settings/store.h"
#include "util/log.h"

namespace lumox::native {

namespace {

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

bool is_over_share_zone(double x, double window_width) {
    const double box_left = (window_width - kContentBoxWidth) / 2;
    return x - box_left <= kShareZoneEdge;
}

QStringList local_file_paths(const QMimeData* data) {
    QStringList paths;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) {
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
        for (char c : paths[i].toStdString()) {
            if (c == '\\' || (escape_quotes && c == '"')) out += '\\';
            out += c;
        }
        out += '"';
    }
    return out + "]";
}

IslandDropFilter::IslandDropFilter(QWindow* window, DropRoutes routes)
    : QObject(window), window_(window), routes_(std::move(routes)) {
    if (window_) window_->installEventFilter(this);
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
        drop(static_cast<QDropEvent*>(event));
        return true;
    default:
        return false;
    }
}

void IslandDropFilter::drag_at(QDropEvent* event, const char* what, bool entering) {
    const QPointF at = event->position();
    log_line(std::string("[IDropTarget] ") + what + " at " + screen_point(window_, at));
    // Only a drag of local files is taken; anything else, or any drag while
    // drops are off, shows the no-drop cursor.
    if (!settings::load_settings().drop.enabled || local_file_paths(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    if (entering && settings::load_settings().drop.auto_expand && routes_.open_drop_tab) routes_.open_drop_tab();
    if (routes_.set_drag_zone) routes_.set_drag_zone(is_over_share_zone(at.x(), window_->width()));
    accept_copy(event);
}

void IslandDropFilter::drop(QDropEvent* event) {
    const QPointF at = event->position();
    log_line("[IDropTarget] Drop at " + screen_point(window_, at));
    event->ignore();
    if (!settings::load_settings().drop.enabled) return;
    const QStringList paths = local_file_paths(event->mimeData());
    log_line("[IDropTarget] Drop: extracted " + std::to_string(paths.size()) + " paths: " + quoted_path_list(paths));
    if (paths.isEmpty()) return;
    if (routes_.file_drop) routes_.file_drop(paths, is_over_share_zone(at.x(), window_->width()));
    accept_copy(event);
}

}  // namespace lumox::native
