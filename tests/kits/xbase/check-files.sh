#!/usr/bin/env bash
# Writes tables with the test executable under Wine, then reads every table,
# memo and tag back with outside readers (dbfread, dbf_dump, index_dump).
# Usage: check-files.sh <test executable> <gtest filter> [manifest name]
set -euo pipefail
exe=$1
filter=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
name=$(basename "$exe" .exe)
export CANTARO_TEST_WORK
CANTARO_TEST_WORK=$(dirname "$exe")/test-work-files
export CANTARO_KEEP_FILES=1
"$root/scripts/lib/wine-test" "$exe" --gtest_filter="$filter"
status=0
found=0
while IFS= read -r manifest; do
    found=1
    echo "== $(basename "$(dirname "$manifest")")"
    /usr/bin/python3 "$here/check_files.py" "$manifest" || status=1
done < <(find "$CANTARO_TEST_WORK/$name/files" -name manifest.txt | sort)
[ "$found" = 1 ] || { echo "no tables were written"; exit 1; }
exit $status
