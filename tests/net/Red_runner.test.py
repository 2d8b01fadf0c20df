"""zarvo-net against a python3 http.server on 127.0.0.1: the background question
answers on the user-interface thread; the download window's transfer reports its
progress (total 0 without a length), takes the server's file name, follows
redirects, and leaves no file after a 404, a 500, a cut or stalled body or a cancel;
the installer check passes only the file that openssl signed; the update question
offers a notice only for a newer version."""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish, without_proxy  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-net")
HERE = os.path.dirname(os.path.abspath(__file__))


def run(*args, timeout=60, env=None):
    r = subprocess.run([RUNNER, *args], capture_output=True, text=True, timeout=timeout, env=env)
    return r.returncode, r.stdout, r.stderr


def payload(n):
    return bytes((i * 7 + 1) & 0xFF for i in range(n))


def main():
    without_proxy()
    with tempfile.TemporaryDirectory() as tmp:
        www = os.path.join(tmp, "www")
        os.makedirs(www)
        server = subprocess.Popen([sys.executable, os.path.join(HERE, "Servidor_net_prueba.py"), www],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        port = server.stdout.readline().strip()
        base = f"http://127.0.0.1:{port}"
        try:
            rc, out, err = run("ask", base + "/text?t=hello")
            check(rc == 0 and out.splitlines() == ["answer ok ui", "hello"], f"ask: {rc} {out!r} {err!r}")
            rc, out, err = run("ask", base + "/status?code=404")
            check(rc == 1 and out.startswith("answer fail ui"), f"ask 404: {rc} {out!r}")

            # get: the body, its progress and the server's name.
            out_file = os.path.join(tmp, "a.bin")
            rc, out, err = run("get", base + "/data?n=300000", out_file)
            lines = out.splitlines()
            check(rc == 0 and lines[-1] == "saved 300000 ", f"get: {rc} {lines[-3:]} {err}")
            check("Idioma" not in err, f"get finds every text of its window: {err}")
            check("progress 300000 300000" in lines, f"get progress {lines[-3:]}")
            check(open(out_file, "rb").read() == payload(300000), "get: body")
            rc, out, err = run("get", base + "/noclen?n=5000", out_file)
            check(rc == 0 and "progress 5000 0" in out.splitlines(), f"no length: total 0: {out!r}")
            rc, out, err = run("get", base + "/named?n=10&name=../../x.gpx", out_file)
            check(rc == 0 and out.splitlines()[-1] == "saved 10 x.gpx", f"named: {out!r}")
            rc, out, err = run("get", base + "/redirect?to=/named%3Fn%3D7%26name%3Dr.txt", out_file)
            check(rc == 0 and out.splitlines()[-1] == "saved 7 r.txt", f"redirect: {out!r}")

            for what, path, extra in (("404", "/status?code=404", ()), ("500", "/status?code=500", ()),
                                      ("cut", "/cut?n=100000", ()),
                                      ("stalled", "/stall?n=100000&s=30", ("--timeout", "2")),
                                      ("cancel", "/slow?n=10000000", ("--cancel-after", "0.5"))):
                target = os.path.join(tmp, what + ".bin")
                rc, out, err = run("get", base + path, target, *extra)
                last = out.splitlines()[-1] if out else ""
                check(rc == 1 and last.startswith("error "), f"{what}: {rc} {last!r} {err}")
                check(not os.path.exists(target), f"{what}: no file is left")
                if what in ("cancel", "stalled"):
                    check(last == "error Operation Canceled", f"{what}: {last!r}")

            # An endless body ends at the answer's or the file's size limit, one at a
            # byte a second at the low-speed limit: each with its reason.
            home = os.path.join(tmp, "home")
            os.makedirs(home)
            with open(os.path.join(home, "gps.ini"), "w") as f:
                f.write("[Internet]\r\nAnswer_Max_KB=64\r\nDownload_Max_MB=1\r\nLow_Speed_Time_s=2\r\n")
            env = dict(os.environ, ZARVOGPS_HOME=home)
            too_long = "The server's answer is longer than 64 KB (setting Internet/Answer_Max_KB)"
            for verb, args, want in (
                    ("ask", ("/endless",), ["answer fail ui", too_long]),
                    ("ask", ("/trickle",), ["answer fail ui", "Error reading HTTP 12002 Operation too slow"]),
                    ("get", ("/endless", os.path.join(tmp, "e.bin")),
                     ["error The download is longer than 1 MB (setting Internet/Download_Max_MB)"]),
                    ("get", ("/trickle", os.path.join(tmp, "t.bin")), ["error Error reading HTTP 12002 Operation too slow"])):
                args = (base + args[0],) + args[1:]
                rc, out, err = run(verb, *args, timeout=30, env=env)
                lines = [l for l in out.splitlines() if not l.startswith("progress ")]
                check(rc == 1 and len(lines) == len(want) and all(l.startswith(w) for l, w in zip(lines, want)),
                      f"{verb} {args[0]}: {rc} {lines!r} {err!r}")
            rc, out, err = run("update", "--server", base + "/endless", timeout=30, env=env)
            check(rc == 1 and too_long in err, f"update endless: {rc} {out!r} {err!r}")
            check(not os.path.exists(os.path.join(tmp, "e.bin")) and not os.path.exists(os.path.join(tmp, "t.bin")),
                  "endless and trickling downloads leave no file")

            # The installer check with a key of openssl's own.
            subprocess.run(["openssl", "genrsa", "-out", os.path.join(tmp, "k.pem"), "1024"], check=True,
                           capture_output=True)
            subprocess.run(["openssl", "rsa", "-in", os.path.join(tmp, "k.pem"), "-pubout", "-out",
                            os.path.join(tmp, "pub.pem")], check=True, capture_output=True)
            body = os.path.join(tmp, "body")
            with open(body, "wb") as f:
                f.write(payload(20000))
            sig = subprocess.run(["openssl", "dgst", "-sha1", "-sign", os.path.join(tmp, "k.pem"), body],
                                 check=True, capture_output=True).stdout
            signed = payload(20000) + sig
            key = os.path.join(tmp, "pub.pem")
            cases = (("signed", signed, 0), ("flipped", signed[:10] + bytes([signed[10] ^ 1]) + signed[11:], 1),
                     ("resigned", signed[:-128] + bytes(128), 1), ("short", sig, 1))
            for name, data, want in cases:
                path = os.path.join(tmp, name)
                with open(path, "wb") as f:
                    f.write(data)
                rc, out, _ = run("verify-installer", path, "--key", key)
                check(rc == want and out.strip() == ("ok" if want == 0 else "bad"), f"verify {name}: {rc} {out!r}")
            rc, out, _ = run("verify-installer", os.path.join(tmp, "missing"), "--key", key)
            check(rc == 1 and out.strip() == "bad", f"verify missing: {rc} {out!r}")

            # An installer with the versioned trailer, signed by openssl with an Ed25519 key.
            subprocess.run(["openssl", "genpkey", "-algorithm", "ed25519", "-out", os.path.join(tmp, "ed.pem")],
                           check=True, capture_output=True)
            subprocess.run(["openssl", "pkey", "-in", os.path.join(tmp, "ed.pem"), "-pubout", "-out",
                            os.path.join(tmp, "ed.pub")], check=True, capture_output=True)
            sig = subprocess.run(["openssl", "pkeyutl", "-sign", "-rawin", "-inkey", os.path.join(tmp, "ed.pem"),
                                  "-in", body], check=True, capture_output=True).stdout
            sealed = payload(20000) + sig + bytes([3, 0, len(sig), 2]) + b"ZARVOSIG"
            for name, data, key_file, want in (("sealed", sealed, "ed.pub", 0),
                                                ("sealed-flipped", bytes([sealed[0] ^ 1]) + sealed[1:], "ed.pub", 1),
                                                ("sealed-old-key", sealed, "pub.pem", 1),
                                                ("old-ed-key", signed, "ed.pub", 1)):
                path = os.path.join(tmp, name)
                with open(path, "wb") as f:
                    f.write(data)
                rc, out, _ = run("verify-installer", path, "--key", os.path.join(tmp, key_file))
                check(rc == want and out.strip() == ("ok" if want == 0 else "bad"), f"verify {name}: {rc} {out!r}")

            # The update question.
            rc, out, _ = run("update", "--server", base + "/text?t=RecentPCVersion=1")
            lines = out.splitlines()
            check(rc == 0 and lines[0].startswith("current ") and lines[1:] == ["offered 1", "no update"],
                  f"update older: {out!r}")
            current = int(lines[0].split()[1]) if lines else 0
            rc, out, _ = run("update", "--server",
                             base + f"/text?t=RecentPCVersion={current + 1}%0D%0APCDownloadURL=https://d.example/z.bin")
            lines = out.splitlines()
            check(rc == 0 and lines[1:3] == [f"offered {current + 1}", "notice New Version!"], f"update newer: {out!r}")
            check("link Download New Version -> vrlk://https://d.example/z.bin" in lines, f"update link: {out!r}")
        finally:
            server.stdin.close()
            server.wait(timeout=10)
    finish()


main()
