# Without any display the configuration still ends with status 0: the missing-file notice
# goes to standard error, the default file is written, and no window is waited for.
source "$E2E_LIB"

sandbox=$(make_sandbox)
status=0
(cd "$sandbox" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 ./metaballs /c 2>"$sandbox/stderr") ||
  status=$?
[[ $status -eq 0 ]] || fail "exit status $status"
grep -q "not found" "$sandbox/stderr" || fail "no missing-file notice on standard error"
[[ -s "$sandbox/metaballs.ini" ]] || fail "default settings file not written"
echo "passed"
