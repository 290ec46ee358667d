#pragma once
// The two state objects the QML views bind to, declared for code that takes
// them by reference without including their Qt headers.
namespace lumox::ui {
class SettingsWindow;
class VedudoWindow;
}  // namespace lumox::ui
