#pragma once
// Building blocks of the UI state objects: one QObject per window root with a
// Q_PROPERTY per public property (getter get_x, setter set_x, signal
// x_changed) and one callback slot per public callback (installer on_x,
// trigger invoke_x). QML binds to the properties and raises the triggers; the
// core writes the setters and installs the handlers. A callback holds at most
// one handler: installing one replaces the previous; without one, invoking
// does nothing.
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

// A public property with its default. moc sees the expanded Q_PROPERTY.
#define LUMOX_PROPERTY(Type, name, ...)                                              \
    Q_PROPERTY(Type name READ get_##name WRITE set_##name NOTIFY name##_changed)     \
public:                                                                              \
    Type get_##name() const { return m_##name; }                                     \
    void set_##name(const Type& value) {                                             \
        if (m_##name == value) return;                                               \
        m_##name = value;                                                            \
        emit name##_changed();                                                       \
    }                                                                                \
    Q_SIGNAL void name##_changed();                                                  \
                                                                                     \
private:                                                                             \
    Type m_##name{__VA_ARGS__};

// A public callback with 0 to 3 arguments.
#define LUMOX_CALLBACK0(name)                                                        \
public:                                                                              \
    void on_##name(std::function<void()> handler) { m_on_##name = std::move(handler); } \
    Q_INVOKABLE void invoke_##name() {                                               \
        if (m_on_##name) m_on_##name();                                              \
    }                                                                                \
                                                                                     \
private:                                                                             \
    std::function<void()> m_on_##name;

#define LUMOX_CALLBACK1(name, T1)                                                    \
public:                                                                              \
    void on_##name(std::function<void(T1)> handler) { m_on_##name = std::move(handler); } \
    Q_INVOKABLE void invoke_##name(T1 a1) {                                          \
        if (m_on_##name) m_on_##name(a1);                                            \
    }                                                                                \
                                                                                     \
private:                                                                             \
    std::function<void(T1)> m_on_##name;

#define LUMOX_CALLBACK2(name, T1, T2)                                                \
public:                                                                              \
    void on_##name(std::function<void(T1, T2)> handler) { m_on_##name = std::move(handler); } \
    Q_INVOKABLE void invoke_##name(T1 a1, T2 a2) {                                   \
        if (m_on_##name) m_on_##name(a1, a2);                                        \
    }                                                                                \
                                                                                     \
private:                                                                             \
    std::function<void(T1, T2)> m_on_##name;

#define LUMOX_CALLBACK3(name, T1, T2, T3)                                            \
public:                                                                              \
    void on_##name(std::function<void(T1, T2, T3)> handler) { m_on_##name = std::move(handler); } \
    Q_INVOKABLE void invoke_##name(T1 a1, T2 a2, T3 a3) {                            \
        if (m_on_##name) m_on_##name(a1, a2, a3);                                    \
    }                                                                                \
                                                                                     \
private:                                                                             \
    std::function<void(T1, T2, T3)> m_on_##name;
