"""A real player drives the media tab: mpv with its MPRIS plugin plays a
tagged tone that the test makes; the tab shows the tags and mpv obeys the
island's buttons."""
import os

from lumox_harness import Session, run
from media_fixtures import (Mpv, accessibility_env, have_mpv, make_tagged_tone, open_media_tab,
                            play_button_centre, shown_texts, start_accessibility, wait_for_change, wait_for_text,
                            wait_until_still)


def mpv_shows_tags_and_obeys_the_buttons():
    if not have_mpv():
        raise AssertionError("mpv and mpv-mpris are not installed (scripts/packages.txt lists them)")
    with Session() as s:
        tone = os.path.join(s.tmp, "tone.ogg")
        make_tagged_tone(tone, "Lumox Test Tone", "The Fixtures", "Sox Sessions")
        start_accessibility(s)
        mpv = Mpv(s, tone)
        lumox = s.start_lumox(**accessibility_env())
        s.wait_for_window("Lumox Pill")
        open_media_tab(s)
        wait_for_text(s, lambda n: n == "Lumox Test Tone", what="title tag")
        wait_for_text(s, lambda n: n.startswith("The Fixtures • "), what="artist tag")
        wait_for_text(s, lambda n: n == "Sox Sessions", what="album tag")
        wait_for_text(s, lambda n: n == "2:00", what="length")
        s.screenshot("media_mpv_playing.png")

        # Pause: the elapsed time stops.
        x, y = play_button_centre(s)
        def elapsed():
            """The elapsed label in seconds (the time label that is not the 2:00
            length); None when the read found no such label."""
            for name in (t["name"] for t in shown_texts(s)):
                minutes, _, seconds = name.partition(":")
                if name != "2:00" and minutes.isdigit() and seconds.isdigit() and len(seconds) == 2:
                    return int(minutes) * 60 + int(seconds)
            return None

        def shown(seconds):
            """The panel's label for a position: rounded to the whole second."""
            return int(seconds + 0.5)

        s.click(x, y)
        paused = wait_until_still(elapsed, "the paused elapsed time")
        paused_at = mpv.position()
        assert paused == shown(paused_at), f"the panel shows {paused} s, mpv is paused at {paused_at:.3f} s"
        # Seek forward 10 s while paused (the button at 179 of the info
        # column, 17 left of its centre is the play cell's 91): mpv moves on
        # by its own idea of 10 s (about 9.8 after playing to the null output;
        # its first report after the seek is the aim, the landing follows),
        # and the panel shows where it landed.
        s.click(x + (179 + 9) - (91 + 17), y)
        wait_for_change(elapsed, paused, "the elapsed time after seeking")
        sought = wait_until_still(elapsed, "the elapsed time after seeking")
        sought_at = mpv.position()
        assert 9 < sought_at - paused_at < 11, f"mpv moved from {paused_at:.3f} s to {sought_at:.3f} s"
        assert sought == shown(sought_at), f"the panel shows {sought} s, mpv is paused at {sought_at:.3f} s"
        # Play again: it moves on.
        s.click(x, y)
        wait_for_change(elapsed, sought, "the elapsed time after playing again")
        assert lumox.proc.poll() is None, lumox.stderr
        mpv.stop()


run([mpv_shows_tags_and_obeys_the_buttons])
