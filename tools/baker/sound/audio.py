"""Pitch, level and encoding. Samples are float arrays in -1..1, one column a channel if stereo."""

import re
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
CEILING = 0.75  # Leaves room for the overshoot of MP3 decoding.
KNEE = 0.5
SEMITONES = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
ACCIDENTALS = {"": 0, "#": 1, "b": -1}


def note_number(name):
    """The MIDI number of a note such as c4 (middle C), f#5 or bb2."""
    match = re.fullmatch(r"([a-g])([#b]?)(\d)", name)
    if not match:
        raise ValueError(f"'{name}' is not a note")
    return SEMITONES[match[1]] + ACCIDENTALS[match[2]] + 12 * (int(match[3]) + 1)


def rms(samples):
    return np.sqrt(np.mean(samples**2))


def amplitude(decibels):
    return 10 ** (decibels / 20)


def limit(samples):
    """Rounds off whatever rises above KNEE, so that nothing passes CEILING."""
    room = CEILING - KNEE
    excess = np.maximum(np.abs(samples) - KNEE, 0)
    return np.clip(samples, -KNEE, KNEE) + np.sign(samples) * room * np.tanh(excess / room)


def write_mp3(path, samples):
    channels, kilobits = (2, "96") if samples.ndim == 2 else (1, "64")
    with tempfile.NamedTemporaryFile(suffix=".wav") as source:
        with wave.open(source.name, "wb") as sound:
            sound.setparams((channels, 2, RATE, 0, "NONE", ""))
            sound.writeframes(np.round(limit(samples) * 32767).astype("<i2").tobytes())
        command = ["lame", "--quiet", "--resample", str(RATE / 1000), "-b", kilobits, source.name, path]
        subprocess.run(command, check=True)
