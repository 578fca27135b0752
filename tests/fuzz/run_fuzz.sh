#!/usr/bin/env bash
# Builds the data file fuzzer with clang's libFuzzer and the sanitizers, and
# runs it for a bounded time:  run_fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=${1:-build-fuzz}
seconds=${2:-60}
cmake -S tests/fuzz -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp tests/fuzz/seeds/* "$corpus"/
"$dir/fuzz_data_file" -max_total_time="$seconds" -max_len=4096 -timeout=10 "$corpus" 2>&1 | tail -n 3
