#include <QWindow>
#include <xcb/xcb.h>

#include "platform/linux/xcb_common.h"
#include "platform/window_pixels.h"

namespace lumox::platform {

namespace {

class XcbWindowPixels : public WindowPixels {
public:
    XcbWindowPixels(xcb_connection_t* c, xcb_window_t window, std::uint8_t depth)
        : c_(c), window_(window), depth_(depth), gc_(xcb_generate_id(c)) {
        xcb_create_gc(c_, gc_, window_, 0, nullptr);
    }
    ~XcbWindowPixels() override {
        // Not once the application has closed its connection.
        if (xcb::connection() != c_) return;
        xcb_free_gc(c_, gc_);
        xcb_flush(c_);
    }

    bool put(const QImage& image) override {
        const auto bytes = static_cast<std::uint64_t>(image.sizeInBytes());
        // The request's own header and the data, in 4-byte units.
        if (image.format() != QImage::Format_ARGB32_Premultiplied || image.bytesPerLine() != image.width() * 4 ||
            (bytes + 24) / 4 > xcb_get_maximum_request_length(c_))
            return false;
        xcb_put_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, static_cast<std::uint16_t>(image.width()),
                      static_cast<std::uint16_t>(image.height()), 0, 0, 0, depth_, static_cast<std::uint32_t>(bytes),
                      image.constBits());
        xcb_flush(c_);
        return true;
    }

private:
    xcb_connection_t* c_;
    xcb_window_t window_;
    std::uint8_t depth_;
    xcb_gcontext_t gc_;
};

// Whether the display takes pixels of `depth` as 32-bit words, least
// significant byte first: the layout of a Format_ARGB32_Premultiplied image
// on this machine (blue, green, red, alpha in memory).
bool takes_argb32_words(xcb_connection_t* c, std::uint8_t depth) {
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian) return false;
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == depth) return it.data->bits_per_pixel == 32 && it.data->scanline_pad == 32;
    return false;
}

}  // namespace

std::unique_ptr<WindowPixels> direct_window_pixels(QWindow& window) {
    xcb_connection_t* c = xcb::connection();
    if (!c) return nullptr;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // One round trip, once per window: the depth of the visual the toolkit
    // chose for it (32 with an alpha channel, else 24).
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    if (!geometry) return nullptr;
    const std::uint8_t depth = geometry->depth;
    free(geometry);
    if ((depth != 24 && depth != 32) || !takes_argb32_words(c, depth)) return nullptr;
    return std::make_unique<XcbWindowPixels>(c, id, depth);
}

}  // namespace lumox::platform
