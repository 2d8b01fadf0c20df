#!/usr/bin/env python3
"""The maps of a zone: the indexed maps that hold the whole rectangle, the finer one
first; OK returns the chosen map and does nothing over an empty list; deleting a map
asks for its file and then for its image, each kept on No."""

import os
import subprocess
import tempfile

from formas_prueba import BIN, check, drive, finish, two_charts

with tempfile.TemporaryDirectory() as d:
    coarse, _ = two_charts(d)
    os.makedirs(os.path.join(d, "fine"))
    fine, other = two_charts(os.path.join(d, "fine"), metres=0.5)
    # The zone around pixel (50, 40) of the coarse chart lies on both fine charts too.
    p = subprocess.run([os.path.join(BIN, "zarvo-map"), "px2ll", coarse], input="50 40\n", capture_output=True,
                       text=True)
    lon, lat = p.stdout.split()[:2]
    pos = ["--pos", f"{lon},{lat}"]

    out = drive("TForm_Lista_Mapas_Disp", "--open", coarse, "--open", fine, *pos, "click:StringGrid@0", "accept")
    maps = [line[5:] for line in out if line.startswith("map: ")]
    check(len(maps) == 2 and maps[0].endswith(os.path.join("fine", "a.map")) and maps[1] == coarse,
          f"finer map first: {maps}")
    out = drive("TForm_Lista_Mapas_Disp", "--open", coarse, "--open", fine, *pos, "click:StringGrid@1",
                "click:BotOk")
    check("result: accepted" in out and f"chosen: {coarse}" in out, f"OK: {out}")

    out = drive("TForm_Lista_Mapas_Disp", "--open", coarse, "--pos", "10,10", "click:BotOk")
    check("result: open" in out and not any(line.startswith("map: ") for line in out), f"empty zone: {out}")

    out = drive("TForm_Lista_Mapas_Disp", "--open", coarse, "--open", other, *pos, "click:StringGrid@0",
                "answer:yes", "answer:no", "click:PopupMapDelete")
    gone = [m for m in (coarse, other) if not os.path.exists(m)]
    check(len(gone) == 1 and os.path.exists(gone[0][:-3] + "bmp"), f"delete: map gone, image kept: {gone}")
    check(sum(line.startswith("message: ") for line in out) == 2, f"two questions: {out}")
    check(sum(line.startswith("map: ") for line in out) == 1, f"list after deleting: {out}")
finish()
