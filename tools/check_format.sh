#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every C++ file follows the project's .clang-format. Run by
# ./run-tests as a test; names the files that differ.
set -euo pipefail
format="${1:-clang-format}"
cd "$(dirname "${BASH_SOURCE[0]}")/.."
mapfile -t files < <(find src tests benchmarks \( -name '*.cpp' -o -name '*.h' \) | sort)
if ! report=$("$format" --dry-run --Werror "${files[@]}" 2>&1); then
    grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u |
        sed 's/^/not formatted (clang-format -i): /'
    exit 1
fi
