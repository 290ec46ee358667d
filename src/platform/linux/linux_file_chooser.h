#pragma once
#include <QString>
#include <QStringList>

#include "platform/file_chooser.h"

namespace lumox::platform {

// The desktop's file chooser, in this order:
// 1. the FileChooser portal (org.freedesktop.portal.FileChooser.OpenFile on
//    the session bus; the answer comes as the Response signal of the request
//    object);
// 2. when no portal answers the call: zenity, else kdialog, found on the
//    search path and started with an argument list (no shell); exit code 0
//    with a path on standard output is a choice, 1 a cancel.
// Every dialog waits on the calling thread, which must not be the UI thread.
class LinuxFileChooser : public FileChooser {
public:
    struct Options {
        // The session bus; empty: the standard one.
        QString bus_address;
        // Where zenity and kdialog are looked for; empty: PATH.
        QStringList search_path;
        // How long the portal may take to accept the request (not the user's
        // answer, which has no limit).
        int call_timeout_ms = 25000;
    };
    LinuxFileChooser();
    explicit LinuxFileChooser(Options options);

    FileChoice choose_file(const FileChooserRequest& request) override;

private:
    Options options_;
};

// Arguments of the two dialog programs for a request (exposed for tests).
QStringList zenity_arguments(const FileChooserRequest& request);
QStringList kdialog_arguments(const FileChooserRequest& request, const QString& start_folder);

// The chosen path from a dialog program's standard output: only the one line
// end the program adds is taken off (a file name may end in a blank).
QString dialog_output_path(const QByteArray& output);

}  // namespace lumox::platform
