# What every fuzz run keeps to, sourced by scripts/fuzz and by the check of
# these limits (tests/fuzz/check_limits.sh), with the repository's folder in
# $root.
# An input is judged by the processor time it takes (the harness,
# fuzz_main.cpp, ends the run past KV_FUZZ_CPU_SECONDS for one input), never
# by wall-clock time, which a busy machine stretches. libFuzzer's own limit
# counts wall-clock time: it stays far above any input's processor time and
# only catches an input that waits without working (a pipe, a lock).
export KV_FUZZ_CPU_SECONDS=${KV_FUZZ_CPU_SECONDS:-2}
fuzz_wall=${KV_FUZZ_WALL_SECONDS:-30}
fuzz_limits=(-timeout="$fuzz_wall" -rss_limit_mb=1024)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export ASAN_SYMBOLIZER_PATH="${ASAN_SYMBOLIZER_PATH:-/usr/bin/llvm-symbolizer-14}"
