# The main window: its two modes, the colour schemes of Compact mode, and
# the place and size it keeps from one run to the next.

PREFERENCES='HKCU\Software\Ostrane\Cantaro\1.0\Preferences'
# The menu's command of Ctrl+M: Compact mode and back.
ID_VIEW_COMPACT=40032
# The screen of the test session.
SCREEN_WIDTH=1280
SCREEN_HEIGHT=1024

# wait_main_change <record before> [tenths]: the main window's record once
# its place or size differs from the one before (empty when it stays).
wait_main_change() {
    local before=$1 tries=${2:-50} now i
    for ((i = 0; i < tries; i++)); do
        now=$(probe main 1000 | head -n 1)
        [ -n "$now" ] && [ "$(field 5 "$now")" != "$(field 5 "$before")" ] && {
            echo "$now"
            return 0
        }
        sleep 0.1
    done
    return 1
}

# eventually <command...>: the command succeeds within five seconds. A mode
# change sizes the window and sets its shape in separate steps.
eventually() {
    local i
    for ((i = 0; i < 50; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

has_shape() { [ "$(probe region "$1")" != none ]; }
has_no_shape() { [ "$(probe region "$1")" = none ]; }
# main_at <x,y,width,height>: the main window is there.
main_at() { [ "$(field 5 "$(probe main 1000 | head -n 1)")" = "$1" ]; }

# on_screen <x,y,width,height>: the whole rectangle lies on the screen.
on_screen() {
    local x y width height
    IFS=, read -r x y width height <<<"$1"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le $SCREEN_WIDTH ] &&
        [ $((y + height)) -le $SCREEN_HEIGHT ]
}

same_shape() { [ -n "$1" ] && [ "$1" = "$2" ]; }

# show_scheme <BkColor>: one run with the stored scheme; prints the Compact
# window's region digest.
show_scheme() {
    local value=$1 main hwnd compact region
    reg_set "$PREFERENCES" BkColor REG_DWORD "$value"
    reg_set "$PREFERENCES" CompactMode REG_DWORD 0
    e2e_start
    main=$(main_window 40000)
    hwnd=$(field 1 "$main")
    check "BkColor $value: the main window shows" test -n "$hwnd"
    [ -n "$hwnd" ] || return
    check "BkColor $value: Normal mode has no shape" test "$(probe region "$hwnd")" = none
    shot "scheme-$value-normal"
    probe post "$hwnd" $WM_COMMAND $ID_VIEW_COMPACT 0 >/dev/null
    check "BkColor $value: the window turns Compact" test -n "$(wait_main_change "$main")"
    check "BkColor $value: the Compact window has a shape" eventually has_shape "$hwnd"
    sleep 0.3
    compact=$(probe main 1000 | head -n 1)
    region=$(probe region "$hwnd")
    check "BkColor $value: the Compact window is shown" test "$(field 4 "$compact")" = 1
    check "BkColor $value: the Compact window lies on the screen" on_screen "$(field 5 "$compact")"
    check "BkColor $value: its shape is not a plain rectangle" \
        test "$(cut -f 1 <<<"$region")" = complex
    # The shape's box fits the window.
    local width height
    IFS=, read -r _ _ width height <<<"$(field 5 "$compact")"
    check "BkColor $value: the shape fits the window" \
        test "$(cut -f 2 <<<"$region" | cut -d, -f 3,4)" = "$width,$height"
    sleep 0.5
    shot "scheme-$value-compact"
    SCHEME_DIGEST=$(cut -f 4 <<<"$region")
    # Back to Normal, which takes its own place and size again.
    probe post "$hwnd" $WM_COMMAND $ID_VIEW_COMPACT 0 >/dev/null
    check "BkColor $value: Normal mode comes back at its place and size" \
        eventually main_at "$(field 5 "$main")"
    check "BkColor $value: Normal mode drops the shape" eventually has_no_shape "$hwnd"
    e2e_close
    check "BkColor $value: it exits with 0" test "$E2E_RC" = 0
}

scenario_every_scheme_in_both_modes() {
    e2e_prepare schemes
    local value digests=()
    for value in 0 1 2 3 4; do
        SCHEME_DIGEST=
        show_scheme "$value"
        digests+=("$SCHEME_DIGEST")
    done
    check "the five schemes have five shapes" \
        test "$(printf '%s\n' "${digests[@]}" | grep . | sort -u | wc -l)" = 5
    # A stored number that names no scheme selects the first one.
    SCHEME_DIGEST=
    show_scheme 7
    check "BkColor 7 shows scheme 0" same_shape "$SCHEME_DIGEST" "${digests[0]}"
    check "BkColor 7 is stored as 0" test "$(reg_get "$PREFERENCES" BkColor)" = 0x0
    check "nothing crashed" no_crash
}

scenario_placement_is_kept_across_a_restart() {
    e2e_prepare placement
    local main hwnd moved again
    e2e_start
    main=$(main_window 40000)
    hwnd=$(field 1 "$main")
    check "the main window shows" test -n "$hwnd"
    probe move "$hwnd" 210 130 720 520 >/dev/null
    moved=$(wait_main_change "$main")
    check "the window moves" test -n "$moved"
    check "the window takes the new size" \
        test "$(field 5 "$moved" | cut -d, -f 3,4)" = 720,520
    shot placement-moved
    e2e_close
    check "it exits with 0" test "$E2E_RC" = 0
    check "the size is stored" test "$(reg_get "$PREFERENCES" InitFrameWidth)" = 0x2d0
    e2e_finish

    e2e_start
    again=$(main_window 40000)
    check "the window comes back" test -n "$again"
    check "the window comes back at the same place and size" \
        test "$(field 5 "$again")" = "$(field 5 "$moved")"
    shot placement-restarted
    e2e_close
    check "it exits with 0 again" test "$E2E_RC" = 0
    e2e_finish

    # A place far off the screen (a display that has gone) is brought back.
    local center
    for center in 5000,4000 4294962296,4294963296; do
        reg_set "$PREFERENCES" InitFrameHCenter REG_DWORD "${center%,*}"
        reg_set "$PREFERENCES" InitFrameVCenter REG_DWORD "${center#*,}"
        e2e_start
        again=$(main_window 40000)
        check "the window shows for a saved centre at $center" test -n "$again"
        check "the window saved at $center is brought onto the screen" \
            on_screen "$(field 5 "$again")"
        check "the window saved at $center keeps its size" \
            test "$(field 5 "$again" | cut -d, -f 3,4)" = 720,520
        shot "placement-offscreen-${center%,*}"
        e2e_close
        check "it exits with 0 after $center" test "$E2E_RC" = 0
        e2e_finish
    done
    check "nothing crashed" no_crash
}
