#!/usr/bin/env python3
"""The ring dialogs and the waypoint options page, read back from gps.ini with
configparser: a ring count above 10 is stored as 10, a radius typed in the ring unit
is stored in metres, the symbol set is stored with ".zip", the several-files box at
once and the name-sending mode when the page is applied or the dialog accepted."""

import configparser
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
HOME = os.environ["ZARVOGPS_HOME"]
INI = os.path.join(HOME, "gps.ini")


def drive(form, *actions):
    out = subprocess.run([os.path.join(BIN, "zarvo-ui"), "drive", form, *actions], capture_output=True, text=True)
    check(out.returncode == 0, f"{form} {actions}: {out.stderr.strip()}")
    ini = configparser.ConfigParser(interpolation=None)
    ini.optionxform = str
    ini.read(INI, encoding="latin-1")
    return out.stdout, ini


def value(ini, section, key):
    return ini[section].get(key) if ini.has_section(section) else None


def is_true(text):
    return (text or "").lower() in ("1", "yes", "true", "si")


# Metres shown as kilometres: the ring unit's setting offset 1 is Km.
with open(INI, "w") as f:
    f.write("[Units]\nUnidad_Anillo=1\n[TiempoReal]\nRadio_Anillo_Variable=5000\nNumero_Anillos_Variable=1\n"
            "Usar_Anillo_Fijo=no\nUsar_Paralelas_Proa=yes\n")
out, ini = drive("TForm_Anillo_Variable", "print:EditRadio", "type:EditRadio=2.5", "type:EditNumeroAnillos=25",
                 "click:BotOk")
check("EditRadio=5" in out, f"radius shown: {out.strip()}")
check(abs(float(value(ini, "TiempoReal", "Radio_Anillo_Variable") or 0) - 2500.0) < 0.01,
      f"variable radius {value(ini, 'TiempoReal', 'Radio_Anillo_Variable')}")
check(value(ini, "TiempoReal", "Numero_Anillos_Variable") == "10",
      f"ring count {value(ini, 'TiempoReal', 'Numero_Anillos_Variable')}")
check(is_true(value(ini, "TiempoReal", "Usar_Anillo_Variable")), "variable rings not on")

_, ini = drive("TForm_Anillo_Fijo", "type:EditRadio=0.4", "check:CheckBoxParalelas=0", "click:BotOk")
check(abs(float(value(ini, "TiempoReal", "Radio_Anillo_Fijo") or -1) - 400.0) < 0.01,
      f"fixed radius {value(ini, 'TiempoReal', 'Radio_Anillo_Fijo')}")
check(not is_true(value(ini, "TiempoReal", "Usar_Paralelas_Proa")), "parallels still on")
# A setting back at its default (yes) may leave the file.
check(is_true(value(ini, "TiempoReal", "Usar_Anillo_Fijo") or "yes"), "fixed ring not on")

# The waypoint page: set and box at once; the sending mode on apply only.
_, ini = drive("TFrame_Opciones_Waypoints", "select:ComboBoxConjuntoBalizas=~movingmap",
               "check:CheckBoxMultipleWaypointFiles=1", "click:RadioSendingNames2")
check(value(ini, "Directorios", "IconosBalizas_Combo_2") == "movingmap.zip",
      f"symbol set {value(ini, 'Directorios', 'IconosBalizas_Combo_2')}")
check(is_true(value(ini, "Balizas", "Multiples_WaypointFiles")), "several files not on")
check(value(ini, "Balizas", "Mode_Sending_Names") in (None, "0"), "sending mode stored before apply")
# Apply writes the page as OK does, the dialog staying open.
_, ini = drive("TFrame_Opciones_Waypoints", "click:RadioSendingNames1", "apply")
check(value(ini, "Balizas", "Mode_Sending_Names") == "1",
      f"sending mode after apply {value(ini, 'Balizas', 'Mode_Sending_Names')}")
_, ini = drive("TFrame_Opciones_Waypoints", "click:RadioSendingNames2", "accept")
check(value(ini, "Balizas", "Mode_Sending_Names") == "2", f"sending mode {value(ini, 'Balizas', 'Mode_Sending_Names')}")
finish()
