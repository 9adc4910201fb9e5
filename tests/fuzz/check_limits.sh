#!/usr/bin/env bash
# The fuzz runs' limits (limits.sh) on one target: a run held up for seconds
# in the middle of an input, as a busy machine holds it, does not fail; nor
# does one whose work between inputs takes longer than an input may; an
# input that takes more processor time than its budget does, with the
# harness's message.   check_limits.sh BUILD-DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
target=$1/tests/fuzz/fuzz_value_pairs
. "$root/tests/fuzz/limits.sh"
work=$(mktemp -d)
child=
trap '[ -n "$child" ] && kill -CONT "$child" 2>/dev/null; rm -rf "$work"' EXIT
export TMPDIR=$work
mkdir "$work/corpus" "$work/findings"

# Held up: stopped twice for four seconds while the run works on its
# inputs (which takes nearly all of its time, so each stop lands inside one).
"$target" "${fuzz_limits[@]}" -max_total_time=12 -artifact_prefix="$work/findings/" \
  "$work/corpus" "$root/tests/fuzz/corpus/value_pairs" >"$work/held.log" 2>&1 &
child=$!
for _ in $(seq 600); do
  grep -q -E '^#[0-9]+' "$work/held.log" && break
  sleep 0.1
done
for _ in 1 2; do
  sleep 1
  kill -STOP "$child" 2>/dev/null || break  # it has ended already
  sleep 4
  kill -CONT "$child" 2>/dev/null || true
done
if ! wait "$child"; then
  child=
  echo "a run held up for 4 s at a time failed:"
  grep -v -E '^(#[0-9]+|INFO:)' "$work/held.log" | tail -30
  exit 1
fi
child=

# Between inputs: each new input's mutation takes 2 s of processor time,
# twice the budget of an input, which takes a fraction of it.
mkdir "$work/between"
if ! KV_FUZZ_CPU_SECONDS=1 KV_FUZZ_BETWEEN_SECONDS=2 "$1/tests/fuzz/fuzz_check_between_inputs" "${fuzz_limits[@]}" \
  -runs=4 -artifact_prefix="$work/findings/" "$work/between" >"$work/between.log" 2>&1; then
  echo "a run whose work between inputs took longer than an input's budget failed:"
  grep -v -E '^(#[0-9]+|INFO:)' "$work/between.log" | tail -30
  exit 1
fi
if ! grep -q 'LLVMFuzzerCustomMutator' "$work/between.log" || ! grep -q '^Done 4 runs' "$work/between.log"; then
  echo "the run with slow work between inputs did not run its inputs through its mutator:"
  tail -30 "$work/between.log"
  exit 1
fi

# Over budget: every input takes more than a millisecond of processor time.
seed=$(find "$root/tests/fuzz/corpus/value_pairs" -type f | sort | head -1)
if KV_FUZZ_CPU_SECONDS=0.001 "$target" "${fuzz_limits[@]}" "$seed" >"$work/budget.log" 2>&1; then
  echo "an input over its processor-time budget passed"
  exit 1
fi
if ! grep -q '==FUZZ== one input took more processor time' "$work/budget.log"; then
  echo "an input over its processor-time budget failed without saying so:"
  tail -30 "$work/budget.log"
  exit 1
fi
echo "held-up run and slow work between inputs passed; input over budget stopped"
