#!/usr/bin/env bash
# Renders every screen a player meets into build/gallery/, one PNG each, and puts them all on
# one contact sheet, build/gallery/contact-sheet.png: the main screen on a first start and with
# every station step bought, the level list scrolled, the play popup, each shipped level at its
# start and in the middle of its run (the shipped solution drawn), the win, lose and
# out-of-lives panels, and the menu template's pages. Each picture is the game's own
# `screenshot` command; driver command lines (`--commands`) bring the game to the moment shown.
#
#   bash scripts/gallery.sh [--build DIR]   (default: build/, made by scripts/build.sh plain)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
if [[ "${1:-}" == "--build" && -n "${2:-}" ]]; then
    build="$(cd "$2" && pwd)"
elif [[ $# -gt 0 ]]; then
    echo "usage: bash scripts/gallery.sh [--build DIR]" >&2
    exit 2
fi

# What this script runs beyond the game: imagemagick for the sheet, python3 for the commands.
missing=()
command -v montage >/dev/null || missing+=(imagemagick)
command -v python3 >/dev/null || missing+=(python3)
if [[ ${#missing[@]} -gt 0 ]]; then
    sudo_or_not=()
    [[ $(id -u) -eq 0 ]] || sudo_or_not=(sudo)
    "${sudo_or_not[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_or_not[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi
if [[ ! -x "$build/tollmere" ]]; then
    bash "$root/scripts/install-deps.sh"
    build="$(bash "$root/scripts/build.sh" plain)"
fi
game="$build/tollmere"
out="$build/gallery"
rm -rf "$out"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

shots=()
# Every picture, and every saved game made for one, on the same fixed clock (the driver's own
# start), so that a countdown or a day shows the same on every run and two galleries compare
# byte for byte.
clock="2026-01-01 12:00:00"
# shot NAME [screenshot options...]: one picture, named NAME.png, in the order of the sheet.
shot() {
    local name="$1"
    shift
    if ! "$game" screenshot --out "$out/$name.png" --clock "$clock" "$@" >"$work/$name.log" 2>&1; then
        echo "The picture $name could not be made:" >&2
        cat "$work/$name.log" >&2
        exit 1
    fi
    shots+=("$out/$name.png")
}
# commands NAME LINE...: a commands file of driver lines, one an argument; prints its path.
commands() {
    local file="$work/$1.jsonl"
    shift
    printf '%s\n' "$@" >"$file"
    echo "$file"
}
# The draw commands of a level's shipped solution, one line a train.
draws() {
    python3 - "$1" <<'PY'
import json, sys
for route in json.load(open(sys.argv[1]))["routes"]:
    print(json.dumps({"cmd": "draw", "train": route["train"], "path": route["path"]}))
PY
}
# A saved game in a folder of its own, made by the driver: every key=value given is set.
saved() {
    local dir
    dir="$(mktemp -d "$work/store.XXXX")"
    {
        for pair in "$@"; do
            printf '{"cmd":"store_set","key":"%s","type":"int","value":%s}\n' "${pair%%=*}" "${pair#*=}"
        done
        echo '{"cmd":"quit"}'
    } | "$game" driver --clock "$clock" --data-dir "$dir" >/dev/null
    echo "$dir"
}
wait_line() { printf '{"cmd":"wait","seconds":%s}' "$1"; }
click_line() { printf '{"cmd":"click","name":"%s"}' "$1"; }

# The main screen.
shot main-first-start --scene 1 --frames 150
rich="$(saved money=90000000 highestLevel=30)"
buys=()
for button_count in customerButton:8 wagonButton:5 tripButton:19; do
    for ((i = 0; i < ${button_count#*:}; i++)); do
        buys+=("$(click_line "${button_count%%:*}")" "$(wait_line 1.6)")
    done
done
shot main-every-step-bought --scene 1 --data-dir "$rich" --frames 240 --commands "$(commands bought "${buys[@]}")"
# A finger drags the level list two pages on (screen points from the bottom left of 540x960).
drag=('{"cmd":"pointer","x":450,"y":780,"down":true}' '{"cmd":"step","frames":2}')
for x in 380 300 220 140 60; do
    drag+=("{\"cmd\":\"pointer\",\"x\":$x,\"y\":780,\"down\":true}" '{"cmd":"step","frames":1}')
done
drag+=('{"cmd":"pointer","x":60,"y":780,"down":false}' "$(wait_line 1)")
shot level-list-scrolled --scene 1 --data-dir "$(saved highestLevel=30)" --frames 30 \
    --commands "$(commands scrolled "${drag[@]}")"
shot play-popup --scene 1 --frames 30 --commands "$(commands popup "$(wait_line 1)" "$(click_line LevelButton0)")"
shot out-of-lives-panel --scene 1 --data-dir "$(saved currentLiveCount=0)" --frames 60 \
    --commands "$(commands outOfLives "$(wait_line 1)" "$(click_line PlayButton)")"

# Every shipped level, at its start (the grab hint showing) and in the middle of its run.
for file in "$root"/content/levels/*.json; do
    number="$(basename "$file" .json)"
    level=$((10#$number))
    shot "level-$number-start" --scene 2 --level "$level" --frames 170
    mapfile -t routes < <(draws "$root/content/solutions/levels/$number.json")
    shot "level-$number-running" --scene 2 --level "$level" --frames 0 \
        --commands "$(commands "run$number" "$(wait_line 0.5)" "${routes[@]}" "$(wait_line 1.6)")"
done

# The panels at the end of a level: won, and lost after three attempts that stop short.
mapfile -t routes < <(draws "$root/content/solutions/levels/001.json")
shot win-panel --scene 2 --level 1 --frames 0 --commands "$(commands win "$(wait_line 0.5)" "${routes[@]}" "$(wait_line 7)")"
short='{"cmd":"draw","train":1,"path":[[0,-3.4],[0,-3]]}'
shot lose-panel --scene 2 --level 1 --frames 0 --commands "$(commands lose \
    "$(wait_line 0.5)" "$short" "$(wait_line 3)" "$short" "$(wait_line 3)" "$short" "$(wait_line 4)")"

# The menu template's pages: the start page, the loading bar, the selection and each widget.
shot menu-template-start --scene menu-template --frames 30
shot menu-template-loading --scene menu-template --frames 0 \
    --commands "$(commands loading "$(wait_line 0.5)" "$(click_line PlayButton)" "$(wait_line 0.5)")"
for page in 1 2 3 4 5 6 7; do
    lines=("$(wait_line 0.5)" "$(click_line PlayButton)" "$(wait_line 5)" "$(click_line "Open$page")" "$(wait_line 0.5)")
    shot "menu-template-page-$page" --scene menu-template --frames 0 --commands "$(commands "page$page" "${lines[@]}")"
done
shot menu-template-selection --scene menu-template --frames 0 \
    --commands "$(commands selection "$(wait_line 0.5)" "$(click_line PlayButton)" "$(wait_line 5)")"

montage -label '%t' "${shots[@]}" -tile 8x -geometry 180x320+4+4 -background '#202428' \
    -pointsize 11 -fill white "$out/contact-sheet.png"
echo "${#shots[@]} pictures and the contact sheet in $out"
