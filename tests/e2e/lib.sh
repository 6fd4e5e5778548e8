# What the end-to-end scenarios share; sourced by tests/e2e/run.
#
# Each scenario gets a copy of dist/ and a Wine prefix of its own under
# $E2E_WORK/<scenario>, starts the real Cantbox.exe there and drives it with
# the probe (commands and messages), xdotool (mouse and keys), its files and
# what the sound server heard.

E2E_PASSED=0
E2E_FAILED=0
E2E_FAILURES=()

# The program's window messages that the scenarios send.
WM_CLOSE=16
WM_COMMAND=273
IDOK=1
WM_TRAY_PLAY_STATE=4624
WM_TRAY_QUERY_ACTIVE=4629

note() { printf '    %s\n' "$*" >&2; }

# check <description> <command...>: one expectation of the running scenario.
check() {
    local what=$1
    shift
    if "$@"; then
        note "ok: $what"
    else
        note "FAILED: $what"
        E2E_SCENARIO_FAILED=1
    fi
}

# e2e_prepare <name> [setup|nosetup]: a fresh copy of dist/ and a prefix.
e2e_prepare() {
    E2E_NAME=$1
    E2E_DIR=$E2E_WORK/$1
    E2E_DIRS+=("$E2E_DIR")
    rm -rf "$E2E_DIR" && mkdir -p "$E2E_DIR"
    cp -a "$E2E_DIST" "$E2E_DIR/dist"
    clone_wine_prefix "$E2E_DIR/prefix"
    export WINEPREFIX=$E2E_DIR/prefix
    if [ "${2:-setup}" = setup ]; then
        (cd "$E2E_DIR/dist" && wine cmd /c setup.cmd) >"$E2E_DIR/setup.log" 2>&1 ||
            note "setup.cmd failed: $(tr -d '\r' <"$E2E_DIR/setup.log")"
        # Past the first run, unless a scenario wants it.
        reg_set 'HKCR\Software\Ostrane\Cantaro\1.0\Preferences' FirstTime REG_DWORD 0
    fi
}

reg_set() {
    wine reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null 2>&1
}

reg_get() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v name="$2" '$1 == name { $1 = ""; $2 = ""; sub(/^  */, ""); print }'
}

# Windows form of a path in the scenario's folder.
winpath() { windows_path "$1"; }

probe() {
    wine "$E2E_PROBE" "$@" 2>/dev/null | tr -d '\r'
}

# e2e_start [arguments]: starts the program in the background.
e2e_start() {
    (cd "$E2E_DIR/dist" && exec wine "$E2E_DIR/dist/Cantbox.exe" "$@") \
        >>"$E2E_DIR/cantaro.out" 2>>"$E2E_DIR/cantaro.err" &
    E2E_PID=$!
}

# e2e_run [arguments]: runs the program to its end; E2E_RC is its exit code.
e2e_run() {
    (cd "$E2E_DIR/dist" && exec timeout 60 wine "$E2E_DIR/dist/Cantbox.exe" "$@") \
        >>"$E2E_DIR/cantaro.out" 2>>"$E2E_DIR/cantaro.err"
    E2E_RC=$?
}

# The main window's record (probe format) once it is shown; empty when it
# does not come within the time.
main_window() {
    probe main "${1:-30000}" | head -n 1
}

field() { cut -f "$1" <<<"$2"; }

# e2e_wait_exit [seconds]: waits for the started program; E2E_RC is its code
# (124 when it did not end in time).
e2e_wait_exit() {
    local seconds=${1:-20} i
    for ((i = 0; i < seconds * 10; i++)); do
        if ! kill -0 "$E2E_PID" 2>/dev/null; then
            wait "$E2E_PID"
            E2E_RC=$?
            return 0
        fi
        sleep 0.1
    done
    E2E_RC=124
    return 1
}

# How many of the scenario's programs run (Cantbox.exe of its own copy).
program_count() {
    local count
    count=$(probe count-class CantaroClassDJX)
    echo "${count:-0}"
}

# Processes of the program in the scenario's own prefix.
process_count() {
    local pid count=0
    for pid in $(pgrep -f 'Cantbox\.exe' 2>/dev/null); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" &&
            count=$((count + 1))
    done
    echo "$count"
}

# Closes the program through its window and waits for it to end.
e2e_close() {
    local main hwnd
    main=$(main_window 2000)
    hwnd=$(field 1 "$main")
    [ -n "$hwnd" ] && probe post "$hwnd" $WM_CLOSE 0 0 >/dev/null
    e2e_wait_exit 30
}

# press_in_window <title> <key...>: waits (up to 20 s) for a shown window of
# that exact title, brings it to the front and types the keys into it.
press_in_window() {
    local title=$1 pattern xid i
    shift
    pattern=$(sed 's/[][\.*^$()+?{}|]/\\&/g' <<<"$title")
    for ((i = 0; i < 100; i++)); do
        xid=$(xdotool search --onlyvisible --name "^${pattern}\$" 2>/dev/null | head -n 1)
        [ -n "$xid" ] && break
        sleep 0.2
    done
    [ -n "$xid" ] || return 1
    xdotool windowactivate --sync "$xid" 2>/dev/null
    sleep 0.3
    xdotool key --clearmodifiers --delay 100 "$@"
    sleep 0.5
}

shot() {
    [ -n "${DISPLAY:-}" ] && import -window root "$E2E_DIR/$1.png" 2>/dev/null
    return 0
}

# A crash report of the checked build, or of Wine, in the program's output.
no_crash() {
    ! grep -q -e 'fatal exception 0x' -e 'Unhandled exception' -e 'Unhandled page fault' \
        "$E2E_DIR/cantaro.err" 2>/dev/null
}

# Ends whatever still runs in the scenario's prefix.
e2e_finish() {
    [ -n "${E2E_PID:-}" ] && kill "$E2E_PID" 2>/dev/null
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    E2E_PID=
}

# run_scenario <function>: runs one scenario and counts it.
run_scenario() {
    local name=$1
    say "e2e: ${name#scenario_}"
    E2E_SCENARIO_FAILED=0
    E2E_PID=
    E2E_DIRS=()
    "$name"
    e2e_finish
    if [ "$E2E_SCENARIO_FAILED" = 0 ]; then
        E2E_PASSED=$((E2E_PASSED + 1))
        # A passed scenario's copies and prefixes go; a failed one's stay to be looked at.
        [ -n "${CANTARO_KEEP_WORK:-}" ] || rm -rf "${E2E_DIRS[@]}"
    else
        E2E_FAILED=$((E2E_FAILED + 1))
        E2E_FAILURES+=("${name#scenario_}")
        [ -f "${E2E_DIR:-}/cantaro.err" ] && tail -n 30 "$E2E_DIR/cantaro.err" | sed 's/^/    | /' >&2
    fi
}
