#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tool folder need,
# only when one of them is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=$(cat .ci/packages)
missing=
for p in $packages; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then SUDO=; else SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y $missing
