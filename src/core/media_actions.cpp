/*
 * Forwards the island's media buttons to the media service. Play/pause and seeks go out at once,
 * while next and previous first hide the track texts and wait on one timer shared by both buttons.
 */
#include "core/media_actions.h"

#include <QPointer>
#include <QTimer>

#include "ui/vedudo_window.h"

namespace lumox::core {
namespace {

// One pending skip for both buttons.
void schedule_skip(ui::VedudoWindow& island, services::MediaCacheHandle cache, bool next) {
    // Found by name among the island's own children, so every press gets the same timer and it is
    // deleted with the island.
    auto* timer = island.findChild<QTimer*>(QStringLiteral("media_skip_timer"), Qt::FindDirectChildrenOnly);
    if (!timer) {
        timer = new QTimer(&island);
        timer->setObjectName(QStringLiteral("media_skip_timer"));
        timer->setSingleShot(true);
        timer->setInterval(skip_fade_ms);
    }
    timer->stop();
    // Without this the earlier press would stay connected and be sent as well: next, then previous
    // within 150 ms, sends only previous.
    QObject::disconnect(timer, &QTimer::timeout, nullptr, nullptr);
    QPointer<ui::VedudoWindow> weak(&island);
    QObject::connect(timer, &QTimer::timeout, timer, [weak, cache, next] {
        if (next) services::media_next_track(*cache);
        else services::media_previous_track(*cache);
        if (weak) weak->set_media_info_opacity(1.0);
    });
    island.set_media_info_opacity(0.0);
    timer->start();
}

}  // namespace

void install_media_handlers(ui::VedudoWindow& island, services::MediaCacheHandle cache,
                            std::shared_ptr<NowPlayingState> now_playing) {
    island.on_media_play_pause([cache, now_playing] {
        // The hold is stamped before the toggle is sent, so it already covers the change that
        // follows.
        now_playing->play_hold = Clock::now();
        services::media_toggle_play_pause(*cache);
    });
    QPointer<ui::VedudoWindow> weak(&island);
    island.on_media_next([weak, cache] {
        if (weak) schedule_skip(*weak, cache, true);
    });
    island.on_media_previous([weak, cache] {
        if (weak) schedule_skip(*weak, cache, false);
    });
    island.on_media_seek_forward([cache] { services::media_seek(*cache, true); });
    island.on_media_seek_back([cache] { services::media_seek(*cache, false); });
}

}  // namespace lumox::core
