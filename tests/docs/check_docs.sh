#!/usr/bin/env bash
# The README, CONTRIBUTING.md and the manual in docs/ point only at what exists: every relative link
# names a file of the source tree (and a heading of it, after #), every ./setup.sh in a code block
# names one of the script's verbs and options, and every option given to duskplan in a code block is
# one that duskplan --help explains.
#   check_docs.sh SOURCE_DIR PROGRAM
set -uo pipefail
source_dir=$1 program=$2
cd "$source_dir" || exit 1

failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}

# A heading's anchor as the usual Markdown renderers make it: lower case, letters, digits, blanks,
# hyphens and underscores kept, blanks made hyphens.
anchors_of() {
  grep -E '^#{1,6} ' "$1" | sed -E 's/^#+ +//' | tr '[:upper:]' '[:lower:]' |
    sed -E 's/[^a-z0-9 _-]//g; s/ /-/g'
}

# The lines inside ``` fences.
code_lines() {
  awk '/^```/ { inside = !inside; next } inside' "$1"
}

verbs=$(sed -n '/^case "\${1:-}" in/,/^esac/p' setup.sh | grep -oE '^  [a-z]+\)' | tr -d ' )')
options=$("$program" --help | grep -oE -- '--[a-z-]+' | sort -u)
[ -n "$verbs" ] && [ -n "$options" ] || { echo "cannot read the verbs of setup.sh or the options of $program" >&2; exit 1; }

documents=(README.md CONTRIBUTING.md docs/*.md)
for document in "${documents[@]}"; do
  folder=$(dirname "$document")
  # Links: [text](target), without web addresses.
  while IFS= read -r target; do
    case "$target" in http://* | https://* | mailto:*) continue ;; esac
    file=${target%%#*}
    anchor=${target#"$file"}
    anchor=${anchor#\#}
    path=$folder/$file
    [ -z "$file" ] && path=$document
    if [ ! -e "$path" ]; then
      fail "$document: the link \"$target\" names no file"
    elif [ -n "$anchor" ] && ! anchors_of "$path" | grep -qxF -- "$anchor"; then
      fail "$document: the link \"$target\" names no heading of $path"
    fi
  done < <(grep -oE '\]\([^) ]+\)' "$document" | sed -E 's/^\]\((.*)\)$/\1/')

  # Commands in code blocks.
  while IFS= read -r line; do
    while read -r verb argument; do
      if ! grep -qxF -- "$verb" <<<"$verbs"; then
        fail "$document: \"./setup.sh $verb\" is no verb of setup.sh"
      elif [ "$verb" = test ] && [ -n "$argument" ] && [ "${argument:0:1}" = - ] && [ "$argument" != --quick ]; then
        fail "$document: \"./setup.sh test $argument\": test takes only --quick"
      elif [ "$verb" = deps ] && [ -n "$argument" ] && [ "${argument:0:1}" != "#" ] &&
        ! grep -qxF -- "$(tr -d "'\"" <<<"$argument")" <<<"run
package
format
test"; then
        fail "$document: \"./setup.sh deps $argument\" names no verb"
      fi
    done < <(grep -oE "setup\.sh [a-z]+( [^ ]+)?" <<<"$line" | sed -E 's/^setup\.sh //')
    # Each run of duskplan, up to the end of its command (&&, |, ;).
    while IFS= read -r run; do
      for option in $(grep -oE -- ' --[a-z][a-z-]*' <<<"$run" | tr -d ' '); do
        grep -qxF -- "$option" <<<"$options" || fail "$document: \"$option\" is not an option of duskplan: $line"
      done
    done < <(grep -oE '(^|[ /])duskplan( [^&|;]*)?' <<<"$line")
  done < <(code_lines "$document")
done

[ "$failures" -eq 0 ] && echo "${#documents[@]} documents: every link and command checked"
[ "$failures" -eq 0 ]
