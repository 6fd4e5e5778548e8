# The CD page: Record pressed while the disc plays. The recording begins
# with the track being played, what is heard from then on is the recording,
# and every ticked track is recorded once, the one that played included.
# cd_prepare, cd_launch, cd_listen and the other cd_ functions come from
# cdpage.sh.

# cdl_playing <heard.raw> <track.wav>: the capture holds a stretch of the
# track, bit for bit.
cdl_playing() { /usr/bin/python3 "$CD_TOOLS/audio-check.py" contains "$1" "$2"; }

# cdl_heard_from_start <heard.raw> <track.wav>: the capture holds the track's
# first second, bit for bit, so the track was heard from its beginning.
cdl_heard_from_start() {
    /usr/bin/python3 - "$1" "$2" <<'PY'
import array, sys, wave
def sound(raw):
    frames = array.array("I", raw[: len(raw) // 4 * 4])
    return array.array("I", (f for f in frames if f != 0)).tobytes()
heard = sound(open(sys.argv[1], "rb").read())
with wave.open(sys.argv[2], "rb") as w:
    head = sound(w.readframes(2 * 44100))[: 44100 * 4]
at = heard.find(head)
sys.exit(0 if len(head) == 44100 * 4 and at >= 0 and at % 4 == 0 else 1)
PY
}

# cdl_recorded_first <track from 1>: that track's file was finished before
# the files of the other tracks.
cdl_recorded_first() {
    local first
    first=$(find "$CD_MUSIC" -maxdepth 1 -type f -name "*.$CD_EXT" -printf '%T@\t%f\n' | sort -n |
        head -n 1 | cut -f 2)
    [ "$first" = " - Track $1.$CD_EXT" ] || {
        note "first recorded: $first"
        return 1
    }
}

# cdl_recording_over: four recordings in the folder and in the library, and
# the encoder has left no file behind.
cdl_recording_over() {
    [ "$(cd_file_count)" = "$DEMO_TRACKS" ] && [ "$(cd_record_count)" = "$DEMO_TRACKS" ] &&
        [ -z "$(cd_temp_files)" ]
}

# cdl_record_while_playing <name> <encoder dll>: Play, Record while track 2
# plays, and the checks of the recording; with WAV files also of what is
# heard, bit for bit.
cdl_record_while_playing() {
    cd_prepare "$1" "$2"
    cd_reference
    reg_set "$CD_USER" PlayWhenRecording REG_DWORD 1
    # The drive reads as fast as it can: the recording runs ahead of what
    # is heard.
    cd_drive 'demo\demo.cue' 0
    cd_launch
    [ -n "$CD_HWND" ] || return
    local before=$E2E_DIR/before.raw heard=$E2E_DIR/heard.raw
    cd_listen "$before" || {
        check "a sound server runs" false
        return
    }
    cd_command $ID_PLAY_PLAY
    check "track 2 plays after track 1" \
        cd_wait 60 cdl_playing "$before" "$E2E_DIR/ref/track02.wav"
    sleep 2
    cd_stop_listening
    cd_listen "$heard"
    cd_command $ID_PLAY_RECORD
    sleep 3
    shot cd-page-recording-from-track-2
    check "every ticked track is recorded" cd_wait 180 cdl_recording_over
    sleep 2
    check "each track is recorded once" test "$(cd_files)" = "$(cd_names $DEMO_TRACKS)"
    check "the recording begins with the track being played" cdl_recorded_first 2
    check "each file holds its track's sound" cd_all_sound_right
    check "the library has one record of each recording" cd_records_match
    shot cd-page-recorded-from-track-2
    if [ "$CD_EXT" = wav ]; then
        # Track 2 is heard again from its start, from its recording, and
        # then track 3 follows.
        check "the recording of track 2 is heard from its start" \
            cdl_heard_from_start "$heard" "$E2E_DIR/ref/track02.wav"
        check "then the recording of track 3" \
            cd_wait 60 cdl_heard_from_start "$heard" "$E2E_DIR/ref/track03.wav"
        sleep 1
        shot cd-page-listening-to-track-3
    fi
    cd_stop_listening
    e2e_close
    check "the program ends cleanly" test "$E2E_RC" = 0
    check "no crash" no_crash
}

scenario_cd_page_records_from_the_track_being_played() {
    cdl_record_while_playing cdrecplay zeawave.dll
}

# The default format encodes more slowly than the drive reads.
scenario_cd_page_records_from_the_track_being_played_compressed() {
    cdl_record_while_playing cdrecplayvqj zeasdk.dll
}

# Next while listening to the first track moves the recording on to the
# second one; the first, stopped half way, is recorded before the end.
scenario_cd_page_records_a_track_left_for_the_next_one() {
    cd_prepare cdrecnext zeasdk.dll
    reg_set "$CD_USER" PlayWhenRecording REG_DWORD 1
    # Four times real time: track 1 takes six seconds to record.
    cd_drive 'demo\demo.cue' 4
    cd_launch
    [ -n "$CD_HWND" ] || return
    cd_command $ID_PLAY_RECORD
    check "the recording begins" cd_wait_recording 20
    sleep 2
    check "track 1 is still being recorded" test "$(cd_file_count)" = 0
    cd_command $ID_PLAY_NEXT
    check "every ticked track is recorded" cd_wait 180 cdl_recording_over
    sleep 2
    shot cd-page-recorded-after-next
    check "each track is recorded once" test "$(cd_files)" = "$(cd_names $DEMO_TRACKS)"
    check "each file holds its track's sound" cd_all_sound_right
    check "the library has one record of each recording" cd_records_match
    e2e_close
    check "the program ends cleanly" test "$E2E_RC" = 0
    check "no crash" no_crash
}
