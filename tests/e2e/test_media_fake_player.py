"""The media tab follows a (fake) MPRIS player on the session bus: its title,
artist and moving progress; the play button pauses it; when the player quits
the last track stays on show as not playing."""
import re

from lumox_harness import Session, run
from media_fixtures import (FakePlayer, accessibility_env, find_text, open_media_tab, play_button_centre,
                            shown_texts, start_accessibility, wait_for_change, wait_for_text, wait_until_still)

TRACK = {"title": "Fake Song Title", "artist": ["Fake Artist"], "album": "Fake Album", "length": 200.0}
TIME = re.compile(r"^\d+:\d\d$")


def elapsed_seconds(session):
    """The elapsed label of the media panel (the left one of the two times
    under the progress bar), in seconds."""
    texts = [t for t in shown_texts(session) if TIME.match(t["name"])]
    length = find_text(texts, "3:20")
    assert length, f"no length label; texts: {[t['name'] for t in shown_texts(session)]}"
    row = [t for t in texts if abs(t["y"] - length["y"]) <= 2 and t["x"] < length["x"]]
    assert row, "no elapsed label beside the length label"
    minutes, seconds = row[0]["name"].split(":")
    return int(minutes) * 60 + int(seconds)


def start(session):
    start_accessibility(session)
    player = FakePlayer(session, name="fakeplayer", identity="Fake Player")
    player.send(tracks=[TRACK], status="Playing", position=5)
    lumox = session.start_lumox(**accessibility_env())
    session.wait_for_window("Lumox Pill")
    open_media_tab(session)
    return player, lumox


def shows_track_and_moving_progress():
    with Session() as s:
        player, lumox = start(s)
        wait_for_text(s, lambda n: n == "Fake Song Title", what="track title")
        wait_for_text(s, lambda n: n == "Fake Artist • Fake Player", what="artist and player")
        wait_for_text(s, lambda n: n == "Fake Album", what="album")
        first = elapsed_seconds(s)
        wait_for_change(lambda: elapsed_seconds(s) >= first + 2, False, "the progress moves on")
        s.screenshot("media_fake_playing.png")
        assert lumox.proc.poll() is None, lumox.stderr
        player.stop()


def play_button_pauses_the_player():
    with Session() as s:
        player, _ = start(s)
        wait_for_text(s, lambda n: n == "Fake Song Title", what="track title")
        x, y = play_button_centre(s)
        s.click(x, y)
        player.wait_for_command("PlayPause")
        # The player is paused now: the progress stands still.
        wait_until_still(lambda: elapsed_seconds(s), "the paused progress")
        player.stop()


def last_track_stays_after_the_player_quits():
    with Session() as s:
        player, lumox = start(s)
        wait_for_text(s, lambda n: n == "Fake Song Title", what="track title")
        player.quit()
        wait_until_still(lambda: elapsed_seconds(s), "the progress without a player")
        texts = [t["name"] for t in shown_texts(s)]
        assert "Fake Song Title" in texts, texts
        assert "Fake Artist • Fake Player" in texts, texts
        shot = s.screenshot("media_fake_quit.png")
        # Not playing: the play triangle (white at the disc's centre), not the
        # pause bars (a dark gap there).
        x, y = play_button_centre(s)
        assert min(s.pixel(shot, x + 1, y)) > 200, s.pixel(shot, x + 1, y)
        assert lumox.proc.poll() is None, lumox.stderr


run([shows_track_and_moving_progress, play_button_pauses_the_player, last_track_stays_after_the_player_quits])
