# The Library page: music handed over on the command line shows in the
# library, the page's tree state is kept across a restart, and its lists
# are drawn without a crash.

LIB_USER='HKCU\Software\Ostrane\Cantaro\1.0\Preferences'
LIB_LEGACY='HKCR\Software\Ostrane\Cantaro\Preferences'
# The View menu's "Music Library", and Compact mode and back.
ID_VIEW_LIBRARY=40034
ID_VIEW_COMPACT=40032

# lib_show <main window>: Normal mode, on the Library page.
lib_show() {
    [ "$(probe region "$1")" != none ] && probe post "$1" $WM_COMMAND $ID_VIEW_COMPACT 0 >/dev/null
    sleep 2
    probe post "$1" $WM_COMMAND $ID_VIEW_LIBRARY 0 >/dev/null
    sleep 2
}

# lib_prepare <name>: a scenario with its own library and six tagged MP3 files.
lib_prepare() {
    e2e_prepare "$1"
    LIB_MUSIC=$E2E_DIR/music
    LIB_LIBRARY=$E2E_DIR/library
    mkdir -p "$LIB_MUSIC" "$LIB_LIBRARY"
    reg_set "$LIB_LEGACY" DatabasePath REG_SZ "$(winpath "$LIB_LIBRARY")\\"
    reg_set "$LIB_USER" CompactMode REG_DWORD 0
    local spec title artist album genre i=0
    for spec in "Blue Sky|Anna Bell|Morning|Pop" "Red Road|Anna Bell|Morning|Pop" \
        "Green Hill|Carl Dane|Evening|Rock" "Slow River|Dora Eve|Waters|Jazz"; do
        i=$((i + 1))
        IFS='|' read -r title artist album genre <<<"$spec"
        sox -n -r 44100 -c 2 -b 16 "$E2E_DIR/tone.wav" synth 2 sine $((200 + i * 50)) vol 0.3
        lame --quiet -b 128 --tt "$title" --ta "$artist" --tl "$album" --tg "$genre" \
            --id3v1-only "$E2E_DIR/tone.wav" "$LIB_MUSIC/$i.mp3"
    done
    LIB_LIST=""
    for i in 1 2 3 4; do
        LIB_LIST+="$(winpath "$LIB_MUSIC/$i.mp3")"$'\t'
    done
}

scenario_library_tree_state() {
    lib_prepare library_tree_state
    e2e_start "$LIB_LIST"
    local main hwnd
    main=$(main_window)
    hwnd=$(field 1 "$main")
    check "the main window shows" test -n "$hwnd"
    sleep 3
    lib_show "$hwnd"
    shot library-master
    e2e_close
    check "the program ended by itself" test "$E2E_RC" = 0
    check "no crash" no_crash
    local expanded selected
    expanded=$(reg_get "$LIB_USER" ExpandedNodes)
    selected=$(reg_get "$LIB_USER" SelectedNode)
    note "ExpandedNodes:$expanded SelectedNode:$selected"
    check "Master Library was saved expanded" grep -q '^ *7 0 0 -1 1' <<<"$expanded"
    check "a selected node was saved" test -n "$selected"

    # Artist expanded and its first value selected, as a user left them.
    reg_set "$LIB_USER" ExpandedNodes REG_SZ " 7 0 0 -1 1 5 1 0 0 1 6 0 -1 -1 1"
    reg_set "$LIB_USER" SelectedNode REG_SZ " 5 1 0 0 7 0 0 -1"
    e2e_start
    main=$(main_window)
    hwnd=$(field 1 "$main")
    lib_show "$hwnd"
    shot library-restored
    e2e_close
    check "no crash after the restart" no_crash
    expanded=$(reg_get "$LIB_USER" ExpandedNodes)
    check "Artist stayed expanded" grep -q ' 5 1 0 0 1' <<<"$expanded"
    check "Artist stayed selected" grep -q '^ *5 1 0 0 7 0 0 -1' <<<"$(reg_get "$LIB_USER" SelectedNode)"
}
