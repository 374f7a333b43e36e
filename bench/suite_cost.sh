#!/bin/bash
# The cost of the test suite as CI pays it: a fresh clone of HEAD, the steps of
# .ci/run timed one by one (the programs built as `make run` builds them, then
# `make test` in its two halves: build, CTest) and in all. Prints wall time and
# CPU-minutes (user + system of every process the step waited for) and the ten
# most expensive tests by CTest's own figures.
#   bench/suite_cost.sh [folder]   (default: a new folder under /tmp; kept afterwards)
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$(mktemp -d /tmp/zvk_suite_cost_XXXXXX)}
git clone -q "$src" "$work/clone"
cd "$work/clone"
make deps >/dev/null

total0=$(date +%s.%N)
cpu0=$(awk '{print $14+$15+$16+$17}' /proc/$$/stat)

# Runs a step and prints its wall time and CPU-minutes.
step() {
    local name=$1; shift
    local t0 t1 before after
    t0=$(date +%s.%N)
    before=$(awk '{print $14+$15+$16+$17}' /proc/$$/stat)
    "$@" > "$work/$name.log" 2>&1 || { echo "$name failed: see $work/$name.log"; exit 1; }
    after=$(awk '{print $14+$15+$16+$17}' /proc/$$/stat)
    t1=$(date +%s.%N)
    awk -v n="$name" -v w0="$t0" -v w1="$t1" -v c="$((after - before))" -v hz="$(getconf CLK_TCK)" \
        'BEGIN { printf "%-8s wall %6.1f s   cpu %6.1f min\n", n, w1 - w0, c / hz / 60 }'
}

# The same steps as .ci/run: `make build`, then `make test` in two halves.
step programs make build
step build make test-build
step ctest make test-run
awk -v w0="$total0" -v w1="$(date +%s.%N)" -v c="$(( $(awk '{print $14+$15+$16+$17}' /proc/$$/stat) - cpu0 ))" \
    -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%-8s wall %6.1f s   cpu %6.1f min\n", "all", w1 - w0, c / hz / 60 }'
awk '/Test +#/ { sub(/ sec$/, ""); print $NF, $4 }' "$work/ctest.log" | sort -rn | head -10 |
    awk '{ printf "  %8.1f s  %s\n", $1, $2 }'
echo "logs in $work"
