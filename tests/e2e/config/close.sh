# Closing the window, by the close box or from the keyboard, ends the program with status 0
# and leaves the settings file byte for byte as it was, whatever was edited before.
source "$E2E_LIB"
source "$(dirname "$0")/config_lib.sh"

# LF line ends, odd spacing, other letter case, a comment and a foreign key: any rewrite shows.
fixture() {
  printf '%s\n' "# tuned by hand" "[resolution]" "X=1024" "y = 768" "zoom = 4" "min_color = 20" \
    "" "[Metaballs]" "maxnumber = 30" "maxcharge = 1e2" "growth = 0.5" "may_die = 2" "extra = kept"
}

edit_then_close() {
  replace_field x 123
  replace_field min_color 999
  replace_field growth abc
  # shellcheck disable=SC2086
  click ${CONFIG_CHECK_BOX}
  "$close"
}

close_box() { "$SEND_CLOSE_REQUEST" "$CONFIG_WINDOW"; }
escape_key() { xdotool key Escape; }

start_config_display
for close in close_box escape_key; do
  echo "case: $close" >&2
  config_case fixture edit_then_close fixture
done
