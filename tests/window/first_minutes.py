#!/usr/bin/python3
"""A new player's first minutes in a real window: the game runs on a virtual desktop and is played with the mouse and
the keyboard, through consent, a nickname and the opening film into the tavern. Pictures of each step are kept.

usage: first_minutes.py GAME DRIVE PICTURES
"""

import os
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from PIL import ImageChops, ImageGrab

# The window is as large as the content, so a content unit is a pixel. Places are those of the layouts, from the
# top-left corner: the policy's Accept, the title's Start, the film's Continue.
SIZE = (360, 640)
ACCEPT = (256, 480)
START = (180, 572)
CONTINUE = (180, 592)
SETTLE = 2.5  # Seconds for a fade and a tap to play out, with room for a slow sanitized build.


class Desktop:
    """An X server without a screen, for as long as the block runs."""

    def __enter__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-screen", "0",
                                        "640x800x24"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as reply:
            self.display = ":" + reply.readline().strip()
        return self

    def __exit__(self, *_):
        self.server.terminate()
        self.server.wait()

    def run(self, *command, **options):
        return subprocess.run(command, env={**os.environ, "DISPLAY": self.display}, check=True, capture_output=True,
                              text=True, **options).stdout.strip()


class Player:
    """Touches the game's window as a person would: it moves the pointer, clicks and types."""

    def __init__(self, desktop, window, pictures):
        self.desktop, self.window, self.pictures = desktop, window, pictures
        self.shots = []

    def click(self, place, settle=SETTLE):
        self.desktop.run("xdotool", "mousemove", "--window", self.window, str(place[0]), str(place[1]), "click", "1")
        time.sleep(settle)

    def type(self, text):
        self.desktop.run("xdotool", "type", "--delay", "60", "--window", self.window, text)

    def key(self, name):
        self.desktop.run("xdotool", "key", "--window", self.window, name)
        time.sleep(SETTLE)

    def shoot(self, name):
        geometry = dict(line.split("=") for line in
                        self.desktop.run("xdotool", "getwindowgeometry", "--shell", self.window).splitlines())
        left, top = int(geometry["X"]), int(geometry["Y"])
        picture = ImageGrab.grab(xdisplay=self.desktop.display, bbox=(left, top, left + SIZE[0], top + SIZE[1]))
        picture.save(self.pictures / f"{len(self.shots) + 1}_{name}.png")
        self.shots.append(picture)

    def changed(self):
        """Whether the last two pictures differ."""
        return ImageChops.difference(self.shots[-1].convert("RGB"), self.shots[-2].convert("RGB")).getbbox() is not None


def play(game, pictures, home):
    with Desktop() as desktop:
        environment = {**os.environ, "DISPLAY": desktop.display, "SDL_AUDIODRIVER": "dummy",
                       # The desktop's libraries keep memory that they never give back.
                       "ASAN_OPTIONS": "detect_leaks=0"}
        process = subprocess.Popen([game, "--home", str(home), "--size", "x".join(map(str, SIZE)), "--lang", "en",
                                    "--seed", "1"], env=environment, stdout=subprocess.DEVNULL)
        try:
            window = desktop.run("xdotool", "search", "--sync", "--name", "Gravenmoor", timeout=30).split()[0]
            player = Player(desktop, window, pictures)
            time.sleep(10)  # The splash, the title's fade and the consent's wait.
            player.shoot("consent")
            player.click(ACCEPT)
            player.shoot("title")
            assert player.changed(), "Accept did not close the consent"
            player.click(START)
            player.shoot("nickname")
            assert player.changed(), "Start asked for no name"
            player.type("Rowan")
            player.key("Return")
            player.shoot("welcome")
            player.click(START, settle=10)  # The film takes five seconds.
            player.shoot("opening")
            player.click(CONTINUE, settle=4)
            assert process.poll() is None, "the game ended at Continue"
            player.shoot("tavern")
            assert player.changed(), "Continue led nowhere"
        finally:
            # The game saves when it is told to end.
            process.send_signal(signal.SIGTERM)
            process.wait(timeout=30)


def main(game, drive, pictures):
    pictures = Path(pictures)
    pictures.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as home:
        play(game, pictures, home)
        check = Path(home) / "check.drive"
        check.write_text("expect save policy.accept true\nexpect save android_gc_name Rowan\n"
                         "expect save opening_watched true\n")
        subprocess.run([drive, "--home", home, str(check)], check=True,
                       env={**os.environ, "ASAN_OPTIONS": "detect_leaks=0"})


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
