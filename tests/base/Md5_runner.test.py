# zarvo-base md5 must agree with md5sum on files from 0 bytes to 100 MB.
import os
import subprocess
import sys
import tempfile

runner = os.path.join(sys.argv[1], "zarvo-base")
sizes = [0, 1, 3, 55, 56, 63, 64, 65, 119, 120, 1000, 65537, 1 << 20, 100 * 1000 * 1000]

failures = 0
with tempfile.TemporaryDirectory() as tmp:
    for size in sizes:
        path = os.path.join(tmp, "data%d.bin" % size)
        with open(path, "wb") as f:
            block = bytes((i * 131 + size) & 0xFF for i in range(65536))
            left = size
            while left > 0:
                part = block[: min(left, len(block))]
                f.write(part)
                left -= len(part)
        ours = subprocess.run([runner, "md5", path], capture_output=True, text=True, check=True).stdout.strip()
        ref = subprocess.run(["md5sum", path], capture_output=True, text=True, check=True).stdout.split()[0]
        if ours.lower() != ref or ours != ours.upper():
            print("size %d: zarvo-base %s, md5sum %s" % (size, ours, ref))
            failures += 1
        os.remove(path)

missing = subprocess.run([runner, "md5", "/nonexistent/file"], capture_output=True, text=True)
if missing.returncode == 0:
    print("md5 of a missing file succeeded")
    failures += 1
sys.exit(1 if failures else 0)
