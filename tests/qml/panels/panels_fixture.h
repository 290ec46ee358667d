#pragma once
// The island window with its state object, expanded and fully open, and the
// QML warnings it printed (a binding error shows up there first).
#include <QStringList>
#include <memory>

#include "support/qml_fixture.h"
#include "ui/vedudo_window.h"

class QQuickItem;

namespace lumox::test {

class PanelsFixture {
public:
    PanelsFixture();
    ~PanelsFixture();

    ui::VedudoWindow& state() { return state_; }
    QmlFixture& qml() { return *qml_; }
    QQuickItem* host() const;
    QQuickItem* item(const char* object_name) const;
    // Lets bindings and animations run.
    // Lets bindings and animations run, and removed children go.
    void settle(int ms = 0);
    QStringList warnings() const;

private:
    ui::VedudoWindow state_;
    std::unique_ptr<QmlFixture> qml_;
};

}  // namespace lumox::test
