#!/usr/bin/env bash
# Builds the Debian package of the program: sets up and builds as scripts/setup.sh does, then
# packs the installed tree for /usr with CPack and prints the package's control data.
#
#   scripts/package.sh            # writes build/zarudava_<version>_<arch>.deb
#
# Install it with: sudo apt-get install ./build/zarudava_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build_dir=${BUILD_DIR:-build}
(cd "$build_dir" && cpack -G DEB)
deb=$(ls -t "$build_dir"/zarudava_*.deb | head -n 1)
dpkg-deb --info "$deb"
echo "$deb"
