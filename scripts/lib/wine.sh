# Wine prefixes for tests and for running Cantaro; sourced, not run.

export WINEARCH=win64
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'

wine_template_dir() {
    local version
    version=$(wine --version 2>/dev/null | tr -c 'A-Za-z0-9.\n-' '_')
    # The number after the version changes whenever the template's making does.
    echo "$CANTARO_CACHE/wine-template-${version:-unknown}-2"
}

# Makes the prefix that every test prefix is copied from: no prompts, and a
# crash ends the program with a backtrace instead of waiting for a dialog.
ensure_wine_template() {
    local template
    template=$(wine_template_dir)
    [ -f "$template/.cantaro-ready" ] && return 0
    mkdir -p "$CANTARO_CACHE"
    (
        flock 9
        [ -f "$template/.cantaro-ready" ] && exit 0
        say "Making a Wine prefix for Cantaro (once; about 20 seconds)"
        rm -rf "$template"
        WINEPREFIX=$template WINEDEBUG=-all wine wineboot -i >/dev/null 2>&1 ||
            die "Wine could not make a prefix in $template; try 'wine --version' and reinstall wine64"
        WINEPREFIX=$template WINEDEBUG=-all wine reg add 'HKCU\Software\Wine\WineDbg' \
            /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
        WINEPREFIX=$template wineserver -w
        # Caption buttons draw their symbols with Marlett, which a new prefix lacks.
        local font
        for font in /usr/share/wine/fonts/marlett.ttf; do
            [ -f "$font" ] && cp "$font" "$template/drive_c/windows/Fonts/"
        done
        # The user folders link to the real home; a test must not write there.
        find "$template/drive_c/users" -maxdepth 2 -type l | while read -r link; do
            rm -f "$link" && mkdir -p "$link"
        done
        touch "$template/.cantaro-ready"
    ) 9>"$CANTARO_CACHE/wine-template.lock" || exit 1
}

# Copies the template to a new prefix; the large Windows folder is hard-linked,
# which Wine only reads.
clone_wine_prefix() {
    local template dest=$1 item
    template=$(wine_template_dir)
    rm -rf "$dest" && mkdir -p "$dest/drive_c"
    for item in "$template"/* "$template"/.update-timestamp; do
        [ -e "$item" ] || continue
        [ "$(basename "$item")" = drive_c ] && continue
        cp -a "$item" "$dest/"
    done
    for item in "$template"/drive_c/*; do
        if [ "$(basename "$item")" = windows ]; then
            cp -al "$item" "$dest/drive_c/"
        else
            cp -a "$item" "$dest/drive_c/"
        fi
    done
}

# Windows form of a Unix path, as Wine's Z: drive shows it.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
