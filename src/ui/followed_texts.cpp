/*
 * Reads an object's named text properties through Qt's meta-object system and hands each text to a
 * callback with its name's index. follow() connects their change signals to read_changed(), which
 * uses the signal's index to pick the properties to read again.
 */
#include "ui/followed_texts.h"

#include <QMetaMethod>
#include <QVariant>
#include <utility>

namespace lumox::ui {

FollowedTexts::FollowedTexts(Read read, QObject* parent) : QObject(parent), read_(std::move(read)) {}

void FollowedTexts::follow(QObject* source, const QStringList& names) {
    for (QMetaObject::Connection& c : connections_) disconnect(c);
    connections_.clear();
    properties_.clear();
    source_ = source;
    if (!source_) return;
    const QMetaObject* from = source_->metaObject();
    // Connecting by QMetaMethod needs the slot as a method too, so it is looked up by its
    // signature; renaming the slot means changing this string.
    const QMetaMethod on_change = metaObject()->method(metaObject()->indexOfSlot("read_changed()"));
    QList<int> signals_followed;
    for (const QString& name : names) {
        const int index = from->indexOfProperty(name.toUtf8().constData());
        // An invalid entry keeps later indices in step with the names.
        properties_.push_back(index >= 0 ? from->property(index) : QMetaProperty{});
        // Properties that share a change signal share one connection.
        const int notify = properties_.back().notifySignalIndex();
        if (notify < 0 || signals_followed.contains(notify)) continue;
        signals_followed.push_back(notify);
        connections_.push_back(connect(source_, properties_.back().notifySignal(), this, on_change));
    }
    // Connected first, so a change during these reads is still noticed.
    for (int i = 0; i < int(properties_.size()); ++i)
        if (properties_[i].isValid()) read_(i, properties_[i].read(source_).toString());
}

void FollowedTexts::read_changed() {
    if (!source_ || sender() != source_) return;
    const int changed = senderSignalIndex();
    for (int i = 0; i < int(properties_.size()); ++i)
        if (properties_[i].isValid() && properties_[i].notifySignalIndex() == changed)
            read_(i, properties_[i].read(source_).toString());
}

}  // namespace lumox::ui
