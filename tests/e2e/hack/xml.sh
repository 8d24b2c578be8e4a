# The description that xscreensaver's settings tool reads is well-formed XML for this program,
# and its switches are the ones the hack accepts: each value it can give runs.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/hack_lib.sh"

xpath() { xmllint --xpath "$1" "$HACK_XML"; }

xmllint --noout "$HACK_XML" || fail "not well-formed"
[[ $(xpath 'string(/screensaver/@name)') == "$(basename "$HACK_EXE")" ]] ||
  fail "named $(xpath 'string(/screensaver/@name)'), not $(basename "$HACK_EXE")"
[[ -n $(xpath 'string(/screensaver/@_label)') ]] || fail "no name for the list"

# The settings tool's preview adds --window-id, and people trying the hack by hand give --window
# and --help; everything else comes from the description.
described=$( (xpath '//@arg | //@arg-set' | grep -o '"[^"]*"' | tr -d '"' | awk '{ print $1 }'
  printf '%s\n' --window-id --window --help) | sort -u)
usage=$("$HACK_EXE" --help)
accepted=$(grep '^usage:' <<<"$usage" | grep -o -- '--[a-z-]*' | sort -u)
[[ $described == "$accepted" ]] ||
  fail "described: $(echo $described), accepted: $(echo $accepted)"

# command_line WHICH: the switches the settings tool gives with every number at its WHICH
# value (low, default or high), every choice at its first, default (the one without a switch)
# or last option, and every box checked.
command_line() {
  local line numbers i
  line=$(xpath 'string(//command/@arg)')
  numbers=$(xpath 'count(//number)')
  for ((i = 1; i <= numbers; i++)); do
    local arg value
    arg=$(xpath "string((//number)[$i]/@arg)")
    value=$(xpath "string((//number)[$i]/@$1)")
    line+=" ${arg/\%/$value}"
  done
  local choices option
  choices=$(xpath 'count(//select)')
  for ((i = 1; i <= choices; i++)); do
    case $1 in
      low) option="(//select)[$i]/option[@arg-set][1]" ;;
      high) option="(//select)[$i]/option[@arg-set][last()]" ;;
      *) option="(//select)[$i]/option[not(@arg-set)]" ;;
    esac
    [[ $(xpath "count($option)") == 1 ]] || fail "select $i has no $1 option"
    line+=" $(xpath "string($option/@arg-set)")"
  done
  local boxes
  boxes=$(xpath 'count(//boolean)')
  for ((i = 1; i <= boxes; i++)); do line+=" $(xpath "string((//boolean)[$i]/@arg-set)")"; done
  echo "$line"
}

for which in low default high; do
  line=$(command_line "$which")
  echo "case: $line" >&2
  start_xvfb 320x240x24
  # shellcheck disable=SC2086
  expect_runs_until_stopped 1 $line
  e2e_cleanup
done
