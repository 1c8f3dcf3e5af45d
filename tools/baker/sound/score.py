"""Reads a text score (see assets/music/README.md) into voices with timed notes."""

import re
from dataclasses import dataclass, field

from .audio import note_number

CHORD_INTERVALS = {"": (0, 4, 7), "m": (0, 3, 7), "dim": (0, 3, 6)}
DRUM_KEYS = {"kick": 36, "rim": 37, "snare": 38, "low": 41, "tom": 45, "crash": 49, "tamb": 54, "shake": 70}
REST = "-"


@dataclass
class Note:
    start: float  # In quavers, as is the length.
    length: float
    key: int
    velocity: int


@dataclass
class Voice:
    program: int | None  # None is the drum kit.
    decibels: float
    pan: int
    notes: list[Note] = field(default_factory=list)


def chord_keys(chord, lowest):
    """Three octaves of the chord's notes, rising from its first root at or above `lowest`."""
    match = re.fullmatch(r"([A-G][#b]?)(m|dim|)", chord)
    if not match:
        raise ValueError(f"'{chord}' is not a chord")
    root = lowest + (note_number(match[1].lower() + "0") - lowest) % 12
    return [root + octave + interval for octave in (0, 12, 24) for interval in CHORD_INTERVALS[match[2]]]


class Score:
    def __init__(self):
        self.quaver_seconds = 0.25
        self.bar_length = 8
        self.length = 0
        self.voices = {}
        self.phrases = {}
        self.figures = {}

    def read_line(self, line):
        match line.split():
            case ["tempo", crotchets]:
                self.quaver_seconds = 30 / float(crotchets)
            case ["bar", quavers]:
                self.bar_length = int(quavers)
            case ["voice", name, program, decibels, pan]:
                self.voices[name] = Voice(None if program == "kit" else int(program), float(decibels), int(pan))
            case ["figure", name, lowest, *words]:
                self.figures[name] = (lowest, self._events(words))
            case ["phrase", name, *words]:
                bars = [bar.split() for bar in " ".join(words).split("|")]
                self.phrases.setdefault(name, []).extend((chord, self._events(tune)) for chord, *tune in bars)
            case ["play", phrases, *parts]:
                for name in phrases.split(","):
                    for chord, tune in self.phrases[name]:
                        self._play_bar(chord, tune, parts)
            case _:
                raise ValueError("not a line of a score")

    def _events(self, words):
        """The (start, length, symbol) of everything that sounds in one bar."""
        events, start = [], 0
        for word in words:
            symbol, _, written_length = word.partition(":")
            length = float(written_length or 1)
            if symbol != REST:
                events += [(start, length, each) for each in symbol.split("+")]
            start += length
        if start != self.bar_length:
            raise ValueError(f"'{' '.join(words)}' lasts {start:g} quavers, not {self.bar_length}")
        return events

    def _play_bar(self, chord, tune, parts):
        for part in parts:
            voice, _, role = part.partition("=")
            for start, length, key in self._part_notes(role, chord, tune):
                velocity = 76 + (10 if start == 0 else 0) + (6 if length >= 2 else 0)
                self.voices[voice].notes.append(Note(self.length + start, length, key, velocity))
        self.length += self.bar_length

    def _part_notes(self, role, chord, tune):
        if role not in self.figures:
            shift = 12 * int(role or 0)
            return [(start, length, note_number(name) + shift) for start, length, name in tune]
        lowest, events = self.figures[role]
        if lowest == "kit":
            return [(start, length, DRUM_KEYS[drum]) for start, length, drum in events]
        keys = chord_keys(chord, note_number(lowest))
        return [(start, length, keys[int(place) - 1]) for start, length, place in events]


def read(path):
    score = Score()
    for number, line in enumerate(path.read_text().splitlines(), 1):
        if line.strip() and not line.startswith("#"):
            try:
                score.read_line(line)
            except (ValueError, KeyError) as error:
                raise SystemExit(f"{path}:{number}: {error}") from error
    return score
