# A display with a second pair of master keyboard and pointer (xinput create-master): a key typed
# on the second master keyboard ends the run with status 0, also after another client set that
# keyboard's focus to its own window, and so does one typed on a master made during the run.
source "$E2E_LIB"
source "$(dirname "$0")/run_lib.sh"

# type_on MASTER [FOCUS]: Escape on the keyboard paired with the pointer named MASTER, its
# focus first set to window FOCUS where given.
type_on() { "$OTHER_CLIENT" master-key "$1" Escape "${@:2}" >/dev/null; }

start_xvfb 800x600x24
xinput create-master Second
sandbox=$(make_sandbox)
write_default_settings "$sandbox"

echo "case: a key on the second master keyboard" >&2
start_animation "$sandbox"
type_on "Second pointer" || fail "no key typed on the second master"
expect_ended_with_zero 2

echo "case: a key on the second master keyboard after its focus was moved" >&2
xmessage -geometry 300x200+100+100 -title elsewhere elsewhere >/dev/null 2>&1 &
E2E_CLEANUP+=("kill $!; wait $! 2>/dev/null")
elsewhere=$(wait_for_window elsewhere 10) || fail "no other window"
start_animation "$sandbox"
type_on "Second pointer" "$elsewhere" || fail "no key typed on the second master"
expect_ended_with_zero 2

echo "case: a key on a master keyboard made during the run" >&2
start_animation "$sandbox"
xinput create-master Third
# Typed until the run holds the new master too; the first key that reaches it ends the run.
wait_until 5 bash -c "$(declare -f type_on); type_on 'Third pointer'; sleep 0.1; ! kill -0 $SCREENSAVER_PID" ||
  fail "keys on the new master do not end the run"
expect_ended_with_zero 1
