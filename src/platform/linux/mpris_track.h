#pragma once
// What a player's Player-interface properties say about its track. Players
// send these values in many shapes (an artist as a string or a list, a length
// as int64, uint64, int32 or a double, maps marshalled or not), and any
// program on the bus can be a player, so every shape is read without trust.
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <string>

#include "platform/media_sessions.h"

namespace lumox::platform {

// A D-Bus dictionary as a map, whether it arrived marshalled or not; an
// empty map for any other value.
QVariantMap mpris_map(const QVariant& value);
// A string, or a list of strings joined with ", ".
QString mpris_text(const QVariant& value);
// Microseconds as seconds; 0 for a value that is not a finite number >= 0.
double mpris_seconds(const QVariant& value);
std::string utf8_of(const QString& text);

// Fills title, artist, album, art_url, duration (from Metadata) and position
// of state from the properties of org.mpris.MediaPlayer2.Player.
void read_mpris_track(const QVariantMap& player_properties, MediaSessionState& state);

}  // namespace lumox::platform
