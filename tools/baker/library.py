"""The named pictures of all .art files, each drawn when it is first asked for."""

import re
from dataclasses import dataclass
from functools import partial

from . import palette, transforms
from .drawing import Brush
from .picture import Picture
from .source import Line

PICTURE_KEYWORDS = ("pic", "icon", "image")


@dataclass(eq=False)
class Definition:
    name: str
    line: Line
    base: str  # A size such as 16x16, a picture to start from, or "" when the grid gives the size.
    body: list
    column: int  # Which of the grids drawn side by side is this picture's.


def _folder(file):
    return file.partition("/")[0]


class Library:
    def __init__(self, statements):
        self.definitions = []
        self._by_name = {}
        self._drawn = {}
        self._drawing = set()
        for statement in statements:
            if statement.line.words[0] in PICTURE_KEYWORDS:
                with statement.line.blamed():
                    self._define(statement)

    def lookup(self, name, file):
        """The definition a name means in a file: its own, else its folder's; 'folder/name' reaches further."""
        folder, _, bare = name.rpartition("/")
        candidates = self._by_name.get(name, []) + (self._by_name.get(bare, []) if folder else [])
        found = [each for each in candidates if each.line.file == file and each.name == name]
        found = found or [each for each in candidates if folder and each.name == name]
        found = found or [each for each in candidates if each.name == bare
                          and (folder or _folder(file)) in (_folder(each.line.file), each.line.file)]
        if len(found) != 1:
            places = " and ".join(each.line.place for each in found)
            raise ValueError(f"'{name}' is defined at {places}" if found else f"no picture '{name}'")
        return found[0]

    def find(self, expression, file, replaced=()):
        """The picture for 'name:command,argument:command'. `replaced` pairs definitions with stand-ins."""
        name, *commands = expression.split(":")
        picture = self.draw(self.lookup(name, file), replaced).copy()
        for command in commands:
            self._run(picture, command.split(","), file, replaced)
        return picture

    def draw(self, definition, replaced=()):
        key = (definition, replaced)
        if key not in self._drawn:
            if key in self._drawing:
                raise ValueError(f"'{definition.name}' is drawn from itself")
            self._drawing.add(key)
            self._drawn[key] = dict(replaced).get(definition) or self._compose(definition, replaced)
        return self._drawn[key]

    def _define(self, statement):
        _, names, *base = (word for word in statement.line.words if word != "=")
        if len(base) > 1:
            raise ValueError("expected a name and at most one size or picture")
        for column, name in enumerate(names.split("|")):
            namesakes = self._by_name.setdefault(name, [])
            if any(each.line.file == statement.line.file for each in namesakes):
                raise ValueError(f"this file already has a picture '{name}'")
            namesakes.append(Definition(name, statement.line, "".join(base), statement.body, column))
            self.definitions.append(namesakes[-1])

    def _compose(self, definition, replaced):
        with definition.line.blamed():
            picture = self._base(definition, replaced)
        x = y = 0
        for line in definition.body:
            with line.blamed():
                if line.is_row:
                    _draw_row(picture, line.text.split("|")[definition.column], x, y)
                    y += 1
                elif line.words[0] == "at":
                    x, y = map(int, line.words[1:])
                else:
                    self._run(picture, line.words, line.file, replaced)
        return picture

    def _base(self, definition, replaced):
        if re.fullmatch(r"\d+x\d+", definition.base):
            return Picture.blank(*map(int, definition.base.split("x")))
        if definition.base:
            return self.find(definition.base, definition.line.file, replaced)
        rows = [line.text.split("|")[definition.column] for line in definition.body if line.is_row]
        return Picture.blank(max(map(len, rows), default=1), max(1, len(rows)))

    def _run(self, picture, words, file, replaced):
        name, *arguments = words
        if name in transforms.COMMANDS:
            transforms.COMMANDS[name](picture, *arguments)
        elif not name.startswith("_") and hasattr(Brush, name):
            getattr(Brush(picture, partial(self.find, file=file, replaced=replaced)), name)(*arguments)
        else:
            raise ValueError(f"no command '{name}'")


def _draw_row(picture, row, left, y):
    for x, letter in enumerate(row, left):
        if letter == ".":
            continue
        if not (0 <= x < picture.size[0] and 0 <= y < picture.size[1]):
            raise ValueError(f"this row leaves the picture of {picture.size[0]}x{picture.size[1]}")
        picture.image.putpixel((x, y), palette.EMPTY if letter == "-" else palette.colour(letter))
