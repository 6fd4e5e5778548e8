# Configuring and building the presets; sourced.

. "$CANTARO_ROOT/scripts/lib/sources.sh"

# build_preset <preset> <folder under $CANTARO_BUILD> [targets...]
build_preset() {
    local preset=$1 dir=$CANTARO_BUILD/$2
    shift 2
    mkdir -p "$CANTARO_BUILD"
    if [ ! -f "$dir/build.ninja" ]; then
        # The configure step looks for the libraries' sources only once: without
        # them the build would lack their components until its folder is deleted.
        fetch_all_sources
        say "Configuring $preset in $dir"
        cmake --preset "$preset" -B "$dir" -DCANTARO_SOURCE_CACHE="$CANTARO_CACHE/src" \
            >"$dir.configure.log" 2>&1 || {
            cat "$dir.configure.log" >&2
            die "configuring $preset failed (log above); after fixing it, delete $dir and try again"
        }
    fi
    say "Building $preset"
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build "$dir" --parallel "$(jobs_count)" "${targets[@]}" ||
        die "building $preset failed; the first error is at the top of the output above"
}
