"""Draws a folder of geotagged photos with `zarvo-view render` and looks at the
picture: each photo's thumbnail (120 rows from a 640 x 480 picture, so 160 x 120)
centred on its position with its own colour inside a black frame, and the map
around it untouched. argv[1] is the folder of the runners.
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

try:
    from PIL import Image
except ImportError:
    sys.exit(77)
if not shutil.which("exiftool"):
    sys.exit(77)

BIN = sys.argv[1]
work = tempfile.mkdtemp(prefix="zarvo_fotos_render_")
try:
    photos = [((220, 60, 60), 41.40, 2.15), ((60, 90, 220), 41.395, 2.18)]
    for k, (colour, lat, lon) in enumerate(photos):
        f = os.path.join(work, f"p{k}.jpg")
        Image.new("RGB", (640, 480), colour).save(f, quality=90)
        subprocess.run(["exiftool", "-q", "-overwrite_original", f"-GPSLatitude={lat}", "-GPSLatitudeRef=N",
                        f"-GPSLongitude={lon}", "-GPSLongitudeRef=E", f], check=True)
    out = os.path.join(work, "map.png")
    r = subprocess.run([os.path.join(BIN, "zarvo-view"), "render", "--center", "2.18,41.395", "--mpp", "5",
                        "--size", "400x300", work, out], capture_output=True, text=True)
    check(r.returncode == 0, f"render: {r.stderr}")
    img = Image.open(out).convert("RGB")

    def near(p, c):
        return all(abs(a - b) <= 12 for a, b in zip(p, c))

    blue = (60, 90, 220)
    for x, y in ((200, 150), (140, 100), (258, 198)):
        check(near(img.getpixel((x, y)), blue), f"inside the thumbnail at {x},{y}: {img.getpixel((x, y))}")
    check(near(img.getpixel((120, 150)), (0, 0, 0)) or near(img.getpixel((121, 150)), (0, 0, 0)),
          f"left frame: {img.getpixel((120, 150))}")
    for x, y in ((60, 150), (200, 250)):
        check(not near(img.getpixel((x, y)), blue), f"outside the thumbnail at {x},{y}: {img.getpixel((x, y))}")
finally:
    shutil.rmtree(work, ignore_errors=True)
finish()
