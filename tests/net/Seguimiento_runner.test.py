"""zarvo-net against a scripted tracking server, friends server, MLP receiver and
FTP server on 127.0.0.1: the session (one login for two connects, a new login after
420, the try budget), the position lines, the poll interval, the broadcast channel
and thinning, the MLP frames and their relay, the friends answers, the day tracks,
the upload index and the upload of a flight."""

import json
import os
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish, scratch, without_proxy  # noqa: E402
from Indice_trazium import body, entry  # noqa: E402

BIN = sys.argv[1]
HERE = os.path.dirname(os.path.abspath(__file__))
TMP = scratch()
NOW2000 = int(time.time()) - 946684800
HOME = os.path.join(TMP, "settings")
os.makedirs(HOME)


def run(*args, timeout=120, env=None):
    # Settings of the test's own, so that no earlier run's poll time or interval counts.
    env = env or dict(os.environ, ZARVOGPS_HOME=HOME)
    r = subprocess.run([os.path.join(BIN, "zarvo-net"), *args], capture_output=True, text=True, timeout=timeout,
                       encoding="latin-1", env=env)
    return r.returncode, r.stdout.splitlines(), r.stderr


def start(script, *args):
    p = subprocess.Popen([sys.executable, os.path.join(HERE, script), *args], stdin=subprocess.PIPE,
                         stdout=subprocess.PIPE, text=True)
    return p, p.stdout.readline().strip()


class Web:
    """The scripted HTTP server of the net tests, in a folder of its own."""

    def __init__(self, answers):
        self.root = os.path.join(TMP, "web%d" % len(os.listdir(TMP)))
        os.makedirs(self.root)
        with open(os.path.join(self.root, "answers.json"), "w") as f:
            json.dump(answers, f)
        self.proc, port = start("Servidor_net_prueba.py", self.root)
        self.host = "127.0.0.1:" + port

    def requests(self, path=None):
        log = os.path.join(self.root, "requests.log")
        rows = [l.split(" ", 2) for l in open(log).read().splitlines()] if os.path.exists(log) else []
        return [(float(t), p, q) for t, p, q in rows if path is None or p == path]

    def close(self):
        self.proc.stdin.close()
        self.proc.wait()


def bline(ident, t, lat, lon, alt=0):
    return "B%010d%010d%s%07d%s%08d%s%04d" % (ident, t, "N" if lat >= 0 else "S", abs(lat), "E" if lon >= 0 else "W",
                                              abs(lon), "+" if alt >= 0 else "", alt)


def recs(out):
    return [l.split() for l in out if l.startswith("rec ")]


def session():
    t = NOW2000 - 60
    good = bline(1, t, 4150123, -212345)
    answer = "\n".join(["STATUS=OK", "A1001", good, "D01000123", bline(1, t + 1, -1000, 300000)[:41],
                        bline(1, t + 2, 4100000, 100000)[:40], good[:29] + "X" + good[30:], "U7", "F%d" % t])
    web = Web({"/login.php": ["STATUS=OK&SESSION_ID=S{n}"], "/getstatee.php": ["STATUS=OK\nF%d" % t],
               "/gete.php": [answer]})
    rc, out, err = run("track-poll", "--host", web.host, "--user", "a b&c", "--connects", "2")
    check(rc == 0 and out[:2] == ["login S1", "login S1"], f"two connects, one login: {out} {err}")
    check(len(web.requests("/login.php")) == 1, "one login request")
    check("login=a%20b%26c" in web.requests("/login.php")[0][2], f"user encoded: {web.requests('/login.php')}")
    r = recs(out)
    check(len(r) == 2, f"40-character and X lines dropped, 41 kept: {r}")
    if len(r) == 2:
        check(r[0][1] == "1001" and abs(float(r[0][2]) + 2.12345) < 1e-5 and abs(float(r[0][3]) - 41.50123) < 1e-5,
              f"position as sent: {r[0]}")
        check(r[0][5] == "VevIriDUD::Puerta=123", f"door event on the record before: {r[0]}")
        check(int(r[0][4]) == t and abs(float(r[1][2]) - 3.0) < 1e-5 and abs(float(r[1][3]) + 0.01) < 1e-5,
              f"time and the short line: {r}")
    web.close()

    # 420 logs in again and asks again; the budget ends a run of 420s.
    web = Web({"/login.php": ["STATUS=OK&SESSION_ID=S{n}"], "/getstatee.php": ["STATUS=OK\nF%d" % t],
               "/gete.php": ["ERROR=420", "STATUS=OK\nA5\n%s\nF%d" % (good, t)]})
    rc, out, err = run("track-poll", "--host", web.host, "--user", "u")
    check(rc == 0 and len(recs(out)) == 1 and len(web.requests("/login.php")) == 2, f"420: {out} {err}")
    web.close()
    for name, answers, fetches, text in (
            ("empty", [""], 3, "error Error connecting to the tracking server: "),
            ("busy", ["STATUS=BUSY"], 1, "error STATUS=BUSY"),
            ("other key", ["HELLO"], 4, "error HELLO"),
            ("420 budget", ["ERROR=420"], 4, "error 420 The session ended for lack of requests"),
            ("no F", ["STATUS=OK\nA5\n" + good], 1, "error The answer is incomplete: its F line is missing"),
            ("rejected only", ["STATUS=OK\nA5\n%s\nF%d" % (good[:40], t)], 1, "error The tracking server gave no positions")):
        web = Web({"/login.php": ["STATUS=OK&SESSION_ID=S{n}"], "/getstatee.php": ["STATUS=OK\nF%d" % t],
                   "/gete.php": answers, "/regerror.php": ["ok"]})
        rc, out, err = run("track-poll", "--host", web.host, "--user", "u")
        check(rc == 1 and out[-1:] == [text], f"{name}: {out} {err}")
        check(len(web.requests("/gete.php")) == fetches, f"{name}: {len(web.requests('/gete.php'))} fetches")
        check(name == "rejected only" or len(web.requests("/regerror.php")) == 1, f"{name}: error report")
        web.close()

    # Login answers without a session or that do not read fail in the setup's language.
    for answer, text in (("STATUS=OK\nSESSION_ID=77", "The tracking server gave no session"),
                         ("STATUS", "The login answer of the tracking server cannot be read")):
        web = Web({"/login.php": [answer]})
        rc, out, err = run("track-poll", "--host", web.host, "--user", "u")
        check(rc == 1 and text in out[-1:][0] if out else False, f"login {answer!r}: {out} {err}")
        check("Idioma" not in err, f"login {answer!r}: every text found: {err}")
        web.close()

    # A server time of 0 or 1 still waits the poll interval before asking again.
    web = Web({"/login.php": ["STATUS=OK&SESSION_ID=S"], "/getstatee.php": ["STATUS=OK\nF0"],
               "/gete.php": ["STATUS=OK\nF0", "STATUS=OK\nF1", "STATUS=OK\nA5\n%s\nF%d" % (good, t)]})
    rc, out, err = run("track-poll", "--host", web.host, "--user", "u", "--set", "GPRS/GPRS_Sending_Timing=2")
    times = [r[0] for r in web.requests("/gete.php")]
    check(rc == 0 and len(times) == 3 and all(b - a >= 1.9 for a, b in zip(times, times[1:])),
          f"poll interval kept: {times} {out}")
    web.close()


def broadcast():
    old, new = NOW2000 - 7200, NOW2000 - 60
    answer = "\n".join(["STATUS=OK", "A1", bline(1, old, 1, 1), bline(1, old + 1, 2, 2), "A2", bline(2, old, 3, 3),
                        "F%d" % new])
    web = Web({"/login.php": ["STATUS=OK&SESSION_ID=B"], "/getstatebroad.php": ["STATUS=OK\nF%d" % new],
               "/getbroad.php": [answer]})
    rc, out, err = run("track-poll", "--host", web.host, "--user", "u", "--channel", "cup 1")
    check(rc == 0 and len(recs(out)) == 1 and recs(out)[0][1] == "1", f"old positions thinned to one: {out} {err}")
    q = web.requests("/getbroad.php")[0][2]
    check("channel=X611%3Dcup%201" in q, f"channel: {q}")
    check("login=BROADCAST&register=" in web.requests("/login.php")[0][2], "broadcast login")
    web.close()


def mlp():
    rc, out, _ = run("mlp", "2", "7", "1.5,-41.5,-12,100")
    frame = bytes.fromhex(out[0].split()[1]) if rc == 0 else b""
    check(len(frame) == 24 and struct.unpack(">H", frame[1:3])[0] == 19, f"one record: L 19, 24 bytes: {out}")
    check(out[1:] == ["text dtp=00000000070000000100S4150000E00150000-012"], f"text form: {out}")
    rc, out, _ = run("mlp", "2", "7", "1,1,5,1", "2,2,5,2")
    check(out[1].count("|") == 2 and "+0005" in out[1], f"two entries: {out}")
    rc, out, _ = run("mlp", "9", "1", *["1,1,1,1,t"] * 4)
    check(rc == 1 and out == ["error Maximum paquet size overflow."], f"four text records: {out}")
    rc, out, _ = run("mlp", "9", "1", *["1,1,1,1,t"] * 3)
    check(rc == 0 and len(out[0].split()[1]) == 2 * 820, "three text records pass")
    rc, out, _ = run("mlp", "12", "1", "2:1,1,1,1", "6:1,1,1,1")
    check(rc == 1, f"kind 6 refused: {out}")

    frames = os.path.join(TMP, "frames.jsonl")
    receiver, port = start("Receptor_mlp.py", frames)
    points = os.path.join(TMP, "points.csv")
    rows = [("123", i) for i in range(7)] + [("77", i) for i in range(12)]
    rows.sort(key=lambda r: r[1])
    with open(points, "w") as f:
        for mobile, i in rows:
            f.write("%s,%.5f,%.5f,%d\n" % (mobile, 2 + i / 100, 41 + i / 100, 1000 + i))
    rc, out, err = run("track-send", "--mlp", "127.0.0.1:" + port, points)
    got = [json.loads(l) for l in open(frames)] if os.path.exists(frames) else []
    check(rc == 0 and [g["id"] for g in got] == [4294967157, 4294967280 - 77], f"two messages: {out} {got} {err}")
    if len(got) == 2:
        check([r["time"] for r in got[0]["records"]] == [1000, 1001, 1002, 1003, 1004], f"7 -> first five {got[0]}")
        check([r["time"] for r in got[1]["records"]] == [1000, 1002, 1004, 1006, 1008], f"12 -> even {got[1]}")
        check(got[0]["records"][0]["lat"] == 4100000 and got[0]["records"][0]["lon"] == 200000, "units")
    rc, out, err = run("track-send", "--mlp", "127.0.0.1:" + port, "--id", "4242", points)
    check(rc == 0 and out[-1] == "frame 4242 19", f"sending worker: {out} {err}")
    receiver.stdin.close()
    receiver.wait()

    silent, port = start("Receptor_mlp.py", os.path.join(TMP, "silent.jsonl"), "silent")
    rc, out, err = run("track-send", "--mlp", "127.0.0.1:" + port, "--id", "5", "--timeout-ms", "1000", points)
    check(rc == 1 and out[0] == "status Err queued 19 socket 1", f"silent receiver keeps the queue: {out} {err}")
    silent.stdin.close()
    silent.wait()
    web = Web({"/importtxt.php": ["OK"]})
    rc, out, err = run("track-send", "--web", "--host", web.host, "--mlp", "127.0.0.1:1", "--id", "5", points)
    q = web.requests("/importtxt.php")
    check(rc == 0 and "socket 0" in out[0] and q and q[0][2].startswith("dtp=0000000005"), f"web: {out} {q}")
    web.close()


def friends():
    web = Web({"/regedit/friends_login.php": ["imei=0", "imei=", "STATUS=OK", "imei=55&ERROR=bad", "imei=4242"],
               "/regedit/friends_add.php": ["STATUS=OK", "contactimei=9"],
               "/login.php": ["STATUS=OK&SESSION_ID=F"],
               "/getstatee.php": ["STATUS=OK\nA100\nX907=juan\nX904=lbl\nA200\nF5"],
               "/ok.php": ["OK", "ok"]})
    h = ["--host", web.host]
    for text in ("error 0", "error The tracking server gave an empty IMEI", "error The tracking server gave no IMEI",
                 "error bad"):
        rc, out, _ = run("friends", *h, "login")
        check(rc == 1 and out == [text], f"login {text}: {out}")
    rc, out, _ = run("friends", *h, "login", "--name", "abc")
    check(rc == 0 and out == ["id 4242 user 4242"], f"login: {out}")
    check("username=616263" in web.requests("/regedit/friends_login.php")[-1][2], "user name in hex")
    rc, out, _ = run("friends", *h, "add", "a&b c")
    check(rc == 1 and out == ["error Error in rx: STATUS=OK"], f"add without contactimei: {out}")
    check("contactemail=a%26b%20c" in web.requests("/regedit/friends_add.php")[0][2], "nick encoded")
    rc, out, _ = run("friends", *h, "add", "pepe")
    check(rc == 0, f"add: {out}")
    rc, out, _ = run("friends", *h, "list")
    check(rc == 0 and out == ["nick juan", "nick "], f"contacts: {out}")
    rc, out, _ = run("friends", *h, "check")
    check(rc == 1 and out[0] == "error HTTP error: Wrong server response rx=OK" and out[-1].startswith("TCP error: "),
          f"check in upper case: {out}")
    receiver, port = start("Receptor_mlp.py", os.path.join(TMP, "check.jsonl"))
    rc, out, _ = run("friends", *h, "--mlp", "127.0.0.1:" + port, "check")
    check(rc == 0 and out == ["ok"], f"check passes with the MLP receiver: {out}")
    receiver.stdin.close()
    receiver.wait()
    web.close()


def day_tracks():
    day0 = NOW2000 // 86400 * 86400
    state = "STATUS=OK\nA100\nCana\nA200\nCbeto x\nA300\nCcris\nF5"
    web = Web({"/login.php": ["STATUS=OK&SESSION_ID=D"], "/getstatee.php": [state],
               "/gete.php": ["STATUS=OK\nA200\n%s\n%s\nF9" % (bline(1, day0 - 2 * 86400 + 60, 4000000, 100000),
                                                              bline(1, day0 - 2 * 86400 + 120, 4000100, 100100))]})
    rc, out, err = run("day-tracks", "--host", web.host)
    check(rc == 0 and len(out) == 21, f"7 days x 3 contacts: {len(out)} {err}")
    if len(out) == 21:
        check(out[7].split()[3] == "beto" and out[7].split()[1] == "7", f"entry 7: {out[7]}")
    gpx = os.path.join(TMP, "day.gpx")
    rc, out, err = run("day-tracks", "--host", web.host, "--entry", "7", gpx)
    q = web.requests("/gete.php")[-1][2]
    check("imei=beto&" in q and "fecha=%d&fechaf=%d" % (day0 - 2 * 86400, day0 - 86400) in q, f"day query {q}")
    check(rc == 0 and out == ["flight 200 2"], f"day flight: {out} {err}")
    r = subprocess.run(["gpsbabel", "-t", "-i", "gpx", "-f", gpx, "-o", "unicsv", "-F", "-"], capture_output=True, text=True)
    check(r.returncode == 0 and len(r.stdout.splitlines()) == 3, f"gpsbabel reads the day: {r.stdout} {r.stderr}")
    web.close()


def endless():
    # A service page whose body never ends: each verb ends at the answer's size limit,
    # with its reason, instead of growing without end.
    home = os.path.join(TMP, "home_endless")
    os.makedirs(home)
    with open(os.path.join(home, "gps.ini"), "w") as f:
        f.write("[Internet]\r\nAnswer_Max_KB=64\r\n")
    env = dict(os.environ, ZARVOGPS_HOME=home)
    state = "STATUS=OK\nA100\nCana\nF5"
    for verb, answers, args in (
            ("track-poll", {"/login.php": ["{endless}"]}, ("--user", "u", "--connects", "1")),
            ("track-poll", {"/login.php": ["STATUS=OK&SESSION_ID=S"], "/getstatee.php": ["{endless}"]},
             ("--user", "u", "--connects", "1")),
            ("friends", {"/regedit/friends_login.php": ["{endless}"]}, ("login",)),
            ("day-tracks", {"/login.php": ["STATUS=OK&SESSION_ID=D"], "/getstatee.php": [state],
                            "/gete.php": ["{endless}"]}, ("--entry", "1", os.path.join(TMP, "endless.gpx")))):
        web = Web(answers)
        begun = time.time()
        rc, out, err = run(verb, "--host", web.host, *args, timeout=60, env=env)
        text = "\n".join(out) + err
        check(rc != 0 and "longer than 64 KB" in text and time.time() - begun < 30,
              f"{verb} {sorted(answers)} endless: {rc} {out[-3:]} {err[-300:]!r}")
        web.close()
    check(not os.path.exists(os.path.join(TMP, "endless.gpx")), "an endless day leaves no file")


def index():
    def write(name, data):
        path = os.path.join(TMP, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    v2 = write("v2.dat", struct.pack("<i", 2) + body(["en", "es", "fr"], [
        entry(2, "", "Clubs", children=body([], [entry(2, "club.zip", "Club", hidden=True,
                                                             children=body([], [entry(2, "sub", "Sub")])),
                                                   entry(2, "open", "Open")])),
        entry(2, "top", "Top")]))
    rc, out, _ = run("upload-index", v2, "--lang", "5")
    check(out == ["node 1 Clubs -", "node 2 Open open", "node 1 Top top", "news en"], f"hidden subtree: {out}")
    rc, out, _ = run("upload-index", v2, "--all", "--lang", "1")
    check(out[1:3] == ["node 2 Club club.zip", "node 3 Sub sub"] and out[-1] == "news es", f"all: {out}")
    v1 = write("v1.dat", struct.pack("<i", 1) + body([], [entry(1, "a", "A"), entry(1, "b", "B")]))
    rc, out, _ = run("upload-index", v1)
    check(out == ["node 1 A a", "node 1 B b"], f"version 1: {out}")
    deep = body([], [])
    for i in range(10000):
        deep = body([], [entry(2, "n", "N", children=deep)])
    for name, data in (("deep.dat", struct.pack("<i", 2) + deep), ("v3.dat", struct.pack("<i", 3) + body([], [])),
                       ("count.dat", struct.pack("<ii", 2, 0) + struct.pack("<i", 2 ** 31 - 1)),
                       ("cut.dat", open(v2, "rb").read()[:-5])):
        rc, out, _ = run("upload-index", write(name, data))
        check(rc == 1 and out == ["error index not read"], f"{name} refused: {out}")


def upload():
    store = os.path.join(TMP, "ftp")
    os.makedirs(store)
    # A server that refuses active mode: the flight goes over a passive data link.
    ftp, port = start(os.path.join("..", "base", "Servidor_ftp_prueba.py"), store, "passive-only")
    # A settings folder with the key of the program's own IGC record, and the flight
    # without the other logger's record.
    home = os.path.join(TMP, "home")
    os.makedirs(home)
    subprocess.run(["openssl", "genrsa", "-out", os.path.join(home, "igc_key.pem"), "1024"], check=True,
                   capture_output=True)
    env = dict(os.environ, ZARVOGPS_HOME=home)
    flight = os.path.join(TMP, "flight.igc")
    with open(os.path.join(os.environ["ZARVO_TESTDATA"], "flights", "tri.igc"), "rb") as f:
        body = b"".join(line for line in f.read().splitlines(True) if not line.startswith(b"G"))
    with open(flight, "wb") as f:
        f.write(body)
    for email in ("", "me@x.org"):
        web = Web({"/insertrazium.php": ["OK"]})
        saved = os.path.join(TMP, "saved%d.igc" % len(email))
        extra = ["--email", email] if email else []
        rc, out, err = run("upload", flight, "--save", saved, "--ftp", "127.0.0.1:" + port, "--user", "pilot",
                           "--password", "secret", "--notify", web.host, *extra, env=env)
        check(rc == 0 and out[-2:] == ["plain link", "notified"], f"upload: {out} {err}")
        remote = out[0].split()[1] if out else ""
        check(len(remote.split("_")[0]) == 16, f"64 random bits: {remote}")
        stored = os.path.join(store, remote)
        check(os.path.exists(stored) and open(stored, "rb").read() == open(saved, "rb").read(), "stored as saved")
        q = web.requests("/insertrazium.php")
        check(q and q[0][2] == "file=" + remote + ("&email2=me%40x.org" if email else ""), f"notice: {q}")
        web.close()
    r = subprocess.run(["gpsbabel", "-t", "-i", "igc", "-f", stored, "-o", "unicsv", "-F", "-"], capture_output=True)
    check(r.returncode == 0 and len(r.stdout.splitlines()) > 10, "gpsbabel reads the upload")
    r = subprocess.run([os.path.join(BIN, "zarvo-track"), "verify", stored], capture_output=True, text=True, env=env)
    check(r.stdout.strip() == "own", f"own record: {r.stdout} {r.stderr}")
    rc, out, _ = run("upload", flight, "--save", os.path.join(TMP, "x.igc"), "--ftp", "127.0.0.1:" + port,
                     "--user", "reader", "--password", "secret", "--notify", "127.0.0.1:1")
    check(rc == 1 and out[-1].startswith("error "), f"a refused upload fails: {out}")
    # With TLS required, a server without it gets neither the login nor the flight.
    rc, out, _ = run("upload", flight, "--save", os.path.join(TMP, "y.igc"), "--ftp", "127.0.0.1:" + port,
                     "--user", "pilot", "--password", "secret", "--notify", "127.0.0.1:1", "--tls-required")
    check(rc == 1 and out[-1] == "error The FTP server offers no encrypted link (TLS)", f"TLS required: {out}")
    check(not any(n.endswith("_y.igc") for n in os.listdir(store)), "nothing stored without TLS")
    ftp.stdin.close()
    ftp.wait()

    # Cancel during a slow transfer: the upload stops with an error and nobody is told.
    slow, port = start(os.path.join("..", "base", "Servidor_ftp_prueba.py"), store, "20000")
    web = Web({"/insertrazium.php": ["OK"]})
    begun = time.time()
    rc, out, err = run("upload", flight, "--save", os.path.join(TMP, "slow.igc"), "--ftp", "127.0.0.1:" + port,
                       "--user", "pilot", "--password", "secret", "--notify", web.host, "--cancel-after", "1",
                       env=env)
    check(rc == 1 and out[-1].startswith("error ") and time.time() - begun < 8, f"cancelled upload: {out} {err}")
    check(not web.requests("/insertrazium.php"), "no notice after a cancel")
    web.close()
    slow.stdin.close()
    slow.wait()


without_proxy()
for step in (session, broadcast, mlp, friends, day_tracks, endless, index, upload):
    step()
finish()
