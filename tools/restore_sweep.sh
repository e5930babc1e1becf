#!/bin/sh
# The full sweep of the way back, beyond the samples the test command runs: every export killed at
# KILLS moments spread over its run (default 200), the archive rebuild likewise, a failure at every
# write of an export (both builds), the restore on a small disk, and the journalled small changes.
# Each run must end with a game that a plain restore brings back byte for byte.
#   tools/restore_sweep.sh [KILLS]
set -eu
cd "$(dirname "$0")/.."
kills="${1:-200}"
cmake --preset native >/dev/null
cmake --build --preset native -j4 --target velarik_native_tests velarik-cli velarik-standin
VELARIK_KILL_SWEEP="$kills" build/native/bin/velarik_native_tests \
  --gtest_filter='WayBackTest.*:ArchiveRebuildKill.*:Builds/ExportFaultTest.*:RestoreFullDiskTest.*:ArchiveRebuild.*'
