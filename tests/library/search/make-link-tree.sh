#!/usr/bin/env bash
# A folder tree whose links lead back up (and one that leads out to another
# folder), then the test that searches it. Arguments: the Wine test runner
# and the test program.
set -euo pipefail
runner=$1
exe=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/search-links.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/music/inner" "$work/elsewhere"
echo x >"$work/tree/music/song.mp3"
echo x >"$work/elsewhere/song.mp3"
ln -s .. "$work/tree/music/inner/up"
ln -s "$work/tree" "$work/tree/music/root"
ln -s "$work/elsewhere" "$work/tree/out"
# A work folder of its own: the same program also runs as another test at the same time.
CANTARO_TEST_WORK="$work/run" SEARCH_LINK_TREE="Z:${work//\//\\}\\tree" "$runner" "$exe" --gtest_filter='FileSearchLinks.*'
