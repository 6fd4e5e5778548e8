# Start-up, the end, one instance at a time, and starting without parts.

# The splash plays the start-up sound: something is heard in the first seconds.
heard_something() {
    [ -s "$1" ] || return 1
    local peak
    peak=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$1" -n stat 2>&1 |
        awk '/Maximum amplitude/ { print $3 }')
    awk -v peak="${peak:-0}" 'BEGIN { exit !(peak > 0.01) }'
}

scenario_starts_shows_and_ends_cleanly() {
    e2e_prepare starts
    local heard=$E2E_DIR/heard.raw recorder=
    if [ -n "${PULSE_SERVER:-}" ]; then
        parec -d out.monitor --format=s16le --rate=44100 --channels=2 --latency-msec=20 \
            >"$heard" 2>/dev/null &
        recorder=$!
    fi
    e2e_start
    local main
    main=$(main_window 40000)
    check "the main window shows" test -n "$main"
    shot main
    [ -n "$recorder" ] && { sleep 2; kill "$recorder" 2>/dev/null; wait "$recorder" 2>/dev/null; }
    [ -n "$recorder" ] && check "the start-up sound is heard" heard_something "$heard"
    check "the main window is Cantaro's" test "$(field 7 "$main")" = Cantaro
    check "one instance runs" test "$(program_count)" = 1
    check "the library folder is made" test -d "$E2E_DIR/dist/db"
    check "the program's path is stored" \
        test -n "$(reg_get 'HKCR\Software\Ostrane\Cantaro\1.0\Preferences' AppPath)"
    e2e_close
    check "it ends when its window closes" test "$E2E_RC" != 124
    check "its exit code is 0" test "$E2E_RC" = 0
    check "no process of it is left" test "$(process_count)" = 0
    check "nothing crashed" no_crash
}

scenario_keys_and_mouse_reach_the_window() {
    e2e_prepare keys
    e2e_start
    local main hwnd before after
    main=$(main_window 40000)
    hwnd=$(field 1 "$main")
    check "the main window shows" test -n "$hwnd"
    before=$(field 5 "$main")
    local xid
    xid=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | head -n 1)
    [ -z "$xid" ] && xid=$(xdotool search --onlyvisible --name "Cantaro" 2>/dev/null | head -n 1)
    if [ -n "$xid" ]; then
        xdotool windowactivate --sync "$xid" 2>/dev/null
        # Ctrl+M: the accelerator of Compact mode.
        xdotool key --clearmodifiers ctrl+m
        sleep 2
        after=$(field 5 "$(probe main 2000)")
        shot compact
        check "Ctrl+M changes the window's mode" test "$before" != "$after"
        xdotool key --clearmodifiers ctrl+m
        sleep 2
        # A right click opens the context menu.
        local x y
        IFS=, read -r x y _ _ <<<"$(field 5 "$(probe main 2000)")"
        xdotool mousemove $((x + 300)) $((y + 200)) click 3
        check "a right click opens the context menu" test -n "$(probe wait-class '#32768' 5000)"
        shot context-menu
        xdotool key Escape
    else
        check "the main window is found on the screen" false
    fi
    e2e_close
    check "its exit code is 0" test "$E2E_RC" = 0
    check "nothing crashed" no_crash
}

# The library's records of imported files (TRACKS.FILE), one a line.
library_files() {
    /usr/bin/python3 - "$1" <<'EOF' 2>/dev/null
import sys
from dbfread import DBF
for record in DBF(sys.argv[1], char_decode_errors="replace"):
    print(str(record.get("FILE", "")).strip())
EOF
}

scenario_second_instance_hands_over() {
    e2e_prepare handover
    mkdir -p "$E2E_DIR/music"
    sox -n -r 44100 -c 2 -b 16 "$E2E_DIR/music/first tone.wav" synth 2 sine 440 2>/dev/null
    sox -n -r 44100 -c 2 -b 16 "$E2E_DIR/music/second.wav" synth 2 sine 660 2>/dev/null
    e2e_start
    check "the main window shows" test -n "$(main_window 40000)"

    e2e_run /action:library
    check "a second instance with an action ends with 0" test "$E2E_RC" = 0
    # A path with a blank, which Wine quotes as the shell does, and a relative
    # one from another folder.
    e2e_run "$(winpath "$E2E_DIR/music/first tone.wav")"
    check "a second instance with a quoted file ends with 0" test "$E2E_RC" = 0
    (cd "$E2E_DIR/music" && timeout 60 wine "$E2E_DIR/dist/Cantbox.exe" second.wav \
        >>"$E2E_DIR/cantaro.out" 2>>"$E2E_DIR/cantaro.err")
    check "a second instance with a relative file ends with 0" test $? = 0
    sleep 3
    check "still one instance runs" test "$(program_count)" = 1
    e2e_close
    check "its exit code is 0" test "$E2E_RC" = 0
    local files
    files=$(library_files "$E2E_DIR/dist/db/TRACKS.DBF" | tr '[:upper:]' '[:lower:]')
    check "the quoted file is in the library" grep -q 'first tone\.wav' <<<"$files"
    check "the relative file is in the library with its full path" \
        grep -q 'music\\second\.wav' <<<"$files"
    check "nothing crashed" no_crash
}

# The drive letter that the one disc image gets: the first free one from Y:
# down, as the program letters its drives.
image_drive_letter() {
    local letter
    for letter in y x w v u t s r q p; do
        [ -e "$WINEPREFIX/dosdevices/$letter:" ] || { echo "${letter^^}"; return; }
    done
}

# heard_tone <frequency>: the scenario's capture has that tone in it.
heard_tone() { cd_heard_tones "$heard" 330,550,770 | grep -qw "$1"; }

# "/play" names a CD track file: the first instance plays it once it is up,
# and a second instance hands its own track over to the first. Either plays
# only with "AutoPlay" on, and not over a track that is playing.
scenario_command_line_plays_the_track_it_names() {
    cd_prepare cmdplay
    reg_set "$CD_USER" AutoPlay REG_DWORD 1
    cd_disc split 0
    local drive heard=$E2E_DIR/heard.raw
    drive=$(image_drive_letter)
    cd_listen "$heard" || {
        check "a sound server runs" false
        return
    }
    e2e_start /play "$drive:\\Track03.cda"
    CD_HWND=$(field 1 "$(main_window 40000)")
    check "the main window opens" test -n "$CD_HWND"
    [ -n "$CD_HWND" ] || {
        cd_stop_listening
        return
    }
    cd_wait 20 heard_tone 770
    sleep 1
    cd_command $ID_PLAY_STOP
    sleep 1
    e2e_run /play "$drive:\\Track01.cda"
    check "the second instance ends with 0" test "$E2E_RC" = 0
    cd_wait 20 heard_tone 330
    sleep 1
    cd_command $ID_PLAY_STOP
    sleep 1
    cd_stop_listening
    local tones
    tones=$(cd_heard_tones "$heard" 330,550,770)
    note "heard: $tones"
    check "the third track, then the first one handed over, are heard" \
        test "${tones:0:7}" = "770 330"
    e2e_close
    check "its exit code is 0" test "$E2E_RC" = 0
    check "nothing crashed" no_crash
}

scenario_two_started_together_end_as_one() {
    e2e_prepare together
    e2e_start
    local first=$E2E_PID
    e2e_start
    local second=$E2E_PID
    check "the main window shows" test -n "$(main_window 40000)"
    sleep 3
    check "one instance is left" test "$(program_count)" = 1
    check "one process is left" test "$(process_count)" = 1
    E2E_PID=$first
    kill -0 "$first" 2>/dev/null || E2E_PID=$second
    e2e_close
    check "the one left ends with 0" test "$E2E_RC" = 0
    check "nothing crashed" no_crash
}

scenario_broken_installation_is_told() {
    e2e_prepare unregistered nosetup
    e2e_start
    local box
    box=$(probe wait-text "VellPlayer Q5 installation" 40000)
    check "the message about the installation shows" test -n "$box"
    shot installation-message
    [ -n "$box" ] && probe post "$(field 1 "$box")" $WM_COMMAND $IDOK 0 >/dev/null
    e2e_wait_exit 20
    check "it ends with 0" test "$E2E_RC" = 0
    check "no main window was made" test -z "$(probe main 100)"
}

# starts_without <what> <how>: the program starts and ends cleanly without it.
starts_and_ends() {
    e2e_start
    check "the main window shows without $1" test -n "$(main_window 40000)"
    e2e_close
    check "it ends with 0 without $1" test "$E2E_RC" = 0
    check "nothing crashed without $1" no_crash
    e2e_finish
}

scenario_starts_without_cd_drive_or_sound() {
    e2e_prepare nodrive
    sed -i 's/^image1=.*/image1=/' "$E2E_DIR/dist/components.ini"
    starts_and_ends "a CD drive"
    e2e_prepare nosound
    (
        # No sound server: the program finds no sound card.
        export PULSE_SERVER=unix:$E2E_DIR/no-sound-here
        starts_and_ends "a sound card"
        [ "$E2E_SCENARIO_FAILED" = 0 ]
    ) || E2E_SCENARIO_FAILED=1
}

scenario_starts_without_each_optional_dll() {
    local dll
    for dll in mmcdda32.dll zpasdk.dll zcdinfo.dll znetdtct.dll zeasdk.dll zeamp3.dll \
        zeawave.dll zclsvc.dll zdwnmgr.dll DUNZIP32.dll drconv.dll vlrs3260.dll \
        update/wkup3260.dll; do
        [ -f "$E2E_DIST/$dll" ] || continue
        e2e_prepare "without-${dll//\//-}"
        rm -f "$E2E_DIR/dist/$dll"
        starts_and_ends "$dll"
    done
}

scenario_first_run_sets_up_the_tray() {
    e2e_prepare firstrun
    wine reg delete 'HKCR\Software\Ostrane\Cantaro\1.0\Preferences' /v FirstTime /f >/dev/null 2>&1
    e2e_start
    check "the main window shows" test -n "$(main_window 40000)"
    # The first run asks its questions first: Finish at once takes what it offers.
    check "the configuration wizard opens" press_in_window "Introduction" Return
    check "the wizard finishes" press_in_window "Configuration Options" Return
    local tray
    tray=$(probe find-class CantaroSystray 20000)
    check "the tray program runs" test -n "$tray"
    check "the tray program starts with the session" \
        grep -q 'zsystray.exe' <<<"$(reg_get 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' CantaroSystray)"
    check "the first run is done" \
        test "$(reg_get 'HKCR\Software\Ostrane\Cantaro\1.0\Preferences' FirstTime)" = 0x0
    # The tray takes the play state; it ends on WM_CLOSE.
    if [ -n "$tray" ]; then
        probe post "$(field 1 "$tray")" $WM_TRAY_PLAY_STATE 1 0 >/dev/null
        probe post "$(field 1 "$tray")" $WM_CLOSE 0 0 >/dev/null
        check "the tray program ends on WM_CLOSE" probe gone-class CantaroSystray 10000
    fi
    e2e_close
    check "its exit code is 0" test "$E2E_RC" = 0
    check "nothing crashed" no_crash
}
