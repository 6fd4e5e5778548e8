# The road a user takes first, in one run of the real program: a disc
# recorded to MP3 on the CD page, its tracks found on the Library page and
# one of them played from there and heard; then, after a restart, the
# library still lists them and another plays. Uses the helpers of cdpage.sh
# and library.sh.

# journey_tone <mp3 file>: the tone that the file holds, decoded.
journey_tone() {
    mpg123 -q -s "$1" 2>/dev/null >"$E2E_DIR/decoded.raw" || return 1
    /usr/bin/python3 "$CD_TOOLS/audio-check.py" tones "$E2E_DIR/decoded.raw" 330,550,770 |
        sed -e 's/^- //' -e 's/ -$//'
}

# journey_files_hold_their_tracks: each recording is a clean MP3 stream of
# its track's tone, four seconds long.
journey_files_hold_their_tracks() {
    local track tone length
    for track in 1 2 3; do
        local file="$CD_MUSIC/ - Track $track.mp3"
        [ -z "$(mp3check -e -G "$file" 2>&1)" ] || { note "track $track: mp3check"; return 1; }
        tone=$(journey_tone "$file")
        [ "$tone" = "$(cut -d' ' -f"$track" <<<'330 550 770')" ] || {
            note "track $track holds $tone"
            return 1
        }
        length=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$E2E_DIR/decoded.raw" -n stat 2>&1 |
            awk '/^Length/ { print $3 }')
        awk -v l="${length:-0}" 'BEGIN { exit !(l > 3.8 && l < 4.2) }' || {
            note "track $track lasts $length s"
            return 1
        }
    done
}

# journey_play_row <row> <heard file>: the row double-clicked on the Library
# page; what was heard in the next seconds goes into the file.
journey_play_row() {
    lib_listen "$2" || return 1
    sleep 0.5
    # shellcheck disable=SC2046
    xdotool mousemove $(lib_row_point "$1") click --repeat 2 --delay 120 1
    sleep 3
    lib_stop_listening
}

scenario_journey_record_play_find_again() {
    cd_prepare journey zeamp3.dll
    cd_disc split 0
    LIB_LIBRARY=$CD_LIBRARY
    cd_launch
    [ -n "$CD_HWND" ] || return
    cd_command $ID_PLAY_RECORD
    check "the three tracks are recorded" cd_wait_files 3 120
    check "and each has its record in the library" cd_wait 20 cd_has_records 3
    shot journey-recorded
    check "each file holds its track's sound" journey_files_hold_their_tracks

    # The Library page lists them; the second is played from there.
    lib_open "$CD_HWND"
    lib_tree_show 4 1 3 20
    check "All Tracks lists the three recordings" lib_rows_are 3
    local heard=$E2E_DIR/heard.raw
    journey_play_row 1 "$heard" || check "a sound server runs" false
    shot journey-playing
    note "heard: $(cd_heard_tones "$heard" 330,550,770)"
    check "the second track is heard from the Library page" \
        test "$(cd_heard_tones "$heard" 330,550,770)" = 550
    cd_command $ID_PLAY_STOP
    e2e_close
    check "the program ends cleanly" test "$E2E_RC" = 0

    # Started again: the library still has the tracks, and the third plays.
    e2e_start
    CD_HWND=$(field 1 "$(main_window 40000)")
    check "the window opens again" test -n "$CD_HWND"
    [ -n "$CD_HWND" ] || return
    lib_open "$CD_HWND"
    lib_tree_show 4 1 3 20
    check "after the restart All Tracks still lists the three" lib_rows_are 3
    check "with their records unchanged" cd_has_records 3
    journey_play_row 2 "$heard" || check "a sound server runs" false
    shot journey-found-again
    check "the third track is heard after the restart" \
        test "$(cd_heard_tones "$heard" 330,550,770)" = 770
    e2e_close
    check "the program ends cleanly again" test "$E2E_RC" = 0
    check "the files are as they were recorded" journey_files_hold_their_tracks
    check "no crash" no_crash
}
