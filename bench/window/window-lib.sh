# What the benchmarks through the real window share; sourced after
# scripts/lib/env.sh, wine.sh and session.sh. Each benchmark runs the release
# Cantbox.exe from a copy of dist/ in a Wine prefix of its own, on a display
# and sound server of its own, and drives it with the end-to-end probe and the
# helpers of tests/e2e/lib.sh.
. "$CANTARO_ROOT/tests/e2e/lib.sh"

WINDOW_MACHINE='HKCR\Software\Ostrane\Cantaro\1.0\Preferences'
WINDOW_USER='HKCU\Software\Ostrane\Cantaro\1.0\Preferences'
WINDOW_LEGACY='HKCR\Software\Ostrane\Cantaro\Preferences'
WINDOW_RUN='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

# window_probe <work>: the probe, built beside the work (the release tree has
# no tests); sets E2E_PROBE.
window_probe() {
    E2E_PROBE=$1/cantaro_probe.exe
    x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -static -I "$CANTARO_ROOT" -o "$E2E_PROBE" \
        "$CANTARO_ROOT"/tests/e2e/probe/*.cpp -luser32 -lgdi32 || die "the probe does not build"
}

# window_session <name>: the benchmark's work folder under the build, its own
# screen and sound server (ended with the script), and the probe.
window_session() {
    E2E_DIST=$CANTARO_BUILD/x64/dist
    E2E_WORK=$CANTARO_BUILD/bench-work/window-$1
    rm -rf "$E2E_WORK" && mkdir -p "$E2E_WORK"
    export WINEDEBUG=-all
    start_session
    trap 'e2e_finish >/dev/null 2>&1 || true; stop_session' EXIT
    window_probe "$E2E_WORK"
}

# window_prepare <name> <music> <library>: a copy of dist/ and a prefix under
# $E2E_WORK/<name>, past the first run, its recordings going to <music> and
# its library in <library>, with no questions, no start-up sound, no
# listening and no tray program (the probe stands in for it).
window_prepare() {
    e2e_prepare "$1"
    window_folders "$2" "$3"
    local name
    for name in PlayWhenRecording AutoPlay PlayAudioSig; do
        reg_set "$WINDOW_USER" "$name" REG_DWORD 0
    done
    for name in AskedToTest SetCDOverride SkipHowToPlay; do
        reg_set "$WINDOW_USER" "$name" REG_DWORD 1
    done
    wine reg delete "$WINDOW_RUN" /v CantaroSystray /f >/dev/null 2>&1 || true
}

# window_folders <music> <library>: where recordings and the library go.
window_folders() {
    mkdir -p "$1" "$2"
    reg_set "$WINDOW_MACHINE" DestAudioPath REG_SZ "$(winpath "$1")\\"
    reg_set "$WINDOW_LEGACY" DatabasePath REG_SZ "$(winpath "$2")\\"
}

# window_launch: starts the program; WINDOW_HWND is its main window, empty
# when it did not come.
window_launch() {
    e2e_start "$@"
    WINDOW_HWND=$(field 1 "$(main_window 60000)")
    [ -n "$WINDOW_HWND" ] || note "the main window did not open: $(tail -n 5 "$E2E_DIR/cantaro.err" 2>/dev/null)"
}

# window_library_count <library>: how many tracks the library holds.
window_library_count() {
    /usr/bin/python3 - "$1/TRACKS.DBF" <<'PY' 2>/dev/null || echo 0
import sys
from dbfread import DBF
print(sum(1 for _ in DBF(sys.argv[1], ignore_missing_memofile=True, char_decode_errors="replace")))
PY
}
