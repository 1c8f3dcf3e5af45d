"""What a shape can be filled with: colours, dithers, banded gradients, patterns and shading."""

from PIL import Image, ImageChops

from . import palette
from .picture import solid, tiled

BAYER = Image.frombytes("L", (4, 4), bytes([0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5]))
SHADES = {"dark": palette.DARKER, "light": palette.LIGHTER}
# How much of the next colour shows through the successive eighths of a gradient's band.
BAND_BLEND = (0, 0, 25, 50, 50, 75, 100, 100)


def dither(size, percent):
    return tiled(BAYER, size).point(lambda level: 255 if level * 100 < percent * 16 else 0)


def fill(picture, mask, paint, find):
    """Fills the masked part of the picture; `find` gives the picture for a pattern's name."""
    paint, _, percent = paint.partition("%")
    if percent:
        mask = ImageChops.darker(mask, dither(mask.size, int(percent)))
    if paint.startswith("@"):
        source = tiled(find(paint[1:]).image, mask.size)
        mask = ImageChops.darker(mask, solid(source))
    elif paint in SHADES:
        source = picture.image.point(SHADES[paint])
    elif ">" in paint:
        source = picture.image.point(palette.swap_table(paint.split("+")))
    else:
        source = _gradient(mask, [palette.colour(letter) for letter in paint.split("-")])
    picture.paint(source, mask)


def _gradient(mask, colours):
    source = Image.new("L", mask.size, colours[0])
    if len(colours) == 1 or not mask.getbbox():
        return source
    _, top, _, bottom = mask.getbbox()
    blends = {percent: dither(mask.size, percent) for percent in set(BAND_BLEND)}
    for y in range(top, bottom):
        band, part = divmod((y - top) * (len(colours) - 1) * len(BAND_BLEND) // (bottom - top), len(BAND_BLEND))
        row = (0, y, mask.width, y + 1)
        source.paste(colours[band], row)
        source.paste(colours[band + 1], row, blends[BAND_BLEND[part]].crop(row))
    return source
