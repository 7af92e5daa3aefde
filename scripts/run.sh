#!/usr/bin/env bash
# Sets up, builds what the program needs (the two programs, the modules they open and the
# program folder with its skin, bank and pages) and starts it on the sample bank.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh zarudava zarudava-update zr_webview zr_media zr_charts zr_net program_folder skin_assets
cd "${BUILD_DIR:-build}/app"
exec ./zarudava "$@"
