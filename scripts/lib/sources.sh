# Third-party sources, unpacked from Debian's source packages into the cache;
# sourced, not run. Nothing of them is kept in the repository.

# Source packages whose code is built into Cantaro's components.
CANTARO_SOURCE_PACKAGES=(lame mpg123 libogg libvorbis zlib)

apt_private() {
    local dir=$CANTARO_CACHE/apt
    apt-get -q -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts="$dir/empty" \
        -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" "$@"
}

# Makes a private deb-src list from the binary sources this machine already uses
# and reads it; with an argument, reads it again even when it was read before.
# The lists are checked against the keys the machine trusts for its packages,
# as any apt source is: the code in them is compiled into the program.
prepare_source_lists() {
    local dir=$CANTARO_CACHE/apt
    [ -z "${1:-}" ] && [ -s "$dir/sources.list" ] && [ -f "$dir/read" ] && return 0
    rm -f "$dir/read"
    mkdir -p "$dir/empty" "$dir/lists/partial" "$dir/cache/archives/partial"
    apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
        'Created-By: Packages' | sort -u |
        awk '{ print "deb-src " $0 }' >"$dir/sources.list"
    [ -s "$dir/sources.list" ] || die "no Debian package sources are configured; add a 'deb' line for bookworm to /etc/apt/sources.list"
    say "Reading the list of Debian source packages"
    # A source without source packages, or with a key only its own entry names,
    # fails here without harm as long as Debian's own lists were read.
    apt_private update >"$dir/update.log" 2>&1 ||
        [ -n "$(find "$dir/lists" -maxdepth 1 -name '*_Sources*' -print -quit)" ] ||
        die "could not read Debian's source lists (log: $dir/update.log); check the network"
    touch "$dir/read"
}

# Unpacks one source package into $CANTARO_CACHE/src/<name>, preferring the
# security suite, where the newest fixes are. Lists read long ago may name a
# version the mirror no longer has: then they are read again, once.
fetch_source() {
    local name=$1
    local dest=$CANTARO_CACHE/src/$name
    [ -f "$dest/.complete" ] && return 0
    prepare_source_lists
    say "Fetching the sources of $name"
    rm -rf "$dest" "$dest.tmp" && mkdir -p "$dest.tmp"
    if ! download_source "$name" "$dest.tmp"; then
        prepare_source_lists again
        download_source "$name" "$dest.tmp" ||
            die "could not fetch the sources of $name (log: $dest.tmp/fetch.log)"
    fi
    local tree
    tree=$(find "$dest.tmp" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    [ -n "$tree" ] || die "the source package $name unpacked to nothing"
    mv "$tree" "$dest" && rm -rf "$dest.tmp" && touch "$dest/.complete"
}

# download_source <name> <folder>: apt's download and unpacking of one package.
download_source() {
    local name=$1 into=$2 suite
    for suite in bookworm-security bookworm ""; do
        find "$into" -mindepth 1 -maxdepth 1 ! -name fetch.log -exec rm -rf {} +
        (cd "$into" && apt_private source --only-source ${suite:+-t "$suite"} "$name" >>fetch.log 2>&1) &&
            return 0
    done
    return 1
}

fetch_all_sources() {
    local name
    for name in "${CANTARO_SOURCE_PACKAGES[@]}"; do fetch_source "$name"; done
}
