#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a layer above its own, or a file in one of
# Platform's folders includes a header of a Platform folder it does not build on. The layers,
# lowest first: Platform; Scripts and MenuTemplate (side by side, neither sees the other);
# Content; App. Platform's folders are ordered in platform_levels below, the one place that order
# is written. Tests and benchmarks may include anything.
# Usage: check-layers.sh [SRC_DIR] (default: src/).
set -euo pipefail
shopt -s nullglob
src="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src}"

declare -A sees=(
  [Platform]="Platform"
  [Scripts]="Platform Scripts"
  [MenuTemplate]="Platform MenuTemplate"
  [Content]="Platform Scripts MenuTemplate Content"
  [App]="Platform Scripts MenuTemplate Content App"
)

# Platform's folders, lowest level first. A folder builds on the folders of every level below its
# own and on none beside it, so the folders form a tree without cycles: the outside services at
# the bottom, the composition root (Engine) alone on top.
platform_levels=(
  "Files Json"                # plain files and JSON documents
  "Services"                  # log, clocks and dates, random numbers, haptics, publisher SDK
  "Core Store"                # objects, components, scenes, transforms, signals; the saved store
  "Routines Physics Audio UI" # the subsystems that build only on Core
  "Tween Render"              # tweens of transforms and interface rectangles; drawing
  "Input MenuKit"             # the pointer and its dispatch; the popups and switches of menus
  "Engine"                    # the composition root: makes the subsystems and runs the frame
)

include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([A-Za-z]+)/'
platform_include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]Platform/([A-Za-z]+)/'
source_globs=(--include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl')
faults=0

# Prints "file<TAB>line<TAB>folder" for every include under a folder whose path the pattern
# matches, the folder being what the pattern captures and the file relative to SRC_DIR.
includes_under() {
  local hit file rest
  while IFS= read -r hit; do
    file="${hit%%:*}"
    rest="${hit#*:}"
    [[ "${rest#*:}" =~ $2 ]] || continue
    printf '%s\t%s\t%s\n' "${file#"$src"/}" "${rest%%:*}" "${BASH_REMATCH[1]}"
  done < <(grep -rnE "$2" "$1" "${source_globs[@]}" || true)
}

for dir in "$src"/*/; do
  layer="$(basename "$dir")"
  if [[ -z "${sees[$layer]+set}" ]]; then
    echo "src/$layer: not a known layer; give it its place in scripts/check-layers.sh" >&2
    faults=$((faults + 1))
    continue
  fi
  while IFS=$'\t' read -r file line target; do
    # Only folders that are layers count; <glm/...>, <SDL2/...> and the like are not ours.
    [[ -n "${sees[$target]+set}" ]] || continue
    if [[ " ${sees[$layer]} " != *" $target "* ]]; then
      echo "$file:$line: $layer includes a header of $target, which it does not build on" >&2
      faults=$((faults + 1))
    fi
  done < <(includes_under "$dir" "$include_pattern")
done

declare -A platform_level=()
for level in "${!platform_levels[@]}"; do
  for folder in ${platform_levels[$level]}; do
    platform_level[$folder]=$level
  done
done

if [[ -d "$src/Platform" ]]; then
  for dir in "$src"/Platform/*/; do
    folder="$(basename "$dir")"
    if [[ -z "${platform_level[$folder]+set}" ]]; then
      echo "src/Platform/$folder: not a known Platform folder; give it its level in scripts/check-layers.sh" >&2
      faults=$((faults + 1))
      continue
    fi
    while IFS=$'\t' read -r file line target; do
      [[ "$target" != "$folder" ]] || continue
      if [[ -z "${platform_level[$target]+set}" ]]; then
        echo "$file:$line: Platform/$folder includes a header of Platform/$target, which is not a known Platform folder" >&2
        faults=$((faults + 1))
      elif ((platform_level[$target] >= platform_level[$folder])); then
        echo "$file:$line: Platform/$folder includes a header of Platform/$target, which it does not build on" >&2
        faults=$((faults + 1))
      fi
    done < <(includes_under "$dir" "$platform_include_pattern")
  done
fi

if [ "$faults" -ne 0 ]; then
  echo "layer check failed: $faults include(s) or folder(s) against the layer order" >&2
  exit 1
fi
