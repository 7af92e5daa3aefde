#!/usr/bin/env bash
# Sets up, builds and starts the program from the build's program folder on the sample bank.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
app_dir=${BUILD_DIR:-build}/app
if [ ! -x "$app_dir/zarudava" ]; then
    echo "Built the libraries; the zarudava window does not exist yet, so there is nothing to start."
    exit 0
fi
cd "$app_dir"
exec ./zarudava "$@"
