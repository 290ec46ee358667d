#pragma once
// Settings and services keep text as UTF-8 std::string; the Qt side wants
// QString. Short, because window set-up code converts dozens of texts in a row.
#include <QString>
#include <string>

namespace lumox::util {

inline QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace lumox::util
