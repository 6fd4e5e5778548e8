# Robustness of the real program, as seeded random runs:
#  - killed at random moments while it imports, records, edits and closes,
#    the next start has every track and playlist that was done before the
#    kill, its tables read cleanly, and every recording in the music folder
#    is whole;
#  - random commands of its own menus and accelerators, clicks and keys while
#    it plays and records: no crash, hang or heap error, and its handles and
#    memory level off.
# By default a short run; longer ones by the environment:
#   CANTARO_ROBUST_SEED=N       seed of both runs (default 1)
#   CANTARO_ROBUST_KILLS=N      kills (default 5)
#   CANTARO_ROBUST_COMMANDS=N   random commands, clicks and keys (default 300)
# The same seed gives the same choices and delays; what the program has done
# by then still depends on the machine's speed.

ROBUST_SEED=${CANTARO_ROBUST_SEED:-1}
ROBUST_KILLS=${CANTARO_ROBUST_KILLS:-5}
ROBUST_COMMANDS=${CANTARO_ROBUST_COMMANDS:-300}
# Commands that random input leaves out: Exit would end the run.
ROBUST_EXCLUDED=40021
# Record, and the Recording dialog's choice to record over earlier tracks.
ROBUST_PLAY_RECORD=40039
ROBUST_RECORD_OVERWRITE=1400
ROBUST_PY=/usr/bin/python3

# robust_random <bound>: ROBUST_R is the next number below the bound from
# the seeded run (not in a subshell, so that the run goes on).
robust_random() {
    ROBUST_STATE=$(( (ROBUST_STATE * 1103515245 + 12345) % 2147483648 ))
    ROBUST_R=$(( (ROBUST_STATE / 65536) % $1 ))
}

# robust_prepare <name>: a CD-page scenario (MP3 recordings, no questions)
# whose every address is the loopback's, and whose pages open in a script.
robust_prepare() {
    cd_prepare "$1" zeamp3.dll
    local ini=$E2E_DIR/dist/components.ini
    sed -i -e 's|^server=.*|server=http://127.0.0.1:9/cddb|' -e 's|^state=.*|state=offline|' "$ini"
    local service
    for service in home sites support search retailer update; do
        sed -i -e "/^\[services\]/a $service=http://127.0.0.1:9/$service" "$ini"
    done
    ROBUST_BROWSER=$E2E_DIR/browser.sh
    printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"$0.log"\nexit 0\n' >"$ROBUST_BROWSER"
    chmod +x "$ROBUST_BROWSER"
    reg_set 'HKCU\Software\Wine\WineBrowser' Browsers REG_SZ "$ROBUST_BROWSER"
    ROBUST_IMPORTS=$E2E_DIR/imports
    mkdir -p "$ROBUST_IMPORTS"
    sox -n -r 44100 -c 2 -b 16 "$E2E_DIR/template.wav" synth 1 sine 440 vol 0.2
    lame --quiet -b 128 --tt Template --ta Robust --tl Runs --tg Pop "$E2E_DIR/template.wav" \
        "$E2E_DIR/template.mp3"
    ROBUST_STATE=$ROBUST_SEED
}

# robust_imports <batch> <count>: that many new files to import (half MP3,
# half WAV), as the command line hands them over.
robust_imports() {
    local list="" j file
    for ((j = 1; j <= $2; j++)); do
        if ((j % 2)); then
            file=$ROBUST_IMPORTS/b$1-$j.mp3
            cp "$E2E_DIR/template.mp3" "$file"
            id3v2 -t "Batch $1 $j" "$file" >/dev/null 2>&1
        else
            file=$ROBUST_IMPORTS/b$1-$j.wav
            cp "$E2E_DIR/template.wav" "$file"
        fi
        list+="$(winpath "$file")"$'\t'
    done
    printf '%s' "$list"
}

# robust_state: what the library's tables hold, one a line: "track <file>"
# and "playlist <name>"; "unreadable <table>: <error>" for a table that does
# not read.
robust_state() {
    ROBUST_LIBRARY=$CD_LIBRARY "$ROBUST_PY" - <<'PY' 2>/dev/null
import os
from dbfread import DBF
base = os.environ['ROBUST_LIBRARY']
def rows(name):
    path = os.path.join(base, name + '.DBF')
    if not os.path.exists(path):
        return []
    try:
        return list(DBF(path, encoding='latin-1', char_decode_errors='replace',
                        ignore_missing_memofile=True))
    except Exception as error:
        print('unreadable %s: %s' % (name, error))
        return []
for r in rows('TRACKS'):
    print('track ' + str(r.get('FILE', '')).strip().lower())
for r in rows('PLAYLIST'):
    print('playlist ' + str(r.get('NAME', '')).strip())
PY
}

# robust_snapshot <file>: the tracks and playlists done by now, added to the file.
robust_snapshot() {
    robust_state | grep -v '^unreadable' >>"$1"
    sort -u -o "$1" "$1"
}

# robust_whole <file>: a recording or import that a player can read to its end.
robust_whole() {
    case ${1,,} in
    *.mp3) [ -z "$(mp3check -e -G "$1" 2>&1)" ] ;;
    *.wav) sox -q "$1" -n 2>/dev/null && "$ROBUST_PY" - "$1" <<'PY'
import sys, wave, os
w = wave.open(sys.argv[1])
size = w.getnframes() * w.getnchannels() * w.getsampwidth()
sys.exit(0 if size > 0 and size <= os.path.getsize(sys.argv[1]) else 1)
PY
        ;;
    *.vqj | *.vq | *.xu) ogginfo "$1" >/dev/null 2>&1 ;;
    *) return 1 ;;
    esac
}

# robust_check_files: every file in the music folder is a whole recording,
# and the library points at no encoder's temporary file.
robust_check_files() {
    local file bad=0
    while IFS= read -r -d '' file; do
        robust_whole "$file" || { note "not whole: ${file##*/}"; bad=1; }
    done < <(find "$CD_MUSIC" -type f -print0)
    if robust_state | grep -qi '^track .*enc[0-9a-f]\{8\}~'; then
        note "the library took an encoder's temporary file for a track"
        bad=1
    fi
    return "$bad"
}

# robust_check_confirmed <confirmed file>: every track and playlist done
# before the kills is in the tables, and they read.
robust_check_confirmed() {
    local now missing
    now=$(robust_state)
    if grep -q '^unreadable' <<<"$now"; then
        note "$(grep '^unreadable' <<<"$now" | head -n 3)"
        return 1
    fi
    missing=$(comm -23 "$1" <(sort -u <<<"$now"))
    # The in-place rename of an edit can land on a playlist of the tree (and
    # on one renamed so before): each name it gave excuses one playlist.
    local renamed
    renamed=$(sort -u "$1" - <<<"$now" | grep -c '^playlist Renamed ')
    missing=$(grep -v '^playlist ' <<<"$missing"; grep '^playlist ' <<<"$missing" | tail -n +$((renamed + 1)))
    missing=$(sed '/^$/d' <<<"$missing")
    [ -z "$missing" ] || { note "lost: $(head -n 5 <<<"$missing" | tr '\n' '|')"; return 1; }
}

# The View menu's commands, the Library page's New Playlist button, and
# where the page's tree items and list rows are (16 pixels high, the list's
# header 18).
ROBUST_VIEW_LIBRARY=40034
ROBUST_VIEW_COMPACT=40032
ROBUST_NEW_PLAYLIST=1311
ROBUST_ROW=16
ROBUST_HEADER=18

# robust_control <class> <id>: x y w h of the main window's shown control.
robust_control() {
    probe children "$CD_HWND" | awk -F'\t' -v c="$1" -v id="$2" \
        '$3 == c && $4 == 1 && (id == "" || $6 == id) { gsub(",", " ", $5); print $5; exit }'
}

robust_click() {
    xdotool mousemove "$1" "$2" click 1
    sleep 1
}

# robust_edit <n> <row>: a new playlist by the Library page's button, and a
# track of All Tracks renamed in place, as a user does them.
robust_edit() {
    local x y w h
    [ "$(probe region "$CD_HWND")" != none ] && cd_command $ROBUST_VIEW_COMPACT && sleep 2
    cd_command $ROBUST_VIEW_LIBRARY
    sleep 2
    read -r x y w h <<<"$(robust_control VLGUIClass $ROBUST_NEW_PLAYLIST)"
    [ -n "$h" ] || return 1
    robust_click $((x + w / 2)) $((y + h / 2))
    press_in_window "New Playlist" ctrl+a || return 1
    xdotool type --delay 40 "Edit $1"
    xdotool key Return
    sleep 1.5
    # All Tracks: the fifth item of the tree, one level in.
    read -r x y w h <<<"$(robust_control SysTreeView32 "")"
    robust_click $((x + 68)) $((y + 8 + ROBUST_ROW * 4))
    read -r x y w h <<<"$(robust_control SysListView32 "")"
    robust_click $((x + 60)) $((y + ROBUST_HEADER + 8 + ROBUST_ROW * $2))
    xdotool key F2
    sleep 1
    xdotool type --delay 40 "Renamed $1"
    xdotool key Return
    sleep 1
}

# One start and kill; ROBUST_ACTION is what it was doing.
robust_kill_once() {
    local n=$1 confirmed=$2 args="" delay row
    local actions=(import record edit close)
    robust_random 4
    ROBUST_ACTION=${actions[$ROBUST_R]}
    robust_random 5
    [ "$ROBUST_ACTION" = import ] && args=$(robust_imports "$n" $((2 + ROBUST_R)))
    robust_random 3
    row=$ROBUST_R
    local started=$SECONDS
    e2e_start ${args:+"$args"}
    CD_HWND=$(field 1 "$(main_window 90000)")
    ROBUST_SLOWEST=$(( SECONDS - started > ROBUST_SLOWEST ? SECONDS - started : ROBUST_SLOWEST ))
    if [ -z "$CD_HWND" ]; then
        shot "robust-no-window-$n"
        note "start $n: no main window; shown: $(probe windows | awk -F'\t' '$4 == 1 { print $3 ": " $10 }' | tr '\n' '|')"
        return 1
    fi
    # Each kill comes at a random moment of the action: it is timed from the
    # action's start, while the action goes on.
    case $ROBUST_ACTION in
    import) robust_random 4000 && delay=$ROBUST_R ;;
    record) robust_random 9000 && delay=$((500 + ROBUST_R)) ;;
    edit) robust_random 16000 && delay=$((1000 + ROBUST_R)) ;;
    close) robust_random 2500 && delay=$ROBUST_R ;;
    esac
    (
        case $ROBUST_ACTION in
        record)
            cd_command $ROBUST_PLAY_RECORD
            # Tracks recorded before are recorded over.
            [ -n "$(probe wait-text "You have already recorded" 3000)" ] &&
                cd_answer_recording $ROBUST_RECORD_OVERWRITE
            ;;
        edit) robust_edit "$n" "$row" ;;
        close) probe post "$CD_HWND" $WM_CLOSE 0 0 ;;
        esac
    ) >/dev/null 2>&1 &
    local action=$!
    sleep "$(awk -v ms="$delay" 'BEGIN { printf "%.3f", ms / 1000 }')"
    robust_snapshot "$confirmed"
    wineserver -k 2>/dev/null
    kill "$action" 2>/dev/null
    wait "$action" 2>/dev/null
    wineserver -w 2>/dev/null
    E2E_PID=
    note "kill $n: $ROBUST_ACTION after ${delay} ms"
}

scenario_robust_kills() {
    robust_prepare robust_kills
    local confirmed=$E2E_DIR/confirmed.txt n failures=0
    ROBUST_SLOWEST=0
    : >"$confirmed"
    # A first import and recording, so that there are tracks to lose.
    e2e_start "$(robust_imports 0 4)"
    CD_HWND=$(field 1 "$(main_window 40000)")
    check "the main window opens" test -n "$CD_HWND"
    [ -n "$CD_HWND" ] || return
    cd_command $ROBUST_PLAY_RECORD
    cd_wait_files 2 120
    sleep 2
    e2e_close
    robust_snapshot "$confirmed"
    note "before the kills: $(wc -l <"$confirmed") tracks and playlists"
    for ((n = 1; n <= ROBUST_KILLS; n++)); do
        robust_kill_once "$n" "$confirmed" || { failures=$((failures + 1)); break; }
        if ! robust_check_confirmed "$confirmed" || ! robust_check_files; then
            note "after kill $n ($ROBUST_ACTION)"
            failures=$((failures + 1))
            cp -a "$CD_LIBRARY" "$E2E_DIR/library-after-kill-$n"
            [ "$failures" -ge 5 ] && break
        fi
    done
    check "every kill was followed by a start that opened" test "$n" -gt "$ROBUST_KILLS"
    check "after each kill, the tables read, nothing done was lost and every recording is whole" \
        test "$failures" = 0
    # The last start opens the library and ends by itself.
    e2e_start
    CD_HWND=$(field 1 "$(main_window 40000)")
    check "the start after the kills opens" test -n "$CD_HWND"
    sleep 3
    e2e_close
    check "and ends by itself" test "$E2E_RC" = 0
    check "no crash" no_crash
    check "every track and playlist done before a kill is there" robust_check_confirmed "$confirmed"
    check "every recording is whole" robust_check_files
    note "kills: $((n - 1)); tracks and playlists done: $(wc -l <"$confirmed");" \
        "slowest start to the main window: $ROBUST_SLOWEST s"
}

# The host's process id of the program in the scenario's prefix.
robust_unix_pid() {
    local pid
    for pid in $(pgrep -f 'Cantbox\.exe' 2>/dev/null); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" &&
            { echo "$pid"; return 0; }
    done
    return 1
}

# Compact mode has a shape and no page bar; Normal mode the reverse.
robust_one_mode() {
    local shape bar
    shape=$(probe region "$CD_HWND" | cut -f 1)
    bar=$(probe children "$CD_HWND" | awk -F'\t' '$6 == 1006 && $5 ~ /^-?[0-9]+,-?[0-9]+,84,/ { print $4; exit }')
    note "shape: $shape, page bar shown: $bar"
    { [ "$shape" = none ] && [ "$bar" = 1 ]; } || { [ "$shape" != none ] && [ "$bar" = 0 ]; }
}

robust_tables_read() { ! robust_state | grep -q '^unreadable'; }
robust_no_heap_error() { ! grep -q -e 'err:heap' -e 'warn:heap' "$E2E_DIR/cantaro.err"; }

# robust_levels_level_off <LEVEL lines>: from the first quarter of the run on,
# handles and private bytes grow by no more than a margin.
robust_levels_level_off() {
    awk '$1 == "LEVEL" { step[n] = $2; handles[n] = $3; bytes[n] = $4; n++ }
    END {
        if (n < 4) { print "too few samples"; exit 0 }
        from = int(n / 4); base_h = handles[from]; base_b = bytes[from]
        for (i = from; i < int(n / 2); i++) { if (handles[i] > base_h) base_h = handles[i]; if (bytes[i] > base_b) base_b = bytes[i] }
        last_h = 0; last_b = 0
        for (i = int(3 * n / 4); i < n; i++) { if (handles[i] > last_h) last_h = handles[i]; if (bytes[i] > last_b) last_b = bytes[i] }
        printf "handles %d (after a quarter) to %d (last quarter), private MB %.1f to %.1f\n",
            base_h, last_h, base_b / 1048576, last_b / 1048576
        exit !(last_h <= base_h * 1.1 + 20 && last_b <= base_b * 1.1 + 16 * 1048576)
    }' <<<"$1"
}

scenario_robust_random_input() {
    robust_prepare robust_input
    # Music to play, and a disc that records at real speed, so both go on.
    cd_drive 'demo\demo.cue' 1
    reg_set "$CD_USER" PlayWhenRecording REG_DWORD 1
    WINEDEBUG=-all,err+seh,err+heap,warn+heap e2e_start "$(robust_imports 0 6)"
    CD_HWND=$(field 1 "$(main_window 40000)")
    check "the main window opens" test -n "$CD_HWND"
    [ -n "$CD_HWND" ] || return
    sleep 3
    cd_command $ROBUST_PLAY_RECORD
    sleep 2
    local out=$E2E_DIR/random.txt
    probe random-input "$CD_HWND" "$ROBUST_SEED" "$ROBUST_COMMANDS" 20 "$ROBUST_EXCLUDED" \
        $(( ROBUST_COMMANDS / 20 > 0 ? ROBUST_COMMANDS / 20 : 1 )) \
        "$(winpath "/proc/$(robust_unix_pid)/status")" >"$out"
    shot robust-after-random-input
    note "$(grep -v '^LEVEL' "$out" | tr '\n' ' ')"
    check "random input ran to its end: no hang, the program stayed" \
        grep -q "^STEPS $ROBUST_COMMANDS\$" "$out"
    check "no dialog stayed up" grep -q '^STUCK 0$' "$out"
    local levels
    levels=$(robust_levels_level_off "$(cat "$out")")
    check "handles and memory level off ($levels)" robust_levels_level_off "$(cat "$out")" >/dev/null
    check "the window is wholly in one mode" robust_one_mode
    check "no crash" no_crash
    check "no heap error" robust_no_heap_error
    e2e_close
    check "the program then ends by itself" test "$E2E_RC" = 0
    check "no crash at the end" no_crash
    check "the tables read" robust_tables_read
    check "every recording is whole" robust_check_files
}
