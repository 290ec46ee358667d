/*
 * Hands out images stored beforehand by application id and keeps a count per id, all under one
 * mutex, so icons may be set while another thread asks for them.
 */
#pragma once
// Application icons scripted by the test; counts the look-ups.
#include <map>
#include <mutex>
#include <string>

#include "platform/app_icons.h"

namespace lumox::platform {

class FakeAppIcons : public AppIcons {
public:
    void set_icon(const std::string& app_id, QImage image) {
        std::lock_guard lock(mutex_);
        icons_[app_id] = std::move(image);
    }
    int lookups(const std::string& app_id) const {
        std::lock_guard lock(mutex_);
        auto it = lookups_.find(app_id);
        return it == lookups_.end() ? 0 : it->second;
    }
    QImage icon_for(const std::string& app_id) override {
        std::lock_guard lock(mutex_);
        // Counted before the search, so a request for an id without an icon counts too.
        ++lookups_[app_id];
        auto it = icons_.find(app_id);
        return it == icons_.end() ? QImage() : it->second;
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, QImage> icons_;
    std::map<std::string, int> lookups_;
};

}  // namespace lumox::platform
