#pragma once
// An antialiased fill of polygons for a small picture repainted many times a
// second: each pixel's coverage is the exact area of the pixel inside the
// polygons, non-zero winding, as Qt's raster painter computes it. Qt's
// rasterizer keeps a pool of 8 KiB for the cells it records; a long outline
// over a wide strip (the media tab's waveform strokes: some 1,500 cells
// each) overflows it, so it halves its band of rows and runs the outline
// again until the cells fit, some fifteen times per stroke. Here the cells
// are an array of floats the size of the picture, filled by one pass over
// the edges.
#include <QImage>
#include <QPolygonF>
#include <QRgb>
#include <vector>

namespace lumox::ui {

class CoverageMask {
public:
    // A mask over width x height device pixels, empty.
    CoverageMask(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Adds a closed polygon (the last point joins the first) in device
    // pixels; what lies outside the mask is left out, the winding of what
    // lies inside is kept.
    void add(const QPolygonF& polygon);
    void add(const QPointF* points, int count);

    // Adds the outline of a line along `points` drawn `width` wide with
    // square caps and bevel joins (or, when `closed`, joined at its start as
    // well and without caps), as Qt's stroker outlines it: each segment's
    // rectangle, the caps lengthening the end segments by half the width,
    // and at each bend the triangle that closes the outer corner. A line
    // that ends where it starts is closed; one whose points all coincide
    // draws nothing.
    void add_stroke(const QPolygonF& points, bool closed, double width);

    // The coverage of pixel (x, y), 0 to 255: the area of the pixel inside
    // the polygons added so far, where a winding of more than one counts
    // once (non-zero rule).
    int coverage(int x, int y) const;

    // Blends `premultiplied` over `image` (Format_ARGB32_Premultiplied or
    // Format_RGB32, at least the mask's size) at each pixel's coverage, the
    // way Qt's painter blends a solid colour over an antialiased span; then
    // empties the mask.
    void blend_into(QImage& image, QRgb premultiplied);
    // The same with a colour of its own for each row (at least the mask's
    // height of them): a vertical gradient.
    void blend_into(QImage& image, const std::vector<QRgb>& row_colours);

    // Empties the mask.
    void clear();

private:
    template <class ColourOfRow>
    void blend(QImage& image, ColourOfRow colour_of_row);
    void add_edge(QPointF from, QPointF to);
    // An edge's piece that lies over the mask's columns (0 <= x <= width).
    void add_piece(double x0, double y0, double x1, double y1);

    int width_;
    int height_;
    int stride_;  // width + 2: an edge's share may reach one past the last column
    // Per row, the change of the winding-weighted area from one pixel to the
    // next: the running sum over a row is each pixel's signed coverage.
    std::vector<float> deltas_;
    // Per row, the first and one past the last column an edge reached (left
    // of them the sum is 0, right of them it no longer changes).
    std::vector<int> first_;
    std::vector<int> end_;
    std::vector<QPointF> points_;  // add_stroke's points without repeats
};

}  // namespace lumox::ui
