"""Sprite data files: modules, frames and animations gathered from any number of .art files."""

import re
from dataclasses import dataclass, field

from . import atlas, palette, transforms
from .picture import SCALE
from .source import Line

SPRITE_KEYWORDS = ("sprite", "module", "frame", "anim", "replace")
FLAGS = {"flipx": "+FLIP_X", "flipy": "+FLIP_Y", "rot": "+ROT_90"}
USE = re.compile(r"(?P<name>[^@*!]+)(@(?P<x>-?\d+),(?P<y>-?\d+))?(?P<flags>(![a-z]+)*)(\*(?P<ticks>\d+))?")
DEFAULT_TICKS = 3


@dataclass
class Use:
    """One 'name@x,y!flag*ticks': a placement in a frame, or a step of an animation."""
    name: str
    x: int
    y: int
    flags: list
    ticks: int
    line: Line


@dataclass
class Sprite:
    modules: dict = field(default_factory=dict)
    frames: dict = field(default_factory=dict)
    animations: dict = field(default_factory=dict)
    replacements: list = field(default_factory=list)
    derivation: Line = None


def _use(word, line, ticks=DEFAULT_TICKS):
    match = USE.fullmatch(word)
    flags = match["flags"].split("!")[1:] if match else []
    if not match or not set(flags) <= set(FLAGS):
        raise ValueError(f"'{word}' is not of the form name@x,y!flag*ticks")
    return Use(match["name"], int(match["x"] or 0), int(match["y"] or 0), flags, int(match["ticks"] or ticks), line)


def _add(table, name, value):
    if name in table:
        raise ValueError(f"the sprite already has '{name}'")
    table[name] = value


def _extend(sprite, statement):
    line = statement.line
    keyword, name, *words = line.words + [word for more in statement.body for word in more.words]
    if keyword == "sprite":
        sprite.derivation = line if words else sprite.derivation
    elif keyword == "module":
        pairs = [(name, words[1])] if words[:1] == ["="] else [(each, each) for each in (name, *words)]
        for module, expression in pairs:
            _add(sprite.modules, module, _use(expression, line))
    elif keyword == "frame":
        _add(sprite.frames, name, [_use(word, line) for word in words])
    elif keyword == "anim":
        ticks = words.pop(0) if words[0].isdigit() else DEFAULT_TICKS
        _add(sprite.animations, name, [_use(word, line, ticks) for word in words])
    else:
        sprite.replacements.append((name, _use(words[-1], line)))


def gather(statements):
    """The sprites by name."""
    sprites, current = {}, {}
    for statement in statements:
        line = statement.line
        if line.words[0] in SPRITE_KEYWORDS:
            with line.blamed():
                if line.words[0] == "sprite":
                    current[line.file] = sprites.setdefault(line.words[1], Sprite())
                if line.file not in current:
                    raise ValueError("no 'sprite' line comes before this")
                _extend(current[line.file], statement)
    return sprites


class SpriteFile:
    """One sprite as the game reads it: `data` for the .jsn file, and its `atlas`."""

    def __init__(self, name, sprites, library):
        self._library = library
        self._sprite, self._swap = self._inherit(sprites[name], sprites)
        self._replaced = tuple(self._stand_in(*each) for each in self._sprite.replacements)
        self._modules = {}  # A module's name, or the (file, expression) of a nameless one, to (id, picture).
        self._frames = {}  # Likewise, to (id, placements).
        for module, use in self._sprite.modules.items():
            self._add_module(module, use)
        animations = {title: [self._step(use) for use in steps] for title, steps in self._sprite.animations.items()}
        self.atlas, rectangles = atlas.pack([picture.render() for _, picture in self._modules.values()])
        modules = {
            mid: {"id": mid, "imageId": 1, **rectangle, **({"name": key} if isinstance(key, str) else {})}
            for (key, (mid, _)), rectangle in zip(self._modules.items(), rectangles)
        }
        self.data = {"images": [{"filename": f"res/images/sprite_{name}.png"}], "modules": modules,
                     "frames": dict(self._frames.values()), "anim": animations}

    @staticmethod
    def _inherit(sprite, sprites):
        if not sprite.derivation:
            return sprite, palette.swap_table([])
        with sprite.derivation.blamed():
            _, _, _, parent, *swaps = sprite.derivation.words
            if parent not in sprites or sprites[parent].derivation:
                raise ValueError(f"'{parent}' is not an original sprite")
            base = sprites[parent]
            merged = Sprite(base.modules | sprite.modules, base.frames | sprite.frames,
                            base.animations | sprite.animations, sprite.replacements)
            return merged, palette.swap_table(swaps)

    def _stand_in(self, name, use):
        with use.line.blamed():
            return self._library.lookup(name, use.line.file), self._library.find(use.name, use.line.file)

    def _add_module(self, key, use):
        with use.line.blamed():
            picture = self._library.find(use.name, use.line.file, self._replaced)
        picture.image = picture.image.point(self._swap)
        if not isinstance(key, str):
            transforms.trim(picture)
        self._modules[key] = (f"0x{len(self._modules) + 1:04X}", picture)

    def _placement(self, use):
        key = use.name if use.name in self._sprite.modules else (use.line.file, use.name)
        if key not in self._modules:
            self._add_module(key, use)
        mid, picture = self._modules[key]
        # The game flips a module within its rectangle, then turns it; the origin must follow.
        turned = picture.copy()
        for flag, transform in zip(FLAGS, (transforms.flipx, transforms.flipy, transforms.rotate)):
            if flag in use.flags:
                transform(turned)
        flags = {f"flag{number}": FLAGS[flag] for number, flag in enumerate(use.flags, 1)}
        return {"mid": mid, "x": (use.x - turned.origin[0]) * SCALE, "y": (use.y - turned.origin[1]) * SCALE, **flags}

    def _step(self, use):
        key = use.name if use.name in self._sprite.frames else (use.line.file, use.name)
        if key not in self._frames:
            uses = self._sprite.frames[key] if key == use.name else [_use(use.name, use.line)]
            self._frames[key] = (f"0x{0x2001 + len(self._frames):04X}", [self._placement(each) for each in uses])
        flag = {"flag": FLAGS[use.flags[0]]} if use.flags else {}
        return {"fid": self._frames[key][0], "t": use.ticks, "x": use.x * SCALE, "y": use.y * SCALE, **flag}
