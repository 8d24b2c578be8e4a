# Edits in one field, each confirmed with "Done!": minC, X and Y are corrected on the pass right
# after the edit (End BackSpace then trims the corrected text, which shows the correction came
# before the confirmation); every other text is stored exactly as typed, in Latin-1.
source "$E2E_LIB"
source "$(dirname "$0")/config_lib.sh"

# field | typed text | keys after it | stored text, with printf escapes for its bytes
cases=(
  "min_color|300|End BackSpace|25"
  "min_color|\$1FF|End BackSpace|25"
  "min_color|-3||0"
  "min_color|255||255"
  "x|-||-"
  "x|-5||0"
  "y|-5||0"
  "x|abc||abc"
  "zoom|0||0"
  "maxnumber|-5||-5"
  "growth|é||\351"
)

# use_layout_for TEXT: Xvfb's keyboard has no key for a letter like é: xdotool would lend it a
# spare key and take that back before a busy program has read the press, so such a text is
# typed on a layout that has the letter. Chosen before the program starts, which is when Wine
# reads the keyboard, and changed only when needed.
use_layout_for() {
  local layout=us
  [[ "$1" != *[^[:ascii:]]* ]] || layout=fr
  [[ "$layout" == "$current_layout" ]] || setxkbmap "$layout"
  current_layout=$layout
}

edit_field() {
  replace_field "$field" "$typed"
  # shellcheck disable=SC2086 # a list of key names
  [[ -z "$keys" ]] || xdotool key $keys
  press_done
}

expected_file() {
  settings_file "${texts[x]}" "${texts[y]}" "${texts[zoom]}" "${texts[min_color]}" \
    "${texts[maxnumber]}" "${texts[maxcharge]}" "${texts[growth]}" 0
}

start_config_display
current_layout=us
for entry in "${cases[@]}"; do
  IFS='|' read -r field typed keys stored <<<"$entry"
  echo "case: $entry" >&2
  printf -v stored '%b' "$stored"
  declare -A texts=([x]=800 [y]=600 [zoom]=2 [min_color]=10 [maxnumber]=60
                    [maxcharge]=60.0000000 [growth]=0.00000000)
  texts[$field]=$stored
  use_layout_for "$typed"
  config_case default_settings_file edit_field expected_file
done
