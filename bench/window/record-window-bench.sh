#!/usr/bin/env bash
# Recording through the window against the bare engine: the 4-minute disc
# image of bench/recording/ recorded to 128 kbit/s MP3 by recording_bench.exe
# and by the running program (Record on the CD page, as Ctrl+R gives it), in
# one run, with the same image, encoder, format and reading speed. The
# program's time runs from the Record command to the end of its record state,
# as the tray program is told it; the finished file is checked at that moment.
# After a warm-up of each, they take turns ROUNDS times, so that a change in
# the machine's load falls on both; the medians are compared.
#
#   bench/window/record-window-bench.sh      (CANTARO_BUILD as for scripts/build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib/env.sh"
. "$CANTARO_ROOT/scripts/lib/build.sh"
. "$CANTARO_ROOT/scripts/lib/wine.sh"
. "$CANTARO_ROOT/scripts/lib/session.sh"
. "$here/window-lib.sh"
. "$here/../median.sh"

# The Record command of the Play menu and the Ctrl+R key.
ID_PLAY_RECORD=40039
RECORD_SECONDS=240
RECORD_WAIT_MS=300000
# 128 kbit/s for 240 s is 3.84 MB; a file much shorter is not the whole track.
MIN_MP3_BYTES=3500000
ROUNDS=5

build_preset x64-release x64 Cantbox recording_bench mmcdda32 zeamp3
ensure_wine_template

window_session record

image=$E2E_WORK/image
mkdir -p "$image"
python3 "$CANTARO_ROOT/resources/demo/make-demo-disc.py" "$image" --seconds $RECORD_SECONDS
cp "$E2E_DIST/mmcdda32.dll" "$image/"
printf '[drives]\r\nimage1=demo.cue\r\nspeed1=0\r\n' >"$image/components.ini"

# The bare engine, in a prefix of its own; bare <output> prints its seconds.
clone_wine_prefix "$E2E_WORK/engine-prefix"
bare() {
    WINEPREFIX=$E2E_WORK/engine-prefix wine "$CANTARO_BUILD/x64/bench/recording_bench.exe" \
        "$(windows_path "$image")" "$(windows_path "$E2E_DIST")" "$(windows_path "$1")" |
        tr -d '\r' | sed -n 's/^RECORD_SECONDS //p'
}
WINEPREFIX=$E2E_WORK/engine-prefix wineserver -p 2>/dev/null || true
bare "$E2E_WORK/bare-warm.mp3" >/dev/null

# The program, with the same image in its one drive and the same encoder, and
# no look-up of the disc's names over the network.
window_prepare program "$E2E_WORK/music-warm" "$E2E_WORK/library-warm"
reg_set "$WINDOW_MACHINE" DefEADll REG_SZ zeamp3.dll
reg_set "$WINDOW_USER" DefEADll REG_SZ zeamp3.dll
sed -i -e "s|^image1=.*|image1=$(winpath "$image/demo.cue" | sed 's/\\/\\\\/g')|" \
    -e "s|^speed1=.*|speed1=0|" -e "s|^state=.*|state=offline|" "$E2E_DIR/dist/components.ini"
wineserver -p 2>/dev/null || true

# record_once <music>: starts the program, records the disc into <music> and
# ends it; prints the probe's lines, then what <music> held the moment the
# record state ended: FINISHED_MP3 <files> <bytes> and PARTIAL <files>.
record_once() {
    window_launch
    [ -n "$WINDOW_HWND" ] || return 1
    # The disc is read and its track list shown before Record is pressed.
    sleep 3
    probe watch-tray "$WINDOW_HWND" $WM_COMMAND $ID_PLAY_RECORD 0 $RECORD_WAIT_MS || return 1
    printf 'FINISHED_MP3 %s\nPARTIAL %d\n' \
        "$(find "$1" -type f -name '*.mp3' ! -name '*~.*' -printf '%s\n' |
            awk '{ n++; bytes += $1 } END { print n + 0, bytes + 0 }')" \
        "$(find "$1" -type f -name '*~.*' | wc -l)"
    e2e_close >/dev/null 2>&1 || true
}

# One recording to warm up (the program's first start makes its library),
# then the rounds, each into fresh folders.
record_once "$E2E_WORK/music-warm" >/dev/null || die "the program did not record (see $E2E_DIR)"
engines=() windows=() began=() complete=yes
for ((round = 1; round <= ROUNDS; round++)); do
    engines+=("$(bare "$E2E_WORK/bare-$round.mp3")")
    window_folders "$E2E_WORK/music-$round" "$E2E_WORK/library-$round"
    output=$(record_once "$E2E_WORK/music-$round") || die "the program did not record (see $E2E_DIR)"
    windows+=("$(sed -n 's/^RECORD_ENDED_MS //p' <<<"$output")")
    began+=("$(sed -n 's/^RECORD_BEGAN_MS //p' <<<"$output")")
    read -r count bytes <<<"$(sed -n 's/^FINISHED_MP3 //p' <<<"$output")"
    partial=$(sed -n 's/^PARTIAL //p' <<<"$output")
    bare_bytes=$(stat -c %s "$E2E_WORK/bare-$round.mp3" 2>/dev/null || echo 0)
    records=$(window_library_count "$E2E_WORK/library-$round")
    # Finished when the record state ended: one whole file of the bare
    # engine's size (the same format; LAME's bytes may differ a little),
    # nothing half-written, and its library record.
    if ! { [ "$count" = 1 ] && [ "$partial" = 0 ] && [ "$bytes" -ge $MIN_MP3_BYTES ] &&
        [ "$records" = 1 ] &&
        awk -v a="$bytes" -v b="$bare_bytes" 'BEGIN { exit !(b > 0 && a / b > 0.99 && a / b < 1.01) }'; }; then
        complete=no
        note "round $round: $count file(s) of $bytes bytes (bare: $bare_bytes), $partial half-written, $records library record(s)"
    fi
done
WINEPREFIX=$E2E_WORK/engine-prefix wineserver -k 2>/dev/null || true

awk -v engines="${engines[*]}" -v windows="${windows[*]}" -v began="${began[*]}" \
    -v complete="$complete" -v bytes="$bytes" -v bare="$bare_bytes" -v seconds=$RECORD_SECONDS \
    -v engine="$(median "${engines[*]}")" -v window_ms="$(median "${windows[*]}")" \
    -v began_ms="$(median "${began[*]}")" '
BEGIN {
    window = window_ms / 1000
    ratio = window / engine
    printf "Record a 4-minute image to 128 kbit/s MP3 through the window (reading speed unlimited):\n"
    printf "  %-36s %8.3f s   %.2f MB, %.0f kbit/s   (rounds: %s s)\n", "bare engine (recording_bench)",
        engine, bare / 1048576, bare * 8 / seconds / 1000, engines
    printf "  %-36s %8.3f s   %.2f MB, %.0f kbit/s   (rounds: %s ms)\n",
        "Cantbox.exe, Record to finished file", window, bytes / 1048576, bytes * 8 / seconds / 1000, windows
    printf "  medians: x%.2f of the bare engine (at most x1.1) %s\n", ratio, ratio <= 1.1 ? "ok" : "TOO SLOW"
    printf "  (the record state began %.0f ms after the command, median; files and library: %s)\n",
        began_ms, complete == "yes" ? "complete" : "INCOMPLETE"
    if (ENVIRON["CANTARO_BENCH_TABLE"] != "")
        printf("Record 4 min through the window\t%.2f s\tbare engine %.2f s\tx%.2f\tat most x1.1\t%s\n",
            window, engine, ratio, ratio <= 1.1 && complete == "yes" ? "ok" : "missed") >> ENVIRON["CANTARO_BENCH_TABLE"]
}'
# Other work on the machine slows what is measured; its load is shown with the figures.
printf '  (load average at the end: %s on %d processors)\n' "$(cut -d ' ' -f 1-3 /proc/loadavg)" "$(nproc)"
[ "$complete" = yes ]
