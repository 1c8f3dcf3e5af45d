"""Reads .art files into statements, expanding their loops, templates and arithmetic."""

import ast
import operator
import re
from contextlib import contextmanager
from dataclasses import dataclass, field, replace
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
RES = ROOT / "res"
SERVED = ROOT / "server" / "data" / "pictures"

OPERATORS = {ast.Add: operator.add, ast.Sub: operator.sub, ast.Mult: operator.mul,
             ast.Div: operator.floordiv, ast.Mod: operator.mod}


class ArtError(Exception):
    """A mistake in the art; the message begins with its file and line."""


@dataclass(frozen=True)
class Line:
    text: str
    file: str  # Where names are looked up: for a template's line, the file that uses it.
    place: str

    @property
    def words(self):
        return self.text.split()

    @property
    def is_command(self):
        return self.text[0].isspace()

    @property
    def is_row(self):
        return not self.is_command and len(self.words) == 1

    @contextmanager
    def blamed(self):
        """Reports whatever goes wrong inside as a mistake on this line."""
        try:
            yield
        except (ValueError, TypeError, IndexError) as error:
            raise ArtError(f"{self.place}: {error} (in '{self.text.strip()}')") from error


@dataclass
class Statement:
    """An unindented line with the grid rows and indented lines that follow it."""
    line: Line
    body: list = field(default_factory=list)


def read_statements(folder):
    """Every statement of every .art file below the folder, in path order."""
    templates = {}
    files = [_take_templates(_read_lines(path, folder), templates) for path in sorted(folder.rglob("*.art"))]
    return [statement for lines in files for statement in _group(_expand(lines, {}, templates))]


def _read_lines(path, folder):
    file = path.relative_to(folder).with_suffix("").as_posix()
    texts = (re.sub(r"(^|\s)#.*", "", text).rstrip() for text in path.read_text(encoding="utf-8").splitlines())
    return [Line(text, file, f"assets/{file}.art:{number}") for number, text in enumerate(texts, 1) if text]


def _take_block(opening, lines):
    block, depth = [], 1
    for line in lines:
        depth += (line.words[0] in ("for", "template")) - (line.words == ["end"])
        if depth == 0:
            return block
        block.append(line)
    raise ArtError(f"{opening.place}: no 'end' closes this")


def _take_templates(lines, templates):
    rest, lines = [], iter(lines)
    for line in lines:
        if line.words[0] != "template":
            rest.append(line)
            continue
        with line.blamed():
            _, name, *parameters = line.words
            if name in templates:
                raise ValueError(f"there is already a template '{name}'")
            templates[name] = (parameters, _take_block(line, lines))
    return rest


def _expand(lines, variables, templates):
    lines = iter(lines)
    for line in lines:
        with line.blamed():
            line = replace(line, text=_substitute(line.text, variables))
            keyword, *arguments = line.words
            if keyword == "for":
                block, names = _take_block(line, lines), arguments[0].split(";")
                for values in arguments[2:]:
                    yield from _expand(block, variables | _bind(names, values.split(";")), templates)
            elif keyword == "use" and arguments:
                if arguments[0] not in templates:
                    raise ValueError(f"no template '{arguments[0]}'")
                parameters, block = templates[arguments[0]]
                block = [replace(inner, file=line.file, place=f"{line.place}: {inner.place}") for inner in block]
                yield from _expand(block, _bind(parameters, arguments[1:]), templates)
            else:
                yield line


def _bind(names, values):
    if len(names) != len(values):
        raise ValueError(f"expected values for {', '.join(names)}")
    return dict(zip(names, values))


def _substitute(text, variables):
    def value(node):
        if isinstance(node, ast.Constant):
            return node.value
        if isinstance(node, ast.Name) and node.id in variables:
            return variables[node.id]
        if isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.USub):
            return -int(value(node.operand))
        if isinstance(node, ast.BinOp) and type(node.op) in OPERATORS:
            return OPERATORS[type(node.op)](int(value(node.left)), int(value(node.right)))
        raise ValueError(f"cannot work out '{ast.unparse(node)}'")

    try:
        return re.sub(r"\{([^}]*)\}", lambda match: str(value(ast.parse(match[1], mode="eval").body)), text)
    except SyntaxError as error:
        raise ValueError("the braces hold neither a name nor arithmetic") from error


def _group(lines):
    statements = []
    for line in lines:
        if not (line.is_command or line.is_row):
            statements.append(Statement(line))
        elif statements:
            statements[-1].body.append(line)
        else:
            raise ArtError(f"{line.place}: this line belongs to no statement")
    return statements
