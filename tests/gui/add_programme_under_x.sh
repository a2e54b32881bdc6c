#!/usr/bin/env bash
# The installed program under a real X server with a window manager, driven by keys as a user would:
# from the guide into the programme list, a new programme typed in the editor, back to the guide,
# a second programme whose unknown channel opens "Add new channel", closed from its close box: the
# warning that follows must not end the program, and the editor keeps what was typed; the program
# closed; then progs.txt is checked byte for byte.
#   add_programme_under_x.sh PROGRAM HELP_FILE WORK_DIR
# Exits 77 (skipped) when Xvfb, openbox, xdotool or x11-utils is missing.
set -euo pipefail
program=$1 help=$2 work=$3

for tool in Xvfb openbox xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

rm -rf "$work" && mkdir -p "$work/app"
app=$work/app
cp "$program" "$help" "$app/"
printf 'CHANNELS\r\n{\r\n   1 "BBC1", "BBC 1"\r\n  14 "ANIM", "Anime Central"\r\n}\r\n' > "$app/channels.txt"
# A hand-written file, as a Linux editor saves it: LF line ends.
today=$(date +%Y/%m/%d)
tomorrow=$(date -d tomorrow +%Y/%m/%d)
printf 'DATE %s\n{\n  programme BBC1, 20h00-21h00, "News"\n}\n' "$today" > "$app/progs.txt"

# A display number of our own, and the server and window manager stopped whatever happens.
display=:$((100 + $$ % 400))
pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 0.5

QT_QPA_PLATFORM=xcb "$app/duskplan" >"$work/duskplan.log" 2>&1 &
duskplan=$!
pids+=("$duskplan")

# The visible window whose title is exactly the given text, once it is there and active.
window() {
  local title=$1 id=""
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "FAIL: no window \"$title\"" >&2; import_shot; exit 1; }
  xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
  sleep 0.3
  echo "$id"
}
import_shot() { [ -x /usr/bin/import ] && /usr/bin/import -window root "$work/failure.png" || true; }

preview=$(window "Duskplan  v0\.06 \(2007/11/23\)")

# F1 opens the help in the middle of the screen, its frame and title bar included.
xdotool key F1
help=$(window "Duskplan Help")
sleep 0.5
read -r left right top bottom < <(xprop -id "$help" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
eval "$(xwininfo -id "$help" | awk '/Absolute upper-left X/ {print "x=" $NF} /Absolute upper-left Y/ {print "y=" $NF}
    /Width:/ {print "w=" $NF} /Height:/ {print "h=" $NF}')"
frame_top=$((y - top)) frame_height=$((h + top + bottom))
screen_height=$(xwininfo -root | awk '/Height:/ {print $NF}')
if [ $((2 * frame_top + frame_height - screen_height)) -gt 2 ] || [ $((screen_height - 2 * frame_top - frame_height)) -gt 2 ]; then
  echo "FAIL: the help window's frame is not in the middle: top $frame_top, height $frame_height"; import_shot; exit 1
fi
xdotool key Escape
preview=$(window "Duskplan  v0\.06 \(2007/11/23\)")

xdotool key alt+e
list=$(window "Programmes")
xdotool key alt+n
editor=$(window "Add new programme")
xdotool type --delay 20 "Spaced"
xdotool key Tab && xdotool type --delay 20 "21.30"
xdotool key Tab && xdotool type --delay 20 "22h30"
xdotool key Tab Right Tab            # the calendar: tomorrow
xdotool type --delay 20 "anim"       # the channel by its ID
xdotool key space                    # the blank is trimmed
xdotool key Tab space                # "Programme is important"
xdotool key Return
list=$(window "Programmes")
xdotool key alt+c
preview=$(window "Duskplan  v0\.06 \(2007/11/23\)")

# An unknown channel: the dialog given up from its close box, then OK on the warning. Nothing but the
# editor is visible then, and Duskplan must go on.
xdotool key alt+e
list=$(window "Programmes")
xdotool key alt+n
editor=$(window "Add new programme")
xdotool type --delay 20 "Newshow"
xdotool key Tab && xdotool type --delay 20 "20"
xdotool key Tab && xdotool type --delay 20 "21"
xdotool key Tab Tab
xdotool type --delay 20 "No Such Channel"
xdotool key alt+a
dialog=$(window "Add new channel")
xdotool key alt+F4
warning=$(window "Duskplan")
xdotool key Return
sleep 0.5
if ! kill -0 "$duskplan" 2>/dev/null; then
  echo "FAIL: Duskplan ended when the warning after the new-channel dialog closed"; exit 1
fi
# The editor kept its entries, with the focus in the channel box: a known channel, and it is stored.
editor=$(window "Add new programme")
xdotool key ctrl+a && xdotool type --delay 20 "bbc1"
xdotool key Return
# It overlaps "News" on the same channel and evening: Enter takes the question's default, Yes.
question=$(window "Duskplan")
xdotool key Return
list=$(window "Programmes")
xdotool key alt+c
preview=$(window "Duskplan  v0\.06 \(2007/11/23\)")
xdotool key alt+F4

for _ in $(seq 100); do kill -0 "$duskplan" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$duskplan" 2>/dev/null; then
  echo "FAIL: Duskplan did not end when its main window was closed"; import_shot; exit 1
fi

expected=$work/expected.txt
printf '; programme data file\r\n;\r\n; automatically created by Duskplan v0.06\r\n; https://www.quillond.net/software/duskplan/\r\n;\r\n\r\n' > "$expected"
printf 'DATE %s\r\n{\r\n  programme BBC1, 20h00-21h00, "News"\r\n  programme BBC1, 20h00-21h00, "Newshow"\r\n}\r\n\r\n' "$today" >> "$expected"
printf 'DATE %s\r\n{\r\n  programme ANIM, 21h30-22h30, "Spaced"!\r\n}\r\n' "$tomorrow" >> "$expected"
if ! cmp "$expected" "$app/progs.txt"; then
  echo "FAIL: progs.txt differs"; diff <(cat -A "$expected") <(cat -A "$app/progs.txt") || true; exit 1
fi
echo "PASS: the programmes were added through the windows and saved"
