"""Bakes every piece of music and every sound effect."""

from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from . import audio, effects, music, score

ROOT = Path(__file__).resolve().parents[3]
OUTPUT = ROOT / "res/audio"


def bake_piece(path):
    audio.write_mp3(OUTPUT / f"bgm_{path.stem}.mp3", music.render(score.read(path)))


def main():
    OUTPUT.mkdir(parents=True, exist_ok=True)
    for name, samples in effects.render_all(ROOT / "assets/sound/effects.txt"):
        audio.write_mp3(OUTPUT / f"sfx_{name}.mp3", samples)
    with ThreadPoolExecutor(max_workers=2) as pool:
        list(pool.map(bake_piece, sorted((ROOT / "assets/music").glob("*.txt"))))


if __name__ == "__main__":
    main()
