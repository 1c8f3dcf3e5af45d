"""A small synthesiser for the recipes of assets/sound/effects.txt, whose head explains them."""

import zlib
from dataclasses import dataclass

import numpy as np

from .audio import RATE, amplitude, note_number, rms

HIGHEST_PARTIAL = 9000
LOUDNESS_WINDOW = RATE // 10
RELEASE_SECONDS = 0.015
# The (frequency ratio, strength) of each partial.
WAVES = {
    "sine": [(1, 1)],
    "soft": [(1, 1), (2, 0.25), (3, 0.15)],
    "square": [(n, 1 / n) for n in range(1, 16, 2)],
    "saw": [(n, 1 / n) for n in range(1, 33)],
    "bell": [(1, 1), (2, 0.5), (3.01, 0.25), (4.2, 0.15)],
    "metal": [(1, 1), (1.51, 0.7), (2.76, 0.6), (4.07, 0.4), (5.4, 0.3)],
}


@dataclass
class Shape:
    at: float = 0
    gain: float = 1
    attack: float = 0.003
    decay: float = 4
    step: float = 0.08
    rate: float = 7
    vibrato: float = 0
    tremolo: float = 0
    formant: float = 0


def hertz(pitch):
    return float(pitch) if pitch[0].isdigit() else 440 * 2 ** ((note_number(pitch) - 69) / 12)


def noise(frequency, random):
    """Smoothed random values riding a carrier: a band of noise that follows `frequency`."""
    cycles = np.cumsum(frequency) / RATE
    points = random.standard_normal(int(cycles[-1]) + 2)
    return np.interp(cycles, np.arange(len(points)), points) * np.sin(2 * np.pi * 0.83 * cycles)


def tone(partials, frequency, formant):
    phase = 2 * np.pi * np.cumsum(frequency) / RATE
    samples = np.zeros(len(frequency))
    for ratio, strength in partials:
        partial = frequency * ratio
        audible = np.clip((HIGHEST_PARTIAL - partial) / 1000, 0, 1)
        resonance = 1 / (1 + (3 * np.log2(partial / formant)) ** 2) if formant else 1
        samples += strength * audible * resonance * np.sin(phase * ratio)
    return samples


def render_note(wave, glide, seconds, shape, random):
    time = np.arange(round(seconds * RATE)) / RATE
    octaves = np.log2([hertz(pitch) for pitch in glide.split(">")])
    wobble = np.sin(2 * np.pi * shape.rate * time)
    contour = np.interp(time, np.linspace(0, seconds, len(octaves)), octaves)
    frequency = 2 ** (contour + wobble * shape.vibrato / 12)
    samples = noise(frequency, random) if wave == "noise" else tone(WAVES[wave], frequency, shape.formant)
    envelope = np.minimum(time / shape.attack, 1) * np.minimum((seconds - time) / RELEASE_SECONDS, 1)
    envelope *= np.exp(-shape.decay * np.maximum(time - shape.attack, 0) / seconds)
    envelope *= 1 - shape.tremolo * (1 - wobble) / 2
    return samples / rms(samples) * envelope * shape.gain


def render(layers, decibels, random):
    notes = []
    for layer in layers:
        wave, pitches, seconds, *options = layer.split()
        shape = Shape(**{key: float(value) for key, value in (option.split("=") for option in options)})
        for index, glide in enumerate(pitches.split(",")):
            start = round((shape.at + index * shape.step) * RATE)
            notes.append((start, render_note(wave, glide, float(seconds), shape, random)))
    mix = np.zeros(max(start + len(note) for start, note in notes))
    for start, note in notes:
        mix[start : start + len(note)] += note
    loudest = max(rms(mix[start : start + LOUDNESS_WINDOW]) for start in range(0, len(mix), RATE // 100))
    return mix * amplitude(decibels) / loudest


def render_all(path):
    """Yields the name and samples of each recipe. Its name seeds its noise, so that bakes repeat."""
    for number, line in enumerate(path.read_text().splitlines(), 1):
        if line.strip() and not line.startswith("#"):
            try:
                head, *layers = line.split("|")
                name, decibels = head.split()
                yield name, render(layers, float(decibels), np.random.RandomState(zlib.crc32(name.encode())))
            except (ValueError, KeyError, TypeError) as error:
                raise SystemExit(f"{path}:{number}: {error}") from error
