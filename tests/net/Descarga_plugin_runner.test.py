"""zarvo-net map-download: a catalogue entry downloaded through the project's test
map plug-in against a python3 http.server fixture on 127.0.0.1. The server is sent
the statistics request with the zone at six decimals; the plug-in's
ArcInfo grid, imported as WGS 84 degrees on its IMPORTDEM answer, is saved as a
header grid under the chosen name with the minimum, maximum and size that
gdalinfo -stats gives for the plug-in's grid; a plug-in that delivers nothing, one
that fails and one that is not installed each give their error."""

import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish, without_proxy  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-net")
HERE = os.path.dirname(os.path.abspath(__file__))
PLUGIN = "ZarvoPlugIn_Prueba.so"


def run(*args):
    r = subprocess.run([RUNNER, *args], capture_output=True, text=True, timeout=120)
    return r.returncode, r.stdout.splitlines(), r.stderr


def serve(www):
    p = subprocess.Popen([sys.executable, os.path.join(HERE, "Servidor_net_prueba.py"), www],
                         stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    return p, "http://127.0.0.1:" + p.stdout.readline().strip()


def stats(path):
    """Size and band minimum and maximum as gdalinfo -stats reports them."""
    info = json.loads(subprocess.run(["gdalinfo", "-json", "-stats", path], capture_output=True, text=True,
                                     check=True).stdout)
    band = info["bands"][0]
    return info["size"], band["minimum"], band["maximum"]


def main():
    without_proxy()
    with tempfile.TemporaryDirectory() as tmp:
        www = os.path.join(tmp, "www")
        os.makedirs(www)
        json.dump({"/download/plugins/stats.php": ["ok"]}, open(os.path.join(www, "answers.json"), "w"))
        server, base = serve(www)
        plugins = os.path.join(BIN, "plugins")
        try:
            out = os.path.join(tmp, "maps", "mine.hdr")
            os.makedirs(os.path.dirname(out))
            entry = f"Tipo=3|DLLDownload={PLUGIN}|DLLDownloadParam=grid 6 4"
            rc, lines, err = run("map-download", "--server", base, "--text", entry, "--rect", "2.1,41.3,2.2,41.4",
                                 "--out", out, "--plugins", plugins)
            check(rc == 0 and lines[-1:] == [f"result {out}"], f"download: {rc} {lines} {err!r}")
            files = [l[5:] for l in lines if l.startswith("file ")]
            check(files and all(os.path.isfile(f) and os.path.dirname(f) == os.path.dirname(out) for f in files),
                  f"the files beside the chosen name: {files}")
            saved = [f for f in files if f.lower().endswith(".hdr")]
            check(len(saved) == 1 and os.path.basename(saved[0]).lower() == "mine.hdr", f"the header grid: {files}")

            # The plug-in's grid, as it writes it, read by GDAL beside the saved one.
            grid = os.path.join(tmp, "plugin.asc")
            with open(grid, "w") as f:
                f.write("ncols 6\nnrows 4\nxllcorner 2.1\nyllcorner 41.3\ncellsize 0.01\nNODATA_value -9999\n")
                for row in range(4):
                    f.write(" ".join(str(10 * row - col + 7) for col in range(6)) + "\n")
            data = [f for f in files if f.lower().endswith(".dem")]
            if saved and data:
                check(stats(data[0]) == stats(grid), f"saved grid {stats(data[0])} against {stats(grid)}")

            # The zone goes at six decimals of the view's single-precision corners.
            log = open(os.path.join(www, "requests.log")).read().split()
            query = dict(p.split("=", 1) for p in log[2].split("&")) if len(log) == 3 else {}
            rect = [float(v) for v in query.get("rect", "").split(",") if v]
            check(log[1:2] == ["/download/plugins/stats.php"] and "mapa" in query and
                  all(len(v.split(".")[1]) == 6 for v in query.get("rect", "").split(",")) and len(rect) == 4 and
                  all(abs(a - b) < 1e-5 for a, b in zip(rect, (2.1, 41.3, 2.2, 41.4))), f"statistics request: {log}")

            # Failures: no file, the plug-in's own error, a plug-in not installed.
            for param, plugin, expected in (("none", PLUGIN, "error No file was downloaded"),
                                            ("nothing", PLUGIN, "error no map for nothing"),
                                            ("grid 2 2", "ZarvoPlugIn_Otro.so", "error There is No plugIn for this...")):
                rc, lines, err = run("map-download", "--server", base, "--text",
                                     f"Tipo=3|DLLDownload={plugin}|DLLDownloadParam={param}",
                                     "--out", os.path.join(tmp, "maps", "x.hdr"), "--plugins", plugins)
                check(rc == 1 and lines[-1:] == [expected], f"{param}: {rc} {lines} {err!r}")
        finally:
            server.stdin.close()
            server.wait()
    return finish()


if __name__ == "__main__":
    sys.exit(main())
