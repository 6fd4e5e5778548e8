#!/usr/bin/env bash
# The encoders' files, checked with Linux tools after components_encoders
# wrote them: valid streams, the right length and the same sound.
set -u
. "$(dirname "$0")/audio-checks.sh"
dir=$(test_files_dir "$1")/checks
[ -d "$dir" ] || { echo "no files in $dir: did components_encoders run?" >&2; exit 1; }

for f in tone-128.mp3 tone-64.mp3; do check_mp3_valid "$dir/$f"; done
check_ogg_valid "$dir/tone-96.vqj" 2
check_ogg_valid "$dir/tone-32.vqj" 1
# MP3 carries its delay and padding in its info tag, Vorbis its exact length:
# both decode to every sample of the original and no more.
check_sound "$dir/tone.raw" "$dir/tone-128.mp3" 20 0
check_sound "$dir/tone.raw" "$dir/tone-64.mp3" 12 0
check_sound "$dir/tone.raw" "$dir/tone-96.vqj" 20 0
check_sound "$dir/tone.raw" "$dir/tone-32.vqj" 12 0 mono
# The WAV encoder writes the audio as it came.
if cmp -s <(tail -c +45 "$dir/tone.wav") "$dir/tone.raw"; then ok "tone.wav holds the audio"; else fail "tone.wav differs"; fi
finish_checks
