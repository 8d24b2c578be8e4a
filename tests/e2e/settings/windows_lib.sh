# Helpers for the settings file's place under Wine. Source after lib.sh, run_lib.sh and
# config_lib.sh.

# make_sealed_folder DIR: DIR becomes a read-only mount, which refuses every user, root
# included, as Windows refuses a protected folder.
make_sealed_folder() {
  mount --bind "$1" "$1"
  E2E_CLEANUP+=("umount '$1'")
  mount -o remount,bind,ro "$1"
  touch "$1/probe" 2>/dev/null && fail "the program's folder is still writable"
  return 0
}

# first_start_writes DIR OWN_FILE: "/s" announces the missing file, then writes the built-in
# values to OWN_FILE.
first_start_writes() {
  first_start "$1"
  expect_file "$2" <(default_settings_file)
}

# start_without_notice DIR: "/s" shows no notice, and ends on a key; the listing is in
# SCREENSAVER_OUTPUT/stdout.
start_without_notice() {
  start_screensaver "$1"
  wait_until 20 notice_or_animation || fail "neither a notice nor the animation"
  find_window metaballs && fail "a notice about the settings file"
  focus_animation
  xdotool key Escape
  expect_ended_with_zero 10
}
