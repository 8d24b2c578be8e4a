# Characters that Latin-1 lacks, typed into the Config window: Cyrillic letters, whose low
# bytes are the digits 1, 2 and 3, a CJK one, whose low byte is NUL, and under Windows one
# beyond the Basic Multilingual Plane. Each is stored as "?", which reads back as 0 as letters
# do, and never as other digits or a NUL byte.
source "$E2E_LIB"
source "$(dirname "$0")/../config/config_lib.sh"

# The X and Y fields are the first two edit fields.
windows_typing() {
  "${METABALLS_RUN[@]}" "$SEND_CHARS" 0 431 432 433 || fail "could not send to the X field"
  "${METABALLS_RUN[@]}" "$SEND_CHARS" 1 31 4e00 d83d de00 32 || fail "could not send to the Y field"
  press_done
}
# Xvfb's keyboard has Cyrillic letters with the Russian layout, set before the window opens.
linux_typing() {
  local field
  for field in x y; do
    # shellcheck disable=SC2086 # the table holds "x y"
    click ${CONFIG_FIELD[$field]}
    xdotool key End BackSpace BackSpace BackSpace
  done
  click ${CONFIG_FIELD[x]}
  LC_ALL=C.UTF-8 xdotool type "бвг"
  click ${CONFIG_FIELD[y]}
  LC_ALL=C.UTF-8 xdotool type "1б2"
  press_done
}

start_config_display
if [[ -n "${METABALLS_RUNNER:-}" ]]; then
  expected() { settings_file "???" "1??2" 2 10 60 60.0000000 0.00000000 0; }
  config_case default_settings_file windows_typing expected
else
  setxkbmap ru
  expected() { settings_file "???" "1?2" 2 10 60 60.0000000 0.00000000 0; }
  config_case default_settings_file linux_typing expected
fi
echo "passed"
