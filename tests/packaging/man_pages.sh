# Both manual pages, as installed, render at 80 columns without a warning, and each names every
# argument or switch its program takes. They are compressed without a file name or time, so
# the same page always gives the same bytes.
source "$E2E_LIB"

# Each page, and its program's switches.
declare -A switches=(
  [metaballs]="/s /c /p"
  [metaballs-field]=$("$HACK_EXE" --help | grep -o -- '--[a-z-]*' | sort -u | tr '\n' ' ')
)
for name in "${!switches[@]}"; do
  echo "case: $name" >&2
  page=$BUILD_DIR/man/$name.6.gz
  [[ -f $page ]] || fail "no $page"
  # Bytes 4 to 8 of a gzip header: the flags (a name, when there is one) and the time.
  header=$(od -An -tx1 -j3 -N5 "$page" | tr -d ' \n')
  [[ $header == 0000000000 ]] || fail "$page keeps a name or a time: $header"
  warnings=$(mktemp -p "$E2E_SANDBOXES")
  text=$(MANWIDTH=80 man --warnings -l "$page" 2>"$warnings") || fail "man cannot show $page"
  [[ ! -s $warnings ]] || fail "man warns about $page: $(cat "$warnings")"
  too_wide=$(awk 'length > 80' <<<"$text")
  [[ -z $too_wide ]] || fail "$page is wider than 80 columns: $too_wide"
  for switch in ${switches[$name]}; do
    grep -qF -- "$switch" <<<"$text" || fail "$page does not mention $switch"
  done
done
