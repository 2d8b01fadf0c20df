#!/bin/bash
# The runner's seconds since 1970 agree with date(1) for universal dates and times.
set -u
runner="$1/zarvo-base"
status=0
for t in "1970-01-01 00:00:00" "1969-12-31 23:59:59" "2000-02-29 12:00:00" "2007-03-05 14:03:09" \
         "2024-10-27 01:30:00" "2038-01-19 03:14:08" "1900-03-01 00:00:00" "2100-03-01 00:00:00"; do
    want=$(date -u -d "$t" +%s)
    got=$("$runner" epoch "$t")
    if [ "$got" != "$want" ]; then
        echo "epoch '$t': got '$got', want '$want'"
        status=1
    fi
done
if "$runner" epoch "2007-13-05 10:00:00" 2>/dev/null; then
    echo "epoch accepted month 13"
    status=1
fi
exit $status
