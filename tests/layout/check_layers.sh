#!/usr/bin/env bash
# The folders draw the architecture: a folder's code includes only its own folder and the folders
# below it in this list, so no layer reaches up into one that rests on it.
#   check_layers.sh [SOURCE_DIR]   (the repository's root by default)
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"
# Each folder, and the folders it may include besides its own: what a guide is <- how it lives on disk
# <- {the listing import, the shell} <- {the guide's output, the programme windows} <- the running
# program.
declare -A allowed=(
  [guide]=""
  [guide_files]="guide"
  [listing_import]="guide guide_files"
  [shell]="guide guide_files"
  [guide_output]="guide guide_files shell"
  [programme_ui]="guide guide_files shell"
  [app]="guide guide_files listing_import shell guide_output programme_ui"
)
status=0
for folder in "${!allowed[@]}"; do
  while IFS=: read -r file line text; do
    included=$(sed -E 's/^#include "([a-z_]+)\/.*/\1/' <<<"$text")
    [ "$included" = "$folder" ] && continue
    if [[ " ${allowed[$folder]} " != *" $included "* ]]; then
      echo "$file:$line: $folder/ must not include $included/: $text"
      status=1
    fi
  done < <(grep -nE '^#include "[a-z_]+/' "$folder"/*.cpp "$folder"/*.h)
done
# Every folder with C++ code is one of the above, so a new one cannot slip past this check.
for folder in $(git ls-files '*.cpp' '*.h' 2>/dev/null | cut -d/ -f1 | sort -u); do
  case $folder in tests|bench|fuzz|packaging|main.cpp) continue ;; esac
  [ -n "${allowed[$folder]+set}" ] || { echo "$folder/: a library folder the layer check does not know"; status=1; }
done
# Within a layer too, the modules (a .h with its .cpp) include one another in one direction only: a
# circle of modules is one module cut in pieces. The programme windows are the exception the design
# makes: ProgrammeM's procedures drive the windows whose handlers call them.
edges=$(for file in $(git ls-files '*.cpp' '*.h' 2>/dev/null | grep -vE '^(tests|bench|fuzz|packaging|programme_ui)/|^main.cpp'); do
  module=${file%.*}
  { grep -E '^#include "[a-z_]+/[a-z_]+\.h"' "$file" || true; } | sed -E 's/^#include "(.*)\.h".*/\1/' |
    while read -r included; do [ "$included" != "$module" ] && echo "$module $included"; done
done)
if ! loops=$(tsort <<<"$edges" 2>&1 >/dev/null) || [ -n "$loops" ]; then
  echo "modules that include one another in a circle:"
  echo "$loops"
  status=1
fi
[ $status -eq 0 ] && echo "every folder includes only the layers below it, and no module includes itself round a circle"
exit $status
