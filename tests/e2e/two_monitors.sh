# A private X server with two monitors (or three), for tests of what a multi-monitor desk
# shows; source it after lib.sh. It needs root: Xorg with the dummy video driver.

TWO_MONITORS_CONF="$(dirname "${BASH_SOURCE[0]}")/two_monitors.conf"
THREE_MONITORS_CONF="$(dirname "${BASH_SOURCE[0]}")/three_monitors.conf"

# The monitors' rectangles in the root window, as x y width height.
PRIMARY_MONITOR=(0 0 1024 768)
SECOND_MONITOR=(1024 0 800 600)

# start_two_monitor_xorg [CONFIG [XORG_OPTION...]]: starts the server (of CONFIG, by default the
# two monitors, with the options given) on a free display and exports DISPLAY, then a small window manager without a task bar, then,
# under Wine, a session on it (see start_wine_session).
start_two_monitor_xorg() {
  local state
  state=$(mktemp -d -p "$E2E_SANDBOXES")
  launch_x_server Xorg -config "$(realpath "${1:-$TWO_MONITORS_CONF}")" -configdir "$state" \
    -logfile "$state/Xorg.log" -displayfd 3 -noreset -nolisten tcp "${@:2}"
  # Wine's helper processes are X clients; they go before the server (cleanup runs newest first).
  printf 'ShowTaskBar=0\n' >"$state/preferences"
  "${E2E_TOOL[@]}" ICEWM_PRIVCFG="$state" icewm </dev/null >/dev/null 2>&1 &
  E2E_CLEANUP+=("kill $!; wait $! 2>/dev/null")
  wait_until 20 window_manager_running || fail "no window manager on $DISPLAY"
  start_wine_session
}
