#!/usr/bin/env bash
# The track-list benchmark: filling and sorting 50,000 rows may take at most
# 15 times as long as 5,000 (the work grows by n log n, about 13 times).
#
#   bench/tracklist/tracklist-bench.sh      (CANTARO_BUILD as for scripts/build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib/env.sh"
. "$CANTARO_ROOT/scripts/lib/build.sh"
. "$CANTARO_ROOT/scripts/lib/wine.sh"
. "$CANTARO_ROOT/scripts/lib/session.sh"

build_preset x64-release x64 tracklist_bench
ensure_wine_template
work=$CANTARO_BUILD/bench-work/tracklist
rm -rf "$work" && mkdir -p "$work"
clone_wine_prefix "$work/prefix"
export WINEPREFIX=$work/prefix WINEDEBUG=-all
[ -n "${DISPLAY:-}" ] || start_session

output=$(wine "$CANTARO_BUILD/x64/bench/tracklist_bench.exe" | tr -d '\r')
wineserver -k 2>/dev/null || true
awk '/^FILL_SORT/ { rows[NR] = $2; fill[NR] = $3; sort[NR] = $4; n = NR }
END {
    printf "Showing a track list, then filling every row and sorting four times (title, artist, length twice):\n"
    for (i = 1; i <= n; i++)
        printf "  %6d rows   show %7.3f s   fill and sort %7.3f s   total %7.3f s\n",
            rows[i], fill[i], sort[i], fill[i] + sort[i]
    small = fill[1] + sort[1]; large = fill[n] + sort[n]
    growth = small > 0 ? large / small : 0
    printf "  50,000 against 5,000 rows: x%.2f (at most x15) %s\n", growth,
        growth <= 15 ? "ok" : "GROWS TOO FAST"
    if (ENVIRON["CANTARO_BENCH_TABLE"] != "")
        printf("Track list fill and sort, 50,000 rows\t%.3f s\t5,000 rows %.3f s\tx%.2f\tat most x15\t%s\n",
            large, small, growth, growth <= 15 ? "ok" : "missed") >> ENVIRON["CANTARO_BENCH_TABLE"]
}' <<<"$output"
