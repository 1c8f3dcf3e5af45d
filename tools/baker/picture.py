"""A picture in palette colours, with the origin by which it is placed."""

from PIL import Image, ImageChops

from . import palette

SCALE = 2  # Pixels of a baked file to one art pixel.


def mask_of(image, values):
    return image.point([255 if value in values else 0 for value in range(256)])


def solid(image):
    return image.point([0] + [255] * 255)


def shifted(image, dx, dy):
    return image.crop((-dx, -dy, image.width - dx, image.height - dy))


def tiled(image, size):
    result = Image.new("L", size)
    for y in range(0, size[1], image.height):
        for x in range(0, size[0], image.width):
            result.paste(image, (x, y))
    return result


class Picture:
    def __init__(self, image, origin=(0, 0), opacity=100):
        self.image = image
        self.origin = origin
        self.opacity = opacity
        self.stencil = None  # When set, drawing changes only the pixels under this mask.

    @classmethod
    def blank(cls, width, height):
        return cls(Image.new("L", (width, height)))

    @property
    def size(self):
        return self.image.size

    def copy(self):
        return Picture(self.image.copy(), self.origin, self.opacity)

    def paint(self, source, mask, corner=(0, 0)):
        """Copies the source's pixels that are under the mask, and under the stencil."""
        if self.stencil:
            mask = ImageChops.darker(mask, self.stencil.crop(_box(corner, mask.size)))
        self.image.paste(source, corner, mask)

    def stamp(self, other, x, y):
        """Draws another picture with its origin at (x, y); its veils shade and light what they cover."""
        corner = (x - other.origin[0], y - other.origin[1])
        below = self.image.crop(_box(corner, other.size))
        source = other.image.copy()
        for veil, table in ((palette.SHADOW, palette.DARKER), (palette.GLEAM, palette.LIGHTER)):
            if veil in other.image.tobytes():
                source.paste(below.point(table), mask=ImageChops.darker(mask_of(other.image, {veil}), solid(below)))
        self.paint(source, solid(other.image), corner)

    def crop(self, x, y, width, height):
        """Keeps the given rectangle, which may reach outside; the origin stays on its pixel."""
        self.image = self.image.crop(_box((x, y), (width, height)))
        self.origin = (self.origin[0] - x, self.origin[1] - y)
        self.stencil = None

    def render(self, scale=SCALE):
        """The picture in true colours, enlarged."""
        entries = [palette.COLOURS.get(value, bytes(4)) for value in range(256)]
        bands = [self.image.point([entry[band] for entry in entries]) for band in range(3)]
        bands.append(self.image.point([entry[3] * self.opacity // 100 for entry in entries]))
        return Image.merge("RGBA", bands).resize((self.size[0] * scale, self.size[1] * scale), Image.NEAREST)


def _box(corner, size):
    return (*corner, corner[0] + size[0], corner[1] + size[1])
