#!/usr/bin/env bash
# CONTRIBUTING.md's map ("Where the code is") names every source file of the program in the row of its
# folder, so that a file added, moved or renamed without a word there is noticed.
#   check_file_map.sh [SOURCE_DIR]   (the repository's root by default)
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"
# The map's rows, each as "folder<TAB>files cell": a row with an empty first cell continues the folder
# above it; the folder is the first `name/` in the first cell, or the program's own `main.cpp`.
rows=$(sed -n '/^## Where the code is/,/^## /p' CONTRIBUTING.md | awk -F'|' '
  /^\|/ && NF >= 4 {
    first = $2
    if (first ~ /`[a-z_]+\/`/) { match(first, /`[a-z_]+\/`/); folder = substr(first, RSTART + 1, RLENGTH - 3) }
    else if (first ~ /[^ ]/) { folder = "." }
    print folder "\t" $(NF - 1)
  }')
status=0
while read -r file; do
  folder=$(dirname "$file")
  name=$(basename "$file")
  stem=${name%.*}
  cells=$(awk -F'\t' -v folder="$folder" '$1 == folder { print $2 }' <<<"$rows")
  if ! grep -qF -e "\`$stem.*\`" -e "\`$name\`" <<<"$cells"; then
    echo "$file: not in CONTRIBUTING.md's map of the code (the row of $folder/)"
    status=1
  fi
done < <(git ls-files '*.cpp' '*.h' | grep -vE '^(tests|bench|fuzz)/')
[ $status -eq 0 ] && echo "CONTRIBUTING.md's map names every source file"
exit $status
