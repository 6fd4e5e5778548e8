#!/usr/bin/env bash
# The demo disc's id, end to end: cd-paranoia reads the image's table of
# contents and libcddb computes the id; the Wine test then reads the same
# image through mmcdda32.dll and looks it up through the client and
# zcdinfo.dll, and must send that id.
# Arguments: the Wine test runner, the test executable, the dist folder.
set -euo pipefail
runner=$1 exe=$2 dist=$3
here=$(cd "$(dirname "$0")" && pwd)
cue=$dist/demo/demo.cue
[ -f "$cue" ] || { echo "demo_discid: no demo disc at $cue" >&2; exit 1; }
id=$(python3 "$here/../../components/zcdinfo/libcddb_discid.py" --cue "$cue")
echo "demo_discid: libcddb gives $id"
# A work folder of its own: the full run of the same executable may run beside this one.
CANTARO_TEST_WORK=$(dirname "$exe")/test-work-demo-discid CANTARO_DEMO_DISCID=$id \
    "$runner" "$exe" --gtest_filter='DemoDisc*'
