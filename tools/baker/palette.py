"""The one palette. A pixel's value is the character code of its colour's letter; 0 is empty."""

from .source import ASSETS

EMPTY = 0
SHADOW, GLEAM = ord("_"), ord("~")

# Where shading goes when it runs off the end of a ramp, as from-to pairs.
DARKER_ENDS = "KK 1k 5k 98 S7 Rk Y7 Gk MG TB Bk Pk"
LIGHTER_ENDS = "k1 WW 89 pW sp oy lW jl N8 vW dv qs"


def _read_palette():
    ramps, colours = {}, {}
    for line in (ASSETS / "palette.txt").read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            name, *entries = line.split()
            ramps[name] = "".join(entry[0] for entry in entries)
            colours |= {ord(entry[0]): bytes.fromhex(entry[2:].ljust(8, "f")) for entry in entries}
    return ramps, colours


RAMPS, COLOURS = _read_palette()


def colour(letter):
    if letter == ".":
        return EMPTY
    if len(letter) != 1 or ord(letter) not in COLOURS:
        raise ValueError(f"'{letter}' is not a palette colour")
    return ord(letter)


def colours(text):
    """The colours of a ramp's name or of a run of letters."""
    return [colour(letter) for letter in RAMPS.get(text, text)]


def swap_table(swaps):
    """The lookup table for swaps such as 'stone>blue' or 're>bc'; runs of unequal length are stretched."""
    table = list(range(256))
    for swap in swaps:
        old, new = (colours(side) for side in swap.split(">"))
        for index, value in enumerate(old):
            table[value] = new[int(index * (len(new) - 1) / max(1, len(old) - 1) + 0.5)]
    return table


def _shade_table(direction, ends):
    runs = [ramp[::direction] for name, ramp in RAMPS.items() if name != "veil"]
    steps = [f"{run[:-1]}>{run[1:]}" for run in runs]
    return swap_table(steps + [f"{old}>{new}" for old, new in ends.split()])


DARKER = _shade_table(-1, DARKER_ENDS)
LIGHTER = _shade_table(1, LIGHTER_ENDS)

# The outline that goes beside each colour: a deep shade of its own hue, and ink beside the darkest.
CONTOUR = swap_table(["k125RGgMTBbP6>K", "34WNm>k", "789pSsYyl>5", "re>5", "o>R", "h>K", "ij>G", "tcd>B", "uv>T", "nq>P"])
