"""Synced lyrics from a (fake) lyrics service: mpv with its MPRIS plugin plays
a tagged tone whose title the service knows; the media tab's lyrics view
shows the line of the current second in its middle row and moves on as the
track plays."""
import os
import re
import time

from lumox_harness import SOURCE_DIR, Session, run
from media_fixtures import (Mpv, Player, accessibility_env, find_text, have_mpv, make_tagged_tone,
                            open_media_tab, shown_texts, start_accessibility, system_python)

TITLE, ARTIST = "Lumox Lyrics Tone", "The Fixtures"
LINE = re.compile(r"^Second (\d+)$")
TIME = re.compile(r"^(\d+):(\d\d)$")
SERVICE = os.path.join(SOURCE_DIR, "tests", "fakes", "fake_lyrics_service.py")


def lyrics_file(folder):
    """One line a second, for the whole two-minute tone."""
    path = os.path.join(folder, "tone.lrc")
    with open(path, "w", encoding="utf-8") as f:
        f.write("[ar:The Fixtures]\n[ti:Lumox Lyrics Tone]\n")
        for second in range(120):
            f.write(f"[{second // 60:02d}:{second % 60:02d}.00]Second {second}\n")
    return path


def current_and_elapsed(session):
    """From one read of the accessibility tree: the number of the line in
    the middle row of the lyrics viewport, and the elapsed seconds that the
    media panel shows beside the 2:00 length."""
    texts = shown_texts(session)
    header = find_text(texts, "LYRICS")
    length = find_text(texts, "2:00")
    if not header or not length:
        return None, None, texts
    # The viewport starts 28 px below the header; the current row's 32 px
    # start 63 px into it, its text a few pixels lower.
    middle = [t for t in texts if LINE.match(t["name"]) and header["y"] + 88 <= t["y"] <= header["y"] + 104]
    elapsed = [t for t in texts if TIME.match(t["name"]) and abs(t["y"] - length["y"]) <= 2
               and t["x"] < length["x"]]
    line = int(LINE.match(middle[0]["name"]).group(1)) if len(middle) == 1 else None
    seconds = None
    if elapsed:
        minutes, secs = TIME.match(elapsed[0]["name"]).groups()
        seconds = int(minutes) * 60 + int(secs)
    return line, seconds, texts


def wait_for_line(session, predicate, what, timeout=30.0):
    """Waits for a read in which the middle line matches the elapsed time
    and predicate(line) holds; returns the line number."""
    deadline = time.monotonic() + timeout
    seen = None
    while time.monotonic() < deadline:
        line, seconds, texts = current_and_elapsed(session)
        seen = (line, seconds, [t["name"] for t in texts if not LINE.match(t["name"])])
        if line is not None and seconds is not None and line == seconds and predicate(line):
            return line
        time.sleep(0.2)
    raise AssertionError(f"no {what}: middle line, elapsed, other texts = {seen}")


def lyrics_follow_the_player():
    if not have_mpv():
        raise AssertionError("mpv and mpv-mpris are not installed (scripts/packages.txt lists them)")
    with Session(compositor=True) as s:
        tone = os.path.join(s.tmp, "tone.ogg")
        make_tagged_tone(tone, TITLE, ARTIST, "Sox Sessions")
        service = Player([system_python(), SERVICE, TITLE, ARTIST, lyrics_file(s.tmp)], s.env())
        port = int(service.wait_for_line("READY ").split()[1])
        start_accessibility(s)
        mpv = Mpv(s, tone)
        lumox = s.start_lumox(LUMOX_LYRICS_URL=f"http://127.0.0.1:{port}", **accessibility_env())
        s.wait_for_window("Lumox Pill")
        open_media_tab(s)

        first = wait_for_line(s, lambda n: True, what="line of the current second")
        wait_for_line(s, lambda n: n >= first + 2, what="later line as the track plays")
        s.screenshot("media_lyrics.png")

        # The cleaned title drops the word "Lyrics" and is not known; the
        # title as played is.
        asked = [line for line in service.lines if line.startswith("GET ")]
        assert "GET /api/get?track_name=Lumox%20Tone&artist_name=The%20Fixtures" in asked, asked
        assert "GET /api/get?track_name=Lumox%20Lyrics%20Tone&artist_name=The%20Fixtures" in asked, asked
        assert "[LYRICS-DEBUG] Finished caching results for 'lumox lyrics tone::the fixtures'" in lumox.stdout, \
            lumox.stdout[-3000:]
        assert lumox.proc.poll() is None, lumox.stderr
        mpv.stop()
        service.stop()


run([lyrics_follow_the_player])
