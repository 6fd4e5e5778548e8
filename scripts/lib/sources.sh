# Third-party sources, unpacked from Debian's source packages into the cache;
# sourced, not run. Nothing of them is kept in the repository.

# Source packages whose code is built into Cantaro's components.
CANTARO_SOURCE_PACKAGES=(lame mpg123 libogg libvorbis zlib)

apt_private() {
    local dir=$CANTARO_CACHE/apt
    apt-get -q -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts="$dir/empty" \
        -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" "$@"
}

# Makes a private deb-src list from the binary sources this machine already uses.
prepare_source_lists() {
    local dir=$CANTARO_CACHE/apt
    [ -s "$dir/sources.list" ] && [ -n "$(ls -A "$dir/lists" 2>/dev/null)" ] && return 0
    mkdir -p "$dir/empty" "$dir/lists/partial" "$dir/cache/archives/partial"
    apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
        'Created-By: Packages' | sort -u |
        awk '{ print "deb-src [trusted=yes] " $0 }' >"$dir/sources.list"
    [ -s "$dir/sources.list" ] || die "no Debian package sources are configured; add a 'deb' line for bookworm to /etc/apt/sources.list"
    say "Reading the list of Debian source packages"
    apt_private update >"$dir/update.log" 2>&1 ||
        die "could not read Debian's source lists (log: $dir/update.log); check the network"
}

# Unpacks one source package into $CANTARO_CACHE/src/<name>, preferring the
# security suite, where the newest fixes are.
fetch_source() {
    local name=$1 dest=$CANTARO_CACHE/src/$name
    [ -f "$dest/.complete" ] && return 0
    prepare_source_lists
    say "Fetching the sources of $name"
    rm -rf "$dest" "$dest.tmp" && mkdir -p "$dest.tmp"
    local suite ok=
    for suite in bookworm-security bookworm; do
        if (cd "$dest.tmp" && apt_private source --only-source -t "$suite" "$name" >>fetch.log 2>&1); then
            ok=1 && break
        fi
    done
    [ -n "$ok" ] || (cd "$dest.tmp" && apt_private source --only-source "$name" >>fetch.log 2>&1) ||
        die "could not fetch the sources of $name (log: $dest.tmp/fetch.log)"
    local tree
    tree=$(find "$dest.tmp" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    [ -n "$tree" ] || die "the source package $name unpacked to nothing"
    mv "$tree" "$dest" && rm -rf "$dest.tmp" && touch "$dest/.complete"
}

fetch_all_sources() {
    local name
    for name in "${CANTARO_SOURCE_PACKAGES[@]}"; do fetch_source "$name"; done
}
