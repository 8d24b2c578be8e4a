# On a screen of 8 bits, whose every visual shares one colour map, the run draws nothing in
# false colours: it ends at once with status 0 and says why.
source "$E2E_LIB"
source "$(dirname "$0")/run_lib.sh"

start_xvfb 1024x768x8
sandbox=$(make_sandbox)
write_default_settings "$sandbox"
start_screensaver "$sandbox"
expect_ended_with_zero 10
grep -q "true-colour" "$sandbox/stderr" || fail "no word on why: $(cat "$sandbox/stderr")"
