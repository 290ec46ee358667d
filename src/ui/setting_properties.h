#pragma once
// A state object's property that shows one setting and starts at that
// setting's default, taken from the field tables by the settings window's
// key of the field (settings/setting_keys.h). A property whose start value
// differs from the setting's default on purpose (what a window shows before
// the settings are read) keeps its own literal default in LUMOX_PROPERTY.
#include <QString>

#include "settings/setting_keys.h"
#include "ui/state_object.h"

namespace lumox::ui {

inline QString setting_text_default(std::string_view key) {
    const std::string_view text = settings::text_default(key);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace lumox::ui

#define LUMOX_SETTING_FLAG(name, key) LUMOX_PROPERTY(bool, name, ::lumox::settings::flag_default(key))
#define LUMOX_SETTING_TEXT(name, key) LUMOX_PROPERTY(QString, name, ::lumox::ui::setting_text_default(key))
#define LUMOX_SETTING_INT(name, key) \
    LUMOX_PROPERTY(int, name, static_cast<int>(::lumox::settings::number_default(key)))
