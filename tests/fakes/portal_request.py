"""What the fake desktop portals share: the request object a portal call
returns, at the path the portal documents, and D-Bus values as JSON values."""
import dbus
import dbus.service
from gi.repository import GLib

PATH = "/org/freedesktop/portal/desktop"


def plain(value):
    """D-Bus values as JSON values."""
    if isinstance(value, (dbus.Array, dbus.Struct, list, tuple)):
        return [plain(v) for v in value]
    if isinstance(value, (dbus.Dictionary, dict)):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (dbus.String, dbus.ObjectPath)):
        return str(value)
    if isinstance(value, (dbus.UInt32, dbus.Int32, dbus.UInt64, dbus.Int64, dbus.Byte)):
        return int(value)
    return value


def element(sender):
    """The caller's unique name as one element of an object path."""
    return sender[1:].replace(".", "_")


class Request(dbus.service.Object):
    """.../request/<sender>/<handle_token>; on_close(path) hears the caller
    close it."""

    def __init__(self, bus, sender, token, on_close=None):
        self.path = "%s/request/%s/%s" % (PATH, element(sender), token)
        super().__init__(bus, self.path)
        self.on_close = on_close

    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, response, results):
        pass

    def respond_later(self, response, results):
        """Emits Response after the method's reply, as a real portal does."""
        GLib.idle_add(lambda: self.Response(dbus.UInt32(response), dbus.Dictionary(results, signature="sv"))
                      and False)

    @dbus.service.method("org.freedesktop.portal.Request", in_signature="", out_signature="")
    def Close(self):
        if self.on_close:
            self.on_close(self.path)
        self.remove_from_connection()
