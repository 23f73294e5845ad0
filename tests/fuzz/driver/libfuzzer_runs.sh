#!/usr/bin/env bash
# CTest's run of a libFuzzer program: its seeds plus a fixed number of runs from a fixed random
# seed. What it finds new goes to a scratch folder emptied first, never into the seed folder.
#   libfuzzer_runs.sh PROGRAM RUNS SEED_DIR SCRATCH_DIR
set -euo pipefail
program=$1 runs=$2 seeds=$3 scratch=$4
rm -rf "$scratch"
mkdir -p "$scratch"
exec "$program" -runs="$runs" -seed=1 -timeout=60 -artifact_prefix="$scratch/" "$scratch" "$seeds"
