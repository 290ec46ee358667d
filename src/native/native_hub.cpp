#include "native/native_hub.h"

namespace lumox::native {

NativeHub::NativeHub(services::AppContext context, settings::LumoxSettings settings, QObject* parent)
    : QObject(parent), context_(std::move(context)), settings_(std::move(settings)) {
    setObjectName(QStringLiteral("Lumox Native Hidden"));
}

}  // namespace lumox::native
