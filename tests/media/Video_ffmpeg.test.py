"""Checks the AVI writer, the synthetic recording and the player against FFmpeg.

`zarvo-photo avi-write` turns pictures into AVI files of each codec: ffprobe must
count the frames written with their size, rate and codec, ffmpeg must decode them
without an error, and frame 10 as ffmpeg extracts it must equal ours (FFV1 and raw
exactly, MJPEG within 35 dB). A frame of another size ends the file after the
others, which stay playable. A 3 s recording of the synthetic source at 15 fps
with an overlay holds 15 frames for each second it ran (at least 43); the overlay's
corner differs from the pattern and the rest equals it (30 dB). `zarvo-photo play` of an AVI and an MP4 made by
ffmpeg shows at 12.5 s the frame `ffmpeg -ss 12.5` gives, and one step on the next
(30 dB); ratio 2 is silent, ratio 1 has the file's sound; a damaged file is an
error, no crash. argv[1] is the folder of the runners.
"""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish, scratch  # noqa: E402

try:
    import numpy as np
    from PIL import Image
except ImportError:
    sys.exit(77)
if not shutil.which("ffmpeg") or not shutil.which("ffprobe"):
    sys.exit(77)

BIN = sys.argv[1]
PHOTO = os.path.join(BIN, "zarvo-photo")
TMP = scratch()


def run(*args, ok=True):
    r = subprocess.run([PHOTO, *args], capture_output=True, text=True, timeout=300)
    if ok and r.returncode != 0:
        raise SystemExit(f"zarvo-photo {' '.join(args)} failed: {r.stderr}")
    return r


def lines(out):
    return dict(line.split(" ", 1) for line in out.splitlines() if " " in line)


def ffmpeg(*args):
    subprocess.run(["ffmpeg", "-v", "error", "-y", *args], check=True, timeout=300)


def probe(path):
    r = subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                        "stream=codec_name,width,height,r_frame_rate,nb_read_frames", "-of", "csv=p=0", path],
                       capture_output=True, text=True, check=True)
    return r.stdout.strip()


def pixels(path):
    return np.asarray(Image.open(path).convert("RGB"), dtype=float)


def psnr(a, b):
    m = ((a - b) ** 2).mean()
    return float("inf") if m == 0 else 10 * np.log10(255 ** 2 / m)


def frame_of(video, n, out):
    ffmpeg("-i", video, "-vf", f"select=eq(n\\,{n})", "-frames:v", "1", "-pix_fmt", "rgb24", out)
    return pixels(out)


# --- The AVI writer ---
ffmpeg("-f", "lavfi", "-i", "testsrc=size=320x240:rate=15", "-frames:v", "20", os.path.join(TMP, "f%02d.png"))
frames = sorted(os.path.join(TMP, f) for f in os.listdir(TMP) if f.startswith("f"))
for codec, exact in (("mjpeg", False), ("ffv1", True), ("mpeg4", None), ("raw", True)):
    out = os.path.join(TMP, f"{codec}.avi")
    r = run("avi-write", out, "--fps", "15", "--codec", codec, *frames)
    check(r.stdout.strip() == "frames 20", f"{codec}: {r.stdout.strip()}")
    name = {"raw": "rawvideo"}.get(codec, codec)
    check(probe(out) == f"{name},320,240,15/1,20", f"{codec}: ffprobe {probe(out)}")
    err = subprocess.run(["ffmpeg", "-v", "error", "-i", out, "-f", "null", "-"], capture_output=True, text=True)
    check(err.returncode == 0 and err.stderr.strip() == "", f"{codec}: ffmpeg decodes it: {err.stderr.strip()}")
    if exact is None:
        continue
    p = psnr(frame_of(out, 10, os.path.join(TMP, f"{codec}10.png")), pixels(frames[10]))
    check(p == float("inf") if exact else p >= 35, f"{codec}: frame 10 at {p:.1f} dB")

# A frame of another size ends the file after the others.
ffmpeg("-f", "lavfi", "-i", "testsrc=size=160x120", "-frames:v", "1", os.path.join(TMP, "small.png"))
out = os.path.join(TMP, "cut.avi")
r = run("avi-write", out, "--fps", "15", *frames[:5], os.path.join(TMP, "small.png"), *frames[5:7], ok=False)
check(r.returncode == 1 and "frames 5" in r.stdout and "error: Error in image size" in r.stderr,
      f"a frame of another size: {r.stdout.strip()} {r.stderr.strip()}")
check(probe(out) == "mjpeg,320,240,15/1,5", f"the file keeps its five frames: {probe(out)}")

# --- The synthetic recording with an overlay ---
rec = os.path.join(TMP, "rec")
os.makedirs(rec)
r = run("record", "--synthetic", "--seconds", "3", "--fps", "15", "--overlay", "ALT\t1234 m", "--dir", rec)
got = lines(r.stdout)
video = got.get("file", "")
check(os.path.basename(video).startswith("video-") and video.endswith("-1.avi"), f"recording name {video}")
n = int(probe(video).split(",")[-1])
# A busy machine ends the recording late; its frames follow the seconds it ran.
segundos = float(got.get("seconds", 0))
check(45 - 2 <= n <= 15 * segundos + 2 and int(got["frames"]) == n,
      f"3 s at 15 fps: {n} frames, {got['frames']} said, {segundos} s recorded")
ours = frame_of(video, 20, os.path.join(TMP, "rec20.png"))
run("pattern", "20", os.path.join(TMP, "pat20.png"))
pattern = pixels(os.path.join(TMP, "pat20.png"))
corner = (slice(0, 40), slice(0, 120))
check(np.abs(ours[corner] - pattern[corner]).max() > 100, "the overlay's pixels differ from the pattern")
rest = ours.copy()
rest[corner] = pattern[corner]
check(psnr(rest, pattern) >= 30, f"elsewhere the pattern: {psnr(rest, pattern):.1f} dB")
again = lines(run("record", "--synthetic", "--seconds", "0.3", "--dir", rec).stdout)["file"]
check(again.endswith("-2.avi"), f"the second recording of the day: {again}")

# --- The player ---
avi = os.path.join(TMP, "t.avi")
mp4 = os.path.join(TMP, "t.mp4")
ffmpeg("-f", "lavfi", "-i", "testsrc=duration=20:size=320x240:rate=25", "-f", "lavfi", "-i", "sine=duration=20",
       "-c:v", "mjpeg", "-q:v", "3", "-c:a", "pcm_s16le", avi)
ffmpeg("-f", "lavfi", "-i", "testsrc=duration=20:size=320x240:rate=25", "-c:v", "mpeg4", "-q:v", "3", mp4)
for video in (avi, mp4):
    name = os.path.basename(video)
    ffmpeg("-ss", "12.5", "-i", video, "-frames:v", "1", "-pix_fmt", "rgb24", os.path.join(TMP, f"ref_{name}.png"))
    ffmpeg("-ss", "12.5", "-i", video, "-vf", "select=eq(n\\,1)", "-frames:v", "1", "-pix_fmt", "rgb24",
           os.path.join(TMP, f"next_{name}.png"))
    grab = os.path.join(TMP, f"grab_{name}.png")
    got = lines(run("play", video, "--at", "12.5", "--ratio", "0", "--grab", grab).stdout)
    p = psnr(pixels(grab), pixels(os.path.join(TMP, f"ref_{name}.png")))
    check(p >= 30 and abs(int(got["position"]) - 12500) <= 40, f"{name} at 12.5 s: {p:.1f} dB, {got['position']} ms")
    run("play", video, "--at", "12.5", "--ratio", "0", "--step", "1", "--grab", grab)
    p = psnr(pixels(grab), pixels(os.path.join(TMP, f"next_{name}.png")))
    check(p >= 30, f"{name}: one step on, {p:.1f} dB")
for ratio, audio in (("2", "off"), ("1", "on")):
    got = lines(run("play", avi, "--ratio", ratio, "--grab", os.path.join(TMP, "a.png")).stdout)
    check(got["audio"] == audio, f"ratio {ratio}: audio {got['audio']}")
with open(avi, "rb") as f:
    head = f.read(20000)
for damaged, data in (("cut.avi", head), ("junk.avi", bytes(range(256)) * 40)):
    path = os.path.join(TMP, damaged)
    with open(path, "wb") as f:
        f.write(data)
    r = run("play", path, "--at", "5", "--grab", os.path.join(TMP, "d.png"), ok=False)
    check(r.returncode == 1 and "error:" in r.stderr, f"{damaged}: rc {r.returncode} {r.stderr.strip()[-80:]}")

finish()
