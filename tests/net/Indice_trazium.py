"""The track-upload service's index file as the service writes it: texts with a
16-bit length and a closing zero, entries with their two integers, a zero date, a
text, two more integers, the hidden flag from version 2 on, and nested bodies."""
import struct


def text(t):
    b = t.encode("latin-1")
    return struct.pack("<H", len(b)) + b + b"\0"


def entry(version, name, title, hidden=False, children=None):
    d = text(name) + text(title) + struct.pack("<ii", 1, 2) + bytes(28) + text("") + struct.pack("<ii", 3, 4)
    if version > 1:
        d += bytes([hidden])
    return d + (bytes([1]) + children if children is not None else bytes([0]))


def body(news, entries):
    return struct.pack("<i", len(news)) + b"".join(text(n) for n in news) + struct.pack("<i", len(entries)) + \
        b"".join(entries)


def index(version, news, entries):
    return struct.pack("<i", version) + body(news, entries)
