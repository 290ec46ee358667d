#pragma once
// Text properties of another object (the island's path texts), read in C++
// as each changes. Bound in QML, each change made a script string of the
// text (a few KB, several times a second) for the engine to collect again.
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace lumox::ui {

class FollowedTexts : public QObject {
    Q_OBJECT

public:
    // `read` is given the index of a followed property and its text.
    using Read = std::function<void(int index, const QString& text)>;
    explicit FollowedTexts(Read read, QObject* parent = nullptr);

    // Follows `names` of `source` (nothing while `source` is null): each is
    // read now, and again at each change of it (a change of one reads only
    // the properties that signal it). A name the source lacks is not read.
    void follow(QObject* source, const QStringList& names);

private slots:
    void read_changed();

private:
    Read read_;
    QPointer<QObject> source_;
    std::vector<QMetaProperty> properties_;  // one per name, invalid where the source lacks it
    std::vector<QMetaObject::Connection> connections_;
};

}  // namespace lumox::ui
