# The automation socket through zarvo-config api-serve, driven by a Python client: the
# requests and replies, cut messages, the missing window, connection limits and
# silent clients, the stop, stale sockets, the instance lock and other users' peers.
import os
import pwd
import shutil
import socket
import stat
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from prueba_api import NINGUNO, Servidor, entorno, pide, ruta_socket  # noqa: E402
from comprobaciones import scratch  # noqa: E402
from prueba_config import BIN, check, failures  # noqa: E402


def relay_case(srv, datos, reply, relays):
    got = pide(srv.socket, datos)
    check(got == reply, f"{datos[:40]!r}: reply {got!r}, expected {reply!r}")
    lines = srv.todos()
    check(lines == relays, f"{datos[:40]!r}: relays {lines}, expected {relays}")


with tempfile.TemporaryDirectory() as home:
    fleet = os.path.join(home, "fleet.txt")
    with open(fleet, "w") as f:
        f.write("-3.5 40.25 650.75 pilot red wing\n2 -1 0 car\n")
    with Servidor(BIN, home, "--fleet", fleet) as srv:
        check(srv.listo, f"server ready: {srv.errores}")
        run = os.path.dirname(srv.socket)
        check(stat.S_IMODE(os.lstat(run).st_mode) == 0o700, "runtime folder 0700")
        check(stat.S_IMODE(os.lstat(srv.socket).st_mode) == 0o600, "socket 0600")
        with open(os.path.join(run, "exe")) as f:
            check(f.read() == os.path.join(os.path.realpath(BIN), "zarvo-config"), "exe names the server")

        cases = [
            (b"D|/a/x.igc;/b/y.trk;\n", b"A|\n", ["6\t/a/x.igc;/b/y.trk;"]),
            (b"D|\n", NINGUNO, []),
            (b"Dx.igc\n", NINGUNO, []),
            (b"K|10,20\n", b"A|\n", [f"10\t{10 + 20 * 65536}"]),
            (b"K|10\n", b"A|\n", []),
            (b"K|0,20\n", b"B|12", []),
            (b"K|10,32768\n", b"B|12", []),
            (b"I|abc\n", b"A|\n", ["8\t0"]),
            (b"I|401\n", b"A|\n", ["8\t401"]),
            (b"F|0\n", b"G|hello world!", []),
            (b"F|7\n", b"G|", []),
            (b"F|2\n", b"G|2", []),
            (b"F|3,0\n", b"G|-3.50000000,40.25000000,650.8,pilot,red wing", []),
            (b"F|3,9\n", b"G|Error:No existe el movil", []),
            (b"V|Main street 1\n", NINGUNO, []),
            (b"R|0\n", NINGUNO, []),
            (b"E|$GPGGA,x*00\r\n", b"A|\n", ["3\t$GPGGA,x*00\\r"]),
            (b"S|1,2,,,a|b\n", b"A|\n", ["17\t1,2,,,a|b"]),
            (b"M|n\\t,t\tx\n", b"A|\n", ["12\tn\\\\t,t\\tx"]),
            (b"T|18\n", b"A|\n", ["18\t0"]),
            (b"T|3\n", b"B|12", []),
            (b"J|/tmp/v.png\nJ|/tmp/w.png\n", b"A|\n", ["9\t/tmp/v.png"]),
        ]
        for datos, reply, relays in cases:
            relay_case(srv, datos, reply, relays)

        # Message limits: 1000 bytes are read whole; a longer message is refused whole.
        exact = b"D|" + b"a" * 996 + b";\n"
        relay_case(srv, exact, b"A|\n", ["6\t" + "a" * 996 + ";"])
        relay_case(srv, b"D|" + b"a" * 997 + b";\n", b"B|12", [])
        relay_case(srv, b"D|x;" + b"b" * 1496 + b"\n", b"B|12", [])

        # One silent client does not hold up the others.
        quiet = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
        quiet.connect(srv.socket)
        start = time.monotonic()
        check(pide(srv.socket, b"F|0\n") == b"G|hello world!", "served beside a silent client")
        check(time.monotonic() - start < 1.0, "at once beside a silent client")
        quiet.close()

        # Twenty-four silent clients do not shut the next one out: it is served at
        # once, and each silent one is closed within about a second of silence.
        silent = []
        for _ in range(24):
            s = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
            s.connect(srv.socket)
            silent.append(s)
        time.sleep(0.2)
        start = time.monotonic()
        reply = pide(srv.socket, b"F|0\n", espera=15)
        waited = time.monotonic() - start
        check(reply == b"G|hello world!", f"served beside the silent clients: {reply!r}")
        check(waited < 0.5, f"the next client waited for the silent ones: {waited:.2f} s")
        time.sleep(1.5)
        for s in silent:
            s.settimeout(0.1)
            try:
                check(s.recv(16) == b"", "a silent client is closed without a reply")
            except ConnectionResetError:
                pass
            except socket.timeout:
                check(False, "a silent client is still open after 1.7 s")
            s.close()

        # A second server of the same user cannot take the instance lock.
        p = subprocess.run([os.path.join(BIN, "zarvo-config"), "api-serve"], env=entorno(home),
                           capture_output=True, text=True, timeout=20)
        check(p.returncode == 1 and "another instance holds" in p.stderr, f"second server refused: {p.stderr!r}")

        # After the stop nothing is served and the socket is gone.
        check(srv.stop() == 0, "the server stops on SIGTERM")
        check(not os.path.exists(srv.socket), "socket removed at the stop")

    # No window to post to: relays are not available, answers still come.
    with Servidor(BIN, home, "--no-window") as srv:
        relay_case(srv, b"D|/a.igc;\n", b"B|11", [])
        relay_case(srv, b"F|0\n", b"G|hello world!", [])
        relay_case(srv, b"F|2\n", b"G|0", [])
        relay_case(srv, b"F|3,0\n", b"G|Error:No existe el movil", [])

    # A server killed outright leaves its socket; the next one replaces it.
    srv = Servidor(BIN, home)
    srv.p.kill()
    srv.p.wait()
    check(os.path.exists(srv.socket), "a killed server leaves its socket")
    with Servidor(BIN, home) as srv:
        check(srv.listo, f"the stale socket is replaced: {srv.errores}")
        relay_case(srv, b"F|0\n", b"G|hello world!", [])

    # A runtime folder that others can enter is not used.
    os.chmod(os.path.join(home, "xdg-run", "zarvogps"), 0o755)
    p = subprocess.run([os.path.join(BIN, "zarvo-config"), "api-serve"], env=entorno(home),
                       capture_output=True, text=True, timeout=20)
    check(p.returncode == 1 and "not 0700" in p.stderr, f"open runtime folder refused: {p.stderr!r}")

    # A settings folder too deep for a socket address is a clear error.
    deep = os.path.join(home, "d" * 100)
    os.makedirs(deep)
    env = dict(os.environ, ZARVOGPS_HOME=deep)
    env.pop("XDG_RUNTIME_DIR", None)
    p = subprocess.run([os.path.join(BIN, "zarvo-config"), "api-serve"], env=env, capture_output=True, text=True,
                       timeout=20)
    check(p.returncode == 1 and "bytes a socket address holds" in p.stderr, f"long socket path: {p.stderr!r}")

# As root: a server run as another user refuses root's requests, unanswered, and
# logs who was refused.
if os.geteuid() == 0 and shutil.which("setpriv"):
    nobody = pwd.getpwnam("nobody")
    home = scratch()
    try:
        os.chmod(home, 0o755)
        env = entorno(home)
        for folder in (home, env["XDG_RUNTIME_DIR"]):
            os.chown(folder, nobody.pw_uid, nobody.pw_gid)
        as_nobody = ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}", "--clear-groups"]
        with Servidor(BIN, home, prefijo=as_nobody, env=env) as srv:
            check(srv.listo, f"server as nobody: {srv.errores}")
            check(os.stat(srv.socket).st_uid == nobody.pw_uid, "the socket belongs to nobody")
            check(pide(srv.socket, b"F|0\n") is NINGUNO, "root is closed unanswered")
            check(pide(srv.socket, b"D|/etc/shadow;\n") is NINGUNO, "root's relay is not made")
            check(srv.todos() == [], "nothing relayed for root")
            time.sleep(0.2)
            refused = [e for e in srv.errores if f"refused uid=0 pid={os.getpid()}" in e]
            check(len(refused) == 2, f"refusals logged: {srv.errores}")
        with open(os.path.join(home, "zarvogps.log"), encoding="utf-8") as f:
            check(f"refused uid=0 pid={os.getpid()}" in f.read(), "refusal in the program log")
    finally:
        shutil.rmtree(home)
else:
    print("skipped: the other-user case needs root and setpriv")

if failures:
    sys.exit(1)
print("ok")
