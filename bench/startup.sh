#!/usr/bin/env bash
# Start-up time of the launcher next to the minimal SDL program, in one run.
#   bench/startup.sh [build folder, default build/release] [runs]
set -euo pipefail
build=${1:-build/release}
runs=${2:-30}
cmake --build "$build" --target zv-first-frame >/dev/null
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/launcher"
cp "$build/zarvel-launcher" "$dir/launcher/"
"$build/bench/zv-first-frame" --runs "$runs" "$build/bench/zv-startup-minimal" "$dir/launcher/zarvel-launcher"
