"""The picture baker, on tiny sources. Run with tools/ on the module path."""

import json
import tempfile
import unittest
from pathlib import Path

from baker.pictures import Bakery
from baker.source import ArtError, read_statements

RED, BLUE = (0xD9, 0x50, 0x3F, 255), (0x4F, 0x82, 0xCC, 255)


def bakery(**sources):
    with tempfile.TemporaryDirectory() as folder:
        for name, text in sources.items():
            (Path(folder) / f"{name}.art").write_text(text)
        return Bakery(read_statements(Path(folder)))


def bake(**sources):
    return bakery(**sources).files


class PicturesTest(unittest.TestCase):
    def test_icons_of_several_files_share_one_doubled_sheet(self):
        files = bake(a="icon dot\ne\n", b="for n in 3\nicon bar{n} = a/dot:swap,red>blue:resize,{n},1\nend\n")
        sheet = json.loads(files["images/texture_items.jsn"])
        for name, width, colour in (("dot", 2, RED), ("bar3", 6, BLUE)):
            frame = sheet["options"]["frames"][sheet["names"][name] - 1]
            self.assertEqual((frame["width"], frame["height"]), (width, 2))
            self.assertEqual(files["images/texture_items.png"].getpixel((frame["x"], frame["y"])), colour)

    def test_a_flipped_placement_keeps_its_origin_and_a_derived_sprite_is_recoloured(self):
        files = bake(a="pic arm\neee\n  origin 1 0\nsprite one\nframe f arm@5,1!flipx\nanim wave f@0,-1*7\n"
                       "sprite two from one red>blue\n")
        data = json.loads(files["dat/sprite_two.jsn"])
        (step,) = data["anim"]["wave"]
        (placement,) = data["frames"][step["fid"]]
        self.assertEqual((step["t"], step["y"]), (7, -2))
        self.assertEqual((placement["x"], placement["y"], placement["flag1"]), (6, 2, "+FLIP_X"))
        self.assertEqual(files["images/sprite_one.png"].getpixel((0, 0)), RED)
        self.assertEqual(files["images/sprite_two.png"].getpixel((0, 0)), BLUE)

    def test_a_served_picture_is_doubled_and_kept_apart_from_the_game_files(self):
        baked = bakery(a="pic dot\nee\nserved dot.png dot\n")
        self.assertEqual(list(baked.served), ["dot.png"])
        self.assertNotIn("dot.png", baked.files)
        self.assertEqual((baked.served["dot.png"].size, baked.served["dot.png"].getpixel((3, 1))), ((4, 2), RED))
        with self.assertRaisesRegex(ArtError, "a.art:4: the server's picture dot.png is baked twice"):
            bake(a="pic dot\ne\nserved dot.png dot\nserved dot.png dot\n")

    def test_mistakes_name_their_file_and_line(self):
        for text, message in (
            ("pic a\nee\neZ\n", "a.art:3: 'Z' is not a palette colour"),
            ("pic a\ne\n  wobble\n", "a.art:3: no command 'wobble'"),
            ("pic a = a\n", "a.art:1: 'a' is drawn from itself"),
            ("sprite s\nanim x ghost\n", "a.art:2: no picture 'ghost'"),
            ("for n in 1\n", "a.art:1: no 'end'"),
        ):
            with self.subTest(text), self.assertRaisesRegex(ArtError, message):
                bake(a=text)


if __name__ == "__main__":
    unittest.main()
