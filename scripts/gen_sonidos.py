#!/usr/bin/env python3
"""Writes the GPS state sounds of real time: short chimes, one WAV file per state
and language (symbols/sounds/NAME_LANG.wav: 16-bit mono at 22050 Hz).

Usage: gen_sonidos.py OUTPUT_FOLDER
"""

import math
import pathlib
import struct
import sys
import wave

RATE = 22050
# Each state's notes (Hz, ms): rising for a gain, falling for a loss.
STATES = {
    "posokgps": [(660, 120), (880, 180)],
    "conngps": [(523, 100), (659, 100), (784, 160)],
    "discgps": [(784, 100), (659, 100), (523, 200)],
    "noposgps": [(880, 120), (660, 200)],
    "errorgps": [(330, 150), (0, 60), (330, 250)],
}
# The Spanish set is a fifth higher, so that the two can be told apart.
LANGUAGES = {"en": 1.0, "es": 1.5}


def samples(notes, factor):
    out = []
    for freq, ms in notes:
        n = RATE * ms // 1000
        for i in range(n):
            env = min(1.0, i / 200, (n - i) / 200)
            v = math.sin(2 * math.pi * freq * factor * i / RATE) if freq else 0.0
            out.append(int(12000 * env * v))
    return out


def main():
    folder = pathlib.Path(sys.argv[1]) / "symbols" / "sounds"
    folder.mkdir(parents=True, exist_ok=True)
    for name, notes in STATES.items():
        for lang, factor in LANGUAGES.items():
            with wave.open(str(folder / f"{name}_{lang}.wav"), "wb") as w:
                w.setnchannels(1)
                w.setsampwidth(2)
                w.setframerate(RATE)
                data = samples(notes, factor)
                w.writeframes(struct.pack(f"<{len(data)}h", *data))


if __name__ == "__main__":
    main()
