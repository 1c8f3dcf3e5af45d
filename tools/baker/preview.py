"""Draws an enlarged, labelled contact sheet of the pictures and animations that match a pattern."""

import argparse
import re
import sys

from PIL import Image, ImageDraw

from . import sprites
from .library import Library
from .picture import SCALE
from .source import ASSETS, ArtError, read_statements

SHEET_WIDTH = 1600
MARGIN, LABEL_HEIGHT, LETTER_WIDTH = 8, 12, 6
PAPER, CELL = (44, 44, 52, 255), (98, 112, 104, 255)
TURNS = {"+FLIP_X": Image.FLIP_LEFT_RIGHT, "+FLIP_Y": Image.FLIP_TOP_BOTTOM, "+ROT_90": Image.ROTATE_270}
STAGE = 640  # Pixels on a side of the area in which a step is drawn.


def _draw_step(baked, step):
    stage = Image.new("RGBA", (STAGE, STAGE))
    for placement in baked.data["frames"][step["fid"]]:
        module = baked.data["modules"][placement["mid"]]
        x, y = module["x"], module["y"]
        piece = baked.atlas.crop((x, y, x + module["width"], y + module["height"]))
        for flag, turn in TURNS.items():
            piece = piece.transpose(turn) if flag in placement.values() else piece
        stage.alpha_composite(piece, tuple(STAGE // 2 + placement[axis] + step[axis] for axis in "xy"))
    return stage.transpose(TURNS[step["flag"]]) if "flag" in step else stage


def _draw_animation(baked, steps, zoom):
    stages = [_draw_step(baked, step) for step in steps]
    lefts, tops, rights, bottoms = zip(*[stage.getbbox() for stage in stages if stage.getbbox()] or [(0, 0, 2, 2)])
    area = (min(lefts), min(tops), max(rights), max(bottoms))
    size = ((area[2] - area[0]) * zoom // SCALE, (area[3] - area[1]) * zoom // SCALE)
    return [stage.crop(area).resize(size, Image.NEAREST) for stage in stages]


def _cells(pattern, zoom):
    statements = read_statements(ASSETS)
    library, gathered = Library(statements), sprites.gather(statements)
    for definition in library.definitions:
        if pattern.search(f"{definition.line.file}/{definition.name}"):
            with definition.line.blamed():
                yield definition.name, library.draw(definition).render(zoom)
    for name, sprite in gathered.items():
        parent = gathered.get(sprite.derivation.words[3], sprite) if sprite.derivation else sprite
        titles = [each for each in parent.animations | sprite.animations if pattern.search(f"sprite_{name}/{each}")]
        baked = sprites.SpriteFile(name, gathered, library) if titles else None
        for title in titles:
            for index, image in enumerate(_draw_animation(baked, baked.data["anim"][title], zoom)):
                yield "" if index else title, image


def _lay_out(cells):
    corners, x, y, right, bottom = [], MARGIN, MARGIN, 0, 0
    for label, image in cells:
        width = max(image.width, len(label) * LETTER_WIDTH)
        if x + width > SHEET_WIDTH and x > MARGIN:
            x, y = MARGIN, bottom
        corners.append((x, y + LABEL_HEIGHT))
        x += width + MARGIN
        right, bottom = max(right, x), max(bottom, y + LABEL_HEIGHT + image.height + MARGIN)
    sheet = Image.new("RGBA", (right, bottom), PAPER)
    for (label, image), (x, y) in zip(cells, corners):
        ImageDraw.Draw(sheet).text((x, y - LABEL_HEIGHT), label)
        sheet.paste(Image.alpha_composite(Image.new("RGBA", image.size, CELL), image), (x, y))
    return sheet


def main():
    parser = argparse.ArgumentParser(prog="scripts/bake --preview", description=__doc__)
    parser.add_argument("pattern", type=re.compile)
    parser.add_argument("out")
    parser.add_argument("zoom", type=int, nargs="?", default=5)
    options = parser.parse_args()
    try:
        cells = list(_cells(options.pattern, options.zoom))
    except ArtError as error:
        sys.exit(str(error))
    if not cells:
        sys.exit("Nothing matches the pattern.")
    _lay_out(cells).save(options.out)


if __name__ == "__main__":
    main()
