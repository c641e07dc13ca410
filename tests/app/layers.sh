#!/usr/bin/env bash
# Includes point one way. Qt is kept out of the app by the build, which does not give it Qt's include folders.
set -euo pipefail
cd "$(dirname "$0")/../.."

status=0
# Takes a folder, then what it may include from, as a pattern.
only() {
    if grep -rnE '^#include "' "$1" | grep -vE "#include \"($1/|$2)"; then
        echo "^ $1/ must not include this" >&2
        status=1
    fi
}

only engine 'engine/'
only simulator 'simulator/'
only core 'engine/'
only database '(engine|core)/'
only screens '(engine|core)/'
only measurement '(engine|core|database|screens)/'
only panels '(engine|core|database|screens|measurement)/'
only host '(engine|simulator)/|core/app/StartEntry.h'

# The screens of other instruments are reached from the device picker alone: no shipped model's scene shows them.
if grep -rnE '^#include "screens/generic/' core database measurement panels host; then
    echo "^ only the screens reach the generic instrument's screens" >&2
    status=1
fi

if grep -rniE '#include.*qcustomplot' host tests benchmarks --include='*.h' --include='*.cpp' | grep -v '^host/charts/'; then
    echo "^ QCustomPlot stays inside host/charts/" >&2
    status=1
fi
exit $status
