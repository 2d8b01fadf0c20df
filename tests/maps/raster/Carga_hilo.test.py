"""zarvo-map load --thread: the chart's own thread loads the image and the chart's
events come in order, hand-off (1) then end (3), before the chart's figures, which
are those of a load at once but for the loaded mark. An image that does not open
ends with event 2 and the reader's error; a turn handed to the thread after the load
ends with its own pair of events and the turned image's size."""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cartas_prueba import write_bmp, write_map, zarvo_map  # noqa: E402
from comprobaciones import check, finish  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-map")
POINTS = [(0, 0, 500000, 4600000), (399, 0, 500399, 4600000), (399, 299, 500399, 4599701), (0, 299, 500000, 4599701)]


def figures(lines):
    return [line for line in lines if not line.startswith("event ")]


with tempfile.TemporaryDirectory() as carpeta:
    chart = os.path.join(carpeta, "carta.map")
    write_map(chart, "carta.bmp", POINTS, 400, 300)
    write_bmp(os.path.join(carpeta, "carta.bmp"), 400, 300, lambda x, y: (x % 256, y % 256, 128))

    at_once = zarvo_map(RUNNER, ["load", chart])
    threaded = zarvo_map(RUNNER, ["load", "--thread", chart])
    check(threaded[:2] == ["event 1", "event 3"], f"events: {threaded}")
    check(figures(threaded) == [line.replace("loaded 1", "loaded 0") for line in at_once],
          f"{figures(threaded)} against {at_once}")
    check("size 400 300" in threaded and "bits 24" in threaded, f"figures: {threaded}")

    turned = zarvo_map(RUNNER, ["load", "--thread", "--turn", "90", chart])
    check([line for line in turned if line.startswith("event ")] == ["event 1", "event 3"] * 2, f"events: {turned}")
    check("turned 300 400" in turned, f"turned: {turned}")

    with open(os.path.join(carpeta, "carta.bmp"), "wb") as f:
        f.write(b"not a picture")
    failed = zarvo_map(RUNNER, ["load", "--thread", chart])
    check(failed[0] == "event 1" and failed[1].startswith("event 2 ") and "carta.bmp" in failed[1],
          f"failure: {failed}")
    check("size 400 300" in failed and "memory" in " ".join(failed), f"figures after a failure: {failed}")

finish()
