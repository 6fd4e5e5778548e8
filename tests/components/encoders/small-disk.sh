#!/usr/bin/env bash
# Runs the encoder tests that need a small volume of their own: a full disk,
# and a move to another volume. A tmpfs of 512 KiB is mounted for them (which
# needs root); without it the test is skipped.
set -u
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
disk=$(mktemp -d "${TMPDIR:-/tmp}/cantaro-small.XXXXXX")
if ! mount -t tmpfs -o size=512k tmpfs "$disk" 2>/dev/null; then
    rmdir "$disk"
    echo "cannot mount a small volume here (not root?): skipped"
    exit 0
fi
trap 'umount "$disk"; rmdir "$disk"' EXIT
export CANTARO_SMALL_DISK="Z:${disk//\//\\}"
"$here/../../../scripts/lib/wine-test" "$exe" --gtest_filter='*FullDisk*:*AnotherVolume*'
