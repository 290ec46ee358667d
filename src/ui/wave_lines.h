#pragma once
// The media panel's three waveform lines, the QML type "WaveLines" of the
// module "Lumox": path data in a 344 x 32 box, squeezed to the item's height,
// stroked antialiased one over the other. While music plays the lines move
// every 30 ms; three Shapes re-read their path text and rebuilt their
// outlines at each step, and their layers asked for a second frame after
// each. Painted here, a step parses three short polylines and repaints this
// small rectangle once, and nothing else of the island. The strokes are
// filled by a coverage mask (ui/coverage_mask.h) rather than by Qt's
// painter, whose rasterizer runs each of these long outlines some fifteen
// times: a step costs a sixth of the time and stays on the UI thread, where
// the painter handed its spans to Qt's pool. The pixels are within 3/255 of
// the painter's.
#include <QColor>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>

#include "ui/followed_texts.h"
#include "ui/painted_look.h"

class QImage;
class QPainter;

namespace lumox::ui {

inline constexpr double kWaveBoxWidth = 344;
inline constexpr double kWaveBoxHeight = 32;

struct WaveLine {
    QString path;
    QColor stroke;
    double width = 1;
    bool operator==(const WaveLine&) const = default;
};
using WaveLinesLook = std::array<WaveLine, 3>;

// Strokes the lines in order onto `picture` (Format_ARGB32_Premultiplied or
// Format_RGB32, at its pixel ratio), their box scaled to the logical `size`
// (the stroke keeps its width), with square caps and bevel joins; a path
// that cannot be read is left out.
void paint_wave_lines(QImage& picture, QSizeF size, const WaveLinesLook& look);

class CoverageMask;
// The same with a mask kept from one step to the next (made again when the
// picture's size changes).
void paint_wave_lines(QImage& picture, QSizeF size, const WaveLinesLook& look, std::unique_ptr<CoverageMask>& mask);

class WaveLines : public PaintedLook {
    Q_OBJECT
    Q_PROPERTY(QString path_1 READ path_1 WRITE set_path_1 NOTIFY changed)
    Q_PROPERTY(QString path_2 READ path_2 WRITE set_path_2 NOTIFY changed)
    Q_PROPERTY(QString path_3 READ path_3 WRITE set_path_3 NOTIFY changed)
    Q_PROPERTY(QColor stroke_1 READ stroke_1 WRITE set_stroke_1 NOTIFY changed)
    Q_PROPERTY(QColor stroke_2 READ stroke_2 WRITE set_stroke_2 NOTIFY changed)
    Q_PROPERTY(QColor stroke_3 READ stroke_3 WRITE set_stroke_3 NOTIFY changed)
    Q_PROPERTY(double width_1 READ width_1 WRITE set_width_1 NOTIFY changed)
    Q_PROPERTY(double width_2 READ width_2 WRITE set_width_2 NOTIFY changed)
    Q_PROPERTY(double width_3 READ width_3 WRITE set_width_3 NOTIFY changed)
    // While `following`, the three paths are those of `path_source`'s
    // properties waveform_path_1 to waveform_path_3 (the island), read here
    // as they change (some 1.5 KB each, every 30 ms while music plays).
    Q_PROPERTY(QObject* path_source READ path_source WRITE set_path_source NOTIFY path_source_changed)
    Q_PROPERTY(bool following READ following WRITE set_following NOTIFY following_changed)

public:
    explicit WaveLines(QQuickItem* parent = nullptr);
    ~WaveLines() override;
    void paint(QPainter* painter) override;
    const WaveLinesLook& look() const { return look_; }

    QString path_1() const { return look_[0].path; }
    QString path_2() const { return look_[1].path; }
    QString path_3() const { return look_[2].path; }
    QColor stroke_1() const { return look_[0].stroke; }
    QColor stroke_2() const { return look_[1].stroke; }
    QColor stroke_3() const { return look_[2].stroke; }
    double width_1() const { return look_[0].width; }
    double width_2() const { return look_[1].width; }
    double width_3() const { return look_[2].width; }
    void set_path_1(const QString& v) { assign(look_[0].path, v); }
    void set_path_2(const QString& v) { assign(look_[1].path, v); }
    void set_path_3(const QString& v) { assign(look_[2].path, v); }
    void set_stroke_1(const QColor& v) { assign(look_[0].stroke, v); }
    void set_stroke_2(const QColor& v) { assign(look_[1].stroke, v); }
    void set_stroke_3(const QColor& v) { assign(look_[2].stroke, v); }
    void set_width_1(double v) { assign(look_[0].width, v); }
    void set_width_2(double v) { assign(look_[1].width, v); }
    void set_width_3(double v) { assign(look_[2].width, v); }
    QObject* path_source() const { return source_; }
    bool following() const { return following_; }
    void set_path_source(QObject* source);
    void set_following(bool following);

signals:
    void path_source_changed();
    void following_changed();

private:
    void follow();

    WaveLinesLook look_;
    QPointer<QObject> source_;
    bool following_ = false;
    FollowedTexts paths_;
    std::unique_ptr<CoverageMask> mask_;
};

}  // namespace lumox::ui
