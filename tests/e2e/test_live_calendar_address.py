"""The calendar address on the Live Calendar page, from a fresh settings
folder: an address typed and left with Tab is saved and read at once (not at
the next 15-minute poll), and the page shows the calendar source's status,
first the failure of an address the server does not know, then "Ready" for
a good one saved with Return."""
from lumox_harness import Session, run
from panels_fixtures import wait_for
from settings_fixtures import LoopbackServer, open_page, position_of, start_with_settings_open, wait_for_file

CALENDAR = "\r\n".join(["BEGIN:VCALENDAR", "VERSION:2.0", "BEGIN:VEVENT", "UID:a@e2e",
                        "DTSTART:20991231T120000Z", "SUMMARY:Far ahead", "END:VEVENT", "END:VCALENDAR", ""])


def address_saved_and_read_at_once():
    server = LoopbackServer("text/calendar", CALENDAR, "/cal.ics")
    missing = server.url.replace("/cal.ics", "/missing.ics")
    try:
        with Session(compositor=True) as s:
            lumox, _pill, _icons, window = start_with_settings_open(s)
            # The start-up read has run (no address yet); the next poll is 15 minutes away.
            lumox.wait_for_line(r"^\[CALENDAR-BG\] Calendar events polled\. Count: 0$", timeout=20)
            open_page(s, window, "Live Calendar", "SOURCE URL")
            x, y = position_of(s, "SOURCE URL", window)
            s.click(x + 40, y + 34)
            s.xdotool("type", "--delay", "20", missing)
            s.xdotool("key", "Tab")
            wait_for_file(s, lambda d: d.get("media", {}).get("calendar_url") == missing, "leaving the field saves")
            wait_for(s, lambda t: "ICS refresh failed: HTTP status 404" in t,
                     "the page shows why the address could not be read", timeout=15)
            s.screenshot("live_calendar_address_failed.png")

            s.click(x + 40, y + 34)
            s.xdotool("key", "ctrl+a")
            s.xdotool("type", "--delay", "20", server.url)
            s.xdotool("key", "Return")
            wait_for_file(s, lambda d: d.get("media", {}).get("calendar_url") == server.url, "Return saves")
            wait_for(s, lambda t: "Ready" in t and "ICS refresh failed: HTTP status 404" not in t,
                     "the good address is read at once", timeout=15)
            s.screenshot("live_calendar_address_ready.png")
            assert lumox.proc.poll() is None, lumox.stderr
    finally:
        server.close()


run([address_saved_and_read_at_once])
