"""zarvo-track nmea against gpsbabel on its NMEA test logs, and the aprs runner.

Every line of nmeadate.nmea and nmeadatetime.nmea goes through the sentence
interpreter, as a device port feeds it. These logs send each second's RMC before its
GGA. gpsbabel makes one point of each GGA and the RMC that follows it, a second
later: the time, speed and course of the RMC, the position, altitude, satellites,
dilution and fix of the GGA, the speed and course of a VTG after the GGA where the
log has one (the first point, before any GGA, from its RMC alone). Ours joins a fix
and its altitude by their time: an RMC waits (skipped) for the GGA of its second, and
the record after that GGA holds both; so its time, speed and course are those of
gpsbabel's point, and its position, altitude, satellites, dilution and fix those of
gpsbabel's next point (the same GGA). A VTG's values show in the record of the next
GGA when the RMC sentences are left out. Our records give the same values:
positions within 2e-5 degrees, times to the millisecond (gpsbabel's years 2050 to
2099 taken as the last century's), altitudes within 0.1 m.
nmeadatetime.nmea is compared for its first eight points; its later time words are
malformed and read as far as they are numbers (gpsbabel gives some of them
midnight). A wrong checksum is skipped unless the setting lets it through."""

import datetime
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish, last_century  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-track")
TESTDATA = os.environ.get("ZARVO_TESTDATA", os.path.join(os.path.dirname(__file__), "../../../shared/testdata"))
FIXTURES = os.path.join(TESTDATA, "gpsbabel")


def run(args, text):
    p = subprocess.run([RUNNER] + args, input=text, capture_output=True, text=True)
    check(p.returncode == 0, f"{args}: exit {p.returncode} {p.stderr}")
    return p.stdout.splitlines()


def record(line):
    """The fields of a printed record; None for a skipped sentence."""
    if line.startswith("skipped"):
        return None
    fields = dict(item.split("=", 1) for item in line.split())
    fields["when"] = datetime.datetime.strptime(fields["time"], "%Y-%m-%dT%H:%M:%S.%f")
    return fields


def number(text):
    return None if text in ("", "-") else float(text)


def gpsbabel_points(path):
    out = subprocess.run(["gpsbabel", "-t", "-i", "nmea", "-f", path, "-o", "unicsv,utc=0", "-F", "-"],
                         capture_output=True, text=True, check=True).stdout.splitlines()
    header = out[0].split(",")
    points = []
    for row in out[1:]:
        p = dict(zip(header, row.split(",")))
        when = p["Date"] + " " + p["Time"]
        p["when"] = last_century(
            datetime.datetime.strptime(when, "%Y/%m/%d %H:%M:%S.%f" if "." in when else "%Y/%m/%d %H:%M:%S"))
        points.append(p)
    return points


def ours(path, leave_out=None):
    """(RMC records, GGA records) in file order, and every printed line. An RMC that
    waits for the GGA of its second has that GGA's record."""
    lines = [line for line in open(path, encoding="ascii").read().splitlines() if line[3:6] != leave_out]
    printed = run(["nmea"], "\n".join(lines) + "\n")
    check(len(printed) == len(lines), f"{path}: {len(printed)} lines for {len(lines)} sentences")
    rmc, gga = [], []
    esperando = False
    for sentence, line in zip(lines, printed):
        kind = sentence[3:6]
        if kind == "RMC" and line == "skipped unreadable: RMC" and gga and not esperando:
            esperando = True
        elif kind in ("RMC", "GGA"):
            r = record(line)
            check(r is not None, f"{sentence}: {line}")
            (rmc if kind == "RMC" else gga).append(r)
            if kind == "GGA" and esperando:
                rmc.append(r)
            esperando = False
        else:
            check(line == "skipped no position: " + kind, f"{sentence}: {line}")
    return rmc, gga, printed


def compare(path, count):
    rmc, gga, _ = ours(path)
    moving = rmc
    if "VTG" in open(path, encoding="ascii").read():
        moving = rmc[:1] + ours(path, leave_out="RMC")[1][1:]
    todos = gpsbabel_points(path)
    points = todos[:count]
    check(len(points) == count and len(todos) > count and len(rmc) >= count,
          f"{path}: {len(points)} gpsbabel points, {len(rmc)} RMC")
    for k, p in enumerate(points):
        timed = fixed = rmc[k]
        what = f"{os.path.basename(path)} point {k + 1}"
        check(abs((timed["when"] - p["when"]).total_seconds()) < 0.0005, f"{what}: time {timed['time']} {p['when']}")
        speed, course = moving[k]["speed"], moving[k]["course"]
        check(abs(float(speed) - float(p["Speed"])) <= 0.0051, f"{what}: speed {speed} {p['Speed']}")
        check(abs(float(course) - float(p["Course"])) <= 0.051, f"{what}: course {course} {p['Course']}")
        check(abs(float(fixed["lat"]) - float(p["Latitude"])) < 2e-5, f"{what}: latitude {fixed['lat']}")
        check(abs(float(fixed["lon"]) - float(p["Longitude"])) < 2e-5, f"{what}: longitude {fixed['lon']}")
        # The GGA of this second: gpsbabel's next point (the first RMC has none).
        if k > 0:
            p = todos[k + 1]
        if p["Altitude"]:
            check(number(fixed["alt"]) is not None and abs(number(fixed["alt"]) - float(p["Altitude"])) <= 0.1,
                  f"{what}: altitude {fixed['alt']} {p['Altitude']}")
        if p["Satellites"]:
            check(int(fixed["sats"]) == int(p["Satellites"]), f"{what}: satellites {fixed['sats']}")
        if p.get("HDOP"):
            check(abs(float(fixed["hdop"]) - float(p["HDOP"])) < 0.005, f"{what}: HDOP {fixed['hdop']}")
        if p["FIX"]:
            check(fixed["fix"] == "1" and (fixed["dgps"] == "1") == (p["FIX"] == '"dgps"'),
                  f"{what}: fix {fixed['fix']} dgps {fixed['dgps']} {p['FIX']}")
    return rmc, gga


compare(os.path.join(FIXTURES, "nmeadate.nmea"), 5)
rmc, gga = compare(os.path.join(FIXTURES, "nmeadatetime.nmea"), 8)

# The malformed time words later in nmeadatetime.nmea: blanks trimmed, each field
# read as far as it is a number.
expected = {8: "22:25:15.000", 10: "22:25:17.000", 12: "22:25:19.000", 14: "22:25:21.000", 16: "22:25:23.000",
            18: "00:00:00.000"}
for k, when in expected.items():
    for kind, records in (("RMC", rmc), ("GGA", gga)):
        check(records[k]["time"] == "2019-10-23T" + when, f"{kind} {k + 1}: {records[k]['time']} for {when}")

# A wrong checksum and a missing one are skipped; with the setting clear both count.
# (The settings folder is kept between runs: the setting is set first.)
CONFIG = os.path.join(BIN, "zarvo-config")
subprocess.run([CONFIG, "set", "TiempoReal", "Use_Checksum_NMEA", "1"], check=True)
good = "$GPGGA,222508,4249.96545,S,14726.73187,E,1,09,0.96,30.0,M,-8.8,M,,*44"
lines = [good, good[:-2] + "45", good[:-3], "GPGGA,1,2", "$GPGGA,222508*"]
printed = run(["nmea"], "\n".join(lines) + "\n")
check(printed[0].startswith("time=") and printed[1:] == [
    "skipped wrong checksum", "skipped no checksum", "skipped Wrong NMEA message. ($ symbol not found)",
    "skipped Error in NMEA message in checksum section"], f"checksums: {printed}")
subprocess.run([CONFIG, "set", "TiempoReal", "Use_Checksum_NMEA", "0"], check=True)
printed = run(["nmea"], "\n".join(lines[:3]) + "\n")
check(all(p.startswith("time=") for p in printed), f"checksum setting off: {printed}")
subprocess.run([CONFIG, "set", "TiempoReal", "Use_Checksum_NMEA", "1"], check=True)

# aprs: each packet line decoded into a fresh record.
packets = ["N0CALL-9>APRS,WIDE1-1:!4903.50N/07201.75W-Test /A=001234",
           "N0CALL>APRS:@092345z4903.50N/07201.75W>",
           "N0CALL>APRS:$GPRMC,222507.00,A,4249.96542,S,14726.73195,E,0.013,,231019,,,A*6F",
           "N0CALL>APRS:$GPRMC,222507*",
           "N0CALL>APRS:>just a status"]
printed = run(["aprs"], "\n".join(packets) + "\n")
check(len(printed) == 5, f"aprs: {printed}")
first = dict(item.split("=", 1) for item in printed[0].split())
check(first["source"] == "N0CALL-9" and abs(float(first["lat"]) - 49.058333) < 2e-5 and
      abs(float(first["lon"]) + 72.029167) < 2e-5 and abs(float(first["alt"]) - 376.1) < 0.06, f"aprs: {printed[0]}")
now = datetime.datetime.now(datetime.timezone.utc).replace(tzinfo=None)
check(abs((record(printed[1].split(" ", 1)[1])["when"] - now).total_seconds()) < 60, f"aprs time: {printed[1]}")
check("time=2019-10-23T22:25:07.000" in printed[2] and "speed=0.007" in printed[2], f"aprs NMEA: {printed[2]}")
check(printed[3:] == ["error Error in NMEA message in checksum section", "undecoded"], f"aprs: {printed[3:]}")
finish()
