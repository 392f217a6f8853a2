#!/usr/bin/env bash
# Pictures of every shipped level, to see the level set at a glance: into build/gallery/
#   NNN-start.png      the level as it opens (NNN = the game's level index + 1, fakes after),
#   NNN-solution.png   the same with its shipped solution's routes drawn over it,
#   contact-sheet.png  every solution picture side by side, labelled,
#   difficulty.png     the difficulty score of `tollmere level-stats` along the level list.
# Usage: scripts/level-gallery.sh [--content DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

content="$root/content"
if [ "${1:-}" = "--content" ]; then
  content="$(cd "${2:?--content needs a folder}" && pwd)"
fi

# What the pictures and the chart are made with.
missing=()
for package in imagemagick python3-matplotlib; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || {
      echo "These packages are missing and there is neither root nor sudo to install them: ${missing[*]}" >&2; exit 1; }
    as_root=(sudo)
  fi
  echo "Installing: ${missing[*]}" >&2
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build="$(JOBS="${JOBS:-4}" bash scripts/build.sh plain)"
tollmere="$build/tollmere"
gallery="$build/gallery"
rm -rf "$gallery"
mkdir -p "$gallery"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER=dummy

# Half the driver's 1080 x 1920 screen: the same shape, so its screen points scale by a half.
width=540
height=960
mapfile -t layouts < <(find "$content/levels" "$content/fake" -maxdepth 1 -name '*.json' | sort |
  awk -v levels="$content/levels/" 'index($0, levels) == 1 { print "0 " $0; next } { print "1 " $0 }' |
  sort -s -k1,1 | cut -d' ' -f2-)
echo "level-gallery: ${#layouts[@]} levels into $gallery" >&2
# The screenshot opens a level by its button, 1 to 100; a layout past the last button is drawn
# from a scratch content folder that holds it as its only designed level.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for index in "${!layouts[@]}"; do
  number="$(printf '%03d' $((index + 1)))"
  shown="$content"
  level=$((index + 1))
  if [ "$level" -gt 100 ]; then
    shown="$scratch/$number"
    mkdir -p "$shown/levels"
    cp "$content/game.json" "$shown/"
    cp -r "$content/fake" "$shown/"
    cp "${layouts[$index]}" "$shown/levels/001.json"
    level=1
  fi
  # The screenshot counts levels as the screen shows them, from 1.
  "$tollmere" screenshot --scene 2 --level "$level" --frames 30 --width "$width" --height "$height" \
    --content "$shown" --out "$gallery/$number-start.png" >/dev/null 2>"$gallery/$number-screenshot.log" || {
    echo "level-gallery: level $index could not be drawn:" >&2; cat "$gallery/$number-screenshot.log" >&2; exit 1; }
  rm -f "$gallery/$number-screenshot.log"
done

"$tollmere" level-stats --content "$content" >"$gallery/level-stats.txt"

# Debian's own Python, which python3-matplotlib installs into (a python3 earlier on the PATH may be
# another one).
/usr/bin/python3 - "$tollmere" "$content" "$gallery" "$width" "$height" "${layouts[@]}" <<'PYTHON'
import json
import os
import subprocess
import sys
import tempfile

import matplotlib

matplotlib.use("Agg")
import matplotlib.image as image
import matplotlib.patheffects as effects
import matplotlib.pyplot as plot

tollmere, content, gallery, width, height = sys.argv[1:6]
width, height = int(width), int(height)
layouts = sys.argv[6:]
scale = width / 1080.0
# The trains' own colours, by number (src/Content/TrainColours.cpp), each line edged in white.
colours = ["#d55e00", "#0072b2", "#e69f00", "#009e73", "#cc79a7", "#56b4e9", "#f0e442", "#808080"]
edge = [effects.Stroke(linewidth=5, foreground="white"), effects.Normal()]


def solution_of(layout):
    folder, name = os.path.split(layout)
    return os.path.join(content, "solutions", os.path.basename(folder), name)


# Every route point of every level to a screen point, in one driver session: open each level as
# the level button does, then ask where the board points are on the screen.
commands = [{"cmd": "step", "frames": 30}]
asked = []
for index, layout in enumerate(layouts):
    with open(solution_of(layout)) as file:
        routes = json.load(file)["routes"]
    commands += [
        {"cmd": "raise", "signal": "CoreGameSignals.OnSelectLevel", "arg": index},
        {"cmd": "raise", "signal": "CoreGameSignals.OnLevelLoad", "arg": 2},
        {"cmd": "step", "frames": 60},
    ]
    for route in routes:
        for x, z in route["path"]:
            commands.append({"cmd": "world_to_screen", "pos": [x, 0, z]})
            asked.append((index, route["train"]))
commands.append({"cmd": "quit"})
with tempfile.TemporaryDirectory() as data:
    driver = subprocess.run([tollmere, "driver", "--data-dir", data, "--content", content],
                            input="\n".join(json.dumps(c) for c in commands) + "\n",
                            capture_output=True, text=True, check=True)
answers = [json.loads(line) for line in driver.stdout.splitlines()]
screens = [a["screen"] for a in answers if "screen" in a]
if len(screens) != len(asked):
    sys.exit("level-gallery: the driver answered %d of %d screen points" % (len(screens), len(asked)))
paths = {}
for (index, train), (x, y) in zip(asked, screens):
    paths.setdefault(index, {}).setdefault(train, []).append((x * scale, height - y * scale))

for index in range(len(layouts)):
    number = "%03d" % (index + 1)
    picture = image.imread(os.path.join(gallery, number + "-start.png"))
    figure = plot.figure(figsize=(width / 100.0, height / 100.0), dpi=100)
    axes = figure.add_axes([0, 0, 1, 1])
    axes.imshow(picture)
    axes.set_axis_off()
    for train, points in sorted(paths.get(index, {}).items()):
        xs, ys = zip(*points)
        colour = colours[train % len(colours)]
        axes.plot(xs, ys, color=colour, linewidth=3, path_effects=edge)
        axes.plot(xs[-1:], ys[-1:], marker="o", color=colour, markersize=9, path_effects=edge)
    axes.set_xlim(0, width)
    axes.set_ylim(height, 0)
    figure.savefig(os.path.join(gallery, number + "-solution.png"), dpi=100)
    plot.close(figure)

# The difficulty along the list, from level-stats' table (its last column).
levels, scores, files = [], [], []
with open(os.path.join(gallery, "level-stats.txt")) as table:
    for row in table:
        cells = row.split()
        if len(cells) >= 14 and cells[0].isdigit():
            levels.append(int(cells[0]) + 1)
            files.append(cells[1])
            scores.append(float(cells[13]))
figure, axes = plot.subplots(figsize=(max(8, len(levels) * 0.3), 4.5), dpi=100)
axes.bar(levels, scores, color=["#4363d8" if f.startswith("levels/") else "#a9a9a9" for f in files])
axes.plot(levels, scores, color="#e6194b", linewidth=1)
axes.set_xlabel("level (grey: the layouts past the designed ones)")
axes.set_ylabel("difficulty")
axes.set_title("Difficulty along the level list")
axes.set_xticks(levels)
axes.tick_params(axis="x", labelsize=7)
figure.tight_layout()
figure.savefig(os.path.join(gallery, "difficulty.png"))
PYTHON

labels=()
for index in "${!layouts[@]}"; do
  number="$(printf '%03d' $((index + 1)))"
  labels+=(-label "$number $(basename "$(dirname "${layouts[$index]}")")/$(basename "${layouts[$index]}")"
    "$gallery/$number-solution.png")
done
montage "${labels[@]}" -tile 9x -geometry 180x320+4+4 -pointsize 14 "$gallery/contact-sheet.png"
echo "level-gallery: wrote $gallery/contact-sheet.png and $gallery/difficulty.png" >&2
