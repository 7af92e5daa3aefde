#!/usr/bin/env bash
# Runs the desktop entry and the AppStream metainfo through the validators the desktops and
# software centres use; skipped (77) when neither is installed.
#
#   tests/install/validate_desktop.sh <source dir>
set -euo pipefail
desktop=$1/assets/desktop
ran=0
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop/org.zarudava.Zarudava.desktop"
    ran=1
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$desktop/org.zarudava.Zarudava.metainfo.xml"
    ran=1
fi
[ "$ran" -eq 1 ] || exit 77
