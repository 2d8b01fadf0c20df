"""zarvo-track dump and convert against gpsbabel: track logs, MapSource text.

- gpsbabel's NMEA logs (nmeadate.nmea, nmeadatetime.nmea) and Magellan log
  (magellandate.log) read as gpsbabel reads them: the same points and times,
  positions within 2e-5 degrees, times within 2 ms, altitudes within 0.1 m wherever
  gpsbabel has one (its years 2050 to 2099 taken as the last century's). The NMEA
  logs send each second's RMC before its GGA: gpsbabel joins a GGA to the RMC after
  it, ours a fix to the GGA of its own second, so from the second point on our
  altitude is that of gpsbabel's next point.
  nmeadatetime.nmea has malformed time words after its eighth
  point: it still reads, and its first eight points are compared.
- The flight of flights/marcourt.igc (a point a second), written by us as a Magellan
  log and as a GGA log (a sentence a second from the start, the end excluded) and
  read back by gpsbabel: the flight's points as gpsbabel reads the IGC file,
  positions to a thousandth of a minute, whole seconds, altitudes within 1 m (the
  Magellan log's the pressure altitudes, the GGA log's the GPS altitudes).
- MapSource text written by gpsbabel (garmin_txt, degrees and minutes, and UTM)
  reads as gpsbabel reads it; a British grid is refused with its text.
- Bad input: a file without any sentence gives the parser's text, exit 1 and no
  file; a GIS export gives an error and no file."""

import csv
import datetime
import io
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish, last_century  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-track")
TESTDATA = os.environ.get("ZARVO_TESTDATA", os.path.join(os.path.dirname(__file__), "../../../shared/testdata"))
GPSBABEL = os.path.join(TESTDATA, "gpsbabel")
MARCOURT = os.path.join(TESTDATA, "flights", "marcourt.igc")
TMP = tempfile.mkdtemp(prefix="zarvo_registros_")


def run(args):
    return subprocess.run([RUNNER] + args, capture_output=True, text=True, encoding="latin-1")


def when(text):
    for form in ("%Y/%m/%d %H:%M:%S.%f", "%Y/%m/%d %H:%M:%S", "%Y-%m-%dT%H:%M:%S.%f"):
        try:
            return datetime.datetime.strptime(text, form)
        except ValueError:
            pass
    raise ValueError(text)


def number(text):
    return None if text in ("", None) else float(text)


def ours(path):
    p = run(["dump", path])
    check(p.returncode == 0, f"dump {path}: exit {p.returncode} {p.stderr}")
    return [{"lat": float(r["Latitude"]), "lon": float(r["Longitude"]), "alt": number(r["Altitude"]),
             "when": when(r["Date"] + " " + r["Time"])} for r in csv.DictReader(io.StringIO(p.stdout))]


def gpsbabel(fmt, path):
    out = subprocess.run(["gpsbabel", "-t", "-i", fmt, "-f", path, "-o", "unicsv,utc=0", "-F", "-"],
                         capture_output=True, text=True, check=True).stdout
    return [{"lat": float(r["Latitude"]), "lon": float(r["Longitude"]), "alt": number(r.get("Altitude")),
             "when": last_century(when(r["Date"] + " " + r["Time"]))} for r in csv.DictReader(io.StringIO(out))]


def split_tracks(points):
    """The pieces between the steps back in time (gpsbabel gives an IGC file's
    pressure and GPS tracks one after the other)."""
    pieces = [[]]
    for i, p in enumerate(points):
        if i > 0 and p["when"] <= points[i - 1]["when"]:
            pieces.append([])
        pieces[-1].append(p)
    return pieces


def compare(name, a, b, position, ms, altitude, siguiente=None):
    """Point by point; with siguiente (gpsbabel's points past b too), the altitude of
    each point but the first against gpsbabel's next point."""
    check(len(a) == len(b), f"{name}: {len(a)} points, gpsbabel {len(b)}")
    for i, (p, q) in enumerate(zip(a, b)):
        where = f"{name} point {i + 1}"
        check(abs(p["lat"] - q["lat"]) <= position and abs(p["lon"] - q["lon"]) <= position,
              f"{where}: {p['lat']},{p['lon']} gpsbabel {q['lat']},{q['lon']}")
        dt = abs((p["when"] - q["when"]).total_seconds()) * 1000
        check(dt <= ms, f"{where}: {p['when']} gpsbabel {q['when']}")
        if siguiente is not None and i > 0:
            if i + 1 >= len(siguiente):
                continue
            q = siguiente[i + 1]
        if q["alt"] is not None:
            check(p["alt"] is not None and abs(p["alt"] - q["alt"]) <= altitude,
                  f"{where}: altitude {p['alt']} gpsbabel {q['alt']}")


# gpsbabel's logs.
theirs_date = gpsbabel("nmea", os.path.join(GPSBABEL, "nmeadate.nmea"))
compare("nmeadate", ours(os.path.join(GPSBABEL, "nmeadate.nmea")), theirs_date, 2e-5, 2, 0.1, theirs_date)
compare("magellandate", ours(os.path.join(GPSBABEL, "magellandate.log")),
        gpsbabel("magellan", os.path.join(GPSBABEL, "magellandate.log")), 2e-5, 2, 0.1)
ours_datetime = ours(os.path.join(GPSBABEL, "nmeadatetime.nmea"))
theirs_datetime = gpsbabel("nmea", os.path.join(GPSBABEL, "nmeadatetime.nmea"))
check(len(ours_datetime) >= 8, f"nmeadatetime: {len(ours_datetime)} points")
compare("nmeadatetime", ours_datetime[:8], theirs_datetime[:8], 2e-5, 2, 0.1, theirs_datetime)

# The flight through our Magellan and GGA logs: the Magellan log carries the
# pressure altitude, the GGA log the GPS altitude.
pressure, gnss = split_tracks(gpsbabel("igc", MARCOURT))[:2]
check(len(pressure) > 100 and len(gnss) == len(pressure), f"marcourt: {len(pressure)}, {len(gnss)} points")
thousandth_minute = 1e-3 / 60 + 2e-6
for ext, fmt, expected in (("log", "magellan", pressure), ("nmea", "nmea,date=20210306", gnss[:-1])):
    out = os.path.join(TMP, "ours." + ext)
    p = run(["convert", MARCOURT, out])
    check(p.returncode == 0, f"convert {ext}: exit {p.returncode} {p.stderr}")
    back = gpsbabel(fmt, out)
    compare("marcourt " + ext, back, expected, thousandth_minute, 0, 1)

# MapSource text written by gpsbabel.
for grid in ("", ",grid=utm"):
    txt = os.path.join(TMP, "marcourt%s.txt" % grid.replace(",grid=", "-"))
    subprocess.run(["gpsbabel", "-t", "-i", "igc", "-f", MARCOURT, "-o", "garmin_txt,utc=0" + grid, "-F", txt],
                   check=True)
    compare("garmin_txt" + grid, ours(txt), gpsbabel("garmin_txt", txt), 2e-5, 0, 0.5)
london = os.path.join(TMP, "london.csv")
with open(london, "w", encoding="ascii") as f:
    f.write("lat,lon,name\n51.5007,-0.1246,A\n")
bng = os.path.join(TMP, "bng.txt")
subprocess.run(["gpsbabel", "-i", "unicsv", "-f", london, "-o", "garmin_txt,grid=bng", "-F", bng], check=True)
p = run(["dump", bng])
check(p.returncode == 1 and p.stderr.strip() == "error: ZarvoGPS will only import UTM or Lat/Lon Garmin TXT files",
      f"British grid: exit {p.returncode} {p.stderr}")

# Bad input, and a GIS export.
bad = os.path.join(TMP, "bad.nmea")
with open(bad, "w", encoding="ascii") as f:
    f.write("not a sentence\nnor this\n")
out = os.path.join(TMP, "bad.log")
p = run(["convert", bad, out])
check(p.returncode == 1 and p.stderr.strip() == "error: Wrong NMEA message. ($ symbol not found)",
      f"no sentence: exit {p.returncode} {p.stderr}")
check(not os.path.exists(out), "no sentence: a file was written")
for ext in ("shp", "DXF", "dgn", "E00", "dwg"):
    out = os.path.join(TMP, "gis." + ext)
    p = run(["convert", os.path.join(GPSBABEL, "magellandate.log"), out])
    check(p.returncode == 1 and p.stderr.startswith("error: "), f"{ext}: exit {p.returncode} {p.stderr}")
    check(not os.path.exists(out), f"{ext}: a file was written")

shutil.rmtree(TMP)
finish()
