#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer in build-fuzz/ and runs
# each from its seeds in tests/fuzz/<target>/.
#
#   scripts/fuzz.sh --seconds N    each target for N seconds (the CI run)
#   scripts/fuzz.sh --runs N       each target for N executions
#   scripts/fuzz.sh ... TARGET...  only those targets
#
# New inputs go to build-fuzz/corpus/<target>/, not to the seeds; a finding
# is kept as build-fuzz/findings/<target>/crash-* and the script fails.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build-fuzz"

limit=()
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) limit=(-runs="$2"); shift 2 ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#limit[@]} -eq 0 ]; then
  echo "fuzz.sh: say --seconds N or --runs N" >&2
  exit 2
fi

bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DVELDRIX_FUZZ=ON -DVELDRIX_TESTS=OFF -DVELDRIX_BENCHMARKS=OFF >/dev/null
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(grep -v '^$' "$build/fuzz-targets.txt")
fi
ninja -C "$build" "${targets[@]/#/fuzz_}"

status=0
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  findings="$build/findings/$t"
  mkdir -p "$corpus" "$findings"
  start=$(date +%s%N)
  # ASan's leak check stays on; UBSan stops at the first fault.
  if UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
     "$build/fuzz_$t" "${limit[@]}" -artifact_prefix="$findings/" -print_final_stats=1 \
       "$corpus" "$here/tests/fuzz/$t" >"$build/fuzz_$t.log" 2>&1; then
    result=ok
  else
    result=FOUND
    status=1
  fi
  end=$(date +%s%N)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz_$t.log" | grep -o '[0-9]*$' || echo "?")
  ms=$(( (end - start) / 1000000 ))
  printf 'fuzz %-14s %-5s %12s runs in %d.%01d s\n' "$t" "$result" "$runs" $((ms / 1000)) $((ms % 1000 / 100))
  if [ "$result" != ok ]; then
    grep -E 'ERROR|SUMMARY|: .*\[|runtime error|Test unit written' "$build/fuzz_$t.log" | head -20 >&2 || true
  fi
done
exit $status
