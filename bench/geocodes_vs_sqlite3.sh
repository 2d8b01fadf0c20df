#!/bin/bash
# The address index: the generated table of the address tests (100,000 streets in
# 8,000 cities) built into a fast map by zarvo-vmap geoindex, bench_geocodes in
# process (index searches of 1 to 6 letters beside SQLite LIKE scans of the same
# table), then whole processes in the same run, taking turns (peers.py pair): a
# city search and a street search of zarvo-vmap geocode against the sqlite3 shell
# scanning the table with LIKE.
# Usage: bench/geocodes_vs_sqlite3.sh BUILD_DIR (a Release build is the one to time).
set -euo pipefail
bin="${1:?usage: geocodes_vs_sqlite3.sh BUILD_DIR}/bin"
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work/home"
mkdir -p "$ZARVOGPS_HOME"
/usr/bin/python3 - "$work" "$here/../tests/common" <<'PY'
import csv, sqlite3, sys
sys.path.insert(0, sys.argv[2])
from calles_sinteticas import genera
genera(sys.argv[1] + "/calles.csv")
db = sqlite3.connect(sys.argv[1] + "/calles.db")
db.execute("create table tramos (city, prefix, street, suffix)")
with open(sys.argv[1] + "/calles.csv", encoding="utf-8") as f:
    filas = list(csv.reader(f))[1:]
db.executemany("insert into tramos values (?,?,?,?)", [(r[3], r[4], r[5], r[6]) for r in filas])
db.execute("create index ciudad on tramos(city)")
db.commit()
PY
/usr/bin/time -f "geoindex build: %e s, %M KiB" "$bin/zarvo-vmap" geoindex build "$work/calles.csv" "$work/calles.mpvf"
"$bin/bench_geocodes" "$work/calles.mpvf" "$work/calles.csv"
city=$(sed -n 2p "$work/calles.csv" | cut -d, -f4)
echo "cities with MA:"
/usr/bin/python3 "$here/peers.py" pair "$bin/zarvo-vmap geocode $work/calles.mpvf --city MA >/dev/null" \
    "sqlite3 $work/calles.db \"select city from tramos where city like '%MA%' group by city limit 21\" >/dev/null" --runs 7
echo "streets of $city with MA:"
/usr/bin/python3 "$here/peers.py" pair "$bin/zarvo-vmap geocode $work/calles.mpvf --city '$city' --street MA >/dev/null" \
    "sqlite3 $work/calles.db \"select street from tramos where city = '$city' and street like '%MA%' group by street, prefix, suffix limit 21\" >/dev/null" --runs 7
