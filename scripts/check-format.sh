#!/usr/bin/env bash
# Fails when a C++ file differs from the layout .clang-format gives it; prints
# the files. Run scripts/format.sh to lay them out.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/format-files.sh
clang-format --dry-run --Werror $(format_files)
