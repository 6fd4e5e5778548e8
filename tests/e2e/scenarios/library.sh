# The Library page through the real window: music handed over on the command
# line shows in the library; groupings, sorting, in-place edits and column
# widths; playlists made, filled by mouse drags (list to tree and tree to
# list) and the clipboard, reordered, renamed, exported and deleted; tracks
# deleted with and without their files; a file moved; a missing file;
# playing while browsing; the tree state across a restart; a long playlist's
# order. What the window did is read back from the library's tables, the
# preferences, the files, what the sound server heard and screenshots.

LIB_USER='HKCU\Software\Ostrane\Cantaro\1.0\Preferences'
LIB_LEGACY='HKCR\Software\Ostrane\Cantaro\Preferences'
# The View menu's "Music Library", and Compact mode and back.
ID_VIEW_LIBRARY=40034
ID_VIEW_COMPACT=40032

# lib_until <seconds> <command...>: polls the command until it succeeds.
lib_until() {
    local seconds=$1 i
    shift
    for ((i = 0; i < seconds * 4; i++)); do
        "$@" && return 0
        sleep 0.25
    done
    return 1
}

# A shown child of the main window of that class: its record.
lib_child() {
    probe children "$LIB_MAIN" | awk -F'\t' -v class="$1" '$3 == class && $4 == 1 { print; exit }'
}
lib_library_shown() { test -n "$(lib_child SysTreeView32)"; }

# lib_show <main window>: Normal mode, on the Library page.
lib_show() {
    LIB_MAIN=$1
    if [ "$(probe region "$1")" != none ]; then
        probe post "$1" $WM_COMMAND $ID_VIEW_COMPACT 0 >/dev/null
        lib_until 20 test "$(probe region "$1")" = none
    fi
    probe post "$1" $WM_COMMAND $ID_VIEW_LIBRARY 0 >/dev/null
    lib_until 20 lib_library_shown
}

# Messages of the list and tree views that the scenarios ask with numbers only.
LVM_GETITEMCOUNT=4100
LVM_GETCOLUMNWIDTH=4125
TVM_GETNEXTITEM=4362
TVGN_CARET=9
TVM_GETCOUNT=4357

# lib_ask <class> <message> <wParam> <lParam>: the shown control's answer,
# as a signed number.
lib_ask() {
    local hwnd answer
    hwnd=$(field 1 "$(lib_child "$1")")
    [ -n "$hwnd" ] || return 1
    answer=$(probe send "$hwnd" "$2" "$3" "$4") || return 1
    [ "$answer" = 18446744073709551615 ] && answer=-1
    echo "$answer"
}
# How many rows the shown list has;
# the width of a column; the tree's selected item.
lib_rows() { lib_ask SysListView32 $LVM_GETITEMCOUNT 0 0; }
lib_column_width() { lib_ask SysListView32 $LVM_GETCOLUMNWIDTH "$1" 0; }
lib_tree_selection() { lib_ask SysTreeView32 $TVM_GETNEXTITEM $TVGN_CARET 0; }
lib_rows_are() { test "$(lib_rows)" = "$1"; }
lib_selected_is() { test "$(lib_selected)" = "$1"; }

# lib_look <cursor|selected>: from a screenshot, the row that the list
# draws its cursor frame around (a bright green line above and below it),
# or the first row drawn selected (in the highlight colour, which the list
# keeps in its rows rather than in the list view); nothing without one.
lib_look() {
    local file=$E2E_DIR/look.png
    import -window root "$file" 2>/dev/null || return 1
    /usr/bin/python3 - "$1" "$file" "$LIB_LIST_X" "$((LIB_LIST_Y + LIB_HEADER))" "$LIB_ROW" <<'EOF'
import sys
from PIL import Image
what, name = sys.argv[1], sys.argv[2]
left, top, row = int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
image = Image.open(name).convert('RGB')
right = min(image.size[0], left + 900)
colour = (0, 255, 0) if what == 'cursor' else (48, 150, 250)
for y in range(top, image.size[1]):
    if what == 'selected' and (y - top) % row != row // 2:
        continue
    if sum(image.getpixel((x, y)) == colour for x in range(left, right)) > (right - left) // 2:
        print((y - top) // row)
        break
EOF
}
lib_cursor() { lib_look cursor; }
lib_selected() { lib_look selected; }

# lib_prepare <name> [seconds]: a scenario with its own library, four tagged
# MP3 files and two WAV files (named by their files), each the given length.
# Their tones: 250, 300, 350 and 400 Hz for the MP3 files in order, 700 and
# 750 Hz for the WAV files.
lib_prepare() {
    e2e_prepare "$1"
    LIB_MUSIC=$E2E_DIR/music
    LIB_LIBRARY=$E2E_DIR/library
    mkdir -p "$LIB_MUSIC" "$LIB_LIBRARY"
    reg_set "$LIB_LEGACY" DatabasePath REG_SZ "$(winpath "$LIB_LIBRARY")\\"
    reg_set "$LIB_USER" CompactMode REG_DWORD 0
    local entry title artist album genre i=0
    for entry in "Blue Sky|Anna Bell|Morning|Pop" "Red Road|Anna Bell|Morning|Pop" \
        "Green Hill|Carl Dane|Evening|Rock" "Slow River|Dora Eve|Waters|Jazz"; do
        i=$((i + 1))
        IFS='|' read -r title artist album genre <<<"$entry"
        sox -n -r 44100 -c 2 -b 16 "$E2E_DIR/tone.wav" synth "${2:-2}" sine $((200 + i * 50)) vol 0.3
        lame --quiet -b 128 --tt "$title" --ta "$artist" --tl "$album" --tg "$genre" \
            --id3v1-only "$E2E_DIR/tone.wav" "$LIB_MUSIC/$i.mp3"
    done
    sox -n -r 44100 -c 2 -b 16 "$LIB_MUSIC/Amber Wave.wav" synth "${2:-2}" sine 700 vol 0.3
    sox -n -r 44100 -c 2 -b 16 "$LIB_MUSIC/Zinc Tide.wav" synth "${2:-2}" sine 750 vol 0.3
    LIB_LIST=""
    for i in 1.mp3 2.mp3 3.mp3 4.mp3 "Amber Wave.wav" "Zinc Tide.wav"; do
        LIB_LIST+="$(winpath "$LIB_MUSIC/$i")"$'\t'
    done
}

# lib_tables <python statements>: runs them with T(name), the rows of a
# library table (deleted ones left out), and print_rows(rows, *fields).
lib_tables() {
    LIB_LIBRARY=$LIB_LIBRARY /usr/bin/python3 -c "
import os, sys
from dbfread import DBF
def T(name):
    return list(DBF(os.path.join(os.environ['LIB_LIBRARY'], name + '.DBF'),
                    encoding='latin-1', char_decode_errors='replace'))
def print_rows(rows, *fields):
    for r in rows:
        print('|'.join(str(r[f]).strip() for f in fields))
def entries(name):
    ids = [p['ID'] for p in T('PLAYLIST') if p['NAME'].strip() == name]
    titles = {t['ID']: t['TITLE'].strip() for t in T('TRACKS')}
    rows = sorted((e for e in T('PLAYTRAX') if e['PLAYID'] in ids), key=lambda e: e['ORDER'])
    return [titles.get(e['TRACKID'], '?') for e in rows]
$1
" 2>/dev/null
}

# Titles of the library's tracks, by id; playlists' names; a playlist's
# entries' titles in their order (one a line); a track's file.
lib_titles() { lib_tables "print_rows(sorted(T('TRACKS'), key=lambda r: r['ID']), 'TITLE')"; }
lib_playlist_names() { lib_tables "print_rows(sorted(T('PLAYLIST'), key=lambda r: r['NAME']), 'NAME')"; }
lib_entries() { lib_tables "print('\n'.join(entries('$1')))"; }
lib_file_of() { lib_tables "print_rows([t for t in T('TRACKS') if t['TITLE'].strip() == '$1'], 'FILE')"; }
# Conditions to poll for.
lib_entries_are() { test "$(lib_entries "$1" | tr '\n' ,)" = "$2"; }
lib_names_are() { test "$(lib_playlist_names | tr '\n' ,)" = "$1"; }
lib_has_title() { grep -qx "$1" <<<"$(lib_titles)"; }
lib_title_count_is() { test "$(lib_titles | wc -l)" = "$1"; }
lib_first_title_is() { test "$(lib_titles | head -n 1)" = "$1"; }
lib_pref_matches() { grep -q "$2" <<<"$(reg_get "$LIB_USER" "$1")"; }

# lib_open <main window>: the main window at a known place and size, on the
# Library page; LIB_TREE_X/Y and LIB_LIST_X/Y are the tree's and the shown
# list's top left corners on the screen.
lib_open() {
    lib_show "$1"
    probe move "$1" 0 0 1200 800 >/dev/null
    lib_until 10 test "$(field 5 "$(main_window 2000)")" = 0,0,1200,800
    sleep 0.5
    lib_geometry
}

lib_geometry() {
    local tree list
    tree=$(field 5 "$(lib_child SysTreeView32)")
    list=$(field 5 "$(lib_child SysListView32)")
    IFS=, read -r LIB_TREE_X LIB_TREE_Y _ _ <<<"$tree"
    IFS=, read -r LIB_LIST_X LIB_LIST_Y _ _ <<<"$list"
}

# Tree items and list rows are 16 pixels high; the list's header is 18.
LIB_ROW=16
LIB_HEADER=18
# lib_tree_point <visible index> <level>: a point on the item's label.
lib_tree_point() { echo "$((LIB_TREE_X + 50 + 18 * $2)) $((LIB_TREE_Y + 8 + LIB_ROW * $1))"; }
# lib_row_point <row>: a point in the row's Track Name cell.
lib_row_point() { echo "$((LIB_LIST_X + 60)) $((LIB_LIST_Y + LIB_HEADER + 8 + LIB_ROW * $1))"; }

lib_click() {
    # shellcheck disable=SC2046
    xdotool mousemove $1 $2 click "${3:-1}"
    sleep 0.4
}
# lib_tree_click <visible index> <level> [button]: a click on the item; a
# left click waits until the tree's selection is another one.
lib_tree_click() {
    local before
    before=$(lib_tree_selection)
    lib_click $(lib_tree_point "$1" "$2") "${3:-1}"
    [ "${3:-1}" != 1 ] && return 0
    # A click on the selected item starts editing its name: that is undone.
    lib_until 3 test "$(lib_tree_selection)" != "$before" || {
        sleep 0.6
        xdotool key Escape
    }
    lib_geometry
}
# lib_tree_show <visible index> <level> <rows> [seconds]: the item
# selected, and its list shown with that many rows.
lib_tree_show() {
    lib_tree_click "$1" "$2"
    lib_until "${4:-10}" lib_rows_are "$3" || note "the list of tree item $1 has $(lib_rows) rows, not $3"
    lib_geometry
}
# lib_tree_marked <visible index> <level>: the item's label is drawn on a
# background that stands out from the window's white.
lib_tree_marked() {
    local file=$E2E_DIR/marked.png x y
    import -window root "$file" 2>/dev/null || return 1
    read -r x y <<<"$(lib_tree_point "$1" "$2")"
    /usr/bin/python3 - "$file" "$x" "$y" <<'EOF'
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert('RGB')
x, y = int(sys.argv[2]), int(sys.argv[3])
pixels = [image.getpixel((x + dx, y + dy)) for dx in range(-10, 30) for dy in range(-5, 6)]
marked = sum(1 for p in pixels if sum(p) < 3 * 225)
sys.exit(0 if marked > len(pixels) // 2 else 1)
EOF
}
# lib_tree_toggle <visible index> <level>: the item's expand button.
lib_tree_toggle() {
    xdotool mousemove $((LIB_TREE_X + 12 + 18 * $2)) $((LIB_TREE_Y + 8 + LIB_ROW * $1)) click 1
    sleep 1
}
# lib_row_click <row>: the row clicked and selected alone.
lib_row_click() {
    # A click on the row that is already selected would start editing its
    # cell: another row is clicked first.
    [ "$(lib_selected)" = "$1" ] && lib_click $(lib_row_point $(($1 == 0 ? 1 : 0)))
    lib_click $(lib_row_point "$1")
    lib_until 5 lib_selected_is "$1"
}
lib_keys() {
    xdotool key --clearmodifiers --delay 150 "$@"
    sleep 0.5
}

# lib_drag <x1> <y1> <x2> <y2>: a real mouse drag, in small steps so that
# the drag starts and the target sees the pointer.
lib_drag() {
    local i steps=8
    xdotool mousemove "$1" "$2" mousedown 1
    sleep 0.3
    for ((i = 1; i <= steps; i++)); do
        xdotool mousemove $(($1 + ($3 - $1) * i / steps)) $(($2 + ($4 - $2) * i / steps))
        sleep 0.15
    done
    xdotool mousemove "$3" $(($4 + 1))
    sleep 0.5
    xdotool mouseup 1
    sleep 0.5
}

# lib_button <control id>: clicks the main window's button of that id.
lib_button() {
    local rect x y w h
    rect=$(probe children "$LIB_MAIN" | awk -F'\t' -v id="$1" '$6 == id && $4 == 1 { print $5; exit }')
    [ -n "$rect" ] || { note "no shown button $1"; return 1; }
    IFS=, read -r x y w h <<<"$rect"
    lib_click $((x + w / 2)) $((y + h / 2))
}

# lib_type_in <title> <text>: types the text into the window of that title
# over what its focused field holds, and presses Return.
lib_type_in() {
    press_in_window "$1" ctrl+a || return 1
    xdotool type --delay 60 "$2"
    sleep 0.3
    xdotool key Return
    sleep 0.5
}

# lib_listen <file>: what the sound server plays goes into the file until
# lib_stop_listening.
lib_listen() {
    LIB_RECORDER=
    [ -n "${PULSE_SERVER:-}" ] || return 1
    parec -d out.monitor --format=s16le --rate=44100 --channels=2 --latency-msec=20 >"$1" 2>/dev/null &
    LIB_RECORDER=$!
}
lib_stop_listening() {
    [ -n "${LIB_RECORDER:-}" ] && { kill "$LIB_RECORDER" 2>/dev/null; wait "$LIB_RECORDER" 2>/dev/null; }
    LIB_RECORDER=
}
# The tones heard, in order, without the silence before and after.
lib_heard_tones() {
    /usr/bin/python3 "$CANTARO_ROOT/tests/e2e/audio-check.py" tones "$1" 250,300,350,400,700,750 |
        sed -e 's/^- //' -e 's/ -$//'
}

# The Library page's buttons, and the frame's Return To Playing Track.
IDC_LIBRARY_MOVE_DOWN=1307
IDC_LIBRARY_NEW_PLAYLIST=1311
IDC_RETURN_TO_PLAYING=1001

# lib_launch <name> <arguments>: the scenario's program started with the
# arguments, shown at a known place on the Library page once the import of
# the files it was given has reached the library.
lib_launch() {
    if [ -n "$2" ]; then
        e2e_start "$2"
    else
        e2e_start
    fi
    LIB_MAIN=$(field 1 "$(main_window)")
    check "the main window shows" test -n "$LIB_MAIN"
    [ -n "$LIB_MAIN" ] || return 1
    lib_open "$LIB_MAIN"
}

scenario_library_tree_state() {
    lib_prepare library_tree_state
    lib_launch library_tree_state "$LIB_LIST" || return
    check "the six files were imported" lib_until 30 lib_title_count_is 6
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

    # Artist expanded and selected, as a user left it.
    reg_set "$LIB_USER" ExpandedNodes REG_SZ " 7 0 0 -1 1 5 1 0 0 1 6 0 -1 -1 1"
    reg_set "$LIB_USER" SelectedNode REG_SZ " 5 1 0 0 7 0 0 -1"
    lib_launch library_tree_state "" || return
    # Artist's four values are shown: it was selected again.
    check "the saved node is shown again" lib_until 10 lib_rows_are 4
    shot library-restored
    e2e_close
    check "no crash after the restart" no_crash
    expanded=$(reg_get "$LIB_USER" ExpandedNodes)
    check "Artist stayed expanded" grep -q ' 5 1 0 0 1' <<<"$expanded"
    check "Artist stayed selected" grep -q '^ *5 1 0 0 7 0 0 -1' <<<"$(reg_get "$LIB_USER" SelectedNode)"
}

# Groupings, sorting, an in-place edit and a column width, through the mouse
# and the keyboard.
scenario_library_browse() {
    lib_prepare library_browse
    lib_launch library_browse "$LIB_LIST" || return
    check "the six files were imported" lib_until 30 lib_title_count_is 6

    # Tree: Master Library, Artist, Album, Genre, All Tracks, Playlists.
    # Artist lists its four values (the WAV files have none); its second
    # value, Anna Bell's two tracks.
    lib_tree_show 1 1 4
    shot library-artists
    lib_tree_toggle 1 1
    lib_tree_show 3 2 2
    shot library-artist-value
    lib_tree_toggle 1 1
    lib_tree_show 2 1 4
    shot library-albums
    lib_tree_show 3 1 4
    shot library-genres

    # All Tracks, sorted by Track Name, twice: descending.
    lib_tree_show 4 1 6
    local header_y=$((LIB_LIST_Y + LIB_HEADER / 2))
    lib_click $((LIB_LIST_X + 20 + 80)) $header_y
    sleep 0.6
    lib_click $((LIB_LIST_X + 20 + 80)) $header_y
    sleep 0.6
    shot library-sorted
    # The first row copied into the empty playlist shows the order.
    lib_row_click 0
    lib_keys ctrl+c
    lib_tree_show 6 1 0
    shot library-empty-playlist
    # Into the empty playlist through the tree, which has the focus.
    lib_keys ctrl+v
    check "descending by name: Zinc Tide first" lib_until 10 lib_entries_are 'New Playlist' "Zinc Tide,"
    shot library-pasted

    # The Track Name column made 60 pixels wider by its divider.
    lib_tree_show 4 1 6
    local before
    before=$(lib_column_width 1)
    lib_drag $((LIB_LIST_X + 20 + before)) $header_y $((LIB_LIST_X + 20 + before + 60)) $header_y
    check "the column is 60 pixels wider" test "$(lib_column_width 1)" -ge $((before + 55))
    note "Track Name width: $before, then $(lib_column_width 1)"

    # In place: the third row (Red Road when descending) renamed with F2.
    lib_row_click 2
    lib_keys F2
    sleep 0.5
    xdotool type --delay 60 "Red Lane"
    lib_keys Return
    check "the edit reached the library" lib_until 10 lib_has_title "Red Lane"
    check "and only that track changed" test "$(lib_titles | tr '\n' ,)" = \
        "Blue Sky,Red Lane,Green Hill,Slow River,Amber Wave,Zinc Tide,"
    shot library-edited

    # Groupings menu of Master Library: Genre off.
    lib_tree_click 0 0 3
    lib_keys Down Right Down Down Return
    check "Genre left the groupings" lib_until 10 test "$(reg_get "$LIB_USER" TrackGrouping)" = 0x3
    shot library-no-genre

    e2e_close
    check "the program ended by itself" test "$E2E_RC" = 0
    check "no crash" no_crash
    local widths
    widths=$(reg_get "$LIB_USER" TracksColWidths)
    note "TracksColWidths: $widths"
    check "the widths were saved" test "$(cut -d' ' -f2 <<<"$widths")" -ge $((before + 55))

    # Across a restart: the width, the grouping and the sort order stay.
    lib_launch library_browse "" || return
    lib_tree_show 3 1 6
    check "the width is kept across a restart" test "$(lib_column_width 1)" -ge $((before + 55))
    shot library-restarted
    e2e_close
    check "no crash after the restart" no_crash
}

# Playlists: made with the button, filled by real drags from the list to the
# tree and from the tree to the list and by the clipboard, reordered,
# renamed in the tree, exported, cut from, and deleted.
scenario_library_playlists() {
    lib_prepare library_playlists
    lib_launch library_playlists "$LIB_LIST" || return
    check "the six files were imported" lib_until 30 lib_title_count_is 6

    lib_button $IDC_LIBRARY_NEW_PLAYLIST
    shot library-new-playlist-dialog
    lib_type_in "New Playlist" "Road Trip"
    check "the playlist was made" lib_until 10 lib_names_are "New Playlist,Road Trip,"

    # Tree: Master Library, Artist, Album, Genre, All Tracks, Playlists,
    # New Playlist, Road Trip. Rows of All Tracks are in id order.
    lib_tree_show 4 1 6
    lib_row_click 0
    lib_drag $(lib_row_point 0) $(lib_tree_point 7 1)
    check "a drag onto the tree added Blue Sky" lib_until 10 lib_entries_are 'Road Trip' "Blue Sky,"
    lib_row_click 3
    lib_drag $(lib_row_point 3) $(lib_tree_point 7 1)
    check "a second drag appended Slow River" lib_until 10 lib_entries_are 'Road Trip' "Blue Sky,Slow River,"
    lib_row_click 2
    lib_keys ctrl+c
    lib_tree_show 7 1 2
    lib_row_click 0
    lib_keys ctrl+v
    check "a paste lands after the row it was aimed at" \
        lib_until 10 lib_entries_are 'Road Trip' "Blue Sky,Green Hill,Slow River,"
    lib_until 10 lib_rows_are 3
    shot library-filled

    # The first entry one down.
    lib_row_click 0
    lib_button $IDC_LIBRARY_MOVE_DOWN
    check "Move Track Down reordered the entries" \
        lib_until 10 lib_entries_are 'Road Trip' "Green Hill,Blue Sky,Slow River,"

    # From the tree into the list: Artist's second value, Anna Bell, dropped
    # below the rows of the shown playlist.
    lib_tree_toggle 1 1
    lib_drag $(lib_tree_point 3 2) $(lib_row_point 5)
    check "a drag from the tree appended Anna Bell's tracks" \
        lib_until 10 lib_entries_are 'Road Trip' "Green Hill,Blue Sky,Slow River,Blue Sky,Red Road,"
    check "the list shows them" lib_until 10 lib_rows_are 5
    shot library-tree-dropped
    lib_tree_toggle 1 1

    # Renamed in the tree, where it keeps its place until the tree is read
    # again.
    lib_tree_click 7 1
    sleep 0.8
    lib_keys F2
    sleep 0.5
    xdotool type --delay 60 "Long Road"
    lib_keys Return
    check "the playlist was renamed" lib_until 10 lib_names_are "Long Road,New Playlist,"

    # Exported from the tree's menu.
    local package=$E2E_DIR/road.vqp
    lib_tree_click 7 1 3
    lib_keys x
    lib_type_in "Export Playlist to File ..." "$(winpath "$package")"
    check "the package was written" lib_until 10 test -s "$package"
    check "the package lists the five tracks" test "$(grep -c '<TRACK>' "$package" 2>/dev/null)" = 5

    # The last entry cut and pasted into the empty playlist through the tree.
    lib_tree_show 7 1 5
    lib_row_click 4
    lib_keys ctrl+x
    check "the cut entry left its playlist" \
        lib_until 10 lib_entries_are 'Long Road' "Green Hill,Blue Sky,Slow River,Blue Sky,"
    lib_tree_show 6 1 0
    lib_keys ctrl+v
    check "and landed in the other" lib_until 10 lib_entries_are 'New Playlist' "Red Road,"
    lib_until 10 lib_rows_are 1
    shot library-cut-pasted

    # Pasting gave the list the focus; the tree's selection still shows.
    check "the playlist stays marked in the tree" lib_tree_marked 6 1
    # Delete in the tree deletes the playlist after the question, not the
    # rows of the list.
    lib_tree_click 7 1
    lib_tree_click 6 1
    lib_keys Delete
    press_in_window "Confirm Delete" y
    check "the playlist was deleted" lib_until 10 lib_names_are "Long Road,"
    check "its tracks stay in the library" lib_title_count_is 6
    check "the other playlist is whole" lib_entries_are 'Long Road' "Green Hill,Blue Sky,Slow River,Blue Sky,"
    shot library-playlist-deleted

    e2e_close
    check "no crash" no_crash
}

# Deleting tracks from the library, with and without their files; moving a
# file; a track whose file has gone asks where it is and is not removed
# unasked.
scenario_library_delete_and_missing() {
    lib_prepare library_delete
    lib_launch library_delete "$LIB_LIST" || return
    check "the six files were imported" lib_until 30 lib_title_count_is 6
    lib_tree_show 4 1 6

    # Blue Sky: the record only.
    lib_row_click 0
    lib_keys Delete
    shot library-delete-dialog
    press_in_window "Delete Tracks" Return
    check "the record went" lib_until 10 lib_first_title_is "Red Road"
    check "its file stayed" test -f "$LIB_MUSIC/1.mp3"
    lib_until 10 lib_rows_are 5

    # Red Road, now the first row: the file too.
    lib_row_click 0
    lib_keys Delete
    press_in_window "Delete Tracks" alt+a Return
    check "the second record went" lib_until 10 lib_first_title_is "Green Hill"
    check "its file was deleted" lib_until 10 test ! -e "$LIB_MUSIC/2.mp3"
    lib_until 10 lib_rows_are 4

    # Slow River, the second row, moved to the folder that the chooser
    # offers (the file may not stay where it was).
    lib_row_click 1
    # shellcheck disable=SC2046
    lib_click $(lib_row_point 1) 3
    lib_keys o
    press_in_window "Browse for Folder" Return
    check "Success is said" probe wait-text "1 file(s) successfully moved" 15000 >/dev/null
    shot library-moved
    press_in_window "Success" Return
    local now
    lib_until 10 test "$(lib_file_of "Slow River")" != "$(winpath "$LIB_MUSIC/4.mp3")"
    now=$(lib_file_of "Slow River")
    note "Slow River is now at $now"
    check "the file left its old place" test ! -e "$LIB_MUSIC/4.mp3"
    check "the library has its new place" test -s "$(winepath -u "$now" 2>/dev/null)"
    check "by the same name" test "${now##*\\}" = 4.mp3

    # Green Hill's file removed behind the program's back, then played.
    rm -f "$LIB_MUSIC/3.mp3"
    lib_row_click 0
    # shellcheck disable=SC2046
    xdotool mousemove $(lib_row_point 0) click --repeat 2 --delay 120 1
    check "File Not Found is asked" probe wait-text "File Not Found" 15000 >/dev/null
    shot library-file-not-found
    press_in_window "File Not Found" Escape
    check "the track was not removed" lib_first_title_is "Green Hill"
    check "four tracks remain" lib_title_count_is 4

    e2e_close
    check "no crash" no_crash
}

# A playlist's track played while the user browses elsewhere goes on
# sounding, and Return To Playing Track shows the playlist again with the
# playing row as the cursor.
scenario_library_play_while_browsing() {
    lib_prepare library_play 12
    local m3u=$E2E_DIR/Away.m3u heard=$E2E_DIR/heard.raw i
    : >"$m3u"
    for i in 2 4 1; do
        printf '%s\r\n' "$(winpath "$LIB_MUSIC/$i.mp3")" >>"$m3u"
    done
    lib_launch library_play "$(winpath "$m3u")"$'\t' || return
    check "the playlist was imported" lib_until 30 lib_entries_are Away "Red Road,Slow River,Blue Sky,"
    # Tree: ..., Playlists, Away, New Playlist.
    lib_tree_show 6 1 3
    lib_listen "$heard" || {
        check "a sound server runs" false
        return
    }
    # Slow River, the second entry.
    # shellcheck disable=SC2046
    xdotool mousemove $(lib_row_point 1) click --repeat 2 --delay 120 1
    sleep 0.5
    shot library-playing
    # Away to all tracks and the artists while it plays.
    lib_tree_show 4 1 3
    lib_tree_show 1 1 2
    check "browsing keeps the playlist's cursor out of other lists" test -z "$(lib_cursor)"
    shot library-browsing-while-playing
    lib_button $IDC_RETURN_TO_PLAYING
    check "Return To Playing Track shows the playlist again" lib_until 10 lib_rows_are 3
    check "with the playing entry as the cursor row" lib_until 5 test "$(lib_cursor)" = 1
    shot library-returned
    sleep 1
    lib_stop_listening
    local order
    order=$(lib_heard_tones "$heard")
    note "heard: $order"
    check "Slow River was heard throughout" test "$order" = 400
    e2e_close
    check "the program ended by itself" test "$E2E_RC" = 0
    check "no crash" no_crash
}

lib_show_long() {
    lib_tree_click 6 1
    lib_until 20 lib_rows_are 300
}

# A playlist of 300 entries, handed over as an M3U file, keeps its order in
# the library and across a restart.
scenario_library_long_playlist() {
    lib_prepare library_long
    local i m3u=$E2E_DIR/Long.m3u want=$E2E_DIR/want.txt
    : >"$m3u"
    : >"$want"
    # Written in an order that is neither the files' names nor their ids.
    for ((i = 300; i >= 1; i--)); do
        local n=$(( (i * 7) % 300 + 1 ))
        sox -n -r 44100 -c 2 -b 16 "$LIB_MUSIC/t$n.wav" synth 0.05 sine 440 vol 0.1
        printf '%s\r\n' "$(winpath "$LIB_MUSIC/t$n.wav")" >>"$m3u"
        echo "t$n" >>"$want"
    done
    lib_launch library_long "$(winpath "$m3u")"$'\t' || return
    # The import runs behind the window.
    # Tree: ..., Playlists, Long, New Playlist once the playlist is made.
    check "the playlist was made" lib_until 120 test "$(lib_ask SysTreeView32 $TVM_GETCOUNT 0 0)" = 8
    # Long chosen, again should the page choose another node as the import
    # ends. (The tables are read once the program has ended: it may keep
    # their headers' counts to itself until then.)
    check "the playlist shows its 300 entries" lib_until 300 lib_show_long
    shot library-long-playlist
    e2e_close
    check "no crash" no_crash
    check "300 entries in the M3U's order" diff -q <(lib_entries Long) "$want"
    lib_launch library_long "" || return
    # The playlist was left selected: it is shown again.
    check "all 300 are shown after a restart" lib_until 60 lib_rows_are 300
    e2e_close
    check "the order is kept across a restart" diff -q <(lib_entries Long) "$want"
}
