#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a layer above its own. The layers, lowest
# first: Platform; Scripts and MenuTemplate (side by side, neither sees the other); Content; App.
# Tests and benchmarks may include anything. Usage: check-layers.sh [SRC_DIR] (default: src/).
set -euo pipefail
src="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src}"

declare -A sees=(
  [Platform]="Platform"
  [Scripts]="Platform Scripts"
  [MenuTemplate]="Platform MenuTemplate"
  [Content]="Platform Scripts MenuTemplate Content"
  [App]="Platform Scripts MenuTemplate Content App"
)

include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([A-Za-z]+)/'
faults=0
for dir in "$src"/*/; do
  layer="$(basename "$dir")"
  if [[ -z "${sees[$layer]+set}" ]]; then
    echo "src/$layer: not a known layer; give it its place in scripts/check-layers.sh" >&2
    faults=$((faults + 1))
    continue
  fi
  while IFS= read -r hit; do
    file="${hit%%:*}"
    rest="${hit#*:}"
    line="${rest%%:*}"
    text="${rest#*:}"
    [[ "$text" =~ $include_pattern ]] || continue
    target="${BASH_REMATCH[1]}"
    # Only folders that are layers count; <glm/...>, <SDL2/...> and the like are not ours.
    [[ -n "${sees[$target]+set}" ]] || continue
    if [[ " ${sees[$layer]} " != *" $target "* ]]; then
      echo "${file#"$src"/}:$line: $layer includes a header of $target, which it does not build on" >&2
      faults=$((faults + 1))
    fi
  done < <(grep -rnE "$include_pattern" "$dir" --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' || true)
done

if [ "$faults" -ne 0 ]; then
  echo "layer check failed: $faults include(s) against the layer order" >&2
  exit 1
fi
