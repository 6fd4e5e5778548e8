# The wizards through the real windows: the configuration wizard of a first
# start, by Finish at once and by every page; the same wizard and the Import
# Tracks wizard from the menu; the open dialog's import; and the DiscRelay
# import, by copying and by moving. Keys go through xdotool, as a user's do;
# the probe reads what the windows show.

WIZ_MACHINE='HKCR\Software\Ostrane\Cantaro\1.0\Preferences'
WIZ_USER='HKCU\Software\Ostrane\Cantaro\1.0\Preferences'
WIZ_LEGACY='HKCR\Software\Ostrane\Cantaro\Preferences'
# Menu commands.
WIZ_ID_FILE_OPEN=40016
WIZ_ID_OPTIONS_WIZARD=207
WIZ_ID_OPTIONS_SEARCH_DISK=40015
WIZ_ID_OPTIONS_IMPORT_DISCRELAY=40064
# The frame's buttons.
WIZ_NEXT=102
WIZ_BACK=103
WIZ_FINISH=104
WIZ_CANCEL=2
# Controls of the pages.
WIZ_SUMMARY=1407
WIZ_FIND_YES=1227
WIZ_FIND_NO=1228
WIZ_DRIVES=1231
WIZ_SCAN_TRACKS=1232
WIZ_SCAN_PLAYLISTS=1239
WIZ_SCAN_TRACK_DETAILS=1110
WIZ_SCAN_PLAYLIST_DETAILS=1244
WIZ_DETAILS_TEXT=1242
WIZ_DETAILS_LIST=1243
WIZ_AUTOSTART=1245
WIZ_FORMAT_LIST=1427
WIZ_FOLDER_EDIT=1204
WIZ_RESULT_HEADING=1220
WIZ_RESULT_SUMMARY=1223
WIZ_DR_TEXT=1100
WIZ_DR_FOLDER_LIST=1103
WIZ_DR_NEEDED=1109
WIZ_SHEET_FINISH=12325
# Window messages.
WIZ_WM_SETTEXT=12
WIZ_BM_GETCHECK=240
WIZ_CB_SELECTSTRING=333
WIZ_LB_GETCOUNT=395
WIZ_LB_GETCURSEL=392
WIZ_LB_SELECTSTRING=396

# wiz_prepare <name>: a first start whose music folder and library are the
# scenario's own, with a drive M: that holds music to find.
wiz_prepare() {
    e2e_prepare "$1"
    WIZ_MUSIC=$E2E_DIR/music
    WIZ_LIBRARY=$E2E_DIR/library
    WIZ_DISK=$E2E_DIR/disk-m
    mkdir -p "$WIZ_MUSIC" "$WIZ_LIBRARY" "$WIZ_DISK"
    reg_set "$WIZ_MACHINE" DestAudioPath REG_SZ "$(winpath "$WIZ_MUSIC")\\"
    reg_set "$WIZ_LEGACY" DatabasePath REG_SZ "$(winpath "$WIZ_LIBRARY")\\"
    reg_set "$WIZ_MACHINE" DefEADll REG_SZ zeawave.dll
    ln -sfn "$WIZ_DISK" "$WINEPREFIX/dosdevices/m:"
    # Wine's mount manager learns of drives when it starts.
    wiz_restart_wine
}

wiz_restart_wine() {
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
}

# wiz_first_start: the next start is an installation's first.
wiz_first_start() {
    reg_set "$WIZ_MACHINE" FirstTime REG_DWORD 1
}

# wiz_tone <file> <seconds> [frequency]: a WAV file of a sine tone.
wiz_tone() {
    mkdir -p "$(dirname "$1")"
    sox -n -r 44100 -c 2 -b 16 "$1" synth "$2" sine "${3:-440}" 2>/dev/null
}

# wiz_mp3 <file> <seconds>: an MP3 file, at 320 kbit/s so that a few seconds
# pass the scan's 100 KB.
wiz_mp3() {
    local wav=$E2E_DIR/tone-$$.wav
    wiz_tone "$wav" "$2" 550
    mkdir -p "$(dirname "$1")"
    lame --quiet -b 320 "$wav" "$1"
    rm -f "$wav"
}

# wiz_dialog <title> [tries]: the program's shown dialog with that title.
wiz_dialog() {
    local title=$1 tries=${2:-100} i hwnd
    for ((i = 0; i < tries; i++)); do
        hwnd=$(probe windows | awk -F'\t' -v t="$title" '$3 == "#32770" && $4 == 1 && $7 == t { print $1; exit }')
        [ -n "$hwnd" ] && { echo "$hwnd"; return 0; }
        sleep 0.2
    done
    return 1
}

# wiz_gone <title> [tries]: true once no shown dialog has that title.
wiz_gone() {
    local tries=${2:-50} i
    for ((i = 0; i < tries; i++)); do
        wiz_dialog "$1" 1 >/dev/null || return 0
        sleep 0.2
    done
    return 1
}

# wiz_item <dialog> <id>: the dialog's descendant with that control id.
wiz_item() {
    probe children "$1" | awk -F'\t' -v id="$2" '$6 == id { print $1; exit }'
}

wiz_text() {
    probe children "$1" | awk -F'\t' -v id="$2" '$6 == id { print $7; exit }'
}

wiz_shown() {
    [ "$(probe children "$1" | awk -F'\t' -v id="$2" '$6 == id { print $4; exit }')" = 1 ]
}

wiz_hidden() { ! wiz_shown "$@"; }

wiz_enabled() {
    [ "$(probe enabled "$(wiz_item "$1" "$2")")" = 1 ]
}

wiz_checked() {
    [ "$(probe send "$(wiz_item "$1" "$2")" $WIZ_BM_GETCHECK 0 0)" = 1 ]
}

# wiz_keys <title> <key...>: brings the window with that title to the front
# and types the keys into it.
wiz_keys() {
    local title=$1 xid pattern
    shift
    pattern=$(sed 's/[][\.*^$()+?{}|]/\\&/g' <<<"$title")
    xid=$(xdotool search --onlyvisible --name "^${pattern}\$" 2>/dev/null | head -n 1)
    if [ -z "$xid" ]; then
        note "no window '$title' on the screen for the keys $*"
        return 1
    fi
    xdotool windowactivate --sync "$xid" 2>/dev/null
    sleep 0.3
    xdotool key --clearmodifiers --delay 100 "$@"
    sleep 0.5
}

# wiz_page <title>: waits for the wizard's frame to show that page; sets
# WIZ_FRAME. A page that does not come ends the walk of the scenario.
wiz_page() {
    WIZ_FRAME=$(wiz_dialog "$1" 100)
    check "the page \"$1\" shows" test -n "$WIZ_FRAME"
    [ -n "$WIZ_FRAME" ] && shot "page-$(tr -c 'A-Za-z0-9' - <<<"$1" | tr -s -)"
    [ -n "$WIZ_FRAME" ]
}

# The library's tracks (TRACKS.FILE) and playlists (PLAYLIST.NAME), lower case.
wiz_library_column() {
    /usr/bin/python3 - "$1" "$2" <<'EOF' 2>/dev/null | tr '[:upper:]' '[:lower:]'
import sys
from dbfread import DBF
for record in DBF(sys.argv[1], char_decode_errors="replace"):
    if not record.get("DELETED"):
        print(str(record.get(sys.argv[2], "")).strip())
EOF
}

wiz_tracks() { wiz_library_column "$WIZ_LIBRARY/TRACKS.DBF" FILE; }
wiz_playlists() { wiz_library_column "$WIZ_LIBRARY/PLAYLIST.DBF" NAME; }

wiz_main_command() {
    probe post "$(field 1 "$(main_window 2000)")" $WM_COMMAND "$1" 0 >/dev/null
}

scenario_wizard_first_start_finish_at_once() {
    wiz_prepare wizard-finish
    wiz_first_start
    e2e_start
    wiz_page "Introduction" || return
    check "Cancel is greyed on the introduction" test "$(probe enabled "$(wiz_item "$WIZ_FRAME" $WIZ_CANCEL)")" = 0
    wiz_keys "Introduction" Return
    wiz_page "Configuration Options" || return
    check "Next reads Change" test "$(wiz_text "$WIZ_FRAME" $WIZ_NEXT)" = "C&hange >"
    check "the summary names the music folder" \
        grep -qF "Your default media folder will be $(winpath "$WIZ_MUSIC")\\" <<<"$(probe children "$WIZ_FRAME")"
    check "Finish can be pressed" wiz_enabled "$WIZ_FRAME" $WIZ_FINISH
    # Finish is the default button: Enter ends the wizard.
    wiz_keys "Configuration Options" Return
    check "the wizard ends" wiz_gone "Configuration Options"
    check "the main window shows" test -n "$(main_window 20000)"
    shot after-wizard
    check "the first run is done" test "$(reg_get "$WIZ_MACHINE" FirstTime)" = 0x0
    # The drive of the demo disc is known from cdroms.cfg: no test is due.
    check "the drive counts as tested" test "$(reg_get "$WIZ_USER" AskedToTest)" = 0x1
    check "the drive test counts as done" test "$(reg_get "$WIZ_USER" FinishedTest)" = 0x1
    check "pages never shown write nothing (AutoStart)" test -z "$(reg_get "$WIZ_USER" AutoRecord)"
    check "pages never shown write nothing (format)" test "$(reg_get "$WIZ_MACHINE" DefEADll)" = zeawave.dll
    check "the music folder stays" \
        test "$(reg_get "$WIZ_MACHINE" DestAudioPath)" = "$(winpath "$WIZ_MUSIC")\\"
    e2e_close
    check "it ends with 0" test "$E2E_RC" = 0
    check "nothing crashed" no_crash
}

# wiz_scan_music: what the scan of M: finds (a track and a playlist of two
# WAV files) and what it leaves (a small MP3, one in the Recycle Bin).
wiz_scan_music() {
    wiz_mp3 "$WIZ_DISK/Music/found.mp3" 5
    wiz_tone "$WIZ_DISK/Music/first.wav" 1 330
    wiz_tone "$WIZ_DISK/Music/second.wav" 1 660
    printf 'first.wav\r\nsecond.wav\r\n' >"$WIZ_DISK/Music/mix.m3u"
    wiz_mp3 "$WIZ_DISK/Music/small.mp3" 1
    wiz_mp3 "$WIZ_DISK/RECYCLER/gone.mp3" 5
}

# wiz_scan <frame title> <results title>: picks M: on the drive choice page,
# runs the scan and waits for the results.
wiz_scan() {
    check "Next reads Start Search" test "$(wiz_text "$WIZ_FRAME" $WIZ_NEXT)" = "&Start Search >"
    probe send-text "$(wiz_item "$WIZ_FRAME" $WIZ_DRIVES)" $WIZ_CB_SELECTSTRING -1 "M:" >/dev/null
    check "drive M: can be chosen" test "$(wiz_text "$WIZ_FRAME" $WIZ_DRIVES)" = "M:"
    wiz_keys "$1" alt+s
    wiz_page "$2" || return 1
    check "the scan found the track" \
        test "$(wiz_text "$WIZ_FRAME" $WIZ_SCAN_TRACKS)" = "Cantaro imported (1) tracks."
    check "the scan found the playlist" \
        test "$(wiz_text "$WIZ_FRAME" $WIZ_SCAN_PLAYLISTS)" = "Cantaro imported (1) playlists."
}

# wiz_details <frame title> <key> <heading> [paths]: a Details button by its
# key, and the number of paths it lists (1 unless told).
wiz_details() {
    wiz_keys "$1" "$2"
    local details
    details=$(wiz_dialog "Import Results - Details" 50)
    check "$2 opens the details" test -n "$details"
    [ -n "$details" ] || return 1
    shot "details-$2"
    check "the details say what they list ($3)" test "$(wiz_text "$details" $WIZ_DETAILS_TEXT)" = "$3"
    check "the details list the paths ($3)" \
        test "$(probe send "$(wiz_item "$details" $WIZ_DETAILS_LIST)" $WIZ_LB_GETCOUNT 0 0)" = "${4:-1}"
    wiz_keys "Import Results - Details" Return
    check "the details close on Enter" wiz_gone "Import Results - Details"
}

scenario_wizard_first_start_by_every_page() {
    wiz_prepare wizard-pages
    wiz_first_start
    wiz_scan_music
    # No drive in cdroms.cfg: the drive test is due, and its two pages come.
    rm -f "$E2E_DIR/dist/cdroms.cfg"
    local records=$E2E_DIR/records
    mkdir -p "$records"
    e2e_start
    wiz_page "Introduction" || return
    wiz_keys "Introduction" Return
    wiz_page "Configuration Options" || return
    wiz_keys "Configuration Options" alt+h

    local total=9 step=1 title
    title="Configuration - Audio Playback - Step 1 of 9"
    if wiz_dialog "$title" 10 >/dev/null; then
        wiz_page "$title" || return
        check "the default player box starts ticked" wiz_checked "$WIZ_FRAME" 1049
        wiz_keys "$title" Return
        step=2
    else
        # Without the client service's page there are eight steps.
        total=8
        note "no Audio Playback page: eight steps"
    fi

    title="Configuration - Find Music - Step $step of $total"
    wiz_page "$title" || return
    check "No is the first choice" wiz_checked "$WIZ_FRAME" $WIZ_FIND_NO
    check "Finish can be pressed on Find Music" wiz_enabled "$WIZ_FRAME" $WIZ_FINISH
    wiz_keys "$title" alt+y
    check "Yes makes Next read Find Music" test "$(wiz_text "$WIZ_FRAME" $WIZ_NEXT)" = "&Find Music >"
    wiz_keys "$title" alt+f
    step=$((step + 1))
    title="Configuration - Find Music - Step $step of $total"
    wiz_page "$title" || return
    step=$((step + 1))
    local results="Configuration - Find Music - Results - Step $step of $total"
    wiz_scan "$title" "$results" || return
    wiz_details "$results" alt+d "Cantaro imported the following (1) tracks:"
    wiz_details "$results" alt+e "Cantaro imported the following (1) playlists:"
    wiz_keys "$results" Return

    step=$((step + 1))
    title="Configuration - AutoStart - Step $step of $total"
    wiz_page "$title" || return
    check "AutoStart starts ticked" wiz_checked "$WIZ_FRAME" $WIZ_AUTOSTART
    wiz_keys "$title" alt+e
    check "Alt+E unticks AutoStart" test "$(probe send "$(wiz_item "$WIZ_FRAME" $WIZ_AUTOSTART)" $WIZ_BM_GETCHECK 0 0)" = 0
    wiz_keys "$title" Return
    check "AutoStart is written as the page is left" test "$(reg_get "$WIZ_USER" AutoRecord)" = 0x0

    step=$((step + 1))
    title="Configuration - CD Recording Options - Step $step of $total"
    wiz_page "$title" || return
    # The format list's label takes the focus there; Down picks MP3.
    wiz_keys "$title" alt+f Down
    shot format-mp3
    check "MP3 is the chosen format" \
        test "$(probe send "$(wiz_item "$WIZ_FRAME" $WIZ_FORMAT_LIST)" $WIZ_LB_GETCURSEL 0 0)" = 1
    wiz_keys "$title" Return
    check "the MP3 encoder is written as the page is left" \
        test "$(reg_get "$WIZ_MACHINE" DefEADll)" = zeamp3.dll

    step=$((step + 1))
    title="Configuration - Music File Location - Step $step of $total"
    wiz_page "$title" || return
    check "the folder shows the music folder" \
        test "$(wiz_text "$WIZ_FRAME" $WIZ_FOLDER_EDIT)" = "$(winpath "$WIZ_MUSIC")\\"
    probe send-text "$(wiz_item "$WIZ_FRAME" $WIZ_FOLDER_EDIT)" $WIZ_WM_SETTEXT 0 "$(winpath "$records")" >/dev/null
    wiz_keys "$title" Return
    check "the music folder is written" \
        test "$(reg_get "$WIZ_MACHINE" DestAudioPath)" = "$(winpath "$records")\\"

    step=$((step + 1))
    title="Recording Options - Step $step of $total"
    wiz_page "$title" || return
    check "Yes starts the test" test "$(wiz_text "$WIZ_FRAME" $WIZ_NEXT)" = "&Start Test >"
    wiz_keys "$title" alt+s
    local examining
    examining=$(wiz_dialog "Examining System" 100)
    check "the drive test runs" test -n "$examining"
    shot drive-test
    step=$((step + 1))
    title="Recording Options - Step $step of $total"
    wiz_page "$title" || return
    for ((i = 0; i < 300; i++)); do
        [ "$(wiz_text "$WIZ_FRAME" $WIZ_RESULT_HEADING)" = "Test Complete." ] && break
        sleep 0.2
    done
    check "the test is complete" test "$(wiz_text "$WIZ_FRAME" $WIZ_RESULT_HEADING)" = "Test Complete."
    check "the summary says digital recording" \
        grep -qF "* Digital Recording" <<<"$(probe children "$WIZ_FRAME")"
    check "Finish is the one way on" wiz_enabled "$WIZ_FRAME" $WIZ_FINISH
    wiz_keys "$title" Return
    check "the wizard ends" wiz_gone "$title"
    check "the main window shows" test -n "$(main_window 20000)"

    check "the first run is done" test "$(reg_get "$WIZ_MACHINE" FirstTime)" = 0x0
    check "the drive test is asked" test "$(reg_get "$WIZ_USER" AskedToTest)" = 0x1
    check "the drive test is done" test "$(reg_get "$WIZ_USER" FinishedTest)" = 0x1
    check "the demo drive reads digitally" test "$(reg_get "$WIZ_MACHINE" ExtractMode)" = 0x0
    check "the new music folder is there" test -d "$records"
    local tracks
    tracks=$(wiz_tracks)
    check "the scanned MP3 is in the library" grep -q 'music\\found\.mp3$' <<<"$tracks"
    check "the playlist's WAV files are in the library" grep -q 'music\\second\.wav$' <<<"$tracks"
    check "the small MP3 is not" test -z "$(grep 'small\.mp3' <<<"$tracks")"
    check "the Recycle Bin's MP3 is not" test -z "$(grep 'gone\.mp3' <<<"$tracks")"
    check "the playlist is in the library" grep -q 'mix' <<<"$(wiz_playlists)"
    e2e_close
    check "it ends with 0" test "$E2E_RC" = 0
    check "nothing crashed" no_crash
}

scenario_wizard_first_start_declines_and_postpones() {
    wiz_prepare wizard-declines
    wiz_first_start
    rm -f "$E2E_DIR/dist/cdroms.cfg"
    e2e_start
    wiz_page "Introduction" || return
    wiz_keys "Introduction" Return
    wiz_page "Configuration Options" || return
    wiz_keys "Configuration Options" alt+h
    local title="Configuration - Audio Playback - Step 1 of 9"
    wiz_page "$title" || return
    # Once Cantaro holds the music types, unticking the default player asks
    # first; Cancel there keeps the tick.
    local box
    box=$(wiz_item "$WIZ_FRAME" 1049)
    probe send "$box" 245 0 0 >/dev/null
    check "unticked, Advanced is greyed" test "$(probe enabled "$(wiz_item "$WIZ_FRAME" 1050)")" = 0
    probe send "$box" 245 0 0 >/dev/null
    check "ticked again, Advanced can be pressed" wiz_enabled "$WIZ_FRAME" 1050
    probe post "$box" 245 0 0 >/dev/null
    local confirm i
    for ((i = 0; i < 50; i++)); do
        confirm=$(probe windows | awk -F'\t' -v t="$title" -v f="$WIZ_FRAME" \
            '$3 == "#32770" && $4 == 1 && $7 == t && $1 != f { print $1; exit }')
        [ -n "$confirm" ] && break
        sleep 0.2
    done
    check "unticking the default player asks" test -n "$confirm"
    shot confirm-file-types
    if [ -n "$confirm" ]; then
        check "the question offers Continue" test "$(wiz_text "$confirm" 1051)" = "Co&ntinue"
        probe post "$confirm" $WM_COMMAND $WIZ_CANCEL 0 >/dev/null
        sleep 1
        check "Cancel keeps the default player ticked" wiz_checked "$WIZ_FRAME" 1049
    fi
    wiz_keys "$title" Return

    title="Configuration - Find Music - Step 2 of 9"
    wiz_page "$title" || return
    # No scan: Next goes past the two scan pages, and Back comes back.
    wiz_keys "$title" Return
    wiz_page "Configuration - AutoStart - Step 5 of 9" || return
    wiz_keys "Configuration - AutoStart - Step 5 of 9" alt+b
    wiz_page "$title" || return
    wiz_keys "$title" Return
    wiz_page "Configuration - AutoStart - Step 5 of 9" || return
    wiz_keys "Configuration - AutoStart - Step 5 of 9" Return
    check "AutoStart is written as it stands" test "$(reg_get "$WIZ_USER" AutoRecord)" = 0x1
    wiz_page "Configuration - CD Recording Options - Step 6 of 9" || return
    check "an unknown encoder starts on the first format" \
        test "$(probe send "$(wiz_item "$WIZ_FRAME" $WIZ_FORMAT_LIST)" $WIZ_LB_GETCURSEL 0 0)" = 0
    wiz_keys "Configuration - CD Recording Options - Step 6 of 9" Return
    check "the first format's encoder is written" test "$(reg_get "$WIZ_MACHINE" DefEADll)" = zeasdk.dll
    wiz_page "Configuration - Music File Location - Step 7 of 9" || return
    wiz_keys "Configuration - Music File Location - Step 7 of 9" Return

    title="Recording Options - Step 8 of 9"
    wiz_page "$title" || return
    wiz_keys "$title" alt+n
    check "No makes Next read Skip Test" test "$(wiz_text "$WIZ_FRAME" $WIZ_NEXT)" = "&Skip Test >"
    check "No hides the prompt for a disc" wiz_hidden "$WIZ_FRAME" 1209
    wiz_keys "$title" Return
    wiz_page "Recording Options - Step 9 of 9" || return
    check "the test is skipped" test "$(wiz_text "$WIZ_FRAME" $WIZ_RESULT_HEADING)" = "Test Skipped."
    check "the summary is hidden" test "$(probe children "$WIZ_FRAME" | awk -F'\t' -v id=$WIZ_RESULT_SUMMARY '$6 == id { print $4 }')" = 0
    wiz_keys "Recording Options - Step 9 of 9" alt+b
    wiz_page "$title" || return
    # Cancel on a recording page offers to postpone; its second button
    # goes back to the wizard, OK ends it.
    wiz_keys "$title" Escape
    local postpone
    postpone=$(wiz_dialog "Postpone Recording Options" 50)
    check "Cancel offers to postpone" test -n "$postpone"
    shot postpone
    wiz_keys "Postpone Recording Options" Escape
    check "its Cancel goes back" wiz_gone "Postpone Recording Options"
    check "the wizard stays" test -n "$(wiz_dialog "$title" 5)"
    wiz_keys "$title" Escape
    postpone=$(wiz_dialog "Postpone Recording Options" 50)
    check "Cancel offers to postpone again" test -n "$postpone"
    wiz_keys "Postpone Recording Options" Return
    check "OK ends the wizard" wiz_gone "$title"
    check "the main window shows" test -n "$(main_window 20000)"
    check "the first run is done" test "$(reg_get "$WIZ_MACHINE" FirstTime)" = 0x0
    check "the skipped test counts as asked" test "$(reg_get "$WIZ_USER" AskedToTest)" = 0x1
    check "the test is not done" test "$(reg_get "$WIZ_USER" FinishedTest)" != 0x1
    e2e_close
    check "it ends with 0" test "$E2E_RC" = 0
    check "nothing crashed" no_crash
}

scenario_wizards_from_the_menu() {
    wiz_prepare wizard-menu
    wiz_mp3 "$WIZ_DISK/Albums/one.mp3" 5
    wiz_mp3 "$WIZ_DISK/Albums/two.mp3" 5
    e2e_start
    check "the main window shows" test -n "$(main_window 40000)"

    # Again from the menu: no introduction and no drive test.
    wiz_main_command $WIZ_ID_OPTIONS_WIZARD
    local title="Configuration - Audio Playback - Step 1 of 7"
    wiz_page "$title" || return
    check "there is no way back from the first page" \
        test "$(probe enabled "$(wiz_item "$WIZ_FRAME" $WIZ_BACK)")" = 0
    wiz_keys "$title" Return
    wiz_page "Configuration - Find Music - Step 2 of 7" || return
    wiz_keys "Configuration - Find Music - Step 2 of 7" Return
    wiz_page "Configuration - AutoStart - Step 5 of 7" || return
    wiz_keys "Configuration - AutoStart - Step 5 of 7" Return Return
    title="Configuration - Music File Location - Step 7 of 7"
    wiz_page "$title" || return
    check "the music folder is the last page" wiz_enabled "$WIZ_FRAME" $WIZ_FINISH
    check "no Next after it" test "$(probe enabled "$(wiz_item "$WIZ_FRAME" $WIZ_NEXT)")" = 0
    wiz_keys "$title" Escape
    check "Cancel ends the wizard" wiz_gone "$title"

    # The Import Tracks wizard: one drive, two tracks, no playlist.
    wiz_main_command $WIZ_ID_OPTIONS_SEARCH_DISK
    wiz_page "Import Tracks - Step 1 of 2" || return
    check "Next reads Start Search" test "$(wiz_text "$WIZ_FRAME" $WIZ_NEXT)" = "&Start Search >"
    probe send-text "$(wiz_item "$WIZ_FRAME" $WIZ_DRIVES)" $WIZ_CB_SELECTSTRING -1 "M:" >/dev/null
    wiz_keys "Import Tracks - Step 1 of 2" alt+s
    title="Import Tracks - Results - Step 2 of 2"
    wiz_page "$title" || return
    check "both tracks are imported" \
        test "$(wiz_text "$WIZ_FRAME" $WIZ_SCAN_TRACKS)" = "Cantaro imported (2) tracks."
    check "no playlist is found" \
        test "$(wiz_text "$WIZ_FRAME" $WIZ_SCAN_PLAYLISTS)" = "Cantaro found no playlists to import."
    check "the playlists' Details button is hidden" wiz_hidden "$WIZ_FRAME" $WIZ_SCAN_PLAYLIST_DETAILS
    wiz_details "$title" alt+d "Cantaro imported the following (2) tracks:" 2
    wiz_keys "$title" Return
    check "Finish ends the wizard" wiz_gone "$title"
    local tracks
    tracks=$(wiz_tracks)
    check "the first track is in the library" grep -q 'albums\\one\.mp3$' <<<"$tracks"
    check "the second track is in the library" grep -q 'albums\\two\.mp3$' <<<"$tracks"
    e2e_close
    check "it ends with 0" test "$E2E_RC" = 0
    check "nothing crashed" no_crash
}

# wiz_results_box <name>: the text of the import's result box, which it then
# closes.
wiz_results_box() {
    local box
    box=$(wiz_dialog "Import Tracks - Results" 100)
    [ -n "$box" ] || return 1
    shot "import-results-$1"
    # The message runs over several lines of the records.
    probe children "$box"
    wiz_keys "Import Tracks - Results" Return
    wiz_gone "Import Tracks - Results" >/dev/null
}

scenario_open_dialog_imports_chosen_files() {
    wiz_prepare open-dialog
    local folder=$E2E_DIR/chosen
    wiz_tone "$folder/first.wav" 1 330
    wiz_tone "$folder/second.wav" 1 440
    wiz_tone "$folder/third.wav" 1 550
    printf 'first.wav\r\nthird.wav\r\n' >"$folder/mix.m3u"
    e2e_start
    check "the main window shows" test -n "$(main_window 40000)"

    wiz_main_command $WIZ_ID_FILE_OPEN
    local open
    open=$(wiz_dialog "Import Music Files" 100)
    check "the open dialog shows" test -n "$open"
    [ -n "$open" ] || return
    shot open-dialog
    # Into the folder, then three of its files at once.
    wiz_keys "Import Music Files" ctrl+a
    xdotool type --delay 20 "$(winpath "$folder")"
    xdotool key Return
    sleep 1
    xdotool type --delay 20 '"first.wav" "second.wav" "third.wav"'
    xdotool key Return
    local text
    text=$(wiz_results_box tracks)
    check "three tracks are imported" grep -qF "Cantaro has imported (3) tracks." <<<"$text"
    check "they are these tracks" grep -qF "You will be able to play these tracks from:" <<<"$text"

    # The dialog starts in the folder of the last import: a bare name is found.
    wiz_main_command $WIZ_ID_FILE_OPEN
    check "the open dialog shows again" test -n "$(wiz_dialog "Import Music Files" 100)"
    wiz_keys "Import Music Files" ctrl+a
    xdotool type --delay 20 "mix.m3u"
    xdotool key Return
    text=$(wiz_results_box playlist)
    check "one playlist is imported" grep -qF "Cantaro has imported (1) playlist." <<<"$text"
    check "it is this playlist" grep -qF "You will be able to play this playlist from:" <<<"$text"

    local tracks
    tracks=$(wiz_tracks)
    check "the chosen files are in the library" \
        test "$(grep -c 'chosen\\.*\.wav$' <<<"$tracks")" = 3
    check "the playlist is in the library" grep -q 'mix' <<<"$(wiz_playlists)"
    e2e_close
    check "it ends with 0" test "$E2E_RC" = 0
    check "nothing crashed" no_crash
}

# wiz_discrelay <folder> <playlist> <title...>: a DiscRelay installation in the
# profile-file form that drconv.dll reads, with a VellAudio file (a minute of
# noise in Ogg Vorbis, some 600 KB) per title; the playlist file lies in a subfolder and plays every
# title.
wiz_discrelay() {
    local folder=$1 playlist=$2 index=0 name
    shift 2
    mkdir -p "$folder/audio" "$folder/lists"
    printf 'MZ' >"$folder/discrelay.exe"
    printf 'library' >"$folder/ZavadoRuze.zed"
    {
        printf '[Titles]\r\nCount=%d\r\n' $#
        for name in "$@"; do
            printf '[Title%d]\r\nArtist=DiscRelay Band\r\nTitle=%s\r\nFile=audio\\%s.xu\r\n' \
                $index "$name" "$name"
            sox -n -r 44100 -c 2 -t ogg "$folder/audio/$name.xu" synth 60 whitenoise 2>/dev/null
            index=$((index + 1))
        done
    } >"$folder/drxufdb.ini"
    {
        printf '[PlayLists]\r\nCount=1\r\n[PlayList0]\r\nName=%s\r\nCount=%d\r\n' "$playlist" $#
        for ((index = 0; index < $#; index++)); do
            printf 'Title%d=%d\r\n' $index $index
        done
    } >"$folder/lists/xuplists.ini"
}

# wiz_sheet: the DiscRelay import's sheet, by its page title.
wiz_sheet() {
    WIZ_FRAME=$(wiz_dialog "DiscRelay Import" "${1:-100}")
    [ -n "$WIZ_FRAME" ]
}

# wiz_discrelay_run <folder> <copy|move>: one run of the DiscRelay import that
# picks that installation (the order of the list is the search's).
wiz_discrelay_run() {
    local folder=$1 mode=$2 list i
    wiz_main_command $WIZ_ID_OPTIONS_IMPORT_DISCRELAY
    wiz_sheet || { check "the DiscRelay import opens" false; return 1; }
    shot "discrelay-intro-$mode"
    wiz_keys "DiscRelay Import" alt+n
    # The search runs over the fixed drives and then shows what it found.
    for ((i = 0; i < 300; i++)); do
        list=$(wiz_item "$WIZ_FRAME" $WIZ_DR_FOLDER_LIST)
        [ -n "$list" ] && wiz_shown "$WIZ_FRAME" $WIZ_DR_FOLDER_LIST && break
        sleep 0.2
    done
    shot "discrelay-folders-$mode"
    check "both installations are offered ($mode)" \
        test "$(probe send "$list" $WIZ_LB_GETCOUNT 0 0)" = 2
    check "the first is chosen ($mode)" test "$(probe send "$list" $WIZ_LB_GETCURSEL 0 0)" = 0
    check "$folder can be chosen" \
        test "$(probe send-text "$list" $WIZ_LB_SELECTSTRING -1 "$folder")" -ge 0
    wiz_keys "DiscRelay Import" alt+n
    sleep 1
    check "Copy is the first choice ($mode)" wiz_checked "$WIZ_FRAME" 1105
    check "copying needs the titles' size ($mode)" \
        grep -qw -- "$(wiz_text "$WIZ_FRAME" $WIZ_DR_NEEDED)" <<<"$WIZ_DR_SIZES"
    if [ "$mode" = move ]; then
        wiz_keys "DiscRelay Import" alt+m
        check "moving needs no space" test "$(wiz_text "$WIZ_FRAME" $WIZ_DR_NEEDED)" = 0MB
    fi
    shot "discrelay-mode-$mode"
    wiz_keys "DiscRelay Import" alt+n
    for ((i = 0; i < 300; i++)); do
        grep -q 'DiscRelay Import Complete' <<<"$(wiz_text "$WIZ_FRAME" $WIZ_DR_TEXT)" && break
        sleep 0.2
    done
    shot "discrelay-done-$mode"
    check "the import completes ($mode)" test "$(wiz_text "$WIZ_FRAME" $WIZ_DR_TEXT)" = \
        "DiscRelay Import Complete. 1 imported playlist(s) will appear under the Playlists folder."
    check "Finish takes the focus ($mode)" \
        test "$(field 6 "$(probe focus "$WIZ_FRAME")")" = $WIZ_SHEET_FINISH
    wiz_keys "DiscRelay Import" Return
    check "Enter on Finish closes the sheet ($mode)" wiz_gone "DiscRelay Import"
}

scenario_discrelay_copy_and_move() {
    wiz_prepare discrelay
    local disk=$E2E_DIR/disk-d
    wiz_discrelay "$disk/Apps/DiscRelay" "Road Trip" alpha beta
    wiz_discrelay "$disk/Old/DiscRelay" "Night Drive" gamma delta
    # Not an installation: the program without its data files.
    mkdir -p "$disk/Broken" && printf 'MZ' >"$disk/Broken/discrelay.exe"
    # The search goes over every fixed drive: only C: and D: are, here, and
    # C: without the user folders that lead to this machine's home.
    ln -sfn "$disk" "$WINEPREFIX/dosdevices/d:"
    find "$WINEPREFIX/drive_c/users" -type l -delete
    rm -f "$WINEPREFIX/dosdevices/m:"
    wine reg add 'HKLM\Software\Wine\Drives' /v z: /d network /f >/dev/null 2>&1
    wiz_restart_wine
    # What each installation's titles need, in whole megabytes.
    WIZ_DR_SIZES=
    local installation
    for installation in Apps Old; do
        WIZ_DR_SIZES+="$(($(cat "$disk/$installation"/DiscRelay/audio/* | wc -c) >> 20))MB "
    done
    note "the installations need $WIZ_DR_SIZES"
    e2e_start
    check "the main window shows" test -n "$(main_window 40000)"

    wiz_discrelay_run 'D:\Apps\DiscRelay\' copy || return
    local source=$disk/Apps/DiscRelay/audio
    check "copying keeps the sources" test -f "$source/alpha.xu" -a -f "$source/beta.xu"
    check "the copies are in the music folder" test -f "$WIZ_MUSIC/alpha.xu" -a -f "$WIZ_MUSIC/beta.xu"
    check "a copy is the same sound" cmp -s "$source/alpha.xu" "$WIZ_MUSIC/alpha.xu"

    wiz_discrelay_run 'D:\Old\DiscRelay\' move || return
    check "moving takes the sources away" test -z "$(ls "$disk/Old/DiscRelay/audio")"
    check "the moved files are in the music folder" \
        test -f "$WIZ_MUSIC/gamma.xu" -a -f "$WIZ_MUSIC/delta.xu"
    check "the copied installation keeps its files" test -f "$source/alpha.xu"

    local tracks playlists name
    tracks=$(wiz_tracks)
    for name in alpha beta gamma delta; do
        check "$name is in the library" grep -q "music\\\\$name\.xu$" <<<"$tracks"
    done
    playlists=$(wiz_playlists)
    check "the copied playlist is in the library" grep -q 'road trip' <<<"$playlists"
    check "the moved playlist is in the library" grep -q 'night drive' <<<"$playlists"
    e2e_close
    check "it ends with 0" test "$E2E_RC" = 0
    check "nothing crashed" no_crash
}
