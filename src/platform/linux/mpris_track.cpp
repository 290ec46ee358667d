/*
 * Converts the loosely typed properties of a player into the plain fields of MediaSessionState.
 * read_mpris_track() takes the nested Metadata map apart and passes each value through a helper
 * that settles on a default when the type or range does not fit, so missing entries give empty
 * texts and zero times.
 */
#include "platform/linux/mpris_track.h"

#include <QDBusArgument>
#include <QStringList>
#include <cmath>

namespace lumox::platform {

QVariantMap mpris_map(const QVariant& value) {
    if (value.canConvert<QDBusArgument>()) return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

QString mpris_text(const QVariant& value) {
    if (value.canConvert<QDBusArgument>()) {
        // An array of strings arrives marshalled when nested in a map.
        const QStringList list = qdbus_cast<QStringList>(value.value<QDBusArgument>());
        return list.join(QStringLiteral(", "));
    }
    // Lists need their own case: QVariant turns a string list into a string only when it has
    // exactly one element, so two artists would otherwise come out empty.
    if (value.metaType().id() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

double mpris_seconds(const QVariant& value) {
    bool ok = false;
    const double us = value.toDouble(&ok);
    // A length of 215000000 gives 215 seconds; -1, NaN or a text that is no number gives 0.
    if (!ok || !std::isfinite(us) || us < 0) return 0;
    return us / 1'000'000.0;
}

std::string utf8_of(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // The size is passed along so that a null character inside the text does not cut it short.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void read_mpris_track(const QVariantMap& player_properties, MediaSessionState& state) {
    const QVariantMap md = mpris_map(player_properties.value(QStringLiteral("Metadata")));
    state.title = utf8_of(mpris_text(md.value(QStringLiteral("xesam:title"))));
    state.artist = utf8_of(mpris_text(md.value(QStringLiteral("xesam:artist"))));
    state.album = utf8_of(mpris_text(md.value(QStringLiteral("xesam:album"))));
    state.art_url = utf8_of(md.value(QStringLiteral("mpris:artUrl")).toString());
    state.duration = mpris_seconds(md.value(QStringLiteral("mpris:length")));
    state.position = mpris_seconds(player_properties.value(QStringLiteral("Position")));
    // Rate: 1 when missing or not a usable speed.
    bool ok = false;
    const double rate = player_properties.value(QStringLiteral("Rate")).toDouble(&ok);
    // A rate of 0 is kept, while -1 or 250 falls back to 1.
    state.rate = ok && std::isfinite(rate) && rate >= 0 && rate <= 100 ? rate : 1.0;
}

}  // namespace lumox::platform
