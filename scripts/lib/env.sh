# Shared settings of the scripts; sourced, not run.

CANTARO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
CANTARO_BUILD=${CANTARO_BUILD:-$CANTARO_ROOT/build}
CANTARO_CACHE=${CANTARO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/cantaro}
export CANTARO_ROOT CANTARO_BUILD CANTARO_CACHE

say() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }
die() { printf 'error: %s\n' "$*" >&2; exit 1; }

as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs whatever scripts/packages.txt lists and the machine lacks.
ensure_packages() {
    local missing=() pkg
    while read -r pkg; do
        [ -z "$pkg" ] && continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$CANTARO_ROOT/scripts/packages.txt")
    [ ${#missing[@]} -eq 0 ] && return 0
    mkdir -p "$CANTARO_CACHE"
    say "Installing ${#missing[@]} missing packages: ${missing[*]}"
    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get install -y -q)
    if ! as_root "${apt[@]}" "${missing[@]}" >"$CANTARO_CACHE/apt.log" 2>&1; then
        as_root apt-get update -q >>"$CANTARO_CACHE/apt.log" 2>&1
        as_root "${apt[@]}" "${missing[@]}" >>"$CANTARO_CACHE/apt.log" 2>&1 ||
            die "could not install ${missing[*]} (log: $CANTARO_CACHE/apt.log). Install them with: sudo apt-get install ${missing[*]}"
    fi
}

jobs_count() { echo "${CANTARO_JOBS:-$(nproc 2>/dev/null || echo 4)}"; }
