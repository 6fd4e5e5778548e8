#!/usr/bin/env bash
# Start-up of the program beside Wine's own notepad: from the start of the
# process to its first painted window, with an empty library and a warm Wine
# server, three runs each after one run to warm up; then the program's
# processor use while it sits idle. scripts/bench runs it after building the
# 64-bit release; by hand: bench/startup.sh <dist folder>
set -euo pipefail
. "$(dirname "$0")/../scripts/lib/env.sh"
. "$CANTARO_ROOT/scripts/lib/wine.sh"
. "$CANTARO_ROOT/scripts/lib/session.sh"

dist=$(cd "${1:-$CANTARO_BUILD/x64/dist}" && pwd)
[ -f "$dist/Cantbox.exe" ] || die "no Cantbox.exe in $dist"
work=$CANTARO_BUILD/bench-work/startup
rm -rf "$work" && mkdir -p "$work"
ensure_wine_template
clone_wine_prefix "$work/prefix"
export WINEPREFIX=$work/prefix WINEDEBUG=-all
[ -n "${DISPLAY:-}" ] || start_session

x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -static -o "$work/startup_timer.exe" \
    "$CANTARO_ROOT/bench/startup/StartupTimer.cpp" || die "the start-up timer does not build"
cp -a "$dist" "$work/dist"
(cd "$work/dist" && wine cmd /c setup.cmd) >/dev/null 2>&1
wine reg add 'HKCR\Software\Ostrane\Cantaro\1.0\Preferences' /v FirstTime /t REG_DWORD /d 0 /f \
    >/dev/null 2>&1
# No splash and no start-up sound: both wait on nothing that is measured here.
wine reg add 'HKCU\Software\Ostrane\Cantaro\1.0\Preferences' /v PlayAudioSig /t REG_DWORD /d 0 \
    /f >/dev/null 2>&1

# A warm server: it stays up between the runs (and ends with this script).
wineserver -p 2>/dev/null || true
trap 'wineserver -k 2>/dev/null || true; stop_session' EXIT
timer() { wine "$work/startup_timer.exe" "$@" 2>/dev/null | tr -d '\r'; }
notepad='C:\windows\notepad.exe'
program=$(windows_path "$work/dist/Cantbox.exe")

# One run of each to warm up (the library is made on the first).
timer "$notepad" Notepad 1 >/dev/null
timer "$program" @main 1 >/dev/null
peer=$(timer "$notepad" Notepad 3)
ours=$(timer "$program" @main 3 10)

median() { sed -n 's/^START_MS //p' | sort -n | awk '{ v[NR] = $1 } END { print (NR ? v[int((NR + 1) / 2)] : "nan") }'; }
peer_ms=$(median <<<"$peer")
ours_ms=$(median <<<"$ours")
idle=$(sed -n 's/^IDLE_PERCENT //p' <<<"$ours")
awk -v ours="$ours_ms" -v peer="$peer_ms" -v idle="${idle:-nan}" 'BEGIN {
    printf "Start to first painted window, empty library, warm Wine server (median of 3):\n"
    printf "  %-22s %8.0f ms\n  %-22s %8.0f ms   x%.2f of notepad\n", "notepad", peer, "Cantaro", ours, ours / peer
    printf "Idle processor use of Cantaro over 10 s: %.2f %% of one core (at most 1 %%) %s\n",
        idle, idle < 1 ? "ok" : "TOO BUSY"
    if (ENVIRON["CANTARO_BENCH_TABLE"] != "")
        printf("Start to first paint\t%.0f ms\tnotepad %.0f ms\tx%.2f\tat most x3\t%s\n",
            ours, peer, ours / peer, ours <= 3 * peer ? "ok" : "missed") >> ENVIRON["CANTARO_BENCH_TABLE"]
    if (ENVIRON["CANTARO_BENCH_TABLE"] != "")
        printf("Idle processor use\t%.2f %%\t-\t-\tunder 1 %%\t%s\n",
            idle, idle < 1 ? "ok" : "missed") >> ENVIRON["CANTARO_BENCH_TABLE"]
}'
