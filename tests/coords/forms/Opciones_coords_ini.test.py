#!/usr/bin/env python3
"""The coordinate options page in the options dialog, read back from gps.ini with
configparser: the system, the degree format and the precision are written as
soon as they are chosen, the datum only when the dialog is accepted."""

import configparser
import os
import subprocess
import sys

BIN = sys.argv[1]
HOME = os.environ["ZARVOGPS_HOME"]
INI = os.path.join(HOME, "gps.ini")
with open(INI, "w") as f:
    f.write("[Coordenadas]\nSistema=1\nDatum=0\nModo_Grados_Min_Seg=1\nPrecision_Display=0\n")


def drive(*actions):
    subprocess.run([os.path.join(BIN, "zarvo-ui"), "drive", "TFrame_Opciones_Coords", *actions],
                   capture_output=True, check=True)
    ini = configparser.ConfigParser()
    ini.optionxform = str
    ini.read(INI, encoding="latin-1")
    return dict(ini["Coordenadas"])


failures = []


def check(label, got, expected):
    for k, v in expected.items():
        if got.get(k) != v:
            failures.append(f"{label}: {k}={got.get(k)!r}, expected {v!r}")


check("format at once", drive("select:ComboBoxGradosMins=2", "select:ComboDatum=5"),
      {"Modo_Grados_Min_Seg": "2", "Datum": "0"})
check("system and precision at once", drive("select:ComboBoxSistCoords=~UTM", "select:ComboBoxPrecisionProy=~cm"),
      {"Sistema": "0", "Precision_Display": "2"})
got = drive("select:ComboDatum=5", "cancel")
if got.get("Datum") != "0":
    failures.append(f"datum on cancel: {got.get('Datum')!r}")
got = drive("select:ComboDatum=5", "accept")
if got.get("Datum") in (None, "0"):
    failures.append(f"datum on OK: {got.get('Datum')!r}")
for f in failures:
    print(f)
sys.exit(1 if failures else 0)
