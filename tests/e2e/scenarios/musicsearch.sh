# The Music Search page: its start page draws and fits the window, an update
# from a loopback server replaces it once a day or on demand, a damaged,
# hostile or broken-off update leaves the old page as it was, a search opens
# the escaped address in the browser, and the page's own player leaves the
# music that plays alone.

MS_MACHINE='HKCR\Software\Ostrane\Cantaro\1.0\Preferences'
MS_USER='HKCU\Software\Ostrane\Cantaro\1.0\Preferences'
MS_TOOLS=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Menu commands and window messages.
MS_ID_VIEW_CD=40033
MS_ID_VIEW_SEARCH=133
MS_ID_PLAY_PLAY=40041
MS_WM_SYSCOMMAND=274
MS_SC_MAXIMIZE=61488
# The window that the playback DLL shows a presentation in, and the page's
# window around it.
MS_PLAYER_CLASS=ZpaPresentation
MS_PAGE_CLASS=MSearch0x10
MS_UPDATE_NOW='Update Now'
# The shipped start page: its size, its background colour and the colour of
# the record's label at a point of the page.
MS_START_SIZE=520,248
MS_START_BASE=14,21,51
MS_START_LABEL_AT='425 112'
MS_START_LABEL=255,190,90
# Where the updates of tests/e2e/make-update.py show their two colours.
MS_UPDATE_BACKGROUND_AT='10 230'
MS_UPDATE_BADGE_AT='260 150'

# ms_prepare <name> <page>: a scenario that starts on the page (0 CD, 2
# Music Search), online, without the daily update unless a scenario wants it.
ms_prepare() {
    e2e_prepare "$1"
    reg_set "$MS_USER" NavPage REG_DWORD "$2"
    reg_set "$MS_USER" UpdateMusicPageOnStartup REG_DWORD 0
    sed -i -e 's/^state=auto/state=online/' "$E2E_DIR/dist/components.ini"
    MS_SERVER=
    MS_SEARCH=$E2E_DIR/dist/MSearch
}

# ms_services <name=address>...: addresses under [services] of components.ini.
ms_services() {
    local line
    for line in "$@"; do
        sed -i -e "/^\[services\]/a $line" "$E2E_DIR/dist/components.ini"
    done
}

# ms_serve: the loopback server of the scenario's www/ folder; MS_PORT.
ms_serve() {
    MS_WWW=$E2E_DIR/www
    MS_LOG=$E2E_DIR/server.log
    mkdir -p "$MS_WWW/msearch"
    : >"$MS_LOG"
    /usr/bin/python3 "$MS_TOOLS/update-server.py" "$MS_WWW" "$E2E_DIR/port" "$MS_LOG" \
        >"$E2E_DIR/server.out" 2>&1 &
    MS_SERVER=$!
    local i
    for ((i = 0; i < 100; i++)); do
        [ -s "$E2E_DIR/port" ] && break
        sleep 0.1
    done
    MS_PORT=$(cat "$E2E_DIR/port" 2>/dev/null)
    check "the loopback server listens" test -n "$MS_PORT"
}

ms_stop_server() {
    [ -n "${MS_SERVER:-}" ] && { kill "$MS_SERVER" 2>/dev/null; wait "$MS_SERVER" 2>/dev/null; }
    MS_SERVER=
}

# ms_offer <kind> <RRGGBB> <label> [bytes]: the update that the server
# hands out next; with bytes, it breaks off after that many.
ms_offer() {
    local zip=$MS_WWW/msearch/msearch.zip
    /usr/bin/python3 "$MS_TOOLS/make-update.py" "$1" "$zip" "$2" "$3"
    rm -f "$zip.cut"
    [ -n "${4:-}" ] && echo "$4" >"$zip.cut"
    return 0
}

# How many times the update was fetched.
ms_fetches() { grep -c '^GET /msearch/msearch.zip ' "$MS_LOG"; }
ms_fetched() { [ "$(ms_fetches)" = "$1" ]; }

ms_launch() {
    e2e_start
    MS_HWND=$(field 1 "$(main_window 40000)")
    check "the main window opens" test -n "$MS_HWND"
    [ -n "$MS_HWND" ]
}

ms_command() { probe post "$MS_HWND" $WM_COMMAND "$1" 0 >/dev/null; }

# ms_child <class> [text]: the record of the main window's shown child of
# the class (and text).
ms_child() {
    probe children "$MS_HWND" |
        awk -F'\t' -v class="$1" -v text="${2-}" \
            '$3 == class && $4 == 1 && (text == "" || $NF == text) { print; exit }'
}

ms_rect() { field 5 "$(ms_child "$@")"; }

# ms_wait_player [seconds]: the presentation's window is shown.
ms_wait_player() {
    local i
    for ((i = 0; i < ${1:-20} * 5; i++)); do
        [ -n "$(ms_rect $MS_PLAYER_CLASS)" ] && return 0
        sleep 0.2
    done
    return 1
}

# ms_wait_button <text> [seconds]: "Update Now" shows the text.
ms_wait_button() {
    local i
    for ((i = 0; i < ${2:-30} * 5; i++)); do
        [ -n "$(ms_child Button "$1")" ] && return 0
        sleep 0.2
    done
    return 1
}

# ms_click <x,y,width,height>: a click in the middle of the rectangle.
ms_click() {
    local x y width height
    IFS=, read -r x y width height <<<"$1"
    xdotool mousemove $((x + width / 2)) $((y + height / 2)) click 1
}

ms_update_now() {
    local rect
    rect=$(ms_rect Button "$MS_UPDATE_NOW")
    [ -n "$rect" ] || return 1
    ms_click "$rect"
}

# ms_page_pixel <x> <y>: "r,g,b" of the screen at that point of the
# presentation (from its window's top left corner).
ms_page_pixel() {
    local x y
    IFS=, read -r x y _ _ <<<"$(ms_rect $MS_PLAYER_CLASS)"
    [ -n "$x" ] || return 1
    import -window root "$E2E_DIR/pixel.png" 2>/dev/null || return 1
    /usr/bin/python3 - "$E2E_DIR/pixel.png" $((x + $1)) $((y + $2)) <<'PY'
import sys
from PIL import Image
print("%d,%d,%d" % Image.open(sys.argv[1]).convert("RGB").getpixel((int(sys.argv[2]), int(sys.argv[3]))))
PY
}

# ms_shows <x y> <r,g,b>: the presentation has that colour there.
ms_shows() { [ "$(ms_page_pixel $1)" = "$2" ]; }

# ms_shows_update <RRGGBB>: the update of that colour is the page shown:
# its background and its picture, in its own colours.
ms_shows_update() {
    local r=$((16#${1:0:2})) g=$((16#${1:2:2})) b=$((16#${1:4:2}))
    ms_shows "$MS_UPDATE_BACKGROUND_AT" "$r,$g,$b" &&
        ms_shows "$MS_UPDATE_BADGE_AT" "$((255 - r)),$((255 - g)),$((255 - b))"
}

# ms_eventually <seconds> <command...>
ms_eventually() {
    local seconds=$1 i
    shift
    for ((i = 0; i < seconds * 2; i++)); do
        "$@" && return 0
        sleep 0.5
    done
    return 1
}

# The start page's title is written in white over its backdrop.
ms_title_drawn() {
    local x y
    IFS=, read -r x y _ _ <<<"$(ms_rect $MS_PLAYER_CLASS)"
    import -window root "$E2E_DIR/pixel.png" 2>/dev/null || return 1
    /usr/bin/python3 - "$E2E_DIR/pixel.png" "$x" "$y" <<'PY'
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
x, y = int(sys.argv[2]), int(sys.argv[3])
white = sum(1 for px in range(x + 28, x + 328) for py in range(y + 26, y + 72)
            if min(image.getpixel((px, py))) > 235)
sys.exit(0 if white > 300 else 1)
PY
}

# ms_inside <inner x,y,w,h> <outer x,y,w,h>: the first lies in the second.
ms_inside() {
    local ix iy iw ih ox oy ow oh
    IFS=, read -r ix iy iw ih <<<"$1"
    IFS=, read -r ox oy ow oh <<<"$2"
    [ -n "$ix" ] && [ -n "$ox" ] && [ "$ix" -ge "$ox" ] && [ "$iy" -ge "$oy" ] &&
        [ $((ix + iw)) -le $((ox + ow)) ] && [ $((iy + ih)) -le $((oy + oh)) ]
}

# ms_centred <inner> <outer>: the first sits in the middle of the second.
ms_centred() {
    local ix iy iw ih ox oy ow oh dx dy
    IFS=, read -r ix iy iw ih <<<"$1"
    IFS=, read -r ox oy ow oh <<<"$2"
    dx=$(((ix - ox) - (ox + ow - ix - iw)))
    dy=$(((iy - oy) - (oy + oh - iy - ih)))
    [ "${dx#-}" -le 6 ] && [ "${dy#-}" -le 6 ]
}

# A digest of every file of the Music Search folder and of its names.
ms_folder_digest() {
    (cd "$MS_SEARCH" && find . -type f | LC_ALL=C sort | xargs -d '\n' md5sum) | md5sum
}

ms_today() { date +%Y%m%d; }

ms_finish() {
    ms_stop_server
    e2e_close
    check "the program ends cleanly" test "$E2E_RC" = 0
    check "no crash" no_crash
}

scenario_music_search_start_page_and_daily_update() {
    ms_prepare msearch-update 2
    ms_serve
    ms_music_search_start_page_and_daily_update
    ms_stop_server
}

ms_music_search_start_page_and_daily_update() {
    [ -n "$MS_PORT" ] || return
    ms_services "update=http://127.0.0.1:$MS_PORT/v"
    ms_offer good 1E7B3A "Update A"

    # Without the daily update: the shipped start page.
    ms_launch || return
    check "the start page is shown" ms_wait_player
    sleep 1.5
    shot msearch-start-page
    local player area
    player=$(ms_rect $MS_PLAYER_CLASS)
    area=$(ms_rect $MS_PAGE_CLASS)
    check "the start page has its own size" test "$(cut -d, -f3,4 <<<"$player")" = $MS_START_SIZE
    check "the start page fits the page at the window's first size" ms_inside "$player" "$area"
    check "the start page draws its backdrop" ms_shows '3 3' $MS_START_BASE
    check "the start page draws its picture" ms_shows "$MS_START_LABEL_AT" $MS_START_LABEL
    check "the start page draws its title" ms_title_drawn
    check "only Update Now is in the bar" test -z "$(ms_child Edit)"
    probe post "$MS_HWND" $MS_WM_SYSCOMMAND $MS_SC_MAXIMIZE 0 >/dev/null
    sleep 2
    shot msearch-start-page-maximised
    player=$(ms_rect $MS_PLAYER_CLASS)
    area=$(ms_rect $MS_PAGE_CLASS)
    check "the start page sits in the middle of a maximised window" ms_centred "$player" "$area"
    check "around it is the start page's own colour" ms_shows '-20 -20' $MS_START_BASE
    check "the start page fetched nothing" test "$(ms_fetches)" = 0
    e2e_close
    check "the program ends cleanly" test "$E2E_RC" = 0
    e2e_finish

    # The first start of the day fetches the update, which replaces the page.
    wine reg delete "$MS_USER" /v UpdateMusicPageOnStartup /f >/dev/null 2>&1
    ms_launch || return
    check "the daily update is fetched" ms_eventually 20 ms_fetched 1
    check "the update replaces the start page" ms_eventually 20 ms_shows_update 1E7B3A
    shot msearch-updated
    check "the day of the update is kept" test "$(reg_get "$MS_USER" LastUpdate)" = "$(ms_today)"
    check "the folder holds the update's page" grep -q 'Update A' "$MS_SEARCH/msearch.smi"
    check "the update's archive is gone" test ! -e "$MS_SEARCH/msearch.zip"
    check "the backup folder is gone" test ! -e "$MS_SEARCH/hold"
    check "Update Now is ready again" ms_wait_button "$MS_UPDATE_NOW"
    e2e_close
    check "the program ends cleanly" test "$E2E_RC" = 0
    e2e_finish

    # Later the same day: nothing is fetched, until Update Now is pressed.
    ms_offer good 1F4E9C "Update B"
    ms_launch || return
    check "the updated page is shown again" ms_eventually 20 ms_shows_update 1E7B3A
    sleep 3
    check "a second start on the same day fetches nothing" test "$(ms_fetches)" = 1
    reg_set "$MS_USER" LastUpdate REG_SZ 20000101
    check "Update Now can be pressed" ms_update_now
    check "Update Now fetches the update" ms_eventually 20 ms_fetched 2
    check "the new update replaces the page" ms_eventually 20 ms_shows_update 1F4E9C
    shot msearch-updated-now
    check "Update Now leaves the day of the daily update" \
        test "$(reg_get "$MS_USER" LastUpdate)" = 20000101
    check "Update Now is ready after it" ms_wait_button "$MS_UPDATE_NOW"
    ms_finish
}

scenario_music_search_keeps_its_page_after_a_bad_update() {
    ms_prepare msearch-bad 2
    ms_serve
    ms_music_search_keeps_its_page_after_a_bad_update
    ms_stop_server
}

# ms_bad_update <what> <kind> [bytes]: Update Now with a bad update leaves
# the page and the folder as they were.
ms_bad_update() {
    local what=$1 kind=$2 before fetched
    before=$(ms_folder_digest)
    fetched=$(ms_fetches)
    ms_offer "$kind" C0392B "Bad update" "${3:-}"
    check "$what: Update Now can be pressed" ms_update_now
    check "$what: the update is fetched" ms_eventually 20 ms_fetched $((fetched + 1))
    check "$what: Update Now is ready again" ms_wait_button "$MS_UPDATE_NOW"
    sleep 1
    shot "msearch-after-$kind"
    check "$what: the old page is still shown" ms_eventually 10 ms_shows_update 1E7B3A
    check "$what: the folder is as it was" test "$(ms_folder_digest)" = "$before"
    check "$what: no archive is left" test ! -e "$MS_SEARCH/msearch.zip"
    check "$what: no backup folder is left" test ! -e "$MS_SEARCH/hold"
    check "$what: no part of a download is left" \
        test -z "$(find "$MS_SEARCH" -name '*.part')"
}

ms_music_search_keeps_its_page_after_a_bad_update() {
    [ -n "$MS_PORT" ] || return
    ms_services "update=http://127.0.0.1:$MS_PORT/v"
    ms_launch || return
    check "the start page is shown" ms_wait_player
    ms_offer good 1E7B3A "Update A"
    check "Update Now can be pressed" ms_update_now
    check "a good update replaces the page" ms_eventually 20 ms_shows_update 1E7B3A
    ms_wait_button "$MS_UPDATE_NOW"

    ms_bad_update "a damaged archive" damaged
    ms_bad_update "an archive with an entry outside the folder" hostile
    check "nothing was unpacked outside the folder" \
        test -z "$(find "$E2E_DIR" -name escaped.txt)"
    local size
    size=$(/usr/bin/python3 "$MS_TOOLS/make-update.py" good /dev/stdout C0392B "Bad update" | wc -c)
    ms_bad_update "a download that breaks off" good $((size / 2))

    ms_offer good 1F4E9C "Update B"
    check "after them a good update still replaces the page" ms_update_now
    check "the good update is shown" ms_eventually 20 ms_shows_update 1F4E9C
    ms_finish
}

# ms_browser: Wine's browser launcher runs the scenario's script, which
# keeps every address it is given and the text of the page it names.
ms_browser() {
    MS_BROWSER=$E2E_DIR/browser.sh
    cat >"$MS_BROWSER" <<'SH'
#!/bin/sh
printf '%s\n' "$1" >>"$0.log"
page=${1#file://}
[ -f "$page" ] && { cat "$page"; echo; } >>"$0.pages"
exit 0
SH
    chmod +x "$MS_BROWSER"
    reg_set 'HKCU\Software\Wine\WineBrowser' Browsers REG_SZ "$MS_BROWSER"
}

# The addresses that the browser was sent on to, one a line.
ms_opened() {
    [ -f "$MS_BROWSER.pages" ] || return 0
    grep -o 'URL=[^"]*' "$MS_BROWSER.pages" | sed 's/^URL=//'
}

ms_opened_are() { [ "$(ms_opened | grep -c .)" = "$1" ]; }

scenario_music_search_opens_the_escaped_search() {
    ms_prepare msearch-search 2
    reg_set "$MS_MACHINE" HideSearchControls REG_DWORD 0
    ms_services "search=http://127.0.0.1:9/find/"
    ms_browser
    ms_launch || return
    check "the start page is shown" ms_wait_player
    local edit
    edit=$(field 5 "$(probe children "$MS_HWND" | awk -F'\t' '$3 == "Edit" && $4 == 1')")
    check "the search edit is shown" test -n "$edit"
    [ -n "$edit" ] || return
    shot msearch-search-bar
    local xid
    xid=$(xdotool search --onlyvisible --name '^Cantaro$' 2>/dev/null | head -n 1)
    [ -n "$xid" ] && xdotool windowactivate --sync "$xid" 2>/dev/null
    # The first click selects the prompt, which the typing replaces.
    ms_click "$edit"
    sleep 0.5
    xdotool type --delay 40 'Miles & Coltrane/50%'
    xdotool key Return
    local base='http://127.0.0.1:9/find/invoke/vellsearch?part=cantaro&pv=1234&sv=1.0.0.240&l=en, *&lid=1033&s='
    check "Enter opens a search in the browser" ms_eventually 15 ms_opened_are 1
    check "the search text is escaped in the address" \
        test "$(ms_opened | sed -n 1p)" = "${base}Miles%20%26%20Coltrane%2F50%25"
    ms_click "$edit"
    xdotool key --clearmodifiers End shift+Home
    xdotool type --delay 40 'AC/DC'
    ms_click "$(ms_rect Button Search)"
    check "the Search button opens a search" ms_eventually 15 ms_opened_are 2
    check "its address carries the new text" test "$(ms_opened | sed -n 2p)" = "${base}AC%2FDC"
    ms_finish
}

# ms_tones <raw>: the steady tones heard, without the silence around them.
ms_tones() {
    /usr/bin/python3 "$MS_TOOLS/audio-check.py" tones "$1" 330,550,770 |
        sed -e 's/^- //' -e 's/ -$//' -e 's/^-$//'
}

# ms_continuous <tones>: the disc played on from its first track into the
# next, with no silence between.
ms_continuous() { [[ $1 =~ ^330\ 550(\ 770)?$ ]]; }

ms_listen() {
    MS_RECORDER=
    [ -n "${PULSE_SERVER:-}" ] || return 1
    parec -d out.monitor --format=s16le --rate=44100 --channels=2 --latency-msec=20 \
        >"$1" 2>/dev/null &
    MS_RECORDER=$!
}

ms_stop_listening() {
    [ -n "${MS_RECORDER:-}" ] && { kill "$MS_RECORDER" 2>/dev/null; wait "$MS_RECORDER" 2>/dev/null; }
    MS_RECORDER=
}

scenario_music_search_leaves_the_music_playing() {
    ms_prepare msearch-music 0
    reg_set "$MS_USER" UpdateMusicPageOnStartup REG_DWORD 1
    local name
    for name in AskedToTest SetCDOverride SkipHowToPlay; do
        reg_set "$MS_USER" "$name" REG_DWORD 1
    done
    reg_set "$MS_USER" AutoPlay REG_DWORD 0
    # Three tracks of four seconds, each a steady tone of its own.
    /usr/bin/python3 "$MS_TOOLS/make-test-disc.py" split "$E2E_DIR/disc" >/dev/null
    local cue
    cue=$(winpath "$E2E_DIR/disc/disc.cue")
    sed -i -e "s|^image1=.*|image1=${cue//\\/\\\\}|" -e "s|^speed1=.*|speed1=0|" \
        "$E2E_DIR/dist/components.ini"
    ms_launch || return
    sleep 3
    local heard=$E2E_DIR/heard.raw
    ms_listen "$heard" || {
        check "a sound server runs" false
        ms_finish
        return
    }
    sleep 0.5
    ms_command $MS_ID_PLAY_PLAY
    sleep 1
    # The page's first showing makes its player and plays its presentation.
    ms_command $MS_ID_VIEW_SEARCH
    check "the start page is shown while the music plays" ms_wait_player 5
    shot msearch-while-playing
    sleep 1
    ms_command $MS_ID_VIEW_CD
    sleep 1.5
    # Shown again, the page resumes its own player.
    ms_command $MS_ID_VIEW_SEARCH
    sleep 1.5
    ms_stop_listening
    local tones
    tones=$(ms_tones "$heard")
    note "heard: $tones"
    check "the music plays on, without a break, while the page comes and goes" \
        ms_continuous "$tones"
    ms_finish
}
