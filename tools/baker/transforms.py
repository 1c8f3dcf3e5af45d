"""Commands that change a whole picture. Each takes the picture and the command's words."""

import random

from PIL import Image, ImageChops

from . import paints, palette
from .picture import mask_of, shifted, solid

COMMANDS = {}
SIDES = ((1, 0), (-1, 0), (0, 1), (0, -1))


def command(function):
    COMMANDS[function.__name__] = function
    return function


@command
def origin(picture, x, y=None):
    width, height = picture.size
    named = {"centre": (width // 2, height // 2), "feet": (width // 2, height)}
    picture.origin = named[x] if x in named else (int(x), int(y))


@command
def swap(picture, *swaps):
    picture.image = picture.image.point(palette.swap_table(swaps))


@command
def tint(picture, letter):
    picture.image.paste(palette.colour(letter), mask=solid(picture.image))


@command
def dark(picture):
    picture.image = picture.image.point(palette.DARKER)


@command
def light(picture):
    picture.image = picture.image.point(palette.LIGHTER)


@command
def fade(picture, percent):
    picture.image.paste(palette.EMPTY, mask=paints.dither(picture.size, int(percent)))


@command
def opacity(picture, percent):
    picture.opacity = int(percent)


@command
def outline(picture, letter="K"):
    body = mask_of(picture.image, set(palette.COLOURS) - {palette.SHADOW, palette.GLEAM})
    around = body
    for dx, dy in SIDES:
        around = ImageChops.lighter(around, shifted(body, dx, dy))
    picture.image.paste(palette.colour(letter), mask=ImageChops.subtract(around, body))


@command
def edge(picture, letter="K"):
    pad(picture, 1)
    outline(picture, letter)


@command
def flipx(picture):
    picture.image = picture.image.transpose(Image.FLIP_LEFT_RIGHT)
    picture.origin = (picture.size[0] - picture.origin[0], picture.origin[1])


@command
def flipy(picture):
    picture.image = picture.image.transpose(Image.FLIP_TOP_BOTTOM)
    picture.origin = (picture.origin[0], picture.size[1] - picture.origin[1])


@command
def mirror(picture, shared=0):
    half, (width, height) = picture.image, picture.size
    picture.crop(0, 0, 2 * width - int(shared), height)
    picture.image.paste(half.transpose(Image.FLIP_LEFT_RIGHT), (width - int(shared), 0))


@command
def mirrory(picture, shared=0):
    rotate(picture, 270)
    mirror(picture, shared)
    rotate(picture, 90)


@command
def rotate(picture, degrees=90):
    turns, rest = divmod(int(degrees) % 360, 90)
    if rest:
        reach = sum(picture.size) + sum(map(abs, picture.origin))
        box(picture, 2 * reach, 2 * reach, reach, reach)
        picture.image = picture.image.rotate(-int(degrees), Image.NEAREST)
        trim(picture)
        return
    for _ in range(turns):
        picture.origin = (picture.size[1] - picture.origin[1], picture.origin[0])
        picture.image = picture.image.transpose(Image.ROTATE_270)


@command
def slant(picture):
    """Turns an eighth clockwise about the origin's pixel, so that its column becomes a clean diagonal."""
    reach = sum(picture.size)
    box(picture, 2 * reach + 1, 2 * reach + 1, reach, reach)
    picture.image = picture.image.rotate(-45, Image.NEAREST)
    trim(picture)


@command
def shift(picture, dx, dy):
    picture.image = shifted(picture.image, int(dx), int(dy))


@command
def move(picture, x, y, width, height, dx, dy):
    x, y = int(x), int(y)
    area = (x, y, x + int(width), y + int(height))
    part = picture.image.crop(area)
    picture.image.paste(palette.EMPTY, area)
    picture.image.paste(part, (x + int(dx), y + int(dy)), solid(part))


@command
def ragged(picture, reach):
    """Slides each row, then each column, a little way from the last, so that smooth shapes look grown."""
    chance, reach = random.Random(sum(picture.size)), int(reach)
    for _ in "xy":
        image, offset = picture.image, 0
        for y in range(image.height):
            offset = max(-reach, min(reach, offset + (-1, 0, 0, 1)[int(chance.random() * 4)]))
            image.paste(image.crop((0, y, image.width, y + 1)), (offset, y))
        picture.image = image.transpose(Image.TRANSPOSE)


@command
def resize(picture, width, height):
    size = (int(width), int(height))
    picture.origin = tuple(at * new // old for at, new, old in zip(picture.origin, size, picture.size))
    picture.image = picture.image.resize(size, Image.NEAREST)


@command
def scale(picture, factor):
    resize(picture, *(max(1, side * float(factor)) for side in picture.size))


@command
def crop(picture, x, y, width, height):
    picture.crop(int(x), int(y), int(width), int(height))


@command
def pad(picture, margin):
    margin = int(margin)
    picture.crop(-margin, -margin, picture.size[0] + 2 * margin, picture.size[1] + 2 * margin)


@command
def trim(picture):
    left, top, right, bottom = picture.image.getbbox() or (0, 0, 1, 1)
    picture.crop(left, top, right - left, bottom - top)


@command
def box(picture, width, height, x=None, y=None):
    if x is None:
        trim(picture)
        corner = ((picture.size[0] - int(width)) // 2, (picture.size[1] - int(height)) // 2)
    else:
        corner = (picture.origin[0] - int(x), picture.origin[1] - int(y))
    picture.crop(*corner, int(width), int(height))


def _restack(picture, rows, slide=lambda y: 0):
    """Rebuilds the picture from the listed rows, each slid sideways; the bottom row stays where it is."""
    width, height = picture.size
    margin = max(abs(slide(y)) for y in rows)
    image = Image.new("L", (width + 2 * margin, len(rows)))
    for top, y in enumerate(rows):
        image.paste(picture.image.crop((0, y, width, y + 1)), (margin + slide(y), top))
    picture.image = image
    picture.origin = (picture.origin[0] + margin, picture.origin[1] + len(rows) - height)


@command
def lean(picture, pixels):
    trim(picture)
    height = picture.size[1]
    _restack(picture, range(height), lambda y: round(int(pixels) * (height - 1 - y) / height))


@command
def crouch(picture, depth, waist):
    depth, y = int(depth), picture.origin[1] - int(waist)
    rows = list(range(picture.size[1]))
    _restack(picture, rows[:y] + ([y] * -depth + rows[y:] if depth < 0 else rows[y + depth:]))


@command
def flatten(picture, percent):
    trim(picture)
    height = picture.size[1]
    count = max(1, height * int(percent) // 100)
    _restack(picture, [(2 * row + 1) * height // (2 * count) for row in range(count)])


@command
def contour(picture):
    pad(picture, 1)
    shades = picture.image.point(palette.CONTOUR)
    for dx, dy in SIDES:
        picture.image.paste(shifted(shades, dx, dy), mask=ImageChops.invert(solid(picture.image)))
