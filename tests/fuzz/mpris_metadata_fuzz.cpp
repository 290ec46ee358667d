// The properties a media player publishes on the session bus: any program
// can claim to be a player and send any shape of value. The input bytes are
// read as a property map (strings with lone surrogates, lists, numbers of
// every width, NaN, nested maps and variants); the track read from it has
// UTF-8 texts and finite, non-negative times.
#include <QByteArray>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "fuzz_check.h"
#include "platform/linux/mpris_track.h"
#include "util/utf8.h"

namespace {

// A cursor over the fuzz input. Past the end next() gives 0, so a short input still decodes to a
// defined map and the same bytes build the same map each time.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    template <class T>
    T number() {
        // Copying raw bytes into the value lets a double be NaN or infinite and an integer take
        // its extremes.
        T value{};
        unsigned char raw[sizeof(T)] = {};
        for (auto& b : raw) b = next();
        std::memcpy(&value, raw, sizeof(T));
        return value;
    }
    // The first byte is the length, 255 at most. The text stops where the input does instead of
    // being padded: 05 41 42 at the end gives "AB".
    QByteArray bytes() {
        const std::size_t n = next();
        QByteArray out;
        for (std::size_t i = 0; i < n && at_ < size_; ++i) out.append(static_cast<char>(next()));
        return out;
    }
    // The units are taken as they come, with no pairing of surrogates, so the text may not be
    // valid UTF-16.
    QString utf16() {
        const std::size_t n = next();
        QString out;
        for (std::size_t i = 0; i < n && at_ < size_; ++i) out.append(QChar(number<char16_t>()));
        return out;
    }
    bool done() const { return at_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

const char* const kKeys[] = {"Metadata",     "Position",     "xesam:title", "xesam:artist",
                             "xesam:album",  "mpris:artUrl", "mpris:length"};

QString key(Bytes& in) {
    // Values below 224 name a known key, 32 values for each of the seven (9 gives 9 % 7 = 2,
    // xesam:title). The other 32 read a free key from the input. The 7 must match the size of
    // kKeys.
    const std::uint8_t pick = in.next();
    if (pick < 7 * 32) return QString::fromLatin1(kKeys[pick % 7]);
    return QString::fromUtf8(in.bytes());
}

QVariant value(Bytes& in, int depth);

QVariantMap map(Bytes& in, int depth) {
    QVariantMap out;
    const int n = in.next() % 8;
    for (int i = 0; i < n && !in.done(); ++i) {
        // The key is read in its own statement: as two arguments of insert, key and value could be
        // read in either order, and one input could mean different maps under different compilers.
        const QString k = key(in);
        out.insert(k, value(in, depth + 1));
    }
    return out;
}

QVariant value(Bytes& in, int depth) {
    // Kinds 9 to 12 are drawn only below depth 4. From there on just the flat kinds 0 to 8 remain,
    // which bounds the recursion.
    const int kind = in.next() % (depth < 4 ? 13 : 9);
    switch (kind) {
        case 0: return QString::fromUtf8(in.bytes());
        case 1: return in.utf16();
        case 2: {
            QStringList list;
            const int n = in.next() % 4;
            for (int i = 0; i < n; ++i) list << in.utf16();
            return list;
        }
        case 3: return QVariant::fromValue(in.number<qint64>());
        case 4: return QVariant::fromValue(in.number<quint64>());
        case 5: return QVariant::fromValue(in.number<qint32>());
        case 6: return QVariant::fromValue(in.number<double>());
        case 7: return QVariant::fromValue((in.next() & 1) != 0);
        case 8: return in.bytes();
        case 9: {
            QVariantList list;
            const int n = in.next() % 4;
            for (int i = 0; i < n; ++i) list << value(in, depth + 1);
            return list;
        }
        // The depth goes on unchanged because map() adds one for its values.
        case 10: return map(in, depth);
        case 11: return QVariant::fromValue(QDBusVariant(value(in, depth + 1)));
        default: return QVariant::fromValue(QDBusObjectPath(QString::fromUtf8(in.bytes())));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    const QVariantMap properties = map(in, 0);
    lumox::platform::MediaSessionState state;
    lumox::platform::read_mpris_track(properties, state);
    for (const std::string* text : {&state.title, &state.artist, &state.album, &state.art_url})
        lumox::fuzz::require(lumox::valid_utf8(*text), "the track's texts are UTF-8");
    // Both halves are needed: infinity passes >= 0, and a negative number is finite.
    lumox::fuzz::require(std::isfinite(state.duration) && state.duration >= 0, "the length is a finite time");
    lumox::fuzz::require(std::isfinite(state.position) && state.position >= 0, "the position is a finite time");
    return 0;
}
