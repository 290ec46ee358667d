"""The calendar card on the home tab, fed by a calendar file that a server
on the loopback serves: today's events, a click on tomorrow with its timed
and all-day events, then the date picker opened with a real double click and
a day of next month picked. Everything is read through the accessibility
tree after hovering the pill; the card and the picker are saved as
screenshots."""
import datetime
import time

from lumox_harness import Session, run
from media_fixtures import accessibility_env, start_accessibility
from panels_fixtures import shown, wait_for
from settings_fixtures import LoopbackServer, write_settings

MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]


def morning_zone():
    """A fixed-offset zone in which it is now about 08:00, so that events at
    18:00 and 20:30 are still to come today, and the local time there."""
    now = datetime.datetime.now(datetime.timezone.utc)
    offset = (8 - now.hour) % 24
    if offset > 14:
        offset -= 24
    # POSIX zones count west of UTC as positive.
    return f"LMX{-offset:+d}", now + datetime.timedelta(hours=offset)


def day_label(d):
    return f"{d:%a} {d.day} {d:%b}"


def ics_time(d, hour, minute):
    return f"{d:%Y%m%d}T{hour:02d}{minute:02d}00"


def calendar_text(today):
    tomorrow = today + datetime.timedelta(days=1)
    next_month = (today.replace(day=1) + datetime.timedelta(days=32)).replace(day=15)
    events = [
        ("DTSTART:" + ics_time(today, 18, 0), "Design review"),
        ("DTSTART:" + ics_time(today, 20, 30), "Dinner <b>&</b> games"),
        ("DTSTART:" + ics_time(tomorrow, 9, 15), "Dentist"),
        (f"DTSTART;VALUE=DATE:{tomorrow:%Y%m%d}", "Team offsite"),
        ("DTSTART:" + ics_time(next_month, 10, 0), "Planning"),
    ]
    lines = ["BEGIN:VCALENDAR", "VERSION:2.0"]
    for start, summary in events:
        lines += ["BEGIN:VEVENT", start, "SUMMARY:" + summary, "END:VEVENT"]
    lines.append("END:VCALENDAR")
    return "\r\n".join(lines) + "\r\n", tomorrow, next_month


def element(s, name, where=lambda x, y: True, what=None, timeout=10.0):
    """(x, y) of the first showing text with this name that where() accepts."""
    deadline = time.monotonic() + timeout
    labels = []
    while time.monotonic() < deadline:
        labels = shown(s)
        for role, text, x, y in labels:
            if role == "label" and text == name and where(x, y):
                return x, y
        time.sleep(0.25)
    raise AssertionError(f"no {what or name!r} shown; texts: {[t for _, t, _, _ in labels]}")


def click_text(s, name, dx=6, dy=6, **kw):
    x, y = element(s, name, **kw)
    s.click(x + dx, y + dy)


def card_picks_days_and_dates():
    zone, local_now = morning_zone()
    today = local_now.date()
    text, tomorrow, next_month = calendar_text(today)
    server = LoopbackServer("text/calendar", text, "/cal.ics")
    try:
        with Session(compositor=True) as s:
            write_settings(s, {"media": {"calendar_url": server.url}})
            start_accessibility(s)
            s.start_lumox(**accessibility_env(), TZ=zone)
            s.wait_for_window("Lumox Pill")
            s.lumox.wait_for_line(r"^\[CALENDAR-BG\] Calendar events polled\. Count: 5$", timeout=20)

            # Today: its two evening events, titles as written.
            s.move_pointer(960, 15)
            wait_for(s, lambda t: {"Design review", "Dinner <b>&</b> games", day_label(today)} <= set(t),
                     "hovering shows today's events")
            names = wait_for(s, lambda t: f"{today:%b %d}, 6:00 PM" in t, "today's times")
            assert f"{today:%B}" in names and f"{today:%Y}" in names, names
            assert "Dentist" not in names and "Connect Google Account" not in names, names
            time.sleep(0.5)  # the pill's opening has settled
            s.screenshot("calendar_card_today.png")

            # Tomorrow: the cell right of today's, in the strip's row.
            today_x, today_y = element(s, f"{today:%d}", what="today's cell")
            click_text(s, f"{tomorrow:%d}", dx=12, dy=12,
                       where=lambda x, y: abs(y - today_y) < 4 and 30 < x - today_x < 42, what="tomorrow's cell")
            names = wait_for(s, lambda t: {"Dentist", "Team offsite", day_label(tomorrow)} <= set(t),
                             "a click on tomorrow shows its events")
            assert "Design review" not in names, names
            assert f"{tomorrow:%b %d}, 9:15 AM" in names and f"{tomorrow:%b %d}" in names, names

            # A real double click on the month and year opens the picker on
            # the anchor's month.
            mx, my = element(s, f"{tomorrow:%B}", what="the header's month")
            s.xdotool("mousemove", mx + 30, my + 8, "click", "--repeat", "2", "--delay", "120", "1")
            names = wait_for(s, lambda t: {MONTHS[today.month - 1], str(today.year), "S", "M", "W"} <= set(t),
                             "the double click opens the picker")
            time.sleep(0.3)
            s.screenshot("calendar_picker.png")
            picker_x, picker_y = element(s, MONTHS[today.month - 1], what="the picker's month")

            # Next month, through the years view when it is in the next year.
            if next_month.year != today.year:
                click_text(s, str(today.year), where=lambda x, y: abs(y - picker_y) < 4, what="the picker's year")
                body = lambda x, y: picker_y + 30 < y < picker_y + 165  # noqa: E731 - inside the body
                for _ in range(4):
                    try:
                        element(s, str(next_month.year), where=body, timeout=1.5)
                        break
                    except AssertionError:
                        s.xdotool("mousemove", picker_x + 140, picker_y + 90, "click", "5")
                click_text(s, str(next_month.year), dx=10, where=body, what="next year's pill")
                wait_for(s, lambda t: str(next_month.year) in t and "S" in t, "the days of the next year")
            click_text(s, MONTHS[today.month - 1], where=lambda x, y: abs(y - picker_y) < 4, what="the month button")
            click_text(s, MONTHS[next_month.month - 1], where=lambda x, y: y > picker_y + 20, what="next month's pill")
            wait_for(s, lambda t: MONTHS[next_month.month - 1] in t and "S" in t, "next month's days")
            click_text(s, "15", dx=4, dy=4, where=lambda x, y: y > picker_y + 20, what="the 15th")
            names = wait_for(s, lambda t: {"Planning", day_label(next_month), f"{next_month:%B}",
                                           str(next_month.year)} <= set(t),
                             "the picked day is selected with its event")
            assert MONTHS[next_month.month - 1] not in names, "the picker closed"
            time.sleep(0.4)
            s.screenshot("calendar_card_picked.png")
            assert s.lumox.proc.poll() is None, s.lumox.stderr
    finally:
        server.close()


def utc_events_show_at_local_time():
    """A file as calendar services export it: times in UTC, one event a daily
    rule that began yesterday. The card shows both at their local times."""
    zone, local_now = morning_zone()
    offset = datetime.timedelta(hours=round((local_now - datetime.datetime.now(datetime.timezone.utc))
                                            .total_seconds() / 3600))
    today = local_now.date()

    def utc_text(day, hour, minute):
        return f"{datetime.datetime.combine(day, datetime.time(hour, minute)) - offset:%Y%m%dT%H%M%S}Z"

    yesterday = today - datetime.timedelta(days=1)
    lines = ["BEGIN:VCALENDAR", "VERSION:2.0",
             "BEGIN:VEVENT", "UID:board@e2e", "DTSTART:" + utc_text(today, 18, 0), "SUMMARY:Board call", "END:VEVENT",
             "BEGIN:VEVENT", "UID:standup@e2e", "DTSTART:" + utc_text(yesterday, 19, 30), "RRULE:FREQ=DAILY;COUNT=5",
             "SUMMARY;LANGUAGE=en-US:Standup", "END:VEVENT", "END:VCALENDAR"]
    server = LoopbackServer("text/calendar", "\r\n".join(lines) + "\r\n", "/utc.ics")
    try:
        with Session(compositor=True) as s:
            write_settings(s, {"media": {"calendar_url": server.url}})
            start_accessibility(s)
            s.start_lumox(**accessibility_env(), TZ=zone)
            s.wait_for_window("Lumox Pill")
            s.lumox.wait_for_line(r"^\[CALENDAR-BG\] Calendar events polled\. Count: \d+$", timeout=20)
            s.move_pointer(960, 15)
            names = wait_for(s, lambda t: {"Board call", "Standup", f"{today:%b %d}, 6:00 PM",
                                           f"{today:%b %d}, 7:30 PM"} <= set(t),
                             "today's UTC events at their local times")
            assert day_label(today) in names, names
            time.sleep(0.5)  # the pill's opening has settled
            s.screenshot("calendar_card_utc.png")
            assert s.lumox.proc.poll() is None, s.lumox.stderr
    finally:
        server.close()


run([card_picks_days_and_dates, utc_events_show_at_local_time])
