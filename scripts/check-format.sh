#!/usr/bin/env bash
# Fails, naming the files, when clang-format would change any C++ source of the tree.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
unformatted=()
for file in "${sources[@]}"; do
    if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
        unformatted+=("$file")
    fi
done
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "These files are not formatted; run: clang-format -i ${unformatted[*]}" >&2
    exit 1
fi
echo "Formatting: ${#sources[@]} files checked."
