#!/usr/bin/env bash
# The window keeps answering while 5,000 files are imported: 5,000 WAV files
# are handed over to the running program on the command line (in lists of
# 1,000, one after the other, as a second start of Cantbox.exe hands them
# over), while the probe sends the main window WM_NULL, a pause between the
# answers, and times each answer. Prints the median, the 99th percentile and
# the worst answer against the target (every answer within 100 ms), and the
# import's total time, from the first hand-over to the window taking input
# again after the last.
#
#   bench/window/import-window-bench.sh      (CANTARO_BUILD as for scripts/build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib/env.sh"
. "$CANTARO_ROOT/scripts/lib/build.sh"
. "$CANTARO_ROOT/scripts/lib/wine.sh"
. "$CANTARO_ROOT/scripts/lib/session.sh"
. "$here/window-lib.sh"

FILES=${WINDOW_IMPORT_FILES:-5000}
# Each hand-over's command line stays well below Windows' 32,767 characters.
# The names hold a blank, so that each path reaches the program quoted, as
# the shell passes several files.
FILES_PER_HANDOVER=1000
SAMPLE_PAUSE_MS=50
# A window that answers within a tenth of a second still feels immediate.
TARGET_WORST_MS=100
# How long one hand-over's import may take before the run gives up.
HANDOVER_LIMIT_S=600
# A drive letter of its own keeps the command lines short.
FILES_DRIVE=m

build_preset x64-release x64 Cantbox
ensure_wine_template

window_session import

say "Making $FILES WAV files"
files=$E2E_WORK/files
mkdir -p "$files"
# Ten minutes of CD audio, under 5,000 names (hard links: the library knows a
# track by its path). The first file plays while the rest are imported, as
# when the user opens many files at once; tracks of a moment would each start
# playing in turn, as files opened one by one do.
python3 - "$files" "$FILES" <<'PY'
import math, os, struct, sys
rate, channels, bits, seconds = 44100, 2, 16, 600
second = b"".join(struct.pack("<hh", v, v) for v in
                  (int(3000 * math.sin(2 * math.pi * 440 * i / rate)) for i in range(rate)))
data_bytes = len(second) * seconds
header = b"RIFF" + struct.pack("<I", 36 + data_bytes) + b"WAVEfmt " + struct.pack(
    "<IHHIIHH", 16, 1, channels, rate, rate * channels * bits // 8, channels * bits // 8, bits)
first = f"{sys.argv[1]}/track 0000.wav"
with open(first, "wb") as out:
    out.write(header + b"data" + struct.pack("<I", data_bytes))
    for _ in range(seconds):
        out.write(second)
for n in range(1, int(sys.argv[2])):
    os.link(first, f"{sys.argv[1]}/track {n:04d}.wav")
PY

window_prepare program "$E2E_WORK/music" "$E2E_WORK/library"
sed -i -e "s|^state=.*|state=offline|" "$E2E_DIR/dist/components.ini"
ln -sfn "$files" "$WINEPREFIX/dosdevices/$FILES_DRIVE:"
wineserver -p 2>/dev/null || true
# A first start makes the library; the second is the one measured.
window_launch
[ -n "$WINDOW_HWND" ] || die "the program did not start (see $E2E_DIR)"
e2e_close >/dev/null 2>&1 || true
window_launch
[ -n "$WINDOW_HWND" ] || die "the program did not start (see $E2E_DIR)"
sleep 3

say "Importing them while the window is asked"
stop=$E2E_WORK/import-done
probe answer-times "$WINDOW_HWND" "$(winpath "$stop")" $SAMPLE_PAUSE_MS >"$E2E_WORK/answers.txt" &
sampler=$!
sleep 2
start=$(date +%s.%N)
for ((first = 0; first < FILES; first += FILES_PER_HANDOVER)); do
    list=()
    for ((n = first; n < first + FILES_PER_HANDOVER && n < FILES; n++)); do
        list+=("$(printf '%s:\\track %04d.wav' "${FILES_DRIVE^^}" "$n")")
    done
    # The second start hands the list over and returns when it is imported.
    (cd "$E2E_DIR/dist" && wine "$E2E_DIR/dist/Cantbox.exe" "${list[@]}") >>"$E2E_DIR/handover.out" 2>&1
    # The import shows its progress with the main window disabled; it is done
    # when the window takes input again.
    waited=0
    until [ "$(probe enabled "$WINDOW_HWND")" = 1 ]; do
        kill -0 "$E2E_PID" 2>/dev/null && [ $waited -lt $((HANDOVER_LIMIT_S * 10)) ] ||
            die "the import of files $first on did not end (see $E2E_DIR)"
        sleep 0.1
        waited=$((waited + 1))
    done
done
end=$(date +%s.%N)
touch "$stop"
wait "$sampler" || true
e2e_close >/dev/null 2>&1 || true
imported=$(window_library_count "$E2E_WORK/library")

# The answers asked for while the import ran, slowest last.
answers=$(tr -d '\r' <"$E2E_WORK/answers.txt" |
    awk -v start="$start" -v end="$end" '$1 == "ANSWER_MS" && $2 >= start && $2 <= end { print $3 }' |
    sort -n)
awk -v start="$start" -v end="$end" -v files="$FILES" -v imported="$imported" \
    -v target="$TARGET_WORST_MS" -v handovers="$(((FILES + FILES_PER_HANDOVER - 1) / FILES_PER_HANDOVER))" '
NF { n++; v[n] = $1 }
END {
    median = n ? (n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2) : 0
    worst = n ? v[n] : 0
    p99 = n ? v[int((n - 1) * 0.99) + 1] : 0
    printf "Import %d WAV files handed over on the command line, asking the window meanwhile:\n", files
    printf "  %-30s %8.3f s (%d hand-overs; %d tracks in the library)%s\n", "import, in all",
        end - start, handovers, imported, imported == files ? "" : " INCOMPLETE"
    printf "  %-30s %.1f ms median, %.1f ms at the 99th percentile, %.1f ms worst of %d answers\n",
        "main window answers WM_NULL", median, p99, worst, n
    printf "  %-30s every answer within %d ms (a tenth of a second still feels immediate) %s\n", "",
        target, n && worst <= target ? "ok" : "TOO SLOW"
    if (ENVIRON["CANTARO_BENCH_TABLE"] != "")
        printf("Window answers during a 5,000-file import\t%.1f ms worst\t-\t-\twithin %d ms\t%s\n",
            worst, target, n && worst <= target && imported == files ? "ok" : "missed") >> ENVIRON["CANTARO_BENCH_TABLE"]
}' <<<"$answers"
# Other work on the machine slows what is measured; its load is shown with the figures.
printf '  (load average at the end: %s on %d processors)\n' "$(cut -d ' ' -f 1-3 /proc/loadavg)" "$(nproc)"
[ "$imported" = "$FILES" ]
