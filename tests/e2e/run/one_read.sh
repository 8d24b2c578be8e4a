# "/s" reads its settings file once a run: the load that the field's set-up makes after the
# window opens takes the values of the first, read before. The reads are counted by inotify;
# choosing the file may open it to look at it, but only one open reads it.
source "$E2E_LIB"
source "$(dirname "$0")/run_lib.sh"

start_xvfb 800x600x24
sandbox=$(make_sandbox)
write_default_settings "$sandbox"

reads=$sandbox/reads
inotifywait -m -q -e access --format '%f' "$sandbox" >"$reads" 2>/dev/null &
watcher=$!
E2E_CLEANUP+=("kill $watcher; wait $watcher 2>/dev/null")
# inotifywait says nothing when it is ready; a file opened until it shows is.
wait_until 10 bash -c "cat '$sandbox/metaballs.ini' >/dev/null; grep -q . '$reads'" ||
  fail "inotifywait does not watch"
: >"$reads"

start_animation "$sandbox"
xdotool key Escape
expect_ended_with_zero 10
count=$(grep -cx metaballs.ini "$reads") || true
[[ $count == 1 ]] || fail "the settings file was read $count times: $(sort "$reads" | uniq -c)"
