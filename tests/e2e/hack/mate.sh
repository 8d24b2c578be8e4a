# MATE's screensaver daemon lists the hack from its desktop entry and runs it in a window of the
# screen's size, named in XSCREENSAVER_WINDOW, with a stripped environment: the hack draws the
# red and green field there, and ends when the daemon deactivates. Xfce's daemon reads the same
# entry.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/hack_lib.sh"

# The daemon runs hacks from this folder only. A copy of a name of its own, so that runs of
# other builds at the same time, and an installed package, keep theirs.
hack_folder=/usr/libexec/xscreensaver
[[ -w $hack_folder ]] || { echo "SKIP: cannot install a hack in $hack_folder" >&2; exit 77; }
hack=$hack_folder/metaballs-field-e2e-$$
cp "$HACK_EXE" "$hack"
E2E_CLEANUP+=("rm -f '$hack'")

# The entry as installed, with its hack's path turned to the copy's.
stage=$(mktemp -d -p "$E2E_SANDBOXES")
DESTDIR=$stage cmake --install "$BUILD_DIR" --prefix /usr >/dev/null
entry=$stage/usr/share/applications/screensavers/metaballs-field.desktop
home=$(mktemp -d -p "$E2E_SANDBOXES")
mkdir -p "$home/data/applications/screensavers" "$home/config" "$home/cache" "$home/runtime"
chmod 700 "$home/runtime"
sed "s|$hack_folder/metaballs-field\\b|$hack|" "$entry" \
  >"$home/data/applications/screensavers/metaballs-field.desktop"

start_xvfb 640x480x24

# The daemon in a session bus of its own, which goes when the daemon does; the desktop must
# be MATE's, and no accessibility bus is wanted.
session() {
  env -i DISPLAY="$DISPLAY" HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 \
    XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
    XDG_RUNTIME_DIR="$home/runtime" XDG_CURRENT_DESKTOP=MATE NO_AT_BRIDGE=1 "$@"
}
session dbus-run-session -- bash -c '
  echo "$DBUS_SESSION_BUS_ADDRESS" >"$HOME/bus"
  gsettings set org.mate.screensaver mode single
  gsettings set org.mate.screensaver themes "[\"screensavers-metaballs-field\"]"
  gsettings set org.mate.screensaver lock-enabled false
  gsettings set org.mate.screensaver idle-activation-enabled false
  echo $$ >"$HOME/daemon"
  exec mate-screensaver --no-daemon' >"$home/log" 2>&1 &
E2E_CLEANUP+=("kill \$(cat '$home/daemon') 2>/dev/null; wait $!")
wait_until 10 test -s "$home/daemon" || fail "no session bus"
command() { session DBUS_SESSION_BUS_ADDRESS="$(cat "$home/bus")" mate-screensaver-command "$@"; }
wait_until 20 command -q || fail "the daemon does not answer: $(cat "$home/log")"

command --activate >/dev/null || fail "the daemon does not activate"
running() { pgrep -x -f "$hack --root" >/dev/null; }
wait_until 10 running || fail "the daemon ran no hack: $(cat "$home/log")"
pid=$(pgrep -x -f "$hack --root")

# What the daemon passed: a window of the screen's size, written 0x%X, and no XDG_ folders.
environment=$(tr '\0' '\n' <"/proc/$pid/environ")
window=$(sed -n 's/^XSCREENSAVER_WINDOW=//p' <<<"$environment")
[[ $window =~ ^0x[0-9A-F]+$ ]] || fail "XSCREENSAVER_WINDOW=$window"
! grep -q '^XDG_' <<<"$environment" || fail "the daemon passed $(grep '^XDG_' <<<"$environment")"
size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
[[ $size == 640x480 ]] || fail "the daemon's window is $size"

wait_until 10 screen_has_colour || fail "nothing drawn in the daemon's window $window"
read -r red green blue < <(screen_maxima 0 0 640 480)
awk -v r="$red" -v g="$green" -v b="$blue" 'BEGIN { exit !(r > 0.5 && g > 0.5 && b == 0) }' ||
  fail "expected bright red and green and no blue"

command --deactivate >/dev/null || fail "the daemon does not deactivate"
wait_until 1 has_ended "$pid" || fail "still running a second after the deactivation"
