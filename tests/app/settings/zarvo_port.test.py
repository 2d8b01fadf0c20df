# The client library through zarvo-port (linked to libzarvogpsport.so alone) against
# zarvo-config api-serve: what each function sends, what it reads back, its result
# codes, starting the program, and what the library exports.
import os
import stat
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from prueba_api import Servidor, desescapa, entorno  # noqa: E402
from prueba_config import BIN, check, failures  # noqa: E402

PORT = os.path.join(os.path.abspath(BIN), "zarvo-port")


def port(home, *args, cwd=None):
    """Runs zarvo-port; the result code and the outputs (name -> value)."""
    p = subprocess.run([PORT, *args], env=entorno(home), capture_output=True, timeout=60, cwd=cwd)
    lines = p.stdout.decode("utf-8", "surrogateescape").splitlines()
    if p.returncode != 0 or not lines or not lines[0].startswith("result "):
        failures.append(f"zarvo-port {args}: {p.returncode} {p.stdout!r} {p.stderr!r}")
        return None, {}
    return int(lines[0].split()[1]), dict(line.split("=", 1) for line in lines[1:])


def nmea_checksum(sentence):
    x = 0
    for c in sentence.encode("utf-8"):
        x ^= c
    return f"{x:02X}"


# Only the client functions are exported.
nm = subprocess.run(["nm", "-D", "--defined-only", os.path.join(BIN, "libzarvogpsport.so")],
                    capture_output=True, text=True, check=True)
symbols = [line.split()[-1] for line in nm.stdout.splitlines() if line.strip()]
check(symbols and all(s.startswith("ZarvoGPSPort_") for s in symbols), f"exported: {symbols}")
check(len(symbols) == 35 and "ZarvoGPSPort_SendNMEA" in symbols, f"{len(symbols)} functions")
ldd = subprocess.run(["ldd", PORT], capture_output=True, text=True).stdout
check("libzarvogpsport.so" in ldd, "zarvo-port uses the shared library")

with tempfile.TemporaryDirectory() as home:
    # Without a server: the socket is tried 12 times, 20 ms apart.
    start = time.monotonic()
    rc, _ = port(home, "OpenFile", "a.igc")
    took = time.monotonic() - start
    check(rc == 5, f"OpenFile without a server gives 5, not {rc}")
    check(0.2 <= took < 1.0, f"OpenFile gave up after {took:.3f} s")
    for args, want in [(("GetMovingMapCount",), -1), (("Show",), 6), (("Minimize",), 6), (("Version",), 3),
                       (("CeInit",), 1), (("Get_WaypointCount",), 11), (("Get_Waypoint", "0"), 11),
                       (("Get_WaypointW", "0"), 11), (("StringProtocolW", "a", "b", "1"), 0)]:
        rc, out = port(home, *args)
        check(rc == want and not out, f"{args} without a server: {rc} {out}")

    fleet = os.path.join(home, "fleet.txt")
    with open(fleet, "w") as f:
        f.write("-3.5 40.25 650.75 glider red wing\n2 -1 0 car blue\n")
    with Servidor(BIN, home, "--fleet", fleet) as srv:
        check(srv.listo, f"server ready: {srv.errores}")

        def relays():
            return srv.todos()

        rc, out = port(home, "GetString", "0")
        check((rc, out) == (0, {"text": "hello world!"}), f"GetString 0: {rc} {out}")
        rc, out = port(home, "GetString", "0", "6")
        check((rc, out) == (0, {"text": "hello"}), f"GetString into 6 bytes: {rc} {out}")
        check(port(home, "GetMovingMapCount")[0] == 2, "two mobiles")
        rc, out = port(home, "GetMovingMapPosition", "0")
        check(rc == 0 and out == {"name": "glider", "lat": "40.25000000", "lon": "-3.50000000", "alt": "650.8",
                                  "text": "red wing"}, f"position 0: {rc} {out}")
        rc, out = port(home, "GetMovingMapPosition", "1", "4", "3")
        check(rc == 0 and out["name"] == "car" and out["text"] == "bl", f"copies bounded: {rc} {out}")
        rc, out = port(home, "GetMovingMapPosition", "1", "3", "1")
        check(rc == 0 and out["name"] == "ca" and out["text"] == "", f"copies bounded: {rc} {out}")
        check(port(home, "GetMovingMapPosition", "7")[0] == 5, "no such mobile: the answer lacks its first ','")

        # A relative name arrives absolute, taken in the caller's folder.
        os.makedirs(os.path.join(home, "sub"))
        rc, _ = port(home, "OpenFile", "x.igc", "sub/../y.trk", "/abs/z.gpx", "http://h/w.kml", cwd=home)
        check(rc == 0, f"OpenFile: {rc}")
        real = os.path.realpath(home)
        check(relays() == [f"6\t{real}/x.igc;{real}/y.trk;/abs/z.gpx;http://h/w.kml;"], "names made absolute")
        rc, _ = port(home, "OpenFileW", "año.igc", cwd=home)
        check(rc == 0 and relays() == [f"6\t{real}/año.igc;"], "OpenFileW takes UTF-16")
        # Many names go in several requests of at most 1000 bytes.
        names = [f"/data/{i:03d}-" + "n" * 90 + ".igc" for i in range(30)]
        check(port(home, "OpenFile", *names)[0] == 0, "OpenFile of 30 long names")
        got = relays()
        check(len(got) == 4 and all(len(line.encode()) - 2 + 3 <= 1000 for line in got),
              f"split into {len(got)} requests")
        check("".join(line[2:] for line in got) == "".join(n + ";" for n in names), "every name once, in order")
        check(port(home, "OpenFile", "a\nb")[0] == 12 and relays() == [], "a newline in a name is refused")

        # A position sentence (longitude -3.5, latitude 40.25, altitude 650.7), field by field.
        check(port(home, "NewPoint", "-3.5", "40.25", "650.7", "Pico", "note", "39448.5", "3")[0] == 0, "NewPoint")
        got = relays()
        check(len(got) == 1 and got[0].startswith("3\t"), f"NewPoint relay: {got}")
        sentence = desescapa(got[0][2:]) if got else ""
        check(sentence.endswith("\r"), "the sentence keeps its \\r")
        body, _, checksum = sentence.rstrip("\r")[1:].partition("*")
        check(checksum == nmea_checksum(body), f"checksum {checksum} of {body!r}")
        fields = body.split(",")
        check(fields[:11] == ["AAGGAM", "", "4015.000", "N", "330.000", "W", "1", "5", "0", "650", "m"],
              f"position fields {fields[:11]}")
        check(fields[11:] == [""] * 6 + ["Pico", "note", "39448.500000", "3"], f"fields 11 to 20: {fields[11:]}")

        check(port(home, "NewPointW", "-1260000", "14490000", "650", "Añón", "", "0", "1")[0] == 0, "NewPointW")
        fields = desescapa(relays()[0][2:]).split(",")
        check(fields[2:6] == ["4015.000", "N", "330.000", "W"] and fields[17] == "Añón", f"NewPointW {fields}")

        calls = [
            (("Goto", "1.5", "-2.25", "top"), 0, ["17\t1.5000000,-2.2500000,,,top"]),
            (("GotoW", "540000", "-810000", "top"), 0, ["17\t1.5000000,-2.2500000,,,top"]),
            (("SetViewportLen", "10", "20"), 0, [f"10\t{10 + 20 * 65536}"]),
            (("SetViewportLen", "0", "20"), 12, []),
            (("ExecCommand", "401"), 0, ["8\t401"]),
            (("DeleteMobile", "car"), 0, ["7\tcar"]),
            (("CenterWaypoint", "wp", "0.5"), 0, ["11\twp,0.500000"]),
            (("CenterCoordinate", "1", "2", "3"), 0, ["14\t1.000000,2.000000,3.000000"]),
            (("New_Waypoint", "wp", "t", "1", "2", "3", "x"), 0, ["12\twp,t,1.000000,2.000000,3.000000,x"]),
            (("New_WaypointW", "wé", "t", "360000", "720000", "3", "x"), 0,
             ["12\twé,t,1.000000,2.000000,3.000000,x"]),
            (("Move_Waypoint", "wp", "1", "2", "3"), 0, ["16\twp,1.000000,2.000000,3.000000"]),
            (("Delete_Waypoint", "wp"), 0, ["13\twp"]),
            (("NewPoint_nmea", "$GPRMC,1*00", "unused"), 0, ["3\t$GPRMC,1*00"]),
            (("ExportViewFile", "view.png"), 0, [f"9\t{real}/view.png"]),
            (("Goto_GeoCodeW", "Main street"), 9, []),
            (("Center_GeoCodeW", "Main street"), 9, []),
            (("SendNMEA", "$GP"), 9, []),
            (("CloseZarvoGPS",), 9, []),
            (("MovingMapInit",), 0, ["2\t0"]),
            (("Init",), 0, []),
            (("Get_WaypointCount",), 11, []),
        ]
        for args, want, want_relays in calls:
            rc, _ = port(home, *args, cwd=home)
            got = relays()
            check(rc == want and got == want_relays, f"{args}: {rc} {got}, expected {want} {want_relays}")

    with Servidor(BIN, home, "--no-window") as srv:
        check(port(home, "OpenFile", "/a.igc")[0] == 11, "no window: not available")

    # Init starts the program that the runtime folder names when it is safe to.
    run = os.path.join(home, "xdg-run", "zarvogps")
    pid_file = os.path.join(home, "started.pid")
    starter = os.path.join(home, "start-server")
    with open(starter, "w") as f:
        f.write(f"#!/bin/sh\necho $$ > '{pid_file}'\nexec '{os.path.join(BIN, 'zarvo-config')}' api-serve "
                "--no-window >/dev/null 2>&1\n")
    os.chmod(starter, 0o700)
    def names(program):
        with open(os.path.join(run, "exe"), "w") as f:
            f.write(program)

    names(starter)
    rc, _ = port(home, "Init")
    check(rc == 0, f"Init started the program: {rc}")
    if os.path.exists(pid_file):
        with open(pid_file) as f:
            pid = int(f.read())
        check(port(home, "GetString", "0")[1].get("text") == "hello world!", "the started program answers")
        os.kill(pid, 15)
        for _ in range(100):
            if not os.path.exists(os.path.join(run, "api2")):
                break
            time.sleep(0.05)
    # A starter that others may write is not run (and no installed program exists).
    names(starter)
    os.chmod(starter, 0o722)
    os.remove(pid_file)
    start = time.monotonic()
    rc, _ = port(home, "Init")
    check(rc == 1 and not os.path.exists(pid_file), f"Init does not run an unsafe starter: {rc}")
    check(time.monotonic() - start < 2, "and gives up at once")
    os.chmod(run, 0o755)
    check(port(home, "Init")[0] == 4, "Init refuses a runtime folder others can enter")

if failures:
    sys.exit(1)
print("ok")
