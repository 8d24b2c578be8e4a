# Two builds of the installer with one SOURCE_DATE_EPOCH are the same bytes, though the .scr
# in between carries another date: the same package code, times and file date. Another
# SOURCE_DATE_EPOCH makes another package of the same product, with its own code and time.
source "$E2E_LIB"

msi=$METABALLS_NEWER_INSTALLER

# build_package EPOCH SCR_DATE COPY: the installer built with SOURCE_DATE_EPOCH=EPOCH from the
# .scr dated SCR_DATE (seconds since 1970), copied to COPY.
build_package() {
  touch -d "@$2" "$METABALLS_NEWER_SCR"
  rm -f "$msi"
  SOURCE_DATE_EPOCH=$1 cmake --build "$METABALLS_NEWER_BUILD" --target installer >/dev/null ||
    fail "the installer did not build"
  cp "$msi" "$3"
}

# summary PACKAGE NAME: the summary information's line NAME.
summary() { TZ=UTC msiinfo suminfo "$1" | sed -n "s/^$2: //p"; }
product_code() { msiinfo export "$1" Property | awk -F'\t' '$1 == "ProductCode" { print $2 }'; }

# Dated from its link on, so that it is packaged again, never linked again; two seconds are a
# step of the package's file dates.
linked=$(stat -c %Y "$METABALLS_NEWER_SCR")
epoch=1765000000
first=$E2E_SANDBOXES/first.msi second=$E2E_SANDBOXES/second.msi other=$E2E_SANDBOXES/other.msi
build_package "$epoch" "$linked" "$first"
build_package "$epoch" $((linked + 2)) "$second"
cmp -s "$first" "$second" ||
  fail "two builds with one SOURCE_DATE_EPOCH differ: $(cmp "$first" "$second")"
[[ $(summary "$first" Created) == "$(TZ=UTC date -d "@$epoch" '+%a %b %e %H:%M:%S %Y')" ]] ||
  fail "the package was made $(summary "$first" Created), not at SOURCE_DATE_EPOCH"

build_package $((epoch + 86400)) "$linked" "$other"
code='Revision number (UUID)'
[[ $(summary "$other" "$code") != "$(summary "$first" "$code")" ]] ||
  fail "another SOURCE_DATE_EPOCH gives the same package code"
[[ $(product_code "$other") == "$(product_code "$first")" ]] ||
  fail "another SOURCE_DATE_EPOCH gives another product code"
