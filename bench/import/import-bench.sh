#!/usr/bin/env bash
# The import benchmark: 1,000 small tagged MP3 files imported into the library
# against beets ("beet import -A -C -W -q", Debian's beets) on the same files,
# in one run; and the time per file in a library that holds 50,000 tracks
# against that in an empty one.
#
#   bench/import/import-bench.sh      (CANTARO_BUILD as for scripts/build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib/env.sh"
. "$CANTARO_ROOT/scripts/lib/build.sh"
. "$CANTARO_ROOT/scripts/lib/wine.sh"

command -v beet >/dev/null || die "the benchmark's peer needs beets: apt-get install beets"
command -v id3v2 >/dev/null || die "the benchmark needs id3v2: apt-get install id3v2"
build_preset x64-release x64 import_bench zpasdk
ensure_wine_template

dist=$CANTARO_BUILD/x64/dist
work=$CANTARO_BUILD/bench-work/import
rm -rf "$work" && mkdir -p "$work/files" "$work/ours" "$work/beets"
clone_wine_prefix "$work/prefix"
export WINEPREFIX=$work/prefix WINEDEBUG=-all

say "Making 1,000 tagged MP3 files"
# 40 frames of silent MPEG-1 layer III at 128 kbit/s: about a second each.
python3 - "$work/files" <<'PY'
import sys
frame = b"\xff\xfb\x90\x64" + bytes(417 - 4)
for n in range(1000):
    with open(f"{sys.argv[1]}/track{n:04d}.mp3", "wb") as out:
        out.write(frame * 40)
PY
for n in $(seq -w 0 999); do
    id3v2 -t "Title $n" -a "Artist $((10#$n / 10))" -A "Album $((10#$n / 12))" -g 17 -T "$((10#$n % 12 + 1))" \
        "$work/files/track0$n.mp3"
done

say "Importing them"
wineserver -p 2>/dev/null || true
# Warms the prefix and the page cache, as the peer's second run would be.
mkdir -p "$work/warm-files" "$work/warm"
cp "$work"/files/track000*.mp3 "$work/warm-files/"
wine "$CANTARO_BUILD/x64/bench/import_bench.exe" "$(windows_path "$work/warm-files")" \
    "$(windows_path "$dist")" "$(windows_path "$work/warm")" >/dev/null 2>&1 || true
output=$(wine "$CANTARO_BUILD/x64/bench/import_bench.exe" "$(windows_path "$work/files")" \
    "$(windows_path "$dist")" "$(windows_path "$work/ours")" | tr -d '\r')
wineserver -k 2>/dev/null || true

mkdir -p "$work/beets/config"
cat >"$work/beets/config/config.yaml" <<YAML
directory: $work/beets/music
library: $work/beets/library.db
plugins: []
import:
    copy: no
    write: no
    autotag: no
    log: $work/beets/import.log
YAML
start=$(date +%s.%N)
BEETSDIR=$work/beets/config beet import -A -C -W -q "$work/files" >/dev/null 2>&1
end=$(date +%s.%N)
peer_count=$(sqlite3 "$work/beets/library.db" 'select count(*) from items;' 2>/dev/null || echo "?")

ours=$(sed -n 's/^IMPORT_SECONDS //p' <<<"$output")
count=$(sed -n 's/^IMPORTED //p' <<<"$output")
large=$(sed -n 's/^LARGE_SECONDS //p' <<<"$output")
awk -v ours="$ours" -v large="$large" -v count="$count" -v peer_count="$peer_count" \
    -v start="$start" -v end="$end" 'BEGIN {
    peer = end - start
    ratio = ours / peer
    printf "Import 1,000 small tagged MP3 files:\n"
    printf "  %-30s %8.3f s (%s tracks)\n", "Cantaro (import, zpasdk)", ours, count
    printf "  %-30s %8.3f s (%s tracks)   x%.2f of the peer (at most x0.5, aim x0.25) %s\n",
        "beet import -A -C -W -q", peer, peer_count, ratio, ratio <= 0.5 ? "ok" : "TOO SLOW"
    growth = large / ours
    printf "Time per file: %.2f ms in an empty library, %.2f ms beside 50,000 tracks: x%.2f (at most x2) %s\n",
        ours * 1000 / count, large * 1000 / count, growth, growth <= 2 ? "ok" : "GROWS WITH THE LIBRARY"
    if (ENVIRON["CANTARO_BENCH_TABLE"] != "")
        printf("Import 1,000 MP3 files\t%.2f s\tbeet import %.2f s\tx%.2f\tat most x0.5 (aim x0.25)\t%s\n",
            ours, peer, ratio, ratio <= 0.5 ? "ok" : "missed") >> ENVIRON["CANTARO_BENCH_TABLE"]
    if (ENVIRON["CANTARO_BENCH_TABLE"] != "")
        printf("Import per file, 50,000 beside\t%.2f ms\tempty library %.2f ms\tx%.2f\tat most x2\t%s\n",
            large * 1000 / count, ours * 1000 / count, growth, growth <= 2 ? "ok" : "missed") >> ENVIRON["CANTARO_BENCH_TABLE"]
}'
