#!/usr/bin/env bash
# The engine's recordings of the demo disc against cd-paranoia's extraction
# of the same image: the WAV recordings must hold the same bytes, in every
# mode and also from the drive that jitters; the MP3 and VellAudio
# recordings must be valid and sound the same.
set -u
. "$(dirname "$0")/../../components/encoders/audio-checks.sh"
exe=$1 cue=$2
dir=$(test_files_dir "$exe")/recordings
[ -d "$dir" ] || { echo "no recordings in $dir: did engine_cd run?" >&2; exit 1; }
ref=$(mktemp -d)
trap 'rm -rf "$ref"' EXIT

# -c: the image's byte order is the little-endian one of a bin file.
for track in 1 2 3 4; do
    (cd "$ref" && cd-paranoia -q -c -d "$cue" "$track" "track$track.wav" >/dev/null 2>&1) ||
        fail "cd-paranoia could not extract track $track"
    tail -c +45 "$ref/track$track.wav" >"$ref/track$track.raw"
done

same_audio() {
    local file=$1 track=$2
    if [ ! -f "$dir/$file" ]; then fail "$file was not recorded"; return; fi
    if cmp -s <(tail -c +45 "$dir/$file") "$ref/track$track.raw"; then
        ok "$file equals cd-paranoia's track $track"
    else
        fail "$file differs from cd-paranoia's track $track"
    fi
}

for track in 1 2 3 4; do same_audio "normal-0$track.wav" "$track"; done
same_audio burst-02.wav 2
same_audio sync-03.wav 3
for track in 1 2 3 4; do same_audio "jitter-sync-0$track.wav" "$track"; done
# Read plainly, the jittering drive does not give the track: proof that it jitters.
if cmp -s <(tail -c +45 "$dir/jitter-normal-02.wav") "$ref/track2.raw"; then
    fail "the jittering drive read the track exactly in normal mode"
else
    ok "the jittering drive is off in normal mode"
fi

check_mp3_valid "$dir/track-01.mp3"
check_sound "$ref/track1.raw" "$dir/track-01.mp3" 15 0
check_ogg_valid "$dir/track-04.vqj" 2
check_sound "$ref/track4.raw" "$dir/track-04.vqj" 15 0
finish_checks
