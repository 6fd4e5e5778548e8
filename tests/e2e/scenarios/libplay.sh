# Playing a playlist from the Library page through the real window: every
# entry is heard in turn, the play status's time runs while a track plays,
# and the program, started with music files and a playlist file on its
# command line, ends cleanly afterwards. Uses the helpers of library.sh.

# libplay_time_shot <file>: the right end of the play status, where its
# time is drawn, cut out of a screenshot.
libplay_time_shot() {
    local rect x y w h
    rect=$(field 5 "$(lib_child PlayStatus)")
    [ -n "$rect" ] || return 1
    IFS=, read -r x y w h <<<"$rect"
    import -window root -crop "70x${h}+$((x + w - 74))+${y}" +repage "$1" 2>/dev/null
}

# libplay_differ <a> <b>: the two pictures do not have the same pixels.
libplay_differ() {
    /usr/bin/python3 - "$1" "$2" <<'EOF'
import sys
from PIL import Image, ImageChops
a, b = (Image.open(name).convert('RGB') for name in sys.argv[1:3])
sys.exit(1 if a.size == b.size and ImageChops.difference(a, b).getbbox() is None else 0)
EOF
}

# The tones heard, in order, with the silences between them left out.
libplay_heard() {
    lib_heard_tones "$1" | tr ' ' '\n' | grep -v '^-$' | paste -sd ' '
}

scenario_libplay_playlist_in_order() {
    lib_prepare libplay 6
    local m3u=$E2E_DIR/Away.m3u heard=$E2E_DIR/heard.raw i
    : >"$m3u"
    # Red Road (300 Hz), Slow River (400 Hz), Blue Sky (250 Hz).
    for i in 2 4 1; do
        printf '%s\r\n' "$(winpath "$LIB_MUSIC/$i.mp3")" >>"$m3u"
    done
    # Six music files and the playlist file, as a user hands them over.
    lib_launch libplay "$LIB_LIST$(winpath "$m3u")"$'\t' || return
    check "the six files were imported" lib_until 60 lib_title_count_is 6
    check "the playlist was imported" lib_until 30 lib_entries_are Away "Red Road,Slow River,Blue Sky,"
    # Tree: ..., Playlists, Away, New Playlist.
    lib_tree_show 6 1 3
    lib_listen "$heard" || {
        check "a sound server runs" false
        return
    }
    lib_row_click 0
    # shellcheck disable=SC2046
    xdotool mousemove $(lib_row_point 0) click --repeat 2 --delay 120 1
    sleep 1.5
    libplay_time_shot "$E2E_DIR/time1.png"
    sleep 2
    libplay_time_shot "$E2E_DIR/time2.png"
    shot libplay-playing
    check "the play status's time runs" test -s "$E2E_DIR/time1.png" -a -s "$E2E_DIR/time2.png"
    check "and shows another time a while later" libplay_differ "$E2E_DIR/time1.png" "$E2E_DIR/time2.png"
    # Three tracks of 6 s; the first has played for about 3.5 s, so the
    # last one plays from about 12 s to 18 s.
    sleep 9.5
    libplay_time_shot "$E2E_DIR/time3.png"
    sleep 2
    libplay_time_shot "$E2E_DIR/time4.png"
    shot libplay-last-track
    check "the time runs in the last track too" libplay_differ "$E2E_DIR/time3.png" "$E2E_DIR/time4.png"
    sleep 5
    lib_stop_listening
    local order
    order=$(libplay_heard "$heard")
    note "heard: $order"
    check "the three entries were heard in order" test "$order" = "300 400 250"
    e2e_close
    check "the program ended by itself" test "$E2E_RC" = 0
    check "no crash" no_crash
}

# libplay_boxes: the records of the dialog and message boxes shown.
libplay_boxes() { probe windows | awk -F'\t' '$3 == "#32770" && $4 == 1'; }

# libplay_answer <text> <button text>: a box that shows the text is there;
# the button is pressed (its click reaches the box as its notification).
libplay_answer() {
    local box button
    box=$(field 1 "$(probe wait-text "$1" 15000)")
    [ -n "$box" ] || return 1
    button=$(probe children "$box" | awk -F'\t' -v text="$2" '$3 == "Button" && $7 == text { print $6 "\t" $1 }' | head -n 1)
    [ -n "$button" ] || return 1
    probe post "$box" $WM_COMMAND "$(field 1 "$button")" "$(field 2 "$button")" >/dev/null
    sleep 1
}

# libplay_play_row <row>: the row of the list shown double-clicked.
libplay_play_row() {
    lib_row_click "$1"
    # shellcheck disable=SC2046
    xdotool mousemove $(lib_row_point "$1") click --repeat 2 --delay 120 1
}

LIBPLAY_PLAY_FAILED="Cantaro could not play this track."
LIBPLAY_ID_PLAY=40041
LIBPLAY_ID_NEXT=40047

# Without a sound device the player says so, once, and the transport ends up
# stopped, so that Play tries again and says so again.
scenario_libplay_says_when_there_is_no_sound_device() {
    lib_prepare libnosound
    # Wine's sound drivers off: there is no waveOut device at all.
    reg_set 'HKCU\Software\Wine\Drivers' Audio REG_SZ ""
    lib_launch libnosound "$LIB_LIST" || return
    check "the six files were imported" lib_until 60 lib_title_count_is 6
    # Tree: Master Library, Artist, Album, Genre, All Tracks.
    lib_tree_show 4 1 6
    local no_device="No sound device can play this sound"
    libplay_play_row 0
    shot libplay-no-sound-device
    check "playing a track says that there is no sound device" \
        libplay_answer "$no_device" OK
    check "and says it once" test -z "$(libplay_boxes)"
    probe post "$LIB_MAIN" $WM_COMMAND $LIBPLAY_ID_PLAY 0 >/dev/null
    check "Play tries again and says so again" libplay_answer "$no_device" OK
    shot libplay-stopped-after-failure
    check "and nothing else" test -z "$(libplay_boxes)"
    e2e_close
    check "the program ended by itself" test "$E2E_RC" = 0
    check "no crash" no_crash
}

# A track whose file the player cannot open is reported, whether Play or
# Next comes to it; one whose file has gone is asked about (the File Not
# Found dialog), and that is all.
scenario_libplay_says_when_a_track_cannot_play() {
    lib_prepare libbadfile 20
    lib_launch libbadfile "$LIB_LIST" || return
    check "the six files were imported" lib_until 60 lib_title_count_is 6
    lib_tree_show 4 1 6
    # Blue Sky (row 0) and Slow River (row 3) are no longer MP3 files; Red
    # Road (row 1) is gone.
    yes 'not music' | head -n 2000 >"$LIB_MUSIC/1.mp3"
    cp "$LIB_MUSIC/1.mp3" "$LIB_MUSIC/4.mp3"
    rm -f "$LIB_MUSIC/2.mp3"
    libplay_play_row 0
    shot libplay-cannot-play
    check "a file the player cannot open is reported" \
        libplay_answer "$LIBPLAY_PLAY_FAILED" OK
    check "once" test -z "$(libplay_boxes)"
    libplay_play_row 1
    check "a file that has gone is asked about" libplay_answer "cannot find this file" Cancel
    check "and that is all" test -z "$(libplay_boxes)"
    shot libplay-after-missing-file
    # Green Hill plays; Next goes on to Slow River.
    libplay_play_row 2
    sleep 1.5
    probe post "$LIB_MAIN" $WM_COMMAND $LIBPLAY_ID_NEXT 0 >/dev/null
    check "Next to a file the player cannot open reports it" \
        libplay_answer "$LIBPLAY_PLAY_FAILED" OK
    shot libplay-next-cannot-play
    check "once" test -z "$(libplay_boxes)"
    # Nothing plays now: Play starts that track again rather than stopping.
    probe post "$LIB_MAIN" $WM_COMMAND $LIBPLAY_ID_PLAY 0 >/dev/null
    check "Play then tries it again" libplay_answer "$LIBPLAY_PLAY_FAILED" OK
    e2e_close
    check "the program ended by itself" test "$E2E_RC" = 0
    check "no crash" no_crash
}
