"""Bitmap fonts: a text descriptor and one page."""

from . import atlas
from .picture import SCALE


def bake_font(name, overlap, glyphs):
    """Returns (descriptor, page) for a map of character to picture; neighbours share `overlap` art pixels."""
    page, rectangles = atlas.pack([picture.render() for picture in glyphs.values()])
    height = max(rectangle["height"] for rectangle in rectangles)
    lines = [
        f'info face="{name}" size={height} bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=0 aa=1 '
        "padding=0,0,0,0 spacing=0,0",
        f"common lineHeight={height} base={height} scaleW={page.width} scaleH={page.height} pages=1 packed=0",
        f'page id=0 file="{name}.png"',
        f"chars count={len(glyphs)}",
    ]
    for character, rectangle in zip(glyphs, rectangles):
        place = " ".join(f"{key}={value}" for key, value in rectangle.items())
        advance = rectangle["width"] - overlap * SCALE
        lines.append(f"char id={ord(character)} {place} xoffset=0 yoffset=0 xadvance={advance} page=0 chnl=15")
    return "\n".join(lines) + "\n", page
