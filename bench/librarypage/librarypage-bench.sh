#!/usr/bin/env bash
# The Library page benchmark: each step on 50,000 tracks may take at most
# 15 times as long as on 5,000, and should take under a second.
#
#   bench/librarypage/librarypage-bench.sh      (CANTARO_BUILD as for scripts/build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib/env.sh"
. "$CANTARO_ROOT/scripts/lib/build.sh"
. "$CANTARO_ROOT/scripts/lib/wine.sh"
. "$CANTARO_ROOT/scripts/lib/session.sh"

build_preset x64-release x64 librarypage_bench zpasdk
ensure_wine_template
work=$CANTARO_BUILD/bench-work/librarypage
rm -rf "$work" && mkdir -p "$work/files" "$work/bin"
# Beside the playback component, as the program is in its dist folder.
cp "$CANTARO_BUILD/x64/bench/librarypage_bench.exe" "$CANTARO_BUILD/x64/dist/zpasdk.dll" "$work/bin/"
clone_wine_prefix "$work/prefix"
export WINEPREFIX=$work/prefix WINEDEBUG=-all
[ -n "${DISPLAY:-}" ] || start_session

output=$(wine "$work/bin/librarypage_bench.exe" "$(windows_path "$work/files")" |
    tr -d '\r')
wineserver -k 2>/dev/null || true
awk '/^STEP/ { t[$2 " " $3] = $4; if (!($3 in seen)) { seen[$3] = 1; order[++n] = $3 } }
END {
    printf "The Library page'"'"'s steps on 5,000 and on 50,000 tracks:\n"
    for (i = 1; i <= n; i++) {
        s = order[i]; small = t["5000 " s]; large = t["50000 " s]
        growth = small > 0 ? large / small : 0
        printf "  %-14s %8.3f s %8.3f s   x%6.2f (at most x15) %s%s\n", s, small, large, growth,
            (growth <= 15 || large < 0.05) ? "ok" : "GROWS TOO FAST",
            large < 1 ? "" : "  (over a second)"
        if (ENVIRON["CANTARO_BENCH_TABLE"] != "")
            printf("Library page: %s, 50,000 tracks\t%.3f s\t5,000 tracks %.3f s\tx%.2f\tat most x15 (aim under 1 s)\t%s\n",
                s, large, small, growth, (growth <= 15 || large < 0.05) ? "ok" : "missed") >> ENVIRON["CANTARO_BENCH_TABLE"]
    }
}' <<<"$output"
