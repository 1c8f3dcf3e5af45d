"""Plays a score through FluidSynth, a voice at a time, and mixes a seamless loop."""

import struct
import subprocess
import tempfile
from pathlib import Path

import numpy as np

from .audio import RATE, amplitude, rms

SOUNDFONT = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3"
SETTINGS = ["synth.dynamic-sample-loading=1", "synth.reverb.room-size=0.7", "synth.reverb.level=0.7"]
LOOP_DECIBELS = -21
TAIL_SECONDS = 4
TICKS_PER_SECOND = 1000
LEGATO = 0.95
NOTE_OFF, NOTE_ON, CONTROL, PROGRAM = 0x80, 0x90, 0xB0, 0xC0
PAN, REVERB = 10, 91
DRUM_CHANNEL = 9
ONE_SECOND_BEAT = b"\xff\x51\x03" + (1_000_000).to_bytes(3, "big")
END_OF_TRACK = b"\xff\x2f\x00"


def variable_length(number):
    encoded = [number & 0x7F]
    while number := number >> 7:
        encoded.insert(0, number & 0x7F | 0x80)
    return bytes(encoded)


def midi_file(score, voice):
    channel = DRUM_CHANNEL if voice.program is None else 0
    events = [
        (0, ONE_SECOND_BEAT),
        (0, [PROGRAM | channel, voice.program or 0]),
        (0, [CONTROL | channel, PAN, 64 + voice.pan]),
        (0, [CONTROL | channel, REVERB, 60]),
        (score.length + TAIL_SECONDS / score.quaver_seconds, END_OF_TRACK),
    ]
    for note in voice.notes:
        events.append((note.start, [NOTE_ON | channel, note.key, note.velocity]))
        events.append((note.start + note.length * LEGATO, [NOTE_OFF | channel, note.key, 0]))
    track, previous = b"", 0
    for quavers, message in sorted(events, key=lambda event: event[0]):
        tick = round(quavers * score.quaver_seconds * TICKS_PER_SECOND)
        track += variable_length(tick - previous) + bytes(message)
        previous = tick
    return struct.pack(">4sIHHH4sI", b"MThd", 6, 0, 1, TICKS_PER_SECOND, b"MTrk", len(track)) + track


def perform(midi):
    with tempfile.TemporaryDirectory() as folder:
        source, result = Path(folder, "voice.mid"), Path(folder, "voice.raw")
        source.write_bytes(midi)
        options = [word for setting in SETTINGS for word in ("-o", setting)]
        output = ["-r", str(RATE), "-T", "raw", "-O", "float", "-F", result]
        subprocess.run(["fluidsynth", "-niq", *options, *output, SOUNDFONT, source], check=True)
        return np.fromfile(result, np.float32).reshape(-1, 2)


def sounding_level(samples):
    """The level of a voice while it plays, so that its rests do not make it louder."""
    levels = np.array([rms(second) for second in np.array_split(samples, len(samples) // RATE)])
    return rms(levels[levels > levels.max() / 4])


def render(score):
    loop = np.zeros((round(score.length * score.quaver_seconds * RATE), 2))
    for voice in score.voices.values():
        samples = perform(midi_file(score, voice))
        samples *= amplitude(voice.decibels) / sounding_level(samples)
        tail = samples[len(loop) :]
        loop += samples[: len(loop)]
        loop[: len(tail)] += tail  # What still rings at the end is heard under the first bar.
    return loop * amplitude(LOOP_DECIBELS) / rms(loop)
