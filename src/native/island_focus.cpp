#include "native/island_focus.h"

#include <QWindow>

namespace lumox::native {

void set_vedudo_focusable(QWindow* window, bool focusable) {
    if (!window) return;
    window->setFlag(Qt::WindowDoesNotAcceptFocus, !focusable);
    if (focusable) window->requestActivate();
}

}  // namespace lumox::native
