#!/usr/bin/env bash
# Lays out every C++ file of the project by .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/format-files.sh
clang-format -i $(format_files)
