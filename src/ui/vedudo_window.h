#pragma once
// State object of the island window's root: the QML root binds to it.
#include "ui/state_object.h"

namespace lumox::ui {

class VedudoWindow : public QObject {
    Q_OBJECT
    LUMOX_PROPERTY(double, idle_width, 260)
    LUMOX_PROPERTY(double, idle_height, 38)

public:
    explicit VedudoWindow(QObject* parent = nullptr) : QObject(parent) {}
};

}  // namespace lumox::ui
