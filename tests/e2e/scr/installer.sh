# The installer, silent as an administrator's script runs it: it puts the very .scr into the
# 64-bit system folder, where the screen saver settings list it, and an entry in Apps &
# features; the installed screensaver runs and ends on a key, writing its settings beside
# itself. A later version's installer upgrades it: the newer .scr and entry replace the older
# ones, and the settings stay. The uninstall takes everything away, the settings too. None of
# these touches the user's chosen screensaver. The package's File table gives the .scr's
# version, so Windows Installer compares versions when it replaces the file.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"

msi=$METABALLS_INSTALLER
[[ -f $msi ]] || fail "no installer $msi"
[[ $(msiinfo suminfo "$msi" | sed -n 's/^Template: //p') == "x64;1033" ]] ||
  fail "not a 64-bit package: $(msiinfo suminfo "$msi")"

# The .scr's file version, as its version resource gives it: "1, 0, 0, 0" is 1.0.0.0.
scr_version=$(x86_64-w64-mingw32-windres -i "$METABALLS_EXE" -J coff -O rc |
  sed -n 's/^ *FILEVERSION *//p' | tr -d ' ' | tr , .)
table_version=$(msiinfo export "$msi" File | awk -F'\t' '$1 == "metaballs.scr" { print $5 }')
[[ -n $scr_version && $table_version == "$scr_version" ]] ||
  fail "the File table's version is '$table_version', the .scr's '$scr_version'"

start_xvfb 800x600x24
system_folder=$WINEPREFIX/drive_c/windows/system32
installed=$system_folder/metaballs.scr
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
desktop_key='HKCU\Control Panel\Desktop'
msi_path=$(winepath -w "$msi")
newer_path=$(winepath -w "$METABALLS_NEWER_INSTALLER")

# The user's own choice, which must stay as it is.
chosen='C:\windows\system32\another.scr'
wine reg add "$desktop_key" /v SCRNSAVE.EXE /d "$chosen" /f >/dev/null 2>&1
E2E_CLEANUP+=("wine reg delete '$desktop_key' /v SCRNSAVE.EXE /f >/dev/null 2>&1")
expect_choice_kept() {
  local value
  value=$(wine reg query "$desktop_key" /v SCRNSAVE.EXE 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *SCRNSAVE.EXE *REG_SZ *//p')
  [[ $value == "$chosen" ]] || fail "the chosen screensaver is now '$value'"
}

# our_entry: the uninstall entry whose DisplayName is Metaballs, one "NAME TYPE VALUE" a line.
our_entry() {
  wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | awk '
    /^HKEY_/ { if (ours) exit; block = "" ; next }
    /^ +DisplayName +REG_SZ +Metaballs$/ { ours = 1 }
    NF { sub(/^ +/, ""); block = block $0 "\n" }
    END { if (ours) printf "%s", block }'
}
# entry_value NAME: the value of NAME in our entry.
entry_value() { our_entry | awk -v name="$1" '$1 == name { sub(/^[^ ]+ +[^ ]+ +/, ""); print }'; }

echo "case: a silent install" >&2
wine msiexec /i "$msi_path" /qn </dev/null >/dev/null 2>&1 || fail "the install failed"
E2E_CLEANUP+=("wine msiexec /x '$msi_path' /qn </dev/null >/dev/null 2>&1")
cmp -s "$METABALLS_EXE" "$installed" || fail "$installed is not the built program"
# what the entry holds, as NAME|PATTERN
expected=(
  "DisplayName|^Metaballs$"
  "DisplayVersion|^$METABALLS_VERSION$"
  "Publisher|^the metaballs authors$"
  "UninstallString|^[Mm]si[Ee]xec(\.exe)? /[Xx]\{[0-9A-F-]+\}$"
)
for check in "${expected[@]}"; do
  name=${check%%|*} pattern=${check#*|}
  value=$(entry_value "$name")
  [[ $value =~ $pattern ]] || fail "the uninstall entry's $name is '$value'"
done
expect_choice_kept

echo "case: the installed screensaver runs and ends on a key" >&2
SCREENSAVER_OUTPUT=$(mktemp -d -p "$E2E_SANDBOXES")
METABALLS_NAME=metaballs.scr
# Wine lets the program write beside itself, so it announces the settings file it makes there.
first_start "$system_folder"
[[ -f $system_folder/metaballs.ini ]] || fail "no settings written beside the installed program"

echo "case: an upgrade keeps the settings" >&2
settings=$(mktemp -p "$E2E_SANDBOXES")
cp "$system_folder/metaballs.ini" "$settings"
wine msiexec /i "$newer_path" /qn </dev/null >/dev/null 2>&1 || fail "the upgrade failed"
E2E_CLEANUP+=("wine msiexec /x '$newer_path' /qn </dev/null >/dev/null 2>&1")
cmp -s "$METABALLS_NEWER_SCR" "$installed" || fail "$installed is not the newer program"
cmp -s "$settings" "$system_folder/metaballs.ini" ||
  fail "the upgrade changed or removed the settings"
[[ $(entry_value DisplayVersion) == "$METABALLS_NEWER_VERSION" ]] ||
  fail "the uninstall entry is of version '$(entry_value DisplayVersion)'"
entries=$(wine reg query "$uninstall_key" /s 2>/dev/null |
  grep -c ' DisplayName *REG_SZ *Metaballs' || true)
[[ $entries == 1 ]] || fail "$entries uninstall entries named Metaballs"
expect_choice_kept

echo "case: a silent uninstall" >&2
wine msiexec /x "$newer_path" /qn </dev/null >/dev/null 2>&1 || fail "the uninstall failed"
leftover=$(ls "$system_folder" | grep -i '^metaballs' || true)
[[ -z $leftover ]] || fail "left in the system folder: $leftover"
[[ -z $(our_entry) ]] || fail "the uninstall entry is still there: $(our_entry)"
expect_choice_kept
