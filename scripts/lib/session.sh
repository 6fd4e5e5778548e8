# A private display, window manager and sound server for one run; sourced.

session_dir=
session_pids=()

start_session() {
    session_dir=$(mktemp -d "${TMPDIR:-/tmp}/cantaro-session.XXXXXX")
    local fd_file=$session_dir/display
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        3>"$fd_file" >"$session_dir/xvfb.log" 2>&1 &
    session_pids+=($!)
    local i
    for i in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.1; done
    [ -s "$fd_file" ] || die "Xvfb did not start (log: $session_dir/xvfb.log)"
    export DISPLAY=:$(head -n 1 "$fd_file")
    openbox >"$session_dir/openbox.log" 2>&1 &
    session_pids+=($!)

    export PULSE_RUNTIME_PATH=$session_dir/pulse PULSE_STATE_PATH=$session_dir/pulse
    mkdir -p "$PULSE_RUNTIME_PATH"
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
        -L "module-native-protocol-unix socket=$session_dir/pulse.sock auth-anonymous=1" \
        -L "module-null-sink sink_name=out rate=44100 format=s16le channels=2 norewinds=1" \
        >"$session_dir/pulse.log" 2>&1 &
    session_pids+=($!)
    export PULSE_SERVER=unix:$session_dir/pulse.sock
    for i in $(seq 100); do [ -S "$session_dir/pulse.sock" ] && break; sleep 0.1; done
    [ -S "$session_dir/pulse.sock" ] || say "The sound server did not start; sound tests will find no device"
    trap stop_session EXIT
}

stop_session() {
    local pid
    for pid in "${session_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${session_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    session_pids=()
    [ -z "$session_dir" ] || rm -rf "$session_dir"
    session_dir=
    return 0
}
