# Installed by cmake --install or from the Debian package, the program, the hack, its
# description and its desktop entry land where xscreensaver's own hacks, descriptions and
# entries are, with the manual pages, copyright and changelog beside them; the entry is valid
# and starts the installed hack, the entry and the description give the one name, the package
# names its libraries and suggests xscreensaver, and the daemon runs the packaged hack by its
# name.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/hack_lib.sh"

# collection_folder PATTERN: the folder of the first file of xscreensaver's own collection
# that matches PATTERN.
collection_files=$(dpkg-query -L xscreensaver-data) || fail "xscreensaver-data is not installed"
collection_folder() {
  local files
  files=$(grep -E "$1" <<<"$collection_files") || fail "xscreensaver-data has no $1"
  dirname "${files%%$'\n'*}"
}
hack_folder=$(collection_folder '^/usr/libexec/xscreensaver/[^/]+$')
config_folder=$(collection_folder '^/usr/share/xscreensaver/config/[^/]+\.xml$')
entry_folder=$(collection_folder '^/usr/share/applications/screensavers/[^/]+\.desktop$')
entry=${entry_folder#/}/metaballs-field.desktop
expected=$(printf '%s\n' "usr/bin/metaballs" "${hack_folder#/}/metaballs-field" \
  "${config_folder#/}/metaballs-field.xml" "$entry" \
  usr/share/man/man6/metaballs.6.gz usr/share/man/man6/metaballs-field.6.gz \
  usr/share/doc/metaballs/copyright usr/share/doc/metaballs/changelog.gz | sort)

echo "case: cmake --install" >&2
stage=$(mktemp -d -p "$E2E_SANDBOXES")
DESTDIR=$stage cmake --install "$BUILD_DIR" --prefix /usr >/dev/null
installed=$(cd "$stage" && find . -type f | sed 's|^\./||' | sort)
[[ $installed == "$expected" ]] || fail "installed: $(echo $installed)"
desktop-file-validate "$stage/$entry" || fail "the desktop entry is not valid"
# entry_key KEY: the value of KEY in the installed desktop entry.
entry_key() { sed -n "s/^$1=//p" "$stage/$entry"; }
[[ $(entry_key Exec) == "$hack_folder/metaballs-field --root" ]] || fail "Exec=$(entry_key Exec)"
[[ $(entry_key TryExec) == "$hack_folder/metaballs-field" ]] || fail "TryExec=$(entry_key TryExec)"
[[ $(entry_key Categories) == "Screensaver;" ]] || fail "Categories=$(entry_key Categories)"
# One name in every host's list, which cannot be taken for the collection's own metaballs.
label=$(xmllint --xpath 'string(/screensaver/@_label)' "$stage/${config_folder#/}/metaballs-field.xml")
for name in "$(entry_key Name)" "$label"; do
  [[ $name == "Metaballs Field" ]] || fail "listed as '$name', not 'Metaballs Field'"
done

echo "case: the Debian package" >&2
packages=$(mktemp -d -p "$E2E_SANDBOXES")
cpack -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$packages" >/dev/null
package=$(ls "$packages"/*.deb)
packaged=$(dpkg-deb -c "$package" | awk '$1 !~ /^d/ { print $NF }' | sed 's|^\./||' | sort)
[[ $packaged == "$expected" ]] || fail "packaged: $(echo $packaged)"
depends=$(dpkg-deb -f "$package" Depends)
for library in libsdl2-2.0-0 libfltk1.3 libx11-6 libxext6 libstdc++6; do
  grep -q "$library" <<<"$depends" || fail "does not depend on $library: $depends"
done
[[ $(dpkg-deb -f "$package" Suggests) == xscreensaver ]] || fail "does not suggest xscreensaver"

echo "case: the daemon runs the packaged hack" >&2
root=$(mktemp -d)
E2E_CLEANUP+=("rm -rf '$root'")
chmod 755 "$root"
dpkg-deb -x "$package" "$root"
start_xvfb 640x480x24
# The programs: line as the README gives it, with the name.
start_daemon "\"Metaballs Field\" metaballs-field --root" "$root$hack_folder"
activate
[[ $(readlink "/proc/$HACK_PID/exe") == "$root$hack_folder/metaballs-field" ]] ||
  fail "the daemon ran $(readlink "/proc/$HACK_PID/exe")"
wait_until 20 screen_has_colour || fail "nothing drawn by the packaged hack"
