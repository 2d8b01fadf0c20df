"""The friends wizard driven as a user does, against the scripted friends and
tracking server and the MLP receiver on 127.0.0.1: the server check lets page 1
pass only with the right answer and a receiver that accepts; a nickname with a
blank is refused before any request; Finish stores the interval (at least 5 s)."""

import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish, without_proxy  # noqa: E402

BIN = sys.argv[1]
NET = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def start(script, *args):
    p = subprocess.Popen([sys.executable, os.path.join(NET, script), *args], stdin=subprocess.PIPE,
                         stdout=subprocess.PIPE, text=True)
    return p, p.stdout.readline().strip()


def drive(hosts, *actions):
    # Each run starts from settings of its own, so that the login's user changes them.
    with tempfile.TemporaryDirectory() as home:
        r = subprocess.run([os.path.join(BIN, "zarvo-ui"), "drive", "TForm_Wizard_Amigos", *hosts, *actions],
                           capture_output=True, text=True, timeout=120, env=dict(os.environ, ZARVOGPS_HOME=home))
    return r.stdout.splitlines()


without_proxy()
with tempfile.TemporaryDirectory() as tmp:
    with open(os.path.join(tmp, "answers.json"), "w") as f:
        json.dump({"/ok.php": ["ok"], "/regedit/friends_login.php": ["imei=4242"],
                   "/login.php": ["STATUS=OK&SESSION_ID=W"],
                   "/getstatee.php": ["STATUS=OK\nA100\nX907=juan\nA200\nF5"]}, f)
    web, port = start("Servidor_net_prueba.py", tmp)
    mlp, mport = start("Receptor_mlp.py", os.path.join(tmp, "mlp.jsonl"))
    hosts = ["--friends", "127.0.0.1:" + port, "--web", "127.0.0.1:" + port, "--mlp", "127.0.0.1:" + mport]

    out = drive(hosts, "click:BotSiguiente1", "type:EditEmail=a b", "click:BotSiguiente2")
    check(sorted(out) == ["message: Nick not correct.", "result: open"], f"a nickname with a blank: {out}")
    log = os.path.join(tmp, "requests.log")
    logins = [l for l in open(log).read().splitlines() if "friends_login" in l] if os.path.exists(log) else []
    check(not logins, "no login was asked")
    out = drive(hosts, "click:BotSiguiente1", "type:EditEmail=pilot7", "click:BotSiguiente2", "type:EditTime=3",
                "click:BotFin")
    check("result: accepted" in out and "GPRS/GPRS_Sending_Timing=5" in out and "GPRS/GPRS_User_Name=4242" in out,
          f"through the three pages: {out}")
    out = drive(hosts, "click:BotSiguiente1", "type:EditEmail=pilot7", "click:BotSiguiente2", "type:EditTime=12",
                "click:BotFin")
    check("GPRS/GPRS_Sending_Timing=12" in out, f"12 s kept: {out}")
    out = drive(hosts[:4] + ["--mlp", "127.0.0.1:1"], "click:BotSiguiente1")
    check("result: open" in out and any(l.startswith("message: TCP error: ") for l in out), f"no MLP receiver: {out}")
    mlp.stdin.close()
    web.stdin.close()
    mlp.wait()
    web.wait()
finish()
