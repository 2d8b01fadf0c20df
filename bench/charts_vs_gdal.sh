#!/bin/bash
# The paint at 1920 x 1080 of a 6000 x 6000 JPEG chart calibrated by a UTM 31 MAP
# file (bench_charts: the base, and the base after a pan), then whole processes on
# that chart in the same run, taking turns: "zarvo-view render --size 1920x1080"
# against gdalwarp drawing the same window (from the centre and metres per pixel
# that the render prints) in UTM 31 with nearest sampling, both writing their
# picture. CPU seconds (user + system) and peak resident memory over 5 runs after
# a warm-up, and the CPU ratio pair by pair.
# Usage: bench/charts_vs_gdal.sh BUILD_DIR (a Release build is the one to time).
set -euo pipefail
bin="${1:?usage: charts_vs_gdal.sh BUILD_DIR}/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work"
"$bin/bench_charts" --write-chart "$work"
"$bin/bench_charts" --benchmark_filter='PaintChart'

/usr/bin/python3 - "$bin" "$work" "$(dirname "$0")" <<'PY'
import os, statistics, subprocess, sys

bin_dir, work = sys.argv[1:3]
sys.path.insert(0, sys.argv[3])
from peers import run  # noqa: E402

W, H = 1920, 1080
carta = os.path.join(work, "carta.map")
ours = [os.path.join(bin_dir, "zarvo-view"), "render", "--size", f"{W}x{H}", carta, os.path.join(work, "ours.png")]
p = subprocess.run(ours, capture_output=True, text=True)
if p.returncode != 0:
    sys.exit(f"render: {p.stdout}{p.stderr}")
estado = dict(l.split(" ", 1) for l in p.stdout.splitlines() if " " in l)
lon, lat = (float(v) for v in estado["center"].split())
mpp = float(estado["mpp"])
e, n = (float(v) for v in subprocess.run(["gdaltransform", "-s_srs", "EPSG:4326", "-t_srs", "EPSG:32631"],
                                         input=f"{lon} {lat}\n", capture_output=True, text=True,
                                         check=True).stdout.split()[:2])
peer = ["gdalwarp", "-q", "-overwrite", "-t_srs", "EPSG:32631", "-te", str(e - W / 2 * mpp), str(n - H / 2 * mpp),
        str(e + W / 2 * mpp), str(n + H / 2 * mpp), "-ts", str(W), str(H), "-r", "near", "-of", "GTiff", carta,
        os.path.join(work, "peer.tif")]
print("ours:", " ".join(ours))
print("peer:", " ".join(peer))

runs = 5
medidas = {"ours": [], "peer": []}
for _ in range(runs + 1):  # the first round warms the caches and is not counted
    for lado, cmd in (("ours", ours), ("peer", peer)):
        medidas[lado].append(run(cmd, os.devnull, os.path.join(work, "salida-" + lado)))
cpu = {lado: [t[1] + t[2] for t in m[1:]] for lado, m in medidas.items()}
for lado in ("ours", "peer"):
    c, rss = cpu[lado], [t[3] / 1024 for t in medidas[lado][1:]]
    print(f"{lado}: CPU s min {min(c):.3f}  median {statistics.median(c):.3f}  max {max(c):.3f};  "
          f"peak memory MiB min {min(rss):.0f}  median {statistics.median(rss):.0f}  max {max(rss):.0f}")
r = [a / b for a, b in zip(cpu["ours"], cpu["peer"])]
print(f"ours/peer CPU: median {statistics.median(r):.2f} (min {min(r):.2f}, max {max(r):.2f}) over {runs} runs")
PY
