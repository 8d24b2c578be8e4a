# A settings file that an editor saved with UTF-8's byte-order mark: "/s" lists its lines
# without the mark and runs with its settings, and "Done!" keeps the mark. A file in UTF-16 is
# reported as one that cannot be read, the built-in settings are used, and its bytes stay.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/../config/config_lib.sh"

readonly MARK=$'\xEF\xBB\xBF'

# The settings of a 640x480 run, after the mark.
marked_settings_file() {
  printf '%s' "$MARK"
  settings_file 640 480 2 10 60 60.0 0.0 0
}
confirmed_marked_settings_file() {
  printf '%s' "$MARK"
  settings_file 640 480 2 10 60 60.0000000 0.00000000 0
}

start_config_display

echo "case: /s with the mark" >&2
dir=$(make_sandbox)
marked_settings_file >"$dir/metaballs.ini"
# Without its settings, a run of size 0 would end at once.
start_animation "$dir"
expect_running 1
xdotool key Return
expect_ended_with_zero 5
expect_file "$dir/stdout" <(settings_file 640 480 2 10 60 60.0 0.0 0)
expect_file "$dir/metaballs.ini" <(marked_settings_file)

echo "case: Done! with the mark" >&2
config_case marked_settings_file press_done confirmed_marked_settings_file

echo "case: /s with UTF-16" >&2
dir=$(make_sandbox)
utf16=$(mktemp -p "$E2E_SANDBOXES")
settings_file 640 480 2 10 60 60.0 0.0 0 | iconv -f LATIN1 -t UTF-16 >"$utf16"
cp "$utf16" "$dir/metaballs.ini"
# The notice is the one a missing file gets.
first_start "$dir"
expect_file "$dir/metaballs.ini" "$utf16"
echo "passed"
