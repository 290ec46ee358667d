#pragma once
// Pixels put straight into a small native window over the display
// connection. The pill's waveform bars repaint their window twenty times a
// second for as long as music plays: through the toolkit's backing store
// each step also cleared the window's image with a painter of its own and
// sent the pixels in three requests (to a server-side copy, a clip, a copy
// to the window); put directly a step is one request.
#include <QImage>
#include <memory>

class QWindow;

namespace lumox::platform {

class WindowPixels {
public:
    virtual ~WindowPixels() = default;
    // Puts `image` (Format_ARGB32_Premultiplied, at most the window's size in
    // device pixels) at the window's top left corner; false where it was not
    // sent (too large for one request).
    virtual bool put(const QImage& image) = 0;
};

// A way to put pixels into `window` (created, not yet necessarily shown);
// none where there is none (not on X11, a display whose pixels are laid out
// otherwise): draw through a QBackingStore then.
std::unique_ptr<WindowPixels> direct_window_pixels(QWindow& window);

}  // namespace lumox::platform
