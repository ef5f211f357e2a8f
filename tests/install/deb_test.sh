#!/bin/bash
# Builds the two Debian packages and checks them: velondo (the program, its launcher,
# metadata, icons and manual pages, with dependencies read from its libraries) and
# velondo-data (the data tree, for every architecture); no maintainer scripts; each with
# its machine-readable copyright file and its changelog; the manual pages in English and
# Italian; and lintian finds no error and no warning in either.
#   deb_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack"; }
program=$(ls "$work"/velondo_*.deb)
data=$(ls "$work"/velondo-data_*_all.deb) || fail "no velondo-data package for all architectures"
echo "built $(basename "$program") $(basename "$data")"
version=$(dpkg-deb -f "$program" Version)

depends=$(dpkg-deb -f "$program" Depends)
for lib in libqt6widgets6 libqt6printsupport6 libsdl2-mixer-2.0-0 libc6 fonts-liberation \
    "velondo-data (= $version)"; do
    [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$data" Architecture)" = all ] || fail "velondo-data is not for all architectures"
[ -z "$(dpkg-deb -f "$data" Depends)" ] || fail "velondo-data depends on something"

has() {  # has PACKAGE PATH…: the package holds every path
    local deb=$1 contents path
    shift
    contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
    for path in "$@"; do
        grep -qxF "$path" <<<"$contents" || fail "$(basename "$deb") lacks $path"
    done
}
has "$program" ./usr/bin/velondo ./usr/share/applications/$id.desktop \
    ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/$id.png \
    ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/man/man1/velondo.1.gz \
    ./usr/share/man/it/man1/velondo.1.gz
has "$data" ./usr/share/velondo/Velondo7/Dati/Velondo7.marker \
    ./usr/share/velondo/Velondo7/Piano/73do.wav
! dpkg-deb -c "$program" | grep -q "/usr/share/velondo/" || fail "the program package holds data"
! dpkg-deb -c "$data" | grep -q "/usr/bin/" || fail "the data package holds a program"

for deb in "$program" "$data"; do
    package=$(dpkg-deb -f "$deb" Package)
    rm -rf "$work/x" && mkdir "$work/x"
    dpkg-deb -x "$deb" "$work/x"
    dpkg-deb -e "$deb" "$work/x/DEBIAN"
    for script in preinst postinst prerm postrm config; do
        [ ! -e "$work/x/DEBIAN/$script" ] || fail "$package has a $script script"
    done
    doc=$work/x/usr/share/doc/$package
    # The copyright file: machine-readable, the program under GPL-3.0-or-later, the
    # generated data and the fonts they are drawn with.
    head -1 "$doc/copyright" | grep -qx \
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
        fail "$package: the copyright file is not machine-readable"
    for stanza in "Files: \*" "License: GPL-3+" "Files: data/Velondo7/Piano/\*" \
        "Files: data/Velondo7/Grafica/\*.*" "License: OFL-1.1" "License: Expat"; do
        grep -qx "$stanza" "$doc/copyright" || fail "$package: the copyright file lacks $stanza"
    done
    # The changelog names this version first.
    zcat "$doc/changelog.gz" | head -1 | grep -q "^velondo ($version) " ||
        fail "$package: the changelog does not start with $version"
done

# The manual pages read as such, in English and Italian, and say what the program does.
dpkg-deb -x "$program" "$work/x"
for page in man1/velondo.1.gz it/man1/velondo.1.gz; do
    text=$(MANWIDTH=80 man -l "$work/x/usr/share/man/$page" 2>"$work/man.err" | col -b)
    [ ! -s "$work/man.err" ] || fail "$page: $(cat "$work/man.err")"
    for word in --help --version VELONDO_DATA_ROOT .local/share/velondo/Velondo7 tar; do
        [[ "$text" == *"$word"* ]] || fail "$page does not tell $word"
    done
done

# As Debian's own packages: no error, no warning (information and overrides aside).
lintian --fail-on error,warning --tag-display-limit 0 "$program" "$data" ||
    fail "lintian"
echo "Depends: $depends"
