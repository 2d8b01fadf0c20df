#!/usr/bin/env python3
"""The coordinate dialog against PROJ: UTM positions typed into it read back in
degrees as cs2cs gives them (within 2e-5 degrees, the program keeps 32-bit
positions), and positions in degrees show cs2cs's UTM (within 1 m)."""

import os
import random
import shutil
import subprocess
import sys

RUNNER = os.path.join(sys.argv[1], "zarvo-ui")
HOME = os.environ["ZARVOGPS_HOME"]
if not shutil.which("cs2cs"):
    print("cs2cs (proj-bin) is missing")
    sys.exit(77)

with open(os.path.join(HOME, "gps.ini"), "w") as f:
    f.write("[Coordenadas]\nSistema=0\nPrecision_Display=0\n")

failures = []


def cs2cs(zone, south, line, inverse):
    utm = f"+proj=utm +zone={zone} {'+south ' if south else ''}+datum=WGS84"
    cmd = ["cs2cs", "-f", "%.8f"] + (["-I"] if inverse else []) + \
        "+proj=longlat +datum=WGS84 +to".split() + utm.split()
    out = subprocess.run(cmd, input=line, capture_output=True, text=True, check=True).stdout.split()
    return float(out[0]), float(out[1])


def drive(*args):
    r = subprocess.run([RUNNER, "drive", "TForm_Dialog_Coords", *args], capture_output=True, text=True)
    if r.returncode != 0:
        failures.append(f"{args}: {r.stderr.strip()}")
        return {}
    answer = {}
    for line in r.stdout.splitlines():
        key, sep, value = line.partition(": ") if line.startswith("position:") else line.partition("=")
        answer[key] = value
    return answer


random.seed(42)
# Latitudes clear of the Norwegian and Svalbard zone exceptions.
for _ in range(50):
    zone = random.randint(1, 60)
    south = random.random() < 0.5
    east = round(random.uniform(200000, 800000), 2)
    north = round(random.uniform(1200000, 9900000) if south else random.uniform(0, 6000000), 2)
    lon, lat = cs2cs(zone, south, f"{east} {north}\n", True)
    a = drive("type:Frame_Coordenada_X_o_lat/EditGr2=%.2f" % east, "type:Frame_Coordenada_Y_o_lon/EditGr2=%.2f" % north,
              "type:EditZona=%02d" % zone, "select:ComboBoxNS_UTM=%d" % (1 if south else 0), "click:BotOk")
    if "position" not in a:
        failures.append(f"UTM {zone}{'S' if south else 'N'} {east} {north}: no position {a}")
        continue
    got_lon, got_lat = map(float, a["position"].split())
    if abs(got_lon - lon) > 2e-5 or abs(got_lat - lat) > 2e-5:
        failures.append(f"UTM {zone} {east} {north}: got {got_lon} {got_lat}, cs2cs {lon} {lat}")

for _ in range(50):
    lon = round(random.uniform(-179.9, 179.9), 6)
    lat = round(random.uniform(-75, 55), 6)
    zone = int((lon + 180) // 6) + 1
    east, north = cs2cs(zone, lat < 0, f"{lon} {lat}\n", False)
    a = drive("--pos", f"{lon},{lat}", "print:Frame_Coordenada_X_o_lat/EditGr2",
              "print:Frame_Coordenada_Y_o_lon/EditGr2", "print:EditZona")
    try:
        x, y = float(a["Frame_Coordenada_X_o_lat/EditGr2"]), float(a["Frame_Coordenada_Y_o_lon/EditGr2"])
    except (KeyError, ValueError):
        failures.append(f"{lon} {lat}: no UTM shown {a}")
        continue
    if abs(x - east) > 1 or abs(y - north) > 1 or not a.get("EditZona", "").startswith("%02d" % zone):
        failures.append(f"{lon} {lat}: got {x} {y} {a.get('EditZona')}, cs2cs {east} {north} zone {zone}")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
