#!/bin/sh
# Writes the files of gb18030/ and unicode-text/ from those of typed/ with LibreOffice Calc,
# as an author's spreadsheet saves them: "Text CSV" in the Chinese code page (charset 85,
# GB18030) and "Unicode text" (charset 65535, UTF-16 with a byte-order mark, tab-separated).
# Every column is read as text, so keys such as 0701 keep their leading zero.
# Needs soffice (Debian: apt-get install --no-install-recommends libreoffice-calc-nogui).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
columns=1/2/2/2/3/2/4/2/5/2/6/2/7/2/8/2/9/2/10/2/11/2/12/2/13/2/14/2/15/2
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
convert() {
    HOME=$profile soffice --headless -env:UserInstallation="file://$profile" \
        --infilter="CSV:44,34,76,1,$columns" \
        --convert-to "csv:Text - txt - csv (StarCalc):$1" --outdir "$here/$2" "$here"/typed/*.csv
}
convert 44,34,85 gb18030
convert 9,34,65535 unicode-text
