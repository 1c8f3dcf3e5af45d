"""Packs pictures into one image, on shelves."""

import math

from PIL import Image

from .picture import SCALE

GAP = SCALE  # Keeps a neighbour from bleeding in when a frame is drawn scaled.


def pack(images):
    """Returns the atlas and each image's rectangle in it. Equal images share one rectangle."""
    keys = [(image.size, image.tobytes()) for image in images]
    unique = dict(zip(keys, images))
    area = sum((image.width + GAP) * (image.height + GAP) for image in unique.values())
    width = max([2 ** math.ceil(math.log2(area + 1) / 2)] + [image.width for image in images])
    corners, x, y, bottom = {}, 0, 0, 1
    for key, image in sorted(unique.items(), key=lambda item: -item[1].height):
        if x + image.width > width:
            x, y = 0, bottom + GAP
        corners[key] = (x, y)
        x, bottom = x + image.width + GAP, max(bottom, y + image.height)
    atlas = Image.new("RGBA", (width, bottom))
    for key, corner in corners.items():
        atlas.paste(unique[key], corner)
    return atlas, [dict(zip(("x", "y", "width", "height"), corners[key] + key[0])) for key in keys]
