# Where the display offers a mode of the frame's size, the run switches to it and the desktop
# gets its own mode back when the run ends. Wine's virtual desktop, one X window showing the
# whole desktop, takes the switch and shows it by its size.
source "$E2E_LIB"
source "$(dirname "$0")/run_lib.sh"

# desktop_size: "WxH" of the window that shows the virtual desktop.
desktop_size() {
  xwininfo -name "Default - Wine desktop" 2>/dev/null | awk '/^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF}
    END {print w "x" h}'
}
desktop_size_is() { [[ $(desktop_size) == "$1" ]]; }

start_xvfb 1280x1024x24 1024x768
wait_until 20 desktop_size_is 1024x768 || fail "no virtual desktop of 1024x768: $(desktop_size)"
sandbox=$(make_sandbox)
write_default_settings "$sandbox"
start_animation "$sandbox"
desktop_size_is 800x600 || fail "the desktop shows $(desktop_size) during the run"
# The keys go to the desktop's window, which hands them on.
xdotool windowfocus --sync "$(find_window "Default - Wine desktop")" key Escape
expect_ended_with_zero 10
wait_until 5 desktop_size_is 1024x768 ||
  fail "the desktop stays at $(desktop_size) after the run"
