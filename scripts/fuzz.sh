#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer in build-fuzz/ and runs
# each from its seeds in tests/fuzz/<target>/.
#
#   scripts/fuzz.sh --seconds N           each target for N seconds (the CI run)
#   scripts/fuzz.sh --runs N [--jobs J]   each target for N executions in all,
#                                         shared out over J processes
#   scripts/fuzz.sh ... TARGET...         only those targets
#
# tests/fuzz/<target>.flags, when there, adds libFuzzer flags of its own;
# VELDRIX_FUZZ_BUILD names another build folder.
# New inputs go to build-fuzz/corpus/<target>/, not to the seeds; a finding
# is kept as build-fuzz/findings/<target>/crash-* and the script fails.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELDRIX_FUZZ_BUILD:-$here/build-fuzz}"

seconds=""
runs=""
jobs=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ -z "$seconds" ] && [ -z "$runs" ]; then
  echo "fuzz.sh: say --seconds N or --runs N" >&2
  exit 2
fi

bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DVELDRIX_FUZZ=ON -DVELDRIX_TESTS=OFF -DVELDRIX_BENCHMARKS=OFF >/dev/null
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(grep -v '^$' "$build/fuzz-targets.txt")
fi
# A target that does not build fails the run, never an older binary fuzzed.
ninja -C "$build" "${targets[@]/#/fuzz_}" | { grep -v '^\[' || true; }

status=0
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  findings="$build/findings/$t"
  mkdir -p "$corpus" "$findings"
  flags=()
  if [ -f "$here/tests/fuzz/$t.flags" ]; then read -r -a flags <"$here/tests/fuzz/$t.flags"; fi
  if [ -n "$runs" ]; then
    limit=(-runs=$(( (runs + jobs - 1) / jobs )))
  else
    limit=(-max_total_time="$seconds")
  fi
  start=$(date +%s%N)
  pids=()
  for ((j = 0; j < jobs; j++)); do
    # UBSan stops at the first fault; ASan's leak check stays on.
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      "$build/fuzz_$t" "${limit[@]}" "${flags[@]}" -seed=$((j + 1)) -artifact_prefix="$findings/" \
        -print_final_stats=1 "$corpus" "$here/tests/fuzz/$t" >"$build/fuzz_$t.$j.log" 2>&1 &
    pids+=($!)
  done
  result=ok
  for pid in "${pids[@]}"; do wait "$pid" || result=FOUND; done
  end=$(date +%s%N)
  [ "$result" = ok ] || status=1
  total=0
  for ((j = 0; j < jobs; j++)); do
    n=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz_$t.$j.log" | grep -o '[0-9]*$' || echo 0)
    total=$((total + n))
  done
  ms=$(( (end - start) / 1000000 ))
  printf 'fuzz %-17s %-5s %12d runs in %d.%01d s (%d process%s)\n' "$t" "$result" "$total" \
    $((ms / 1000)) $((ms % 1000 / 100)) "$jobs" "$([ "$jobs" -eq 1 ] && echo "" || echo "es")"
  if [ "$result" != ok ]; then
    cat "$build"/fuzz_"$t".*.log | grep -E '^[a-z ]+: |ERROR|SUMMARY|runtime error|Test unit written' | head -20 >&2 || true
  fi
done
exit $status
