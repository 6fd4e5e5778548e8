#!/usr/bin/env bash
# The recording benchmark: a 4-minute disc image recorded to MP3 at 128 kbit/s
# (LAME's default quality) through the engine, against cd-paranoia piped into
# the lame command on the same image, in interleaved rounds (medians compared);
# and the engine's peak memory for a 1-minute and a 4-minute track, which must
# not grow with the length.
#
#   bench/recording/record-bench.sh      (CANTARO_BUILD as for scripts/build;
#                                         CANTARO_BENCH_ROUNDS, 5 by default)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib/env.sh"
. "$CANTARO_ROOT/scripts/lib/build.sh"
. "$CANTARO_ROOT/scripts/lib/wine.sh"
. "$here/../median.sh"

command -v lame >/dev/null || die "the benchmark's peer needs the lame command: apt-get install lame"
command -v cd-paranoia >/dev/null || die "the benchmark's peer needs cd-paranoia: apt-get install cd-paranoia"
build_preset x64-release x64 recording_bench mmcdda32 zeamp3
ensure_wine_template

dist=$CANTARO_BUILD/x64/dist
work=$CANTARO_BUILD/bench-work/recording
rm -rf "$work" && mkdir -p "$work"
clone_wine_prefix "$work/prefix"
export WINEPREFIX=$work/prefix WINEDEBUG=-all

# One image per length, each with its own copy of the drive component.
make_image() {
    local name=$1 seconds=$2
    mkdir -p "$work/$name"
    python3 "$CANTARO_ROOT/resources/demo/make-demo-disc.py" "$work/$name" --seconds "$seconds"
    cp "$dist/mmcdda32.dll" "$work/$name/"
    printf '[drives]\r\nimage1=demo.cue\r\n' >"$work/$name/components.ini"
}
make_image long 240
make_image short 60

run_ours() {
    local name=$1
    wine "$CANTARO_BUILD/x64/bench/recording_bench.exe" "$(windows_path "$work/$name")" \
        "$(windows_path "$dist")" "$(windows_path "$work/$name/ours.mp3")" | tr -d '\r'
}

# Rounds of both, interleaved, so that the machine's load falls on both alike;
# their medians are compared.
rounds=${CANTARO_BENCH_ROUNDS:-5}
say "Recording 4 minutes to MP3, 128 kbit/s ($rounds rounds)"
wineserver -p 2>/dev/null || true
run_ours short >/dev/null # warms the prefix and the page cache
short=$(run_ours short)
ours_rounds="" peer_rounds=""
for ((round = 0; round < rounds; round++)); do
    long=$(run_ours long)
    ours_rounds+=" $(sed -n 's/^RECORD_SECONDS //p' <<<"$long")"
    start=$(date +%s.%N)
    (cd "$work/long" && cd-paranoia -q -c -d demo.cue 1 - 2>/dev/null | lame --quiet -b 128 - peer.mp3)
    end=$(date +%s.%N)
    peer_rounds+=" $(awk -v start="$start" -v end="$end" 'BEGIN { printf "%.3f", end - start }')"
done
wineserver -k 2>/dev/null || true

long_memory=$(sed -n 's/^PEAK_MEMORY_BYTES //p' <<<"$long")
short_memory=$(sed -n 's/^PEAK_MEMORY_BYTES //p' <<<"$short")
awk -v ours_rounds="$ours_rounds" -v peer_rounds="$peer_rounds" -v lm="$long_memory" -v sm="$short_memory" \
    -v ours="$(median "$ours_rounds")" -v peer="$(median "$peer_rounds")" '
BEGIN {
    ratio = ours / peer
    printf "Record a 4-minute image to 128 kbit/s MP3 (medians):\n"
    printf "  %-28s %8.3f s   (rounds:%s s)\n  %-28s %8.3f s   (rounds:%s s)\n",
        "Cantaro (engine + zeamp3)", ours, ours_rounds, "cd-paranoia | lame", peer, peer_rounds
    printf "  x%.2f of the peer (at most x1, aim x0.85) %s\n", ratio, ratio <= 1 ? "ok" : "TOO SLOW"
    growth = lm - sm
    printf "Peak memory: %.1f MB for 1 minute, %.1f MB for 4 minutes (%+.1f MB) %s\n",
        sm / 1048576, lm / 1048576, growth / 1048576, growth < 4 * 1048576 ? "ok" : "GROWS WITH THE TRACK"
    if (ENVIRON["CANTARO_BENCH_TABLE"] != "")
        printf("Record 4 min to MP3\t%.2f s\tcd-paranoia | lame %.2f s\tx%.2f\tat most x1 (aim x0.85)\t%s\n",
            ours, peer, ratio, ratio <= 1 ? "ok" : "missed") >> ENVIRON["CANTARO_BENCH_TABLE"]
    if (ENVIRON["CANTARO_BENCH_TABLE"] != "")
        printf("Memory, 4 min against 1 min\t%.1f MB\t%.1f MB\t%+.1f MB\tunder +4 MB\t%s\n",
            lm / 1048576, sm / 1048576, growth / 1048576, growth < 4 * 1048576 ? "ok" : "missed") >> ENVIRON["CANTARO_BENCH_TABLE"]
}'
