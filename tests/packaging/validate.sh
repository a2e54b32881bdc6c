#!/usr/bin/env bash
# Runs a validator on one of the files the package installs, or on the package itself; any complaint
# that would keep it out of Debian, a warning as much as an error, fails the test.
#   validate.sh desktop FILE      desktop-file-validate (a hint fails too)
#   validate.sh metainfo FILE     appstreamcli validate, without the network (a hint fails too)
#   validate.sh deb FILE          lintian on the .deb that ./setup.sh package builds
# Exits 77 (skipped) when the validator is not installed (Debian packages desktop-file-utils, appstream,
# lintian).
set -uo pipefail
kind=$1 file=$2
case "$kind" in
  desktop) tool=desktop-file-validate; command=(desktop-file-validate "$file") ;;
  metainfo) tool=appstreamcli; command=(appstreamcli validate --no-net --explain "$file") ;;
  deb) tool=lintian; command=(lintian --fail-on error,warning "$file") ;;
  *) echo "usage: $0 desktop|metainfo|deb FILE" >&2; exit 2 ;;
esac
command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }

output=$("${command[@]}" 2>&1)
status=$?
echo "$output"
[ "$status" -eq 0 ] || exit 1
# desktop-file-validate is silent about a file it has nothing to say about; appstreamcli sums up.
if [ "$kind" = desktop ]; then
  [ -z "$output" ] || exit 1
elif [ "$kind" = deb ]; then
  grep -qE '^[EW]: ' <<<"$output" && exit 1
else
  # Its tick is a question mark in a POSIX locale (after su -l, ssh or cron): the words are the same.
  grep -q 'Validation was successful' <<<"$output" || exit 1
  grep -qE '^[EW]:' <<<"$output" && exit 1
fi
exit 0
