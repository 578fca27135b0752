#!/usr/bin/env bash
# Builds the data file fuzzer with clang's libFuzzer and the sanitizers, and
# runs it for a bounded time:  run_fuzz.sh BUILD_DIR SECONDS
# A crashing input is kept in BUILD_DIR (crash-…), and the whole report is
# printed; the corpus and the fuzzer's own folders are removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/../../../.."
dir=${1:-build-fuzz}
seconds=${2:-60}
cmake -S tests/core/mechfile/fuzz -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir"
dir=$(cd "$dir" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/corpus" "$scratch/tmp"
cp tests/core/mechfile/fuzz/seeds/* "$scratch/corpus"/
status=0
TMPDIR="$scratch/tmp" "$dir/fuzz_data_file" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -artifact_prefix="$dir/" "$scratch/corpus" >"$scratch/log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  cat "$scratch/log"
  echo "run_fuzz: the fuzzer failed (status $status); its input is in $dir" >&2
  exit "$status"
fi
tail -n 3 "$scratch/log"
