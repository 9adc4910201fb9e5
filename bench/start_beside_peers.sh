#!/usr/bin/env bash
# The first start to the first window shown, beside other desktop
# calculators started the same way in the same run, on the same disk:
#   scripts/with-x bench/start_beside_peers.sh [RUNS] [PROGRAM...]
# Each start in a fresh home folder under /tmp (so a first start for every
# program), in turn A B C A B C ..., timed from the launch until a window of
# the process is mapped (xdotool, polled); the programs named, or
# build/korvilon beside galculator, speedcrunch and qalculate-gtk where
# installed. Prints each start and the median per program, with the load.
set -uo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
shift || true
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  programs=(build/korvilon)
  for peer in galculator speedcrunch qalculate-gtk; do
    command -v "$peer" >/dev/null && programs+=("$peer")
  done
fi
command -v xdotool >/dev/null || { echo "xdotool is missing" >&2; exit 77; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
declare -A times
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((r = 0; r < runs; ++r)); do
  for program in "${programs[@]}"; do
    home=$(mktemp -d /tmp/kv-peer-start-XXXXXX)
    mkdir -p "$home/Documents"
    start=$(now_ms)
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache \
      "$program" >/dev/null 2>&1 &
    pid=$!
    shown=""
    for ((i = 0; i < 5000; ++i)); do
      if xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then
        shown=$(( $(now_ms) - start ))
        break
      fi
      kill -0 "$pid" 2>/dev/null || break
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    rm -rf "$home"
    times[$program]+="${shown:-none} "
    sleep 0.2
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
for program in "${programs[@]}"; do
  median=$(echo "${times[$program]}" | tr ' ' '\n' | grep -v '^$' | grep -v none | sort -n |
           awk '{a[NR]=$1} END {if (NR) print a[int((NR+1)/2)]; else print "none"}')
  printf '%-20s median %s ms   runs (ms): %s\n' "$(basename "$program")" "$median" "${times[$program]}"
done
