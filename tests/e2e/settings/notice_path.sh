# The missing-file notice names the user's own file by its path as the user would type it,
# whatever letters the home folder's name holds. Without a display the notice is the one line
# on standard error.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/../config/config_lib.sh"
source "$(dirname "$0")/user_lib.sh"

# No X server: as_user hands the user an empty DISPLAY.
DISPLAY=
home=$(new_home)/Дмитрий
mkdir "$home"
chown "$user:" "$home"
dir=$(program_folder root)
status=0
as_user "$home" -- timeout 20 "$dir/$METABALLS_NAME" /c 2>"$home/stderr" </dev/null ||
  status=$?
((status == 0)) || fail "exit status $status"
grep -q "Ini $home/.config/metaballs/metaballs.ini not found" "$home/stderr" ||
  fail "the notice does not name the file as it is spelt: $(cat "$home/stderr")"
