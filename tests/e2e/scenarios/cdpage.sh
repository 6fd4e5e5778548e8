# The CD page: recording the disc in each format, with and without listening;
# tracks recorded before (skip, additional, overwrite); ticks during a
# recording; Stop, Eject and Exit in the middle of one; discs with 99 tracks,
# a data track or a track that cannot be read; a disk that is too small or
# fills up; names from a CDDB server; and playing, seeking, shuffle and
# continuous, checked in what the sound server heard.

CD_MACHINE='HKCR\Software\Ostrane\Cantaro\1.0\Preferences'
CD_USER='HKCU\Software\Ostrane\Cantaro\1.0\Preferences'
CD_LEGACY='HKCR\Software\Ostrane\Cantaro\Preferences'
CD_TOOLS=$CANTARO_ROOT/tests/e2e
# Menu commands.
ID_PLAY_RECORD=40039
ID_PLAY_PLAY=40041
ID_PLAY_PAUSE=40042
ID_PLAY_STOP=40043
ID_PLAY_PREVIOUS=40046
ID_PLAY_NEXT=40047
CD_ID_PLAY_CONTINUOUS=40048
CD_ID_PLAY_SHUFFLE=40049
ID_PLAY_EJECT=211
ID_EDIT_RENAME=209
CD_ID_GET_CD_INFO=40030
CD_ID_VIEW_CD=40033
CD_ID_VIEW_LIBRARY=40034
BM_SETCHECK=241
# The Recording dialog's choices.
IDC_RECORD_SKIP=1074
IDC_RECORD_ADDITIONAL=1075
IDC_RECORD_OVERWRITE=1400
IDNO=7
# The demo disc: its audio tracks and their lengths in seconds.
DEMO_TRACKS=4
DEMO_SECONDS=(26 33 36 22)
# Where the track list's rows are, from its top left corner.
CD_LIST_HEADER=18
CD_ROW_HEIGHT=14
CD_CHECK_X=30

# cd_prepare <name> [encoder dll]: a scenario whose recordings go to its own
# music folder, by default as WAV files, without questions and without
# listening.
cd_prepare() {
    e2e_prepare "$1"
    local dll=${2:-zeawave.dll}
    CD_MUSIC=$E2E_DIR/music
    CD_LIBRARY=$E2E_DIR/library
    mkdir -p "$CD_MUSIC" "$CD_LIBRARY"
    case $dll in
    zeawave.dll) CD_EXT=wav ;;
    zeamp3.dll) CD_EXT=mp3 ;;
    *) CD_EXT=vqj ;;
    esac
    reg_set "$CD_MACHINE" DestAudioPath REG_SZ "$(winpath "$CD_MUSIC")\\"
    reg_set "$CD_LEGACY" DatabasePath REG_SZ "$(winpath "$CD_LIBRARY")\\"
    reg_set "$CD_MACHINE" DefEADll REG_SZ "$dll"
    reg_set "$CD_USER" DefEADll REG_SZ "$dll"
    local name
    for name in PlayWhenRecording AutoPlay; do
        reg_set "$CD_USER" "$name" REG_DWORD 0
    done
    for name in AskedToTest SetCDOverride SkipHowToPlay; do
        reg_set "$CD_USER" "$name" REG_DWORD 1
    done
}

# cd_disc <kind> [speed]: a disc of tests/e2e/make-test-disc.py in the drive
# instead of the demo disc, read at that multiple of real time (0 unlimited).
cd_disc() {
    local dir=$E2E_DIR/disc-$1
    /usr/bin/python3 "$CD_TOOLS/make-test-disc.py" "$1" "$dir"
    CD_DISC=$dir
    cd_drive "$(winpath "$dir/disc.cue")" "${2:-0}"
}

# cd_drive <cue sheet> <speed>: what the one drive holds and how fast it reads.
cd_drive() {
    local ini=$E2E_DIR/dist/components.ini
    sed -i -e "s|^image1=.*|image1=${1//\\/\\\\}|" -e "s|^speed1=.*|speed1=$2|" "$ini"
}

# cd_launch: starts the program and waits for its window and the disc.
cd_launch() {
    e2e_start
    local main
    main=$(main_window 40000)
    CD_HWND=$(field 1 "$main")
    check "the main window opens" test -n "$CD_HWND"
    sleep 3
    CD_LIST=$(probe children "$CD_HWND" | awk -F'\t' '$3 == "SysListView32" && $6 == 1005 { print $5 }')
}

# cd_disc_title: the text of the Title edit, empty while there is no disc.
cd_disc_title() { probe children "$CD_HWND" | awk -F'\t' '$3 == "Edit" && $6 == 1103 { print $7 }'; }

# cd_list_fills_page: the track list spans the CD page's width.
cd_list_fills_page() {
    local page list
    page=$(probe children "$CD_HWND" | awk -F'\t' '$7 == "CD Page" { print $5 }' | cut -d, -f3)
    list=$(cut -d, -f3 <<<"$CD_LIST")
    [ -n "$page" ] && [ "$page" = "$list" ]
}

cd_command() { probe post "$CD_HWND" $WM_COMMAND "$1" 0 >/dev/null; }

# cd_click_row <row>: clicks the row's check box (rows from 0).
cd_click_row() {
    local x y
    IFS=, read -r x y _ _ <<<"$CD_LIST"
    xdotool mousemove $((x + CD_CHECK_X)) $((y + CD_LIST_HEADER + CD_ROW_HEIGHT / 2 + CD_ROW_HEIGHT * $1)) \
        click 1
    sleep 0.3
}

# cd_files: the finished recordings in the music folder, one a line, sorted.
cd_files() { find "$CD_MUSIC" -maxdepth 1 -type f -name "*.$CD_EXT" -printf '%f\n' | sort; }
cd_file_count() { cd_files | wc -l; }
# Files the encoder writes while it works ("enc" and eight hex digits, "~"
# and the extension, in the program's temporary folder), and anything else
# in the music folder: a finished or stopped recording leaves none of them.
cd_temp_files() {
    find "$CD_MUSIC" -maxdepth 1 -type f ! -name "*.$CD_EXT" -printf '%f\n'
    find "$E2E_DIR" -type f -iname 'enc????????~.*' -printf '%f\n'
}

# cd_wait_files <count> [seconds]: the music folder holds that many recordings.
cd_wait_files() {
    local count=$1 seconds=${2:-180} i
    for ((i = 0; i < seconds * 2; i++)); do
        [ "$(cd_file_count)" -ge "$count" ] && return 0
        sleep 0.5
    done
    return 1
}

# cd_wait_recording <seconds>: the encoder has begun a file.
cd_wait_recording() {
    local i
    for ((i = 0; i < $1 * 10; i++)); do
        [ -n "$(cd_temp_files)" ] && return 0
        sleep 0.1
    done
    return 1
}

# cd_records: the library's tracks, one a line: track number (from 0), the
# file's name, title, length in ms and extension, tab-separated.
cd_records() {
    /usr/bin/python3 - "$CD_LIBRARY/TRACKS.DBF" <<'PY' 2>/dev/null
import sys
from dbfread import DBF
for r in DBF(sys.argv[1], ignore_missing_memofile=True, char_decode_errors="replace"):
    name = str(r.get("FILE", "")).strip().split("\\")[-1]
    print("%s\t%s\t%s\t%s\t%s" % (r.get("TRACKNUM"), name, str(r.get("TITLE", "")).strip(),
                                  r.get("LENGTH"), str(r.get("EXTENSION", "")).strip()))
PY
}
cd_record_count() { cd_records | wc -l; }
# cd_record_files: the names of the recorded files in the library, sorted.
cd_record_files() { cd_records | cut -f 2 | sort; }

# cd_names <count> [suffix]: the names the default template gives the first
# count tracks of a disc without names.
cd_names() {
    local i
    for ((i = 1; i <= $1; i++)); do printf ' - Track %d%s.%s\n' "$i" "${2:-}" "$CD_EXT"; done | sort
}

# cd_reference: the demo disc's tracks as WAV files, extracted by bchunk, in
# $E2E_DIR/ref/track01.wav ...
cd_reference() {
    mkdir -p "$E2E_DIR/ref"
    (cd "$E2E_DIR/ref" && bchunk -w "$E2E_DIR/dist/demo/demo.bin" "$E2E_DIR/dist/demo/demo.cue" track \
        >/dev/null 2>&1)
}

# cd_sound_is_right <file> <track from 1>: the recording holds the track's
# sound: the same samples for WAV, a clean stream of the track's length for
# the compressed formats.
cd_sound_is_right() {
    local file=$1 track=$2 seconds length
    seconds=${DEMO_SECONDS[$((track - 1))]}
    case $CD_EXT in
    wav)
        /usr/bin/python3 "$CD_TOOLS/audio-check.py" same-pcm "$file" \
            "$E2E_DIR/ref/$(printf 'track%02d.wav' "$track")"
        ;;
    mp3)
        # -G: the ID3v1 tag after the last frame is expected.
        [ -z "$(mp3check -e -G "$file" 2>&1)" ] || return 1
        # The ID3v1.1 tag holds the track's title and its number on the disc.
        id3v2 -l "$file" 2>/dev/null | grep -q "Title  : Track $track " || return 1
        id3v2 -l "$file" 2>/dev/null | grep -Eq "Track: $track\$" || return 1
        length=$(mpg123 -q -w "$E2E_DIR/decoded.wav" "$file" 2>/dev/null && sox --i -D "$E2E_DIR/decoded.wav")
        awk -v l="${length:-0}" -v s="$seconds" 'BEGIN { exit !(l > s - 0.2 && l < s + 0.2) }'
        ;;
    vqj)
        ogginfo "$file" >"$E2E_DIR/ogginfo.txt" 2>&1 || return 1
        grep -qi "title=Track $track" "$E2E_DIR/ogginfo.txt" || return 1
        length=$(oggdec -Q -o "$E2E_DIR/decoded.wav" "$file" 2>/dev/null && sox --i -D "$E2E_DIR/decoded.wav")
        awk -v l="${length:-0}" -v s="$seconds" 'BEGIN { exit !(l > s - 0.2 && l < s + 0.2) }'
        ;;
    esac
}

# cd_all_sound_right: every recording of the demo disc holds its track's sound.
cd_all_sound_right() {
    local track
    for ((track = 1; track <= DEMO_TRACKS; track++)); do
        cd_sound_is_right "$CD_MUSIC/ - Track $track.$CD_EXT" "$track" || {
            note "track $track is not right"
            return 1
        }
    done
}

# cd_records_match: one library record per recording, with its track number,
# title, length and extension.
cd_records_match() {
    local expected
    expected=$(for ((i = 0; i < DEMO_TRACKS; i++)); do
        printf '%d\t - Track %d.%s\tTrack %d\t%d\t.%s\n' "$i" $((i + 1)) "$CD_EXT" $((i + 1)) \
            $((DEMO_SECONDS[i] * 1000)) "$CD_EXT"
    done)
    [ "$(cd_records | sort)" = "$expected" ] || {
        note "library: $(cd_records | tr '\t\n' ' |')"
        return 1
    }
}

# cd_answer_recording <choice id>: answers the Recording dialog.
cd_answer_recording() {
    local box
    box=$(field 1 "$(probe wait-text "You have already recorded" 10000)")
    [ -n "$box" ] || return 1
    shot "recording-dialog-$1"
    local id hwnd
    for id in $IDC_RECORD_SKIP $IDC_RECORD_ADDITIONAL $IDC_RECORD_OVERWRITE; do
        hwnd=$(probe children "$box" | awk -F'\t' -v id="$id" '$6 == id { print $1 }')
        probe send "$hwnd" $BM_SETCHECK $([ "$id" = "$1" ] && echo 1 || echo 0) 0 >/dev/null
    done
    probe post "$box" $WM_COMMAND $IDOK 0 >/dev/null
    sleep 1
    [ -z "$(cd_shown_boxes | awk -F'\t' '$7 == "Recording"')" ]
}

# cd_shown_boxes: the records of the dialog and message boxes shown.
cd_shown_boxes() { probe windows | awk -F'\t' '$3 == "#32770" && $4 == 1'; }

# cd_dismiss <text>: a message box that shows the text is there; closes it.
cd_dismiss() {
    local box
    box=$(field 1 "$(probe wait-text "$1" 15000)")
    [ -n "$box" ] || return 1
    cd_press_ok "$box"
}

# cd_press_ok <box>: presses the box's OK button (its click reaches the box
# as the button's notification).
cd_press_ok() {
    local ok
    ok=$(probe children "$1" | awk -F'\t' '$3 == "Button" && $7 == "OK" { print $6 "\t" $1 }' | head -n 1)
    [ -n "$ok" ] || return 1
    probe post "$1" $WM_COMMAND "$(field 1 "$ok")" "$(field 2 "$ok")" >/dev/null
    sleep 0.5
    [ -z "$(cd_shown_boxes | awk -F'\t' -v box="$1" '$1 == box')" ]
}

# cd_wait_box [seconds]: the record of a shown dialog box or message box.
cd_wait_box() {
    local i box
    for ((i = 0; i < ${1:-15} * 4; i++)); do
        box=$(cd_shown_boxes | head -n 1)
        [ -n "$box" ] && { echo "$box"; return 0; }
        sleep 0.25
    done
    return 1
}

# cd_listen <file>: what the sound server plays goes into the file until
# cd_stop_listening.
cd_listen() {
    CD_RECORDER=
    [ -n "${PULSE_SERVER:-}" ] || return 1
    parec -d out.monitor --format=s16le --rate=44100 --channels=2 --latency-msec=20 >"$1" 2>/dev/null &
    CD_RECORDER=$!
}
cd_stop_listening() {
    [ -n "${CD_RECORDER:-}" ] && { kill "$CD_RECORDER" 2>/dev/null; wait "$CD_RECORDER" 2>/dev/null; }
    CD_RECORDER=
}

# cd_heard_tones <file> <tones>: the tones heard in the capture, in order,
# without silences: a loaded machine may leave gaps in a track or between two.
cd_heard_tones() {
    /usr/bin/python3 "$CD_TOOLS/audio-check.py" tones "$1" "$2" | tr ' ' '\n' | grep -vx -- - |
        uniq | paste -sd ' '
}

# cd_wait <seconds> <command...>: polls until the command succeeds.
cd_wait() {
    local seconds=$1 i
    shift
    for ((i = 0; i < seconds * 5; i++)); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}
cd_has_records() { [ "$(cd_record_count)" = "$1" ]; }
cd_files_are() { [ "$(cd_files)" = "$1" ]; }
cd_disc_title_is() { [ "$(cd_disc_title)" = "$1" ]; }

scenario_cd_page_records_each_format() {
    local dll
    for dll in zeawave.dll zeamp3.dll zeasdk.dll; do
        cd_prepare "cdformat-${dll%.dll}" "$dll"
        cd_reference
        cd_launch
        [ -n "$CD_HWND" ] || return
        if [ "$CD_EXT" = wav ]; then
            shot cd-page-disc
            check "the track list is as wide as the page from the start" cd_list_fills_page
        fi
        cd_command $ID_PLAY_RECORD
        sleep 1
        [ "$CD_EXT" = wav ] && shot cd-page-recording
        check "$CD_EXT: every track of the disc is recorded" cd_wait_files $DEMO_TRACKS
        sleep 2
        [ "$CD_EXT" = wav ] && shot cd-page-recorded
        check "$CD_EXT: the files are named by the template" test "$(cd_files)" = "$(cd_names $DEMO_TRACKS)"
        check "$CD_EXT: each file holds its track's sound" cd_all_sound_right
        check "$CD_EXT: no encoder file is left behind" test -z "$(cd_temp_files)"
        e2e_close
        check "$CD_EXT: the program ends cleanly" test "$E2E_RC" = 0
        check "$CD_EXT: no crash" no_crash
        check "$CD_EXT: the library has a record of each recording" cd_records_match
        e2e_finish
    done
}

# cd_click_control <id>: clicks the middle of the page's control.
cd_click_control() {
    local x y w h
    IFS=, read -r x y w h <<<"$(probe children "$CD_HWND" | awk -F'\t' -v id="$1" '$6 == id { print $5 }' | head -n 1)"
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
    sleep 0.3
}

scenario_cd_page_records_under_the_names_typed() {
    cd_prepare cdnames
    cd_launch
    [ -n "$CD_HWND" ] || return
    local xid
    xid=$(xdotool search --onlyvisible --name Cantaro 2>/dev/null | head -n 1)
    [ -n "$xid" ] && xdotool windowactivate --sync "$xid" 2>/dev/null
    # The disc's artist, typed into its edit.
    cd_click_control 1104
    xdotool type --delay 50 "Cantaro"
    # The first track's name, edited in the list: the row is chosen by a
    # click on its name.
    local x y
    IFS=, read -r x y _ _ <<<"$CD_LIST"
    xdotool mousemove $((x + 120)) $((y + CD_LIST_HEADER + CD_ROW_HEIGHT / 2)) click 1
    sleep 0.5
    cd_command $ID_EDIT_RENAME
    sleep 0.5
    xdotool key ctrl+a
    xdotool type --delay 50 "Morning"
    xdotool key Return
    sleep 1
    shot cd-page-edited-names
    cd_command $ID_PLAY_RECORD
    check "every track is recorded" cd_wait_files $DEMO_TRACKS
    sleep 2
    check "the files are named by the artist and the names typed" test "$(cd_files)" = \
        "$(printf 'Cantaro - Morning.wav\nCantaro - Track 2.wav\nCantaro - Track 3.wav\nCantaro - Track 4.wav')"
    check "the library has the names typed" \
        test "$(cd_records | awk -F'\t' '$1 == 0 { print $3 }')" = Morning
    e2e_close
    check "the program ends cleanly" test "$E2E_RC" = 0
    check "no crash" no_crash
}

scenario_cd_page_records_while_listening() {
    cd_prepare cdlisten
    cd_reference
    reg_set "$CD_USER" PlayWhenRecording REG_DWORD 1
    # Read at twice real time, so that the listening has something to follow.
    cd_drive 'demo\demo.cue' 2
    cd_launch
    [ -n "$CD_HWND" ] || return
    local heard=$E2E_DIR/heard.raw
    cd_listen "$heard"
    cd_command $ID_PLAY_RECORD
    sleep 6
    shot cd-page-recording-listening
    # The first track plays for 26 seconds; then the second follows.
    sleep 26
    cd_stop_listening
    check "what is recorded is heard while it records" \
        /usr/bin/python3 "$CD_TOOLS/audio-check.py" contains "$heard" "$E2E_DIR/ref/track01.wav"
    check "listening goes on with the next track" \
        /usr/bin/python3 "$CD_TOOLS/audio-check.py" contains "$heard" "$E2E_DIR/ref/track02.wav"
    check "every track of the disc is recorded" cd_wait_files $DEMO_TRACKS 240
    sleep 2
    check "the files are named by the template" test "$(cd_files)" = "$(cd_names $DEMO_TRACKS)"
    check "each file holds its track's sound" cd_all_sound_right
    e2e_close
    check "the program ends cleanly" test "$E2E_RC" = 0
    check "no crash" no_crash
    check "the library has a record of each recording" cd_records_match
}

scenario_cd_page_records_again_skip_additional_overwrite() {
    cd_prepare cdagain
    cd_launch
    [ -n "$CD_HWND" ] || return
    cd_command $ID_PLAY_RECORD
    check "the first recording is made" cd_wait_files $DEMO_TRACKS
    sleep 2
    local first
    first=$(cd_files)
    touch -d '2001-01-01' "$CD_MUSIC"/*."$CD_EXT"

    cd_command $ID_PLAY_RECORD
    check "Record asks what to do with tracks recorded before" cd_answer_recording $IDC_RECORD_SKIP
    check "skipping every track says that all are recorded" \
        cd_dismiss "All the tracks you have selected have already been recorded."
    sleep 2
    check "skipping records nothing" test "$(cd_files)" = "$first"
    check "skipping adds no record" test "$(cd_record_count)" = $DEMO_TRACKS

    cd_command $ID_PLAY_RECORD
    check "the question comes again" cd_answer_recording $IDC_RECORD_ADDITIONAL
    check "an additional recording makes new files" cd_wait_files $((2 * DEMO_TRACKS))
    sleep 2
    check "the new files get a number" \
        test "$(cd_files)" = "$(sort <(cd_names $DEMO_TRACKS) <(cd_names $DEMO_TRACKS '(1)'))"
    check "each new file gets a record" test "$(cd_record_count)" = $((2 * DEMO_TRACKS))
    check "the earlier files are left alone" \
        test -z "$(find "$CD_MUSIC" -name "* - Track ?.$CD_EXT" -newermt '2002-01-01')"
    shot cd-page-recorded-twice

    touch -d '2001-01-01' "$CD_MUSIC"/*."$CD_EXT"
    cd_command $ID_PLAY_RECORD
    check "the question comes once more" cd_answer_recording $IDC_RECORD_OVERWRITE
    local i rewritten
    for ((i = 0; i < 240; i++)); do
        rewritten=$(find "$CD_MUSIC" -name "*.$CD_EXT" -newermt '2002-01-01' | wc -l)
        [ "$rewritten" -ge $DEMO_TRACKS ] && break
        sleep 0.5
    done
    sleep 3
    check "overwriting writes over one recording of each track" \
        test "$(find "$CD_MUSIC" -name "*.$CD_EXT" -newermt '2002-01-01' | wc -l)" = $DEMO_TRACKS
    check "overwriting makes no new file" test "$(cd_file_count)" = $((2 * DEMO_TRACKS))
    check "overwriting adds no record" test "$(cd_record_count)" = $((2 * DEMO_TRACKS))
    check "the records name the files" test "$(cd_record_files)" = "$(cd_files)"
    check "no encoder file is left behind" test -z "$(cd_temp_files)"
    e2e_close
    check "the program ends cleanly" test "$E2E_RC" = 0
    check "no crash" no_crash
}

scenario_cd_page_ticks_during_a_recording() {
    cd_prepare cdticks
    # Three tracks of four seconds, read in real time.
    cd_disc split 1
    cd_launch
    [ -n "$CD_HWND" ] || return
    cd_click_row 0
    shot cd-page-unticked
    cd_command $ID_PLAY_RECORD
    check "the recording begins" cd_wait_recording 10
    sleep 1
    # The first track is ticked while the second is recorded, and the second
    # is unticked.
    cd_click_row 0
    cd_click_row 1
    shot cd-page-ticks-changed
    check "the tracks left are recorded" cd_wait_files 2 60
    sleep 8
    check "the track ticked meanwhile is recorded after the others, the unticked one not" \
        test "$(cd_files)" = "$(printf ' - Track 1.wav\n - Track 3.wav')"
    check "the unticked track leaves no file behind" test -z "$(cd_temp_files)"
    check "the library has the two recordings" \
        test "$(cd_record_files)" = "$(printf ' - Track 1.wav\n - Track 3.wav')"
    e2e_close
    check "the program ends cleanly" test "$E2E_RC" = 0
    check "no crash" no_crash
}

scenario_cd_page_stop_eject_and_exit_leave_nothing_half_done() {
    cd_prepare cdstop
    cd_drive 'demo\demo.cue' 1
    cd_launch
    [ -n "$CD_HWND" ] || return
    cd_command $ID_PLAY_RECORD
    check "the recording begins" cd_wait_recording 10
    sleep 2
    cd_command $ID_PLAY_STOP
    sleep 3
    check "Stop leaves no file" test -z "$(find "$CD_MUSIC" -type f)"
    check "Stop leaves no record" test "$(cd_record_count)" = 0

    cd_command $ID_PLAY_RECORD
    check "the recording begins again" cd_wait_recording 10
    sleep 2
    cd_command $ID_PLAY_EJECT
    sleep 3
    shot cd-page-no-disc
    check "Eject takes the disc out" test -z "$(cd_disc_title)"
    check "Eject leaves no file" test -z "$(find "$CD_MUSIC" -type f)"
    check "Eject leaves no record" test "$(cd_record_count)" = 0
    # Eject again closes the tray.
    cd_command $ID_PLAY_EJECT
    sleep 4
    check "Eject again puts it back" test -n "$(cd_disc_title)"

    cd_command $ID_PLAY_RECORD
    check "the recording begins once more" cd_wait_recording 10
    sleep 2
    e2e_close
    check "the program ends during a recording" test "$E2E_RC" = 0
    check "Exit leaves no file" test -z "$(find "$CD_MUSIC" -type f)"
    check "Exit leaves no record" test "$(cd_record_count)" = 0
    check "no crash" no_crash
}

scenario_cd_page_plays_pauses_and_steps() {
    cd_prepare cdplay
    cd_disc split 0
    cd_launch
    [ -n "$CD_HWND" ] || return
    local heard=$E2E_DIR/heard.raw
    cd_listen "$heard" || {
        check "a sound server runs" false
        return
    }
    sleep 0.5
    cd_command $ID_PLAY_PLAY
    sleep 1.5
    shot cd-page-playing
    cd_command $ID_PLAY_NEXT
    sleep 1.5
    cd_command $ID_PLAY_PREVIOUS
    sleep 1.5
    cd_command $ID_PLAY_PAUSE
    sleep 0.5
    shot cd-page-paused
    sleep 1
    cd_command $ID_PLAY_PAUSE
    sleep 1.5
    cd_command $ID_PLAY_STOP
    sleep 1
    cd_stop_listening
    local order
    order=$(/usr/bin/python3 "$CD_TOOLS/audio-check.py" tones "$heard" 330,550,770)
    note "heard: $order"
    check "play, next, previous, pause and resume are heard in that order" \
        test "$(sed -e 's/^- //' -e 's/ -$//' <<<"$order")" = "330 550 330 - 330"
    e2e_close
    check "the program ends cleanly" test "$E2E_RC" = 0
    check "no crash" no_crash
}

# Stop ends playback after the pages were switched while it played and the
# drive went on from the first ticked track into the second (4 s each).
scenario_cd_page_stops_after_page_round_trips() {
    cd_prepare cdstop
    cd_disc split 0
    cd_launch
    [ -n "$CD_HWND" ] || return
    local heard=$E2E_DIR/heard.raw
    cd_listen "$heard" || {
        check "a sound server runs" false
        return
    }
    sleep 0.5
    cd_command $ID_PLAY_PLAY
    sleep 1
    local trip
    for trip in 1 2; do
        cd_command $CD_ID_VIEW_LIBRARY
        sleep 1.2
        cd_command $CD_ID_VIEW_CD
        sleep 1.2
    done
    cd_command $ID_PLAY_STOP
    sleep 9
    cd_stop_listening
    local order
    order=$(cd_heard_tones "$heard" 330,550,770)
    note "heard: $order"
    check "after two page round trips Stop ends the second track" test "$order" = "330 550"
    e2e_close
    check "the program ends cleanly" test "$E2E_RC" = 0
    check "no crash" no_crash
}

# The split disc (three tracks of 4 s) played with Continuous on comes round
# to its first track again; with Shuffle on each track is heard once.
scenario_cd_page_plays_continuous_and_shuffled() {
    cd_prepare cdorder
    cd_disc split 0
    cd_launch
    [ -n "$CD_HWND" ] || return
    local heard=$E2E_DIR/heard.raw order
    cd_listen "$heard" || {
        check "a sound server runs" false
        return
    }
    cd_command $CD_ID_PLAY_CONTINUOUS
    sleep 0.5
    cd_command $ID_PLAY_PLAY
    sleep 14
    cd_command $ID_PLAY_STOP
    sleep 0.5
    cd_stop_listening
    order=$(cd_heard_tones "$heard" 330,550,770)
    note "continuous: $order"
    check "Continuous plays the first track again after the last" \
        test "$(cut -d' ' -f1-4 <<<"$order")" = "330 550 770 330"
    cd_command $CD_ID_PLAY_CONTINUOUS
    cd_command $CD_ID_PLAY_SHUFFLE
    sleep 0.5
    cd_listen "$heard"
    cd_command $ID_PLAY_PLAY
    sleep 14
    cd_stop_listening
    order=$(cd_heard_tones "$heard" 330,550,770)
    note "shuffled: $order"
    check "Shuffle plays each track once" \
        test "$(tr ' ' '\n' <<<"$order" | sort | paste -sd ' ')" = "330 550 770"
    e2e_close
    check "the program ends cleanly" test "$E2E_RC" = 0
    check "no crash" no_crash
}

# cd_cddb_server <artist / title> <track name>...: a CDDB server on loopback
# that names the disc so; components.ini points at it and says online.
cd_cddb_server() {
    local port_file=$E2E_DIR/cddb.port
    rm -f "$port_file"
    /usr/bin/python3 "$CD_TOOLS/cddb-server.py" "$port_file" "$@" >/dev/null 2>&1 &
    CD_CDDB=$!
    local i
    for ((i = 0; i < 50; i++)); do
        [ -s "$port_file" ] && break
        sleep 0.1
    done
    sed -i -e "s|^server=.*|server=http://127.0.0.1:$(cat "$port_file")/~cddb/cddb.cgi|" \
        -e 's/^state=auto/state=online/' "$E2E_DIR/dist/components.ini"
}
cd_stop_cddb_server() {
    [ -n "${CD_CDDB:-}" ] && { kill "$CD_CDDB" 2>/dev/null; wait "$CD_CDDB" 2>/dev/null; }
    CD_CDDB=
}

# The disc recorded without names, then looked up: the names appear in the
# list and the edits, and the recordings take them.
scenario_cd_page_takes_names_from_a_cddb_server() {
    cd_prepare cdcddb
    reg_set "$CD_USER" GetCDInfo REG_DWORD 0
    cd_cddb_server "Loop Band / Loop Album" Alpha Bravo Charlie Delta
    cd_launch
    [ -n "$CD_HWND" ] || { cd_stop_cddb_server; return; }
    check "nothing is looked up before it is asked" test ! -s "$E2E_DIR/cddb.port.log"
    cd_command $ID_PLAY_RECORD
    check "every track is recorded" cd_wait_files $DEMO_TRACKS
    check "each recording gets a record" cd_wait 20 cd_has_records $DEMO_TRACKS
    check "the recordings are named without names" test "$(cd_files)" = "$(cd_names $DEMO_TRACKS)"
    cd_command $CD_ID_GET_CD_INFO
    check "the disc's title comes from the server" cd_wait 30 cd_disc_title_is "Loop Album"
    local named
    named=$(printf 'Loop Band - %s.wav\n' Alpha Bravo Charlie Delta)
    check "the recordings take the names from the server" cd_wait 30 cd_files_are "$named"
    shot cd-page-names-from-cddb
    note "asked: $(tr '\n' ';' <"$E2E_DIR/cddb.port.log")"
    check "the library has the names" \
        test "$(cd_records | cut -f 3 | sort | paste -sd ' ')" = "Alpha Bravo Charlie Delta"
    check "the records name the renamed files" test "$(cd_record_files)" = "$named"
    e2e_close
    cd_stop_cddb_server
    check "the program ends cleanly" test "$E2E_RC" = 0
    check "no crash" no_crash
}

scenario_cd_page_records_a_disc_of_99_tracks() {
    cd_prepare cd99
    cd_disc many 0
    cd_launch
    [ -n "$CD_HWND" ] || return
    shot cd-page-99-tracks
    cd_command $ID_PLAY_RECORD
    check "all 99 tracks are recorded" cd_wait_files 99 240
    sleep 3
    check "the files are named by the template" test "$(cd_files)" = "$(cd_names 99)"
    check "the library has 99 records" test "$(cd_record_count)" = 99
    e2e_close
    check "the program ends cleanly" test "$E2E_RC" = 0
    check "no crash" no_crash
}

scenario_cd_page_asks_before_recording_a_mixed_mode_disc() {
    cd_prepare cdmixed
    cd_disc mixed 0
    cd_launch
    [ -n "$CD_HWND" ] || return
    shot cd-page-mixed-mode
    cd_command $ID_PLAY_RECORD
    local box
    box=$(field 1 "$(probe wait-text "mixed mode CD" 10000)")
    check "Record asks about the mixed-mode disc" test -n "$box"
    shot mixed-mode-dialog
    [ -n "$box" ] && probe post "$box" $WM_COMMAND $IDNO 0 >/dev/null
    sleep 3
    check "No records nothing" test "$(cd_file_count)" = 0
    check "No leaves the library alone" test "$(cd_record_count)" = 0
    e2e_close
    check "the program ends cleanly" test "$E2E_RC" = 0
    check "no crash" no_crash
}

# On a mixed-mode disc the data track comes first: the cursor goes to the
# first audio track, so Play plays the audio tracks (3 s each).
scenario_cd_page_plays_a_mixed_mode_disc() {
    cd_prepare cdmixedplay
    cd_disc mixed 0
    cd_launch
    [ -n "$CD_HWND" ] || return
    local heard=$E2E_DIR/heard.raw
    cd_listen "$heard" || {
        check "a sound server runs" false
        return
    }
    sleep 0.5
    cd_command $ID_PLAY_PLAY
    sleep 1
    shot cd-page-mixed-mode-playing
    sleep 6.5
    cd_stop_listening
    local order
    order=$(cd_heard_tones "$heard" 440,660)
    note "heard: $order"
    check "Play plays both audio tracks" test "$order" = "440 660"
    e2e_close
    check "the program ends cleanly" test "$E2E_RC" = 0
    check "no crash" no_crash
}

scenario_cd_page_reports_an_unreadable_track_and_records_the_others() {
    cd_prepare cdunreadable
    cd_disc split 0
    cd_launch
    [ -n "$CD_HWND" ] || return
    # The second track's file is cut short after the disc was read.
    truncate -s 100000 "$CD_DISC/track2.bin"
    cd_command $ID_PLAY_RECORD
    local box
    box=$(cd_wait_box 30)
    check "the unreadable track is reported" test -n "$box"
    shot unreadable-track-error
    [ -n "$box" ] && cd_press_ok "$(field 1 "$box")"
    check "the other tracks are recorded" cd_wait_files 2 60
    sleep 3
    check "the unreadable track leaves no file" \
        test "$(cd_files)" = "$(printf ' - Track 1.wav\n - Track 3.wav')"
    check "no encoder file is left behind" test -z "$(cd_temp_files)"
    check "the library has the two recordings" \
        test "$(cd_record_files)" = "$(printf ' - Track 1.wav\n - Track 3.wav')"
    e2e_close
    check "the program ends cleanly" test "$E2E_RC" = 0
    check "no crash" no_crash
}

# cd_click_slider <percent>: clicks the position slider at that share of its
# width; the thumb jumps under the pointer, and playback goes on from there.
cd_click_slider() {
    local x y w h
    IFS=, read -r x y w h <<<"$(probe children "$CD_HWND" | awk -F'\t' '$6 == 1011 { print $5 }' | head -n 1)"
    [ -n "${h:-}" ] || return 1
    xdotool mousemove $((x + w * $1 / 100)) $((y + h / 2)) click 1
}

# The one track of the steps disc changes its pitch every 4 s (330, 550 and
# 770 Hz): a click at three quarters of the position slider seeks into the
# last part, one at the middle back into the middle part, and each is heard
# at once.
scenario_cd_page_seeks_with_the_position_slider() {
    cd_prepare cdseek
    cd_disc steps 0
    cd_launch
    [ -n "$CD_HWND" ] || return
    local heard=$E2E_DIR/heard.raw
    cd_listen "$heard" || {
        check "a sound server runs" false
        return
    }
    sleep 0.5
    cd_command $ID_PLAY_PLAY
    sleep 1.5
    check "the position slider is there" cd_click_slider 78
    sleep 1.2
    shot cd-page-seeked
    cd_click_slider 50
    sleep 1.2
    cd_command $ID_PLAY_STOP
    sleep 0.5
    cd_stop_listening
    local order
    order=$(cd_heard_tones "$heard" 330,550,770)
    note "heard: $order"
    check "the seek forward and the seek back are heard in that order" test "$order" = "330 770 550"
    e2e_close
    check "the program ends cleanly" test "$E2E_RC" = 0
    check "no crash" no_crash
}

# cd_small_music_folder <size>: the music folder becomes a file system of that
# size of its own, a tmpfs, and the root of drive M:, which is where the
# recordings go (the free space is the drive's). Mounting needs root, which
# the test machines run as; cd_release_music_folder unmounts it.
cd_small_music_folder() {
    mount -t tmpfs -o "size=$1,mode=0755" cantaro-music "$CD_MUSIC" 2>/dev/null || return 1
    CD_MOUNTED=$CD_MUSIC
    ln -sfn "$CD_MUSIC" "$WINEPREFIX/dosdevices/m:"
    reg_set "$CD_MACHINE" DestAudioPath REG_SZ 'M:\'
}
cd_release_music_folder() {
    [ -n "${CD_MOUNTED:-}" ] && { umount "$CD_MOUNTED" 2>/dev/null || umount -l "$CD_MOUNTED"; }
    CD_MOUNTED=
}

# cd_box_texts <box>: the texts that the box shows, one a line.
cd_box_texts() { probe children "$1" | awk -F'\t' '$3 == "Static" && $7 != "" { print $7 }'; }

# cd_dismiss_reports: presses OK on every box that comes until none has come
# for three seconds and the encoder has nothing left open; prints how many.
cd_dismiss_reports() {
    local reports=0 quiet=0 i box
    for ((i = 0; i < 400 && quiet < 12; i++)); do
        box=$(cd_shown_boxes | head -n 1)
        if [ -n "$box" ]; then
            [ "$reports" = 0 ] && shot "$1"
            note "told: $(cd_box_texts "$(field 1 "$box")" | paste -sd '|')"
            cd_press_ok "$(field 1 "$box")"
            reports=$((reports + 1))
            quiet=0
        elif [ "$reports" -gt 0 ] && [ -z "$(cd_temp_files)" ]; then
            quiet=$((quiet + 1))
        fi
        sleep 0.25
    done
    echo "$reports"
}

# A music folder too small for the ticked tracks: Record says so before it
# starts and makes nothing. A disk that fills up during the recording: the
# tracks that no longer fit are reported and leave no file and no record,
# while the one finished before keeps both (three tracks of 4 s, read in real
# time: 2.0 MB as WAV).
scenario_cd_page_records_to_a_full_disk() {
    cd_prepare cdfull
    cd_disc split 1
    check "the music folder is a small file system of its own (needs root)" \
        cd_small_music_folder 1m || return
    cd_launch
    [ -n "$CD_HWND" ] || { cd_release_music_folder; return; }
    cd_command $ID_PLAY_RECORD
    local box
    box=$(field 1 "$(probe wait-text "There is not enough free space at the recording location." 15000)")
    check "Record says that the disk has too little space" test -n "$box"
    shot cd-page-not-enough-space
    local texts
    texts=$([ -n "$box" ] && cd_box_texts "$box" | paste -sd '|')
    note "told: $texts"
    check "it names the place, the space needed and the space there is" \
        grep -Eq '\|M:\|Space needed:\|2\.0MB\|Space available:\|(0\.9|1\.0)MB$' <<<"$texts"
    [ -n "$box" ] && cd_press_ok "$box"
    sleep 2
    check "nothing is recorded" test -z "$(find "$CD_MUSIC" -type f)"
    check "no encoder file is left behind" test -z "$(cd_temp_files)"
    check "no record is added" test "$(cd_record_count)" = 0

    # Room for all three at the start; then the disk fills up after the first.
    mount -o remount,size=3m "$CD_MUSIC"
    cd_command $ID_PLAY_RECORD
    check "the first track is recorded" cd_wait_files 1 30
    mkdir -p "$CD_MUSIC/filler"
    local free
    free=$(df -k --output=avail "$CD_MUSIC" | tail -n 1)
    dd if=/dev/zero of="$CD_MUSIC/filler/filler" bs=1k count=$((free - 200)) 2>/dev/null
    local reports
    reports=$(cd_dismiss_reports full-disk-error)
    check "the tracks that do not fit are reported" test "$reports" -ge 1
    check "the first track keeps its whole file, the others leave none" \
        test "$(cd_files)" = " - Track 1.wav"
    # Four seconds of CD sound after the 44 bytes of a WAV header.
    check "the first track's file is whole" \
        test "$(stat -c %s "$CD_MUSIC/ - Track 1.wav" 2>/dev/null || echo 0)" -ge $((4 * 44100 * 4 + 44))
    check "no encoder file is left behind" test -z "$(cd_temp_files)"
    check "the library has only the first recording" test "$(cd_record_files)" = " - Track 1.wav"
    e2e_close
    check "the program ends cleanly" test "$E2E_RC" = 0
    check "no crash" no_crash
    cd_release_music_folder
}

# Without a sound device Play says that it cannot play and leaves the
# transport stopped: a second Play tries again (and says so again) instead of
# taking the first one for a playback to stop.
CD_PLAY_FAILED="Cantaro could not play this track."
scenario_cd_page_says_when_it_cannot_play() {
    cd_prepare cdnosound
    cd_disc split 0
    # Wine's sound drivers off: there is no waveOut device at all.
    reg_set 'HKCU\Software\Wine\Drivers' Audio REG_SZ ""
    cd_launch
    [ -n "$CD_HWND" ] || return
    cd_command $ID_PLAY_PLAY
    local box
    box=$(field 1 "$(probe wait-text "$CD_PLAY_FAILED" 15000)")
    shot cd-page-cannot-play
    check "Play says that it cannot play" test -n "$box"
    [ -n "$box" ] && cd_press_ok "$box"
    cd_command $ID_PLAY_PLAY
    check "a second Play tries again and says so again" cd_dismiss "$CD_PLAY_FAILED"
    shot cd-page-stopped-after-failure
    check "no other box is left" test -z "$(cd_shown_boxes)"
    e2e_close
    check "the program ends cleanly" test "$E2E_RC" = 0
    check "no crash" no_crash
}
