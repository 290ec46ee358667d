/* exported init */
// Writes one line per notification the message tray is given (its title, a
// tab, its banner text) to the file named by LUMOX_NOTES_FILE: a banner that
// shows for a moment is read by the test all the same. Once the shell has
// started it hides the overview (the shell starts in it) and clears what it
// said at the start (a session as root is warned of), then writes READY.
const { Gio, GLib } = imports.gi;
const Main = imports.ui.main;

function note(line) {
    const path = GLib.getenv('LUMOX_NOTES_FILE');
    if (!path)
        return;
    const stream = Gio.File.new_for_path(path).append_to(Gio.FileCreateFlags.NONE, null);
    stream.write_all(new TextEncoder().encode(`${line}\n`), null);
    stream.close(null);
}

function watch(source) {
    source.connect('notification-added', (_source, notification) => {
        note(`NOTIFICATION ${notification.title}\t${notification.bannerBodyText}`);
    });
}

class Extension {
    enable() {
        this._added = Main.messageTray.connect('source-added', (_tray, source) => watch(source));
        const started = () => {
            GLib.idle_add(GLib.PRIORITY_LOW, () => {
                for (const source of Main.messageTray.getSources())
                    source.destroy();
                Main.overview.hide();
                note('READY');
                return GLib.SOURCE_REMOVE;
            });
        };
        if (Main.layoutManager._startingUp)
            this._started = Main.layoutManager.connect('startup-complete', started);
        else
            started();
    }

    disable() {
        Main.messageTray.disconnect(this._added);
        if (this._started)
            Main.layoutManager.disconnect(this._started);
    }
}

function init() {
    return new Extension();
}
