#!/usr/bin/python3
"""Fills a folder for each fuzz target with first inputs, taken from the files that the game ships, writes and
serves: the saves in seeds/save, the data tables, the server's content and hand-written requests.

usage: make_seeds.py OUT_FOLDER"""

import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
SEEDS = Path(__file__).resolve().parent / "seeds"
KEY, ADDEND = "MISTONTHEMOOR", 83
SCRIPT_FIELDS = ("script", "condition")


def deciphered(data):
    """The plain text of a save that the game wrote enciphered."""
    if not data.startswith(b"nz"):
        return data
    body = bytearray(data[2:])
    for position in range(1, len(body) + 1):
        key = ord(KEY[(position + position // len(KEY) - 1) % len(KEY)])
        body[position - 1] = (body[position - 1] - key - ADDEND) % 256
    return bytes(body)


def read_json(path):
    return json.loads(path.read_text(encoding="utf-8-sig"))


def strings_in(value):
    """Each text in the tables, with the name of the field that holds it."""
    if isinstance(value, dict):
        for key, item in value.items():
            if isinstance(item, str):
                yield key, item
            else:
                yield from strings_in(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings_in(item)


class Out:
    def __init__(self, folder):
        self.folder = Path(folder)
        self.seen = set()

    def put(self, target, name, data):
        if isinstance(data, str):
            data = data.encode("utf-8")
        if (target, data) in self.seen:
            return
        self.seen.add((target, data))
        folder = self.folder / target
        folder.mkdir(parents=True, exist_ok=True)
        (folder / name).write_bytes(data)


def saves(out):
    for file in sorted((SEEDS / "save").iterdir()):
        out.put("save", file.name, file.read_bytes())
        out.put("save", "plain_" + file.name, deciphered(file.read_bytes()))


def data_tables(out):
    tables = {file.stem: read_json(file) for file in sorted((ROOT / "res/dat").glob("*.jsn"))}
    for name in ("map", "quest", "npc", "career", "items", "skill", "buff", "gear", "base_properties"):
        for key, text in strings_in(tables[name]):
            if "|" in text or ":" in text or "#" in text:
                out.put("pair_list", f"{name}_{len(out.seen)}", text)
            if any(key.endswith(field) for field in SCRIPT_FIELDS) and text:
                out.put("script", f"{name}_{key}_{len(out.seen)}", text)
    for name in ("quest", "npc"):
        for record_id, record in tables[name].items():
            out.put("script", f"{name}_{record_id}.json", json.dumps({record_id: record}, ensure_ascii=False))
    for point_id, point in tables["map"].items():
        if point.get("auto_gen"):
            out.put("battlefield", f"map_{point_id}.json", json.dumps(point, ensure_ascii=False))


def server_content(out):
    content = ROOT / "server/data"
    arena = read_json(content / "arena_field.json")
    out.put("battlefield", "arena_field.json", json.dumps(arena, ensure_ascii=False))
    events = read_json(content / "events.json")
    for position, event in enumerate(events, 1):
        out.put("battlefield", f"event_{position}.json", json.dumps(event, ensure_ascii=False))
    # What the server answers, in the shapes that the screens read.
    out.put("reply", "get_events.json", json.dumps({"list": events[:8], "rec": {"current": 3, "count": len(events)}}))
    out.put("reply", "arena_info.json", json.dumps({"state": 1, "info": arena, "season": "1", "record": [
        {"att_gc_id": "p1", "att_gc_name": "Rowan", "def_gc_name": "Ash", "is_att_win": 1,
         "createtime": "2026-01-01 10:00:00"}], "team_info": {"score": 1020, "team": []}}))
    # The heroes of a real save, as another player's defence and as the player's own attackers.
    team = json.loads(deciphered((SEEDS / "save/after_craft.jsn").read_bytes()))["team"]
    out.put("reply", "arena_challenge.json", json.dumps({"state": 1, "seed": 7, "opponent": {
        "gc_name": "Ash", "team": team[:5]}, "team": team[:5]}, ensure_ascii=False))
    out.put("reply", "arena_info_team.json", json.dumps({"state": 1, "info": arena, "season": "1", "record": [],
                                                         "team_info": {"score": 1000, "team": team[:5]}}))
    for career_id, career in read_json(content / "careers.json").items():
        out.put("reply", f"get_career_{career_id}.json", json.dumps(career, ensure_ascii=False))
    for file in sorted((SEEDS / "reply").iterdir()):
        out.put("reply", file.name, file.read_bytes())


def requests(out):
    for file in sorted((SEEDS / "request").iterdir()):
        out.put("request", file.name, file.read_bytes())
    plain = deciphered((SEEDS / "save/after_craft.jsn").read_bytes())
    head = b"/cloud_sync?gc_id=p1&appid=gravenmoor\nContent-Type: application/octet-stream\n\n"
    out.put("request", "cloud_sync", head + plain)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = Out(sys.argv[1])
    for fill in (saves, data_tables, server_content, requests):
        fill(out)
