"""Commands that draw on a picture: shapes, stamps and nine-slices."""

import random

from PIL import Image, ImageChops, ImageDraw

from . import paints, palette
from .picture import Picture, mask_of, shifted, solid, tiled

CURVE_ROUNDS = 3
SCATTER_TRIES = 30


def point(text):
    x, y = text.split(",")
    return int(x), int(y)


def _rounded(points, closed):
    """Cuts the corners off a path again and again until it is a curve."""
    for _ in range(CURVE_ROUNDS):
        pairs = zip(points, points[1:] + points[:1] if closed else points[1:])
        cut = [(ax + (bx - ax) * t, ay + (by - ay) * t) for (ax, ay), (bx, by) in pairs for t in (0.25, 0.75)]
        points = cut if closed else [points[0], *cut, points[-1]]
    return [(round(x), round(y)) for x, y in points]


def _corners(x, y, width, height):
    return int(x), int(y), int(x) + int(width) - 1, int(y) + int(height) - 1


class Brush:
    """Every public method is a command, given the command's words; `find` looks up other pictures."""

    def __init__(self, picture, find):
        self._picture = picture
        self._find = find

    def fill(self, paint):
        self.rect(paint, 0, 0, *self._picture.size)

    def rect(self, paint, x, y, width, height):
        self._shape(paint, lambda draw: draw.rectangle(_corners(x, y, width, height), 255))

    def ellipse(self, paint, x, y, width, height):
        self._shape(paint, lambda draw: draw.ellipse(_corners(x, y, width, height), 255))

    def ring(self, paint, x, y, width, height, thickness=1):
        self._shape(paint, lambda draw: draw.ellipse(_corners(x, y, width, height), None, 255, int(thickness)))

    def dots(self, paint, *points):
        self._shape(paint, lambda draw: draw.point(list(map(point, points)), 255))

    def poly(self, paint, *points):
        self._shape(paint, lambda draw: draw.polygon(list(map(point, points)), 255))

    def blob(self, paint, *points):
        self._shape(paint, lambda draw: draw.polygon(_rounded(list(map(point, points)), True), 255))

    def line(self, paint, width, *points):
        self._stroke(paint, int(width), list(map(point, points)))

    def curve(self, paint, width, *points):
        self._stroke(paint, int(width), _rounded(list(map(point, points)), False))

    def rim(self, paint, letters, dx, dy):
        area = mask_of(self._picture.image, palette.colours(letters))
        paints.fill(self._picture, ImageChops.subtract(area, shifted(area, -int(dx), -int(dy))), paint, self._find)

    def only(self, *letters):
        values = [value for run in letters for value in palette.colours(run)]
        self._picture.stencil = mask_of(self._picture.image, values) if values else None

    def inside(self):
        self._picture.stencil = solid(self._picture.image)

    def stamp(self, name, *points):
        other = self._find(name)
        for x, y in map(point, points) if points else [self._picture.origin]:
            self._picture.stamp(other, x, y)

    def over(self, name, x=0, y=0):
        self._merge(self._find(name), int(x), int(y))

    def under(self, name, x=0, y=0):
        front = self._picture.copy()
        self._picture.image = Image.new("L", front.size)
        self._merge(self._find(name), int(x), int(y))
        self._picture.stamp(front, *self._picture.origin)

    def scatter(self, count, x, y, width, height, *names):
        """Stamps at chance places, apart where there is room, nearer ones in front."""
        chance = random.Random(" ".join((count, x, y, width, height, *names)))
        others, stencil = [self._find(name) for name in names], self._picture.stencil
        places = []
        for _ in range(int(count) * SCATTER_TRIES):
            px, py = int(x) + int(chance.random() * int(width)), int(y) + int(chance.random() * int(height))
            other = others[int(chance.random() * len(others))]
            if stencil and not stencil.crop((px, py, px + 1, py + 1)).getbbox():
                continue
            if all(abs(px - qx) * 3 > other.size[0] * 2 or abs(py - qy) * 3 > other.size[1] for qy, qx, _ in places):
                places.append((py, px, other))
            if len(places) == int(count):
                break
        self._picture.stencil = None
        for py, px, other in sorted(places, key=lambda place: place[:2]):
            self._picture.stamp(other, px, py)
        self._picture.stencil = stencil

    def nine(self, name, inset, x, y, width, height):
        source, inset = self._find(name).image, int(inset)
        result = Picture.blank(int(width), int(height))

        def slices(old, new):
            cuts = (0, inset, old - inset, old)
            return zip(cuts, cuts[1:], (0, inset, new - inset), (inset, new - 2 * inset, inset))

        for left, right, to_x, to_width in slices(source.width, int(width)):
            for top, bottom, to_y, to_height in slices(source.height, int(height)):
                result.image.paste(tiled(source.crop((left, top, right, bottom)), (to_width, to_height)), (to_x, to_y))
        self._picture.stamp(result, int(x), int(y))

    def _merge(self, other, dx, dy):
        """Stamps origin on origin, first growing the picture to hold the other."""
        picture = self._picture
        left, top = picture.origin[0] + dx - other.origin[0], picture.origin[1] + dy - other.origin[1]
        right, bottom = max(picture.size[0], left + other.size[0]), max(picture.size[1], top + other.size[1])
        left, top = min(0, left), min(0, top)
        picture.crop(left, top, right - left, bottom - top)
        picture.stamp(other, picture.origin[0] + dx, picture.origin[1] + dy)

    def _stroke(self, paint, width, points):
        def trace(draw):
            draw.line(points, 255, width)
            for x, y in points if width > 2 else ():
                draw.ellipse(_corners(x - width // 2, y - width // 2, width, width), 255)

        self._shape(paint, trace)

    def _shape(self, paint, trace):
        mask = Image.new("L", self._picture.size)
        trace(ImageDraw.Draw(mask))
        paints.fill(self._picture, mask, paint, self._find)
