# The run mode lists the settings file on standard output, each line as UTF-8 followed by
# CR LF, and nothing else. A missing file is announced in a notice box first; once that is
# dismissed, the file is written with the built-in values and listed.
source "$E2E_LIB"
source "$(dirname "$0")/run_lib.sh"

start_xvfb 800x600x24

# expect_listing DIR: DIR/stdout holds exactly the lines of DIR/metaballs.ini, as described.
expect_listing() {
  local expected
  expected=$(mktemp -p "$1")
  iconv -f LATIN1 -t UTF-8 "$1/metaballs.ini" | sed 's/\r$//; s/$/\r/' >"$expected"
  cmp "$expected" "$1/stdout" || fail "the listing differs: $(od -c "$1/stdout" | head -n 20)"
}

echo "case: a file with a Latin-1 letter" >&2
sandbox=$(make_sandbox)
printf '%s\n' "[Resolution]" "# caf$(printf '\xe9') au lait" "x = 800" "y = 600" "zoom = 2" \
  "min_color = 10" "[Metaballs]" "maxnumber = 60" "maxcharge = 60.0" "growth = 0.0" \
  "may_die = 0" >"$sandbox/metaballs.ini"
start_animation "$sandbox"
xdotool key Escape
expect_ended_with_zero 5
grep -q $'caf\xc3\xa9 au lait\r$' "$sandbox/stdout" || fail "0xE9 is not listed as UTF-8"
expect_listing "$sandbox"

echo "case: a missing file" >&2
sandbox=$(make_sandbox)
start_screensaver "$sandbox"
notice=$(wait_for_window metaballs 20) || fail "no notice about the missing file"
[[ ! -e "$sandbox/metaballs.ini" ]] || fail "the file was written before the notice was dismissed"
xdotool windowfocus --sync "$notice" key Return
wait_until 20 screen_has_colour || fail "no animation after the notice"
focus_animation
xdotool key Return
expect_ended_with_zero 5
[[ -s "$sandbox/metaballs.ini" ]] || fail "no settings file written"
grep -q '^maxnumber = 60' "$sandbox/metaballs.ini" || fail "not the built-in settings"
expect_listing "$sandbox"
