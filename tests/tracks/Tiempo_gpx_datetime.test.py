# zarvo-track gpx-time against Python's datetime: ISO 8601 times with and without a
# fraction, "Z" and zone offsets read as the same UTC second as datetime reads them;
# texts with fewer than six numbers or an impossible month or day are refused by both.
import datetime
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-track")
rng = random.Random(22)


def text_of(moment, fraction, zone):
    text = moment.strftime("%Y-%m-%dT%H:%M:%S")
    if fraction:
        text += "." + "".join(rng.choice("0123456789") for _ in range(fraction))
    return text + zone


def zone_text():
    kind = rng.randrange(5)
    if kind == 0:
        return ""
    if kind == 1:
        return "Z"
    minutes = rng.randrange(-14 * 60, 14 * 60 + 1)
    sign = "-" if minutes < 0 else "+"
    h, m = divmod(abs(minutes), 60)
    return [f"{sign}{h:02d}:{m:02d}", f"{sign}{h:02d}{m:02d}", f"{sign}{h:02d}:{m:02d}"][kind - 2]


def utc_of(text):
    value = datetime.datetime.fromisoformat(text)
    if value.tzinfo is not None:
        value = value.astimezone(datetime.timezone.utc).replace(tzinfo=None)
    return value.replace(microsecond=0).strftime("%Y-%m-%dT%H:%M:%S").lstrip("0") + "Z"


texts, expected = [], []
start = datetime.datetime(1970, 1, 2)
for _ in range(5000):
    moment = start + datetime.timedelta(seconds=rng.randrange(0, 70 * 365 * 86400))
    text = text_of(moment, rng.choice([0, 0, 1, 3, 6]), zone_text())
    texts.append(text)
    expected.append(utc_of(text))

# Junk that datetime refuses and so must the reader; and ISO texts without seconds,
# which datetime reads but which hold fewer than the six numbers the reader wants.
junk = ["", "junk", "2006-13-04T07:08:09Z", "2006-00-04T07:08:09Z", "2006-05-32T07:08:09Z",
        "2006-05-00T07:08:09+02:00", "T::--Z"]
short = ["2006-05-04", "2006-05-04T07:08", "2006-05-04T07:08Z"]
for text in junk:
    try:
        datetime.datetime.fromisoformat(text)
        check(False, f"datetime reads junk {text!r}")
    except ValueError:
        pass
    texts.append(text)
    expected.append("invalid")
texts += short
expected += ["invalid"] * len(short)

out = subprocess.run([RUNNER, "gpx-time"], input="\n".join(texts) + "\n", capture_output=True, text=True, check=True)
got = out.stdout.splitlines()
check(len(got) == len(texts), f"{len(got)} answers for {len(texts)} texts")
wrong = [(t, g, e) for t, g, e in zip(texts, got, expected) if g != e]
for t, g, e in wrong[:10]:
    print(f"{t!r}: read {g}, datetime {e}")
check(not wrong, f"{len(wrong)} texts read otherwise than datetime reads them")
finish()
