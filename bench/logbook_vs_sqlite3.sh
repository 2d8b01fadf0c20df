#!/bin/bash
# The flight logbook: bench_logbook (10,000 flights loaded, SQLite reading the same
# columns, one flight stored), then whole processes on the same logbook in the same
# run, taking turns (peers.py pair), all to /dev/null: the runner's "list" against the
# sqlite3 shell selecting the columns the logbook loads, sorted by take-off; "tree"
# against sqlite3 counting the flights of each month; "stats" of the total distance
# per month against sqlite3 summing it by month.
# Usage: bench/logbook_vs_sqlite3.sh BUILD_DIR (a Release build is the one to time).
set -euo pipefail
bin="${1:?usage: logbook_vs_sqlite3.sh BUILD_DIR}/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work/home" TZ=UTC
mkdir -p "$ZARVOGPS_HOME"
"$bin/bench_logbook"

"$bin/bench_logbook" --write-logbook "$work/LOGBOOK.db"
columns="Id,IdVuelo,lenf,FormatoFicheroTexto,NumeroVuelo,HoraDespegue,Duracion,HorasAcumuladas,NombreSitio,Comentario,desnivel_desp_att,desnivel_max_min,ascension_acumulada,ganancia_maxima,altura_maxima,altura_minima,max_vario,min_vario,distancia_lineal,distancia_total,velocidad_maxima,velocidad_media,pasajero,UrlServer,IGCReducido,PilotName,GliderType,GliderId,IntroDate,distancia_optimizada,puntos_olc,NecesitaRevision,MobileID,TiempoParado,IGCReducido2,ShortName,Category"
ours="$bin/zarvo-logbook list $work/LOGBOOK.db"
peer="sqlite3 $work/LOGBOOK.db 'SELECT $columns FROM TablaVuelos ORDER BY HoraDespegue'"
n=$($ours | wc -l)
[ "$n" = "$(sqlite3 "$work/LOGBOOK.db" 'SELECT count(*) FROM TablaVuelos')" ] || { echo "the counts differ"; exit 1; }
echo "both read $n flights"
echo "ours: $ours"
echo "peer: $peer"
/usr/bin/python3 "$(dirname "$0")/peers.py" pair "$ours >/dev/null" "$peer >/dev/null" --runs 7
db="$work/LOGBOOK.db"
echo "tree"
/usr/bin/python3 "$(dirname "$0")/peers.py" pair "$bin/zarvo-logbook tree $db --today 2030-01 >/dev/null" \
    "sqlite3 $db 'SELECT substr(HoraDespegue,1,7), count(*) FROM TablaVuelos GROUP BY 1' >/dev/null" --runs 7
echo "stats"
/usr/bin/python3 "$(dirname "$0")/peers.py" pair "$bin/zarvo-logbook stats $db --stat 1008 --period 1 >/dev/null" \
    "sqlite3 $db 'SELECT substr(HoraDespegue,1,7), sum(distancia_total) FROM TablaVuelos GROUP BY 1' >/dev/null" \
    --runs 7
