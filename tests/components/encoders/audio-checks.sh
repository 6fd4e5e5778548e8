# Checks of audio files with Linux tools, for the test scripts; sourced.
# Raw audio is 44100 Hz, 16-bit, stereo, little-endian unless told otherwise.

fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }
failures=0

# The folder where scripts/lib/wine-test left a test program's files.
test_files_dir() {
    local exe=$1 name
    name=$(basename "$exe" .exe)
    echo "${CANTARO_TEST_WORK:-$(dirname "$exe")/test-work}/$name/files"
}

# mp3check -e must report nothing but the file and its ID3v1 trailer.
check_mp3_valid() {
    local file=$1 report
    # The first line names the file (shortened when it is long).
    report=$(mp3check -e "$file" 2>&1 | tail -n +2 | grep -v -e 'valid id3 tag trailer v1.[01] found')
    if [ -n "$report" ]; then fail "mp3check $file: $report"; else ok "mp3check $file"; fi
    head -c -128 "$file" >"$file.notag"
    if mp3check -e "$file.notag" >/dev/null 2>&1; then ok "mp3check (without tag) $file"; else fail "mp3check exit code for $file"; fi
    rm -f "$file.notag"
}

check_ogg_valid() {
    local file=$1 channels=$2 out
    if ! out=$(ogginfo "$file" 2>&1); then fail "ogginfo $file: $out"; return; fi
    echo "$out" | grep -q -i -e 'warning' -e 'error' && { fail "ogginfo $file warns: $out"; return; }
    echo "$out" | grep -q "Channels: $channels" || { fail "ogginfo $file: not $channels channels"; return; }
    ok "ogginfo $file"
}

# Decodes an MP3 or Vorbis file to raw stereo (mono files are spread to both channels).
decode_to_raw() {
    local file=$1 out=$2
    case "$file" in
    *.mp3) mpg123 -q -s -e s16 -r 44100 --stereo "$file" >"$out" ;;
    *) oggdec -Q -R -o "$out.tmp" "$file" && sox -t raw -r 44100 -e signed -b 16 -c "$(ogg_channels "$file")" "$out.tmp" \
           -t raw -r 44100 -e signed -b 16 -c 2 "$out" && rm -f "$out.tmp" ;;
    esac
}

ogg_channels() { ogginfo "$1" | sed -n 's/^Channels: //p' | head -n 1; }

# compare_sound ORIGINAL DECODED MIN_SNR_DB MAX_LENGTH_DIFF_SAMPLES [mono]
# The decoded audio has the original's length (within the difference given)
# and sounds like it: the signal is at least MIN_SNR_DB above the difference.
compare_sound() {
    python3 - "$@" <<'PY'
import array, math, sys
original, decoded, min_snr, max_diff = sys.argv[1], sys.argv[2], float(sys.argv[3]), int(sys.argv[4])
mono = len(sys.argv) > 5 and sys.argv[5] == "mono"
a = array.array("h", open(original, "rb").read())
b = array.array("h", open(decoded, "rb").read())
if sys.byteorder != "little":
    a.byteswap(); b.byteswap()
if mono:
    m = array.array("h", [(a[i] + a[i + 1]) // 2 for i in range(0, len(a) - 1, 2) for _ in (0, 1)])
    a = m
diff = abs(len(a) - len(b)) // 2
if diff > max_diff:
    sys.exit(f"length differs by {diff} samples: {len(a)//2} against {len(b)//2}")
n = min(len(a), len(b))
step = 3
signal = sum(a[i] * a[i] for i in range(0, n, step))
noise = sum((a[i] - b[i]) ** 2 for i in range(0, n, step))
snr = 99.0 if noise == 0 else 10 * math.log10(signal / noise)
if snr < min_snr:
    sys.exit(f"sounds different: {snr:.1f} dB above the difference, {min_snr} needed")
print(f"{snr:.1f} dB, lengths {len(a)//2} and {len(b)//2}")
PY
}

check_sound() {
    local original=$1 file=$2 snr=$3 slack=$4 mode=${5:-} decoded result
    decoded="$file.decoded.raw"
    if ! decode_to_raw "$file" "$decoded"; then fail "decoding $file"; return; fi
    if result=$(compare_sound "$original" "$decoded" "$snr" "$slack" $mode 2>&1); then
        ok "sound of $file: $result"
    else
        fail "sound of $file: $result"
    fi
    rm -f "$decoded"
}

finish_checks() {
    if [ "$failures" -eq 0 ]; then echo "all checks passed"; exit 0; fi
    echo "$failures check(s) failed" >&2
    exit 1
}
