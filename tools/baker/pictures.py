"""Bakes every picture, icon sheet, sprite and font that the .art files describe."""

import io
import json
import sys

from PIL import Image

from . import atlas, fonts, sprites
from .library import PICTURE_KEYWORDS, Library
from .source import ASSETS, RES, SERVED, ArtError, read_statements

ICON_SHEET = "images/texture_items"


def _json(value, depth):
    """JSON with one line for each member down to the given depth."""
    if depth == 0 or not value:
        return json.dumps(value, separators=(",", ":"))
    if isinstance(value, dict):
        return "{\n" + ",\n".join(f'"{key}":{_json(each, depth - 1)}' for key, each in value.items()) + "\n}"
    if isinstance(value, list):
        return "[\n" + ",\n".join(_json(each, depth - 1) for each in value) + "\n]"
    return json.dumps(value)


class Bakery:
    """Holds `files`: path below res/ to its image or text; and `served`: name to a picture the server hands out."""

    def __init__(self, statements):
        self.files = {}
        self.served = {}
        self._library = Library(statements)
        self._icons = {}
        for definition in self._library.definitions:
            with definition.line.blamed():
                self._bake_picture(definition)
        for statement in statements:
            with statement.line.blamed():
                self._bake_statement(statement)
        self._bake_icons()
        self._bake_sprites(sprites.gather(statements))

    def _add(self, path, content):
        if path in self.files:
            raise ValueError(f"res/{path} is baked twice")
        self.files[path] = content

    def _bake_picture(self, definition):
        keyword, picture = definition.line.words[0], self._library.draw(definition)
        if keyword == "image":
            self._add(f"images/{definition.name}.png", picture.render())
        elif keyword == "icon":
            if definition.name in self._icons:
                raise ValueError(f"there is already an icon '{definition.name}'")
            self._icons[definition.name] = picture.render()

    def _bake_statement(self, statement):
        keyword, path, *words = statement.line.words + [word for line in statement.body for word in line.words]
        if keyword == "png":
            self._add(path, self._strip([self._library.find(word, statement.line.file) for word in words]))
        elif keyword == "served":
            if path in self.served:
                raise ValueError(f"the server's picture {path} is baked twice")
            self.served[path] = self._strip([self._library.find(word, statement.line.file) for word in words])
        elif keyword == "font":
            glyphs = {word[0]: self._library.find(word[2:], statement.line.file) for word in words[2:]}
            glyphs[" "] = self._library.find(words[1], statement.line.file)
            descriptor, page = fonts.bake_font(path.rpartition("/")[2], int(words[0]), glyphs)
            self._add(f"{path}.fnt", descriptor)
            self._add(f"{path}.png", page)
        elif keyword not in PICTURE_KEYWORDS + sprites.SPRITE_KEYWORDS:
            raise ValueError(f"no statement '{keyword}' (commands are indented, grid rows have no spaces)")

    @staticmethod
    def _strip(pictures):
        images = [picture.render() for picture in pictures]
        width, height = max(image.width for image in images), max(image.height for image in images)
        strip = Image.new("RGBA", (width * len(images), height))
        for index, image in enumerate(images):
            strip.paste(image, (index * width + (width - image.width) // 2, (height - image.height) // 2))
        return strip

    def _bake_icons(self):
        if self._icons:
            sheet, frames = atlas.pack(list(self._icons.values()))
            names = {name: index for index, name in enumerate(self._icons, 1)}
            self.files[f"{ICON_SHEET}.png"] = sheet
            self.files[f"{ICON_SHEET}.jsn"] = _json({"options": {"frames": frames}, "names": names}, 3) + "\n"

    def _bake_sprites(self, gathered):
        for name in gathered:
            baked = sprites.SpriteFile(name, gathered, self._library)
            self.files[f"images/sprite_{name}.png"] = baked.atlas
            self.files[f"dat/sprite_{name}.jsn"] = _json(baked.data, 2) + "\n"


def _write_if_changed(path, content):
    if isinstance(content, str):
        data = content.encode()
    else:
        buffer = io.BytesIO()
        content.save(buffer, "PNG")
        data = buffer.getvalue()
    if path.exists() and path.read_bytes() == data:
        return False
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)
    return True


def main():
    try:
        bakery = Bakery(read_statements(ASSETS))
    except ArtError as error:
        sys.exit(str(error))
    changed = sum(_write_if_changed(RES / path, content) for path, content in bakery.files.items())
    changed += sum(_write_if_changed(SERVED / path, content) for path, content in bakery.served.items())
    print(f"Pictures: {len(bakery.files) + len(bakery.served)} files, {changed} changed.")


if __name__ == "__main__":
    main()
