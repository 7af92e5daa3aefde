#!/bin/sh
# Runs a test program on a display and a session bus of its own, where it can start the
# screen reader and the accessibility bus without reaching the user's desktop.
for tool in dbus-run-session xvfb-run orca; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
        exit 77
    fi
done
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
