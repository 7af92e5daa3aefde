#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks that the tree holds the program and
# nothing of the build, then starts the installed program offscreen until its main window
# first paints: once with the program folder read-only to the user, who then gets a folder of
# their own, and once writable, when the program keeps using its own folder.
#
#   tests/install/install_test.sh <build dir> <source dir>
set -euo pipefail
build=$(readlink -f "$1")
source=$(readlink -f "$2")

work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
prefix=$work/prefix
folder=$prefix/lib/zarudava
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

# The program folder holds exactly what the program reads, the settings template from the
# sources (not the developer's own main.ini in the build) and every page of the sources.
[ "$(cd "$folder" && ls | tr '\n' ' ')" = "data lib mafy.a main.ini skin update zarudava zarudava-update " ] ||
    fail "program folder holds: $(ls "$folder")"
[ "$(ls "$folder/lib" | tr '\n' ' ')" = "zr_charts.so zr_media.so zr_net.so zr_webview.so " ] || fail "lib/ holds: $(ls "$folder/lib")"
[ -z "$(ls "$folder/update")" ] || fail "update/ is not empty"
cmp -s "$source/assets/main.ini" "$folder/main.ini" || fail "main.ini is not the template"
diff <(cd "$source/assets/data" && find . -type f | sort) \
    <(cd "$folder/data" && find . -type f ! -path ./sys.htm | sort) ||
    fail "data/ differs from the sources"
[ -s "$folder/data/sys.htm" ] && [ -s "$folder/mafy.a" ] && [ -s "$folder/skin/bg.bmp" ] ||
    fail "bank, animation or skin missing"
[ "$(readlink "$prefix/bin/zarudava")" = ../lib/zarudava/zarudava ] || fail "bin/zarudava is no link"
for f in share/applications/org.zarudava.Zarudava.desktop \
    share/metainfo/org.zarudava.Zarudava.metainfo.xml \
    share/icons/hicolor/scalable/apps/org.zarudava.Zarudava.svg \
    share/icons/hicolor/48x48/apps/org.zarudava.Zarudava.png \
    share/icons/hicolor/256x256/apps/org.zarudava.Zarudava.png; do
    [ -s "$prefix/$f" ] || fail "$f missing"
done

# Nothing of the build: no other top folders, no build products, no path into the build.
strays=$(cd "$prefix" && find . -mindepth 1 \
    ! -path ./bin ! -path ./bin/zarudava ! -path './lib' ! -path './lib/zarudava*' \
    ! -path ./share ! -path ./share/applications\* ! -path ./share/metainfo\* \
    ! -path ./share/icons\*)
[ -z "$strays" ] || fail "outside the layout: $strays"
strays=$(find "$prefix" \( -name '*.o' -o \( -name '*.a' ! -name mafy.a \) -o -name CMakeFiles -o -name '*_autogen' \
    -o -name '*-wal' -o -name '*-shm' -o -name '*.draft' -o -name '*.part' -o -name bankcli \
    -o -name skingen -o -name '*.cmake' \))
[ -z "$strays" ] || fail "build products installed: $strays"
# The media, chart and network libraries load with their modules at the first medium, chart
# or download, never at start.
for f in "$folder/zarudava" "$folder/zarudava-update"; do
    if readelf -d "$f" | grep -qE 'NEEDED.*(Multimedia|Charts|OpenGL|Network)'; then
        fail "$f links the media, chart or network libraries"
    fi
done
for f in "$folder/zarudava" "$folder/zarudava-update" "$folder"/lib/*.so; do
    if readelf -d "$f" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
        fail "$f searches libraries in the build"
    fi
done

# Starts the installed program through its link with a data home of its own named $1, as
# nobody when $1 is nobody, and prints what it wrote.
start() {
    local who=$1 home=$work/home-$1 run=()
    mkdir -p "$home/runtime"
    chmod 700 "$home/runtime"
    if [ "$who" = nobody ]; then
        chown -R nobody "$home"
        run=(setpriv --reuid=nobody --regid="$(id -gn nobody)" --clear-groups)
    fi
    (cd / && env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/data" \
        XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen ZR_REPORT_FIRST_PAINT=1 \
        timeout 120 "${run[@]}" "$prefix/bin/zarudava" 2>&1) || fail "the program failed"
}

# Read-only: the super-user may write anywhere, so the program then runs as nobody; an
# ordinary user takes away their own right to write.
reader=nobody
if [ "$(id -u)" -ne 0 ]; then
    reader=reader
    chmod -R a-w "$folder"
fi
out=$(start "$reader")
grep -q '^first-paint ms=' <<<"$out" || fail "no first paint from a read-only folder: $out"
own=$work/home-$reader/data/zarudava
cmp -s "$folder/main.ini" "$own/main.ini" || fail "settings not seeded into $own"
# The program writes to the user's bank as it starts, so the copy need not stay equal.
[ -s "$own/data/sys.htm" ] || fail "bank not seeded into $own"
# Read by the mode bits: the shell may be the super-user's, who may write anything.
[ "$(find "$own/main.ini" "$own/data/sys.htm" -perm -u=w | wc -l)" -eq 2 ] && [ -d "$own/update" ] ||
    fail "the user's folder is not theirs to write"
[ "$(readlink "$own/zarudava-update")" = "$folder/zarudava-update" ] || fail "updater not linked"
chmod -R u+w "$folder"

# Writable: the program keeps its own folder and makes no other.
out=$(start owner)
grep -q '^first-paint ms=' <<<"$out" || fail "no first paint from a writable folder: $out"
[ ! -e "$work/home-owner/data/zarudava" ] || fail "a per-user folder was made beside a writable one"
echo "installed program painted from a read-only and a writable program folder"
