# The .scr carries what Windows reads from the file itself: a manifest asking for per-monitor
# DPI awareness, Common Controls 6 and no elevation; string 1, the name that the screen saver
# settings list; a version block with the project's version, its authors and its licence; and
# an icon whose every frame has 32 bits a pixel. Read back with windres, which turns the file's
# resources into resource script text, and wrestool. A Release build is shipped stripped.
source "$E2E_LIB"

scr=$METABALLS_EXE
script=$(x86_64-w64-mingw32-windres -i "$scr" -J coff -O rc) || fail "windres cannot read $scr"
manifest=$(wrestool -x --raw --type=24 --name=1 "$scr") || fail "no manifest in $scr"

# manifest_value XPATH: the text that XPATH (by local names) selects in the manifest.
manifest_value() { xmllint --xpath "string($1)" - <<<"$manifest"; }

IFS=. read -r major minor patch <<<"$METABALLS_VERSION"
# xpath in the manifest, or a line of the resource script; and what it must be
checks=(
  "manifest://*[local-name()='dpiAwareness']|PerMonitorV2"
  "manifest://*[local-name()='dpiAware']|true/pm"
  "manifest://*[local-name()='dependentAssembly']/*[local-name()='assemblyIdentity']/@name|Microsoft.Windows.Common-Controls"
  "manifest://*[local-name()='dependentAssembly']/*[local-name()='assemblyIdentity']/@version|6.0.0.0"
  "manifest://*[local-name()='requestedExecutionLevel']/@level|asInvoker"
  "manifest://*[local-name()='supportedOS']/@Id|{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
  "script:STRINGTABLE|  1, \"Metaballs\""
  "script:VERSIONINFO| FILEVERSION $major, $minor, $patch, 0"
  "script:VERSIONINFO|      VALUE \"ProductName\", \"Metaballs\""
  "script:VERSIONINFO|      VALUE \"FileDescription\", \"Metaballs\""
  "script:VERSIONINFO|      VALUE \"FileVersion\", \"$METABALLS_VERSION\""
  "script:VERSIONINFO|      VALUE \"CompanyName\", \"the metaballs authors\""
  "script:VERSIONINFO|      VALUE \"LegalCopyright\", \"Copyright (c) 2026 the metaballs authors\""
  "script:RT_GROUP_ICON|1 14 /* RT_GROUP_ICON */"
)
for check in "${checks[@]}"; do
  where=${check%%:*} rest=${check#*:}
  what=${rest%%|*} expected=${rest#*|}
  if [[ $where == manifest ]]; then
    got=$(manifest_value "$what")
    [[ $got == "$expected" ]] || fail "the manifest's $what is '$got', not '$expected'"
  else
    # One of the lines from the first that mentions `what` to the blank line after it.
    awk -v start="$what" -v line="$expected" 'index($0, start) {inside = 1}
      inside && $0 == line {found = 1} inside && /^$/ {inside = 0} END {exit !found}' \
      <<<"$script" || fail "no line '$expected' in the resource $what"
  fi
done

# The icon as Explorer takes it from the file.
icon=$(mktemp -p "$E2E_SANDBOXES" --suffix=.ico)
wrestool -x --type=14 "$scr" >"$icon" || fail "no icon in $scr"
frames=$(icotool -l "$icon")
[[ $(grep -c -- '--width=256 ' <<<"$frames") == 1 ]] || fail "no 256-pixel frame: $frames"
grep -v -- '--bit-depth=32 ' <<<"$frames" && fail "frames without 32 bits a pixel"
# Only the 256-pixel frame is a PNG; its header says 8 bits a channel, red, green, blue and alpha.
png=$(LC_ALL=C grep -obUaP '\x89PNG' "$icon" | cut -d: -f1)
[[ $png =~ ^[0-9]+$ ]] || fail "not one PNG frame in the icon: $png"
read -r depth colour_type < <(od -An -tu1 -j$((png + 24)) -N2 "$icon")
[[ "$depth $colour_type" == "8 6" ]] || fail "the PNG frame has depth $depth and colour type $colour_type"

if [[ $METABALLS_BUILD_TYPE == Release ]]; then
  debug_sections=$(x86_64-w64-mingw32-objdump -h "$scr" | grep -o '\.debug_[a-z_]*' || true)
  [[ -z $debug_sections ]] || fail "not stripped: $(echo $debug_sections)"
  x86_64-w64-mingw32-nm "$scr" 2>&1 | grep -q 'no symbols' || fail "$scr keeps its symbols"
fi
