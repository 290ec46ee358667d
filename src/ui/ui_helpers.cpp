/*
 * Backs the QML side with C++ services: layout sums for cells along one axis, clock hand geometry,
 * number texts, tinted icons and a deferred memory cleanup. Layout calls turn QML lists and maps
 * into plain structs, run the solver and turn the result back into QML values. install_ui_helpers
 * makes all of this reachable: QML types are registered once per process, while the icon provider
 * is added to each engine. The Ui singleton keeps a pointer to the engine that created it, which
 * the cleanup needs.
 */
#include "ui/ui_helpers.h"

#include <QColor>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QImage>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSvgRenderer>
#include <QUrlQuery>
#include <QtGui/private/qfont_p.h>
#include <cmath>
#include <mutex>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "ui/clock/clock_hands.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/path_fit.h"
#include "ui/keyed_rows_model.h"
#include "ui/clock/clock_hands_item.h"
#include "ui/clock/dial_picture.h"
#include "ui/history_graph.h"
#include "ui/wave_lines.h"
#include "ui/pill_wave_bars.h"
#include "ui/glow_picture.h"
#include "ui/rounded_gradient.h"

namespace lumox::ui {

namespace {

// A missing key, or a value that is not a map, leaves the LayoutInfo defaults in place. The
// conversion test looks at the type only, so a string such as "abc" passes it and is stored as 0.
LayoutInfo info_from_map(const QVariant& v) {
    const QVariantMap m = v.toMap();
    LayoutInfo info;
    auto read = [&](const char* key, double& field) {
        auto it = m.find(QLatin1String(key));
        if (it != m.end() && it->canConvert<double>()) field = it->toDouble();
    };
    read("min", info.min);
    read("max", info.max);
    read("preferred", info.preferred);
    read("min_percent", info.min_percent);
    read("max_percent", info.max_percent);
    read("stretch", info.stretch);
    return info;
}

// Yields one cell per entry, in order, even for entries that are not maps, so callers can match
// results to their cells by index.
std::vector<LayoutInfo> cells_from_list(const QVariantList& list) {
    std::vector<LayoutInfo> cells;
    cells.reserve(static_cast<size_t>(list.size()));
    for (const QVariant& v : list) cells.push_back(info_from_map(v));
    return cells;
}

// Monochrome icons: the SVG is drawn at the requested size and every drawn
// pixel takes the tint, keeping its alpha. Decoded once per size and tint
// (the QML image cache keeps the result).
class IconProvider : public QQuickImageProvider {
public:
    IconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

    // The id splits at its first question mark: "bell.svg?tint=FF8800" gives the file bell.svg and
    // the colour #FF8800. A missing or malformed tint falls back to white.
    QImage requestImage(const QString& id, QSize* size, const QSize& requested) override {
        const QString file = id.section(u'?', 0, 0);
        const QUrlQuery query(id.section(u'?', 1));
        QColor tint(QStringLiteral("#") + query.queryItemValue(QStringLiteral("tint")));
        if (!tint.isValid()) tint = Qt::white;
        QSvgRenderer renderer(QStringLiteral(":/ui/assets/icons/") + file);
        // Both dimensions must be positive; a request of 24 by 0 gives 48 by 48.
        QSize out = requested.isValid() && !requested.isEmpty() ? requested : QSize(48, 48);
        QImage image(out, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // An SVG that cannot be loaded yields a fully transparent image of the chosen size, not a
        // null one.
        if (renderer.isValid()) {
            QPainter p(&image);
            renderer.render(&p);
            // SourceIn multiplies the tint by the alpha already in the image, so it must follow
            // the render: a half-transparent edge pixel becomes half-transparent tint, and empty
            // pixels stay empty.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(image.rect(), tint);
        }
        if (size) *size = out;
        return image;
    }
};

}  // namespace

// Exposed as a CONSTANT property, so bindings do not re-evaluate it; the back end has to be
// settled before QML first reads it.
bool UiHelpers::software_painting() const {
    // graphicsApi() still names OpenGL once the software back end is chosen.
    return QQuickWindow::sceneGraphBackend() == QLatin1String("software") ||
           qEnvironmentVariable("QT_QUICK_BACKEND") == QLatin1String("software");
}

QVariantList UiHelpers::box(double size, double padding_start, double padding_end, double spacing,
                            const QString& align, const QVariantList& cells) const {
    BoxSpec spec{size, padding_start, padding_end, spacing, align_from_name(align.toStdString())};
    QVariantList out;
    // push_back nests each pair as one list entry; append with a QVariantList would splice the two
    // numbers into a flat list.
    for (const Span& s : solve_box(spec, cells_from_list(cells))) out.push_back(QVariantList{s.pos, s.size});
    return out;
}

QVariantMap UiHelpers::box_info(double padding_start, double padding_end, double spacing, const QString& align,
                                const QVariantList& cells) const {
    // No extent is given here, so the size is 0. The returned keys match those info_from_map
    // reads, which lets a nested layout serve as a cell of its parent.
    BoxSpec spec{0, padding_start, padding_end, spacing, align_from_name(align.toStdString())};
    const LayoutInfo info = box_info_along(spec, cells_from_list(cells));
    return {{"min", info.min},
            {"max", info.max},
            {"preferred", info.preferred},
            {"min_percent", info.min_percent},
            {"max_percent", info.max_percent},
            {"stretch", info.stretch}};
}

// The namespace qualification matters: an unqualified name would find this member and recurse
// without end.
QString UiHelpers::percent_text(double value) const { return lumox::ui::percent_text(value); }

// For -2.5 this gives -3, where Math.round gives -2.
double UiHelpers::round_half_away(double value) const { return std::round(value); }

double UiHelpers::hour_hand_angle(int hour, int minute) const { return lumox::ui::hour_hand_angle(hour, minute); }

double UiHelpers::minute_hand_angle(int minute, int second) const {
    return lumox::ui::minute_hand_angle(minute, second);
}

QString UiHelpers::hand_path(double centre, double length, double angle) const {
    return lumox::ui::hand_path(centre, length, static_cast<float>(angle));
}

void UiHelpers::stack_after(QQuickItem* item, QQuickItem* sibling) const {
    if (item && sibling && item != sibling && item->parentItem() == sibling->parentItem()) item->stackAfter(sibling);
}

// Returns at once; the work runs over later event loop turns. Without an engine it does nothing.
void UiHelpers::return_unused_memory() {
    const QPointer<QQmlEngine> engine(engine_);
    if (!engine) return;
    // A dropped item is deleted at the event loop's next turn; its script
    // wrappers only by a collection, which may hand more objects to the next
    // turn's deletion; only then is a component without objects unused.
    QTimer::singleShot(0, engine, [engine] {
        engine->collectGarbage();
        QTimer::singleShot(0, engine, [engine] {
            engine->trimComponentCache();
            // Covers the Qt Quick windows of the whole process, not just this engine's. These
            // caches and the fonts go before malloc_trim, which can only hand back memory that is
            // already free.
            for (QWindow* window : QGuiApplication::topLevelWindows()) {
                if (auto* quick = qobject_cast<QQuickWindow*>(window)) quick->releaseResources();
            }
            // The font engines of the sizes that only the dropped items
            // used, with their glyph caches (the toolkit clears the cache
            // this way when the fonts change; engines still in use stay).
            QFontCache::instance()->clear();
#if defined(__GLIBC__)
            // glibc keeps freed memory in its arenas for later allocations.
            malloc_trim(0);
#endif
        });
    });
}

void install_ui_helpers(QQmlEngine& engine) {
    static std::once_flag once;
    std::call_once(once, [] {
        // The factory runs once for each engine that uses Ui and receives that engine, which need
        // not be the one passed to install_ui_helpers. The engine owns the returned object.
        qmlRegisterSingletonType<UiHelpers>("Lumox", 1, 0, "Ui",
                                            [](QQmlEngine* engine, QJSEngine*) -> QObject* {
                                                auto* helpers = new UiHelpers;
                                                helpers->engine_ = engine;
                                                return helpers;
                                            });
        qmlRegisterType<RoundedGradient>("Lumox", 1, 0, "RoundedGradient");
        qmlRegisterType<GlowPicture>("Lumox", 1, 0, "GlowPicture");
        qmlRegisterType<KeyedRowsModel>("Lumox", 1, 0, "KeyedRowsModel");
        qmlRegisterType<PillWaveBars>("Lumox", 1, 0, "PillWaveBars");
        qmlRegisterType<HistoryGraph>("Lumox", 1, 0, "HistoryGraph");
        qmlRegisterType<WaveLines>("Lumox", 1, 0, "WaveLines");
        qmlRegisterType<ClockHandItem>("Lumox", 1, 0, "ClockHand");
        qmlRegisterType<DialPicture>("Lumox", 1, 0, "DialPicture");
    });
    // The engine takes ownership of the provider. The check keeps the existing one when the same
    // engine is installed twice.
    if (!engine.imageProvider(QStringLiteral("icon"))) engine.addImageProvider(QStringLiteral("icon"), new IconProvider);
}

}  // namespace lumox::ui
