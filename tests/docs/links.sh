#!/usr/bin/env bash
# Every relative link in the Markdown pages of the top folder and of docs/ names a file that
# exists, and where it names a heading of a Markdown page (page.md#heading), one the page has.
set -euo pipefail
root=$1

# anchor TEXT: the fragment that a heading's text gets: lower case, punctuation dropped, spaces
# turned into hyphens.
anchor() {
  tr '[:upper:]' '[:lower:]' <<<"$1" | sed -e 's/[^[:alnum:] _-]//g' -e 's/ /-/g'
}

# anchors PAGE: the fragments of the page's headings, one a line; code blocks hold none.
anchors() {
  local line
  awk '/^```/ { code = !code; next } !code && /^#+ / { sub(/^#+ +/, ""); print }' "$1" |
    while IFS= read -r line; do anchor "$line"; done
}

failures=0
for page in "$root"/*.md "$root"/docs/*.md; do
  # Inline links and pictures: ](target), outside code spans of one line.
  while IFS= read -r target; do
    case $target in
    http://* | https://* | mailto:*) continue ;;
    esac
    file=${target%%#*}
    fragment=
    [[ $target == *#* ]] && fragment=${target#*#}
    path=$page
    [[ -n $file ]] && path=$(dirname "$page")/$file
    if [[ ! -e $path ]]; then
      echo "${page#"$root"/}: no file for the link $target" >&2
      failures=$((failures + 1))
    elif [[ -n $fragment && $path == *.md ]] && ! anchors "$path" | grep -xF "$fragment" >/dev/null; then
      echo "${page#"$root"/}: no heading for the link $target" >&2
      failures=$((failures + 1))
    fi
  done < <(sed -e 's/`[^`]*`//g' "$page" | grep -o '](\([^)]*\))' | sed -e 's/^](//' -e 's/)$//')
done
((failures == 0)) || exit 1
echo "links: every one resolves"
