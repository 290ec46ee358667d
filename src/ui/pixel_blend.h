#pragma once
// Premultiplied pixel arithmetic as Qt's raster painter rounds it, for the
// small pictures painted here without a painter.
#include <QRgb>
#include <QtGlobal>

namespace lumox::ui {

// Each channel of `x` times `a`, over 255, rounded.
inline QRgb byte_mul(QRgb x, unsigned a) {
    quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return QRgb(t) | QRgb(t >> 24);
}

// `s` laid over `d`, both premultiplied.
inline QRgb source_over(QRgb s, QRgb d) { return s + byte_mul(d, qAlpha(~s)); }

}  // namespace lumox::ui
