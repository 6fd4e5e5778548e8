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
