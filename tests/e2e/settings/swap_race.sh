# The swap race in a shared folder: another user keeps exchanging their own file, writable by
# all, with their own link to a file of the user's, while the user's runs load and save their
# settings beside the program there, 200 times for a link to an existing file and 200 for a
# link to a missing one. The user's files never change or appear, and the other user never
# sees what the user saved.
source "$E2E_LIB"

rounds=200
marker=271828
# Two users that exist only for this test: owning files and running processes needs no
# account entry, so nothing on the machine is added or left.
free_id() {
  local id=$1
  while getent passwd "$id" >/dev/null || getent group "$id" >/dev/null; do ((id++)); done
  echo "$id"
}
user=$(free_id 61000)
other_user=$(free_id $((user + 1)))
# as ID [VARIABLE=VALUE...] COMMAND...: COMMAND as that user, in an environment of its own.
as() {
  local id=$1
  shift
  setpriv --reuid="$id" --regid="$id" --clear-groups env -i PATH="$PATH" "$@"
}

# The kernel's own guards for such folders would hide the race; switched off for the test
# where they are on and may be changed, and put back afterwards.
for guard in fs.protected_symlinks fs.protected_regular; do
  was=$(sysctl -n "$guard" 2>/dev/null) || continue
  if ((was != 0)) && sysctl -qw "$guard=0" 2>/dev/null; then
    E2E_CLEANUP+=("sysctl -qw $guard=$was")
  fi
  echo "$guard: $was before the test, $(sysctl -n "$guard") during it" >&2
done

chmod 755 "$E2E_SANDBOXES"
# The users run copies: the build tree may lie in a folder that only root may enter.
tools=$(mktemp -d -p "$E2E_SANDBOXES")
cp "$SAVE_ROUNDS" "$RENAME_SWAPPER" "$tools/"
chmod 755 "$tools"
SAVE_ROUNDS=$tools/$(basename "$SAVE_ROUNDS")
RENAME_SWAPPER=$tools/$(basename "$RENAME_SWAPPER")
shared=$(mktemp -d -p "$E2E_SANDBOXES")
chmod 1777 "$shared"
home=$(mktemp -d -p "$E2E_SANDBOXES")
chown "$user:$user" "$home"
chmod 700 "$home"
printf 'precious\n' >"$home/precious.txt"
chown "$user:$user" "$home/precious.txt"
chmod 600 "$home/precious.txt"
own_file=$home/.config/metaballs/metaballs.ini
other_text='[Resolution]\r\nx = 1\r\n'

precious_state() { stat -c '%i %s %Y %Z' "$home/precious.txt"; cat "$home/precious.txt"; }
before=$(precious_state)

for target in precious.txt .bash_login; do
  echo "case: $rounds saves against a link to $target" >&2
  # Either name may hold either entry after a round of exchanges.
  as "$other_user" sh -c "rm -f '$shared/metaballs.ini' '$shared/swap' &&
    printf '$other_text' >'$shared/metaballs.ini' && chmod 666 '$shared/metaballs.ini' &&
    ln -s '$home/$target' '$shared/swap'"
  exchanges=$(mktemp -p "$E2E_SANDBOXES")
  # Not through the function, so that $! is the swapper itself.
  setpriv --reuid="$other_user" --regid="$other_user" --clear-groups \
    "$RENAME_SWAPPER" "$shared" metaballs.ini swap 60 >"$exchanges" &
  swapper=$!
  E2E_CLEANUP+=("kill $swapper 2>/dev/null; wait $swapper 2>/dev/null")
  (cd "$shared" && as "$user" HOME="$home" "$SAVE_ROUNDS" "$rounds" "$marker") ||
    fail "the user's runs failed"
  kill "$swapper"
  wait "$swapper" || fail "the swapper failed; the shared folder holds: $(ls -la "$shared")"
  (($(cat "$exchanges") > 0)) || fail "the swapper made no exchange"
  echo "$(cat "$exchanges") exchanges" >&2

  [[ $(precious_state) == "$before" ]] || fail "precious.txt changed"
  [[ ! -e $home/.bash_login && ! -L $home/.bash_login ]] || fail ".bash_login was made"
  grep -q "^x = $marker" "$own_file" || fail "the saves did not reach the user's own file"
  [[ $(ls -A "$(dirname "$own_file")") == metaballs.ini ]] ||
    fail "left in the user's folder: $(ls -A "$(dirname "$own_file")")"
  [[ $(ls -A "$shared" | sort | tr '\n' ' ') == "metaballs.ini swap " ]] ||
    fail "the shared folder holds $(ls -A "$shared")"
  other_file=$(find "$shared" -type f)
  [[ $(cat "$other_file") == "$(printf "$other_text")" ]] || fail "the other user's file changed"
  [[ $(stat -c %U "$other_file") == "$other_user" || $(stat -c %u "$other_file") == "$other_user" ]] ||
    fail "the other user's file changed hands"
  seen=$(as "$other_user" grep -rls "x = $marker" "$E2E_SANDBOXES" 2>/dev/null || true)
  [[ -z $seen ]] || fail "the other user can read the user's settings in $seen"
done
