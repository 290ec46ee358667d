#include "native/no_activation.h"

#include <QWindow>

namespace lumox::native {

void show_without_activation(QWindow* window) {
    // The toolkit's own switch, also behind Qt::WA_ShowWithoutActivating.
    if (window) window->setProperty("_q_showWithoutActivating", true);
}

}  // namespace lumox::native
