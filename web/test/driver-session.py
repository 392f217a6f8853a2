"""Prints a short driver session: the main screen, Play, level 1 drawn with its shipped solution,
the win, and every record the driver keeps; a refused line too. The same lines go to the native
and the node build, whose answers must be the same bytes."""
import json
import sys

content = sys.argv[1]
with open(f"{content}/solutions/levels/001.json", encoding="utf-8") as file:
    solution = json.load(file)

lines = [
    {"cmd": "step", "frames": 3},
    {"cmd": "state"},
    {"cmd": "click", "name": "PlayButton"},
    {"cmd": "wait", "seconds": 1},
    {"cmd": "state"},
    *({"cmd": "draw", "train": route["train"], "path": route["path"]} for route in solution["routes"]),
    {"cmd": "wait", "seconds": 6},
    {"cmd": "state"},
    {"cmd": "teleport"},
    {"cmd": "signals", "since": 0},
    {"cmd": "store"},
    {"cmd": "haptics"},
    {"cmd": "sdk"},
    {"cmd": "quit"},
]
for line in lines:
    print(json.dumps(line, separators=(",", ":")))
