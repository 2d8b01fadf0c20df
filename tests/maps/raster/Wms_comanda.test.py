"""Command 3013 of the main form (zarvo-ui cmd) against the WMS test server.

- The address dialog "Wms" takes the test server's address; the server then gets
  the GetCapabilities request of version 1.1.1, and the program's log names it.
- The program's WMS plug-in opens the layer files: the chart opens without a
  message and its tiles are asked for with GetMap requests; no file of the client
  stays in the temporary folder.
- A 1.3.0-only server: the version error alone, nothing is opened."""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
HERE = os.path.dirname(os.path.abspath(__file__))
os.environ["no_proxy"] = "*"
for v in ("http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"):
    os.environ.pop(v, None)


def command(log, *extra):
    server = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "Servidor_wms_prueba.py"), "--log", log,
                               *extra], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    url = "http://127.0.0.1:%s/wms" % server.stdout.readline().strip()
    try:
        home = tempfile.mkdtemp(dir=os.path.dirname(log))
        env = dict(os.environ, ZARVOGPS_HOME=home)
        p = subprocess.run([os.path.join(BIN, "zarvo-ui"), "cmd", "3013", "--answer", url], capture_output=True,
                           text=True, env=env, timeout=300)
    finally:
        server.stdin.close()
        server.wait(timeout=30)
    with open(log) as f:
        requests = f.read().splitlines()
    temp = os.path.join(home, "temp")
    left = [n for n in os.listdir(temp) if n.startswith("wms-")] if os.path.isdir(temp) else []
    messages = [l[8:] for l in p.stderr.splitlines() if l.startswith("message ")]
    return url, p, requests, messages, left, home


with tempfile.TemporaryDirectory() as tmp:
    url, p, requests, messages, left, home = command(os.path.join(tmp, "log.txt"))
    check(p.returncode == 0, "cmd 3013: " + p.stderr)
    check("dialog Wms" in p.stderr.splitlines(), "no address dialog: " + p.stderr)
    check(requests[:1] == ["/wms?request=GetCapabilities&SERVICE=WMS&VERSION=1.1.1"] and len(requests) > 1 and
          all(r.startswith("/wms?Request=GetMap&") for r in requests[1:]), "requests: %s" % requests)
    with open(os.path.join(home, "zarvogps.log")) as f:
        check("WMS request: " + url + "?request=GetCapabilities" in f.read(), "the log names no request")
    check(messages == [], "messages: %s" % messages)
    check(left == [], "client files left: %s" % left)

    url, p, requests, messages, left, _ = command(os.path.join(tmp, "log130.txt"), "--only-130")
    check(messages == ["The WMS server answers with version 1.3.0 only, and only versions up to 1.1.1 can be read"],
          "1.3.0 messages: %s" % messages)
    check(left == [], "client files left: %s" % left)

finish()
