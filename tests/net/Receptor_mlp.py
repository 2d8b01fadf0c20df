# MLP receiver on 127.0.0.1 for the tracking tests: decodes every binary frame
# (0x01, big-endian length, type, identifier, records, XOR of bytes 1..L+2, 0x0F)
# into one JSON line of the file given as argument and answers "OK"; with "silent"
# as second argument it accepts and never answers. Prints its port, then serves
# until stdin closes.
import json
import socket
import struct
import sys
import threading

OUT = sys.argv[1]
SILENT = len(sys.argv) > 2 and sys.argv[2] == "silent"
EXTRA = {2: 0, 3: 1, 4: 0, 5: 0, 8: 3, 9: 256, 10: 0}


def decode(frame):
    assert frame[0] == 0x01 and frame[-1] == 0x0F, "frame marks"
    (length,) = struct.unpack(">H", frame[1:3])
    assert len(frame) == length + 5, "length"
    check = 0
    for b in frame[1:length + 3]:
        check ^= b
    assert check == frame[length + 3], "checksum"
    kind, ident = struct.unpack(">BI", frame[3:8])
    records, pos = [], 8
    while pos < length + 3:
        k = kind
        if kind == 12:
            k = frame[pos]
            pos += 1
        t, lat, lon, alt = struct.unpack(">IiiH", frame[pos:pos + 14])
        records.append({"kind": k, "time": t, "lat": lat, "lon": lon, "alt": alt})
        pos += 14 + EXTRA[k]
    return {"type": kind, "id": ident, "records": records}


def serve(conn):
    with conn:
        data = b""
        conn.settimeout(5)
        try:
            while len(data) < 3 or len(data) < struct.unpack(">H", data[1:3])[0] + 5:
                chunk = conn.recv(4096)
                if not chunk:
                    break
                data += chunk
        except OSError:
            pass
        if not data:
            return
        try:
            line = json.dumps(decode(data))
        except (AssertionError, struct.error, KeyError) as e:
            line = json.dumps({"bad": str(e)})
        with LOCK, open(OUT, "a") as f:
            f.write(line + "\n")
        if SILENT:
            threading.Event().wait(30)
            return
        conn.sendall(b"OK")


LOCK = threading.Lock()
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(16)


def accept():
    while True:
        try:
            conn, _ = server.accept()
        except OSError:
            return
        threading.Thread(target=serve, args=(conn,), daemon=True).start()


threading.Thread(target=accept, daemon=True).start()
print(server.getsockname()[1], flush=True)
sys.stdin.read()
server.close()
