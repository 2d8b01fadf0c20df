"""What the script tests of the automation socket share: the server runner
(zarvo-config api-serve) in a runtime folder of its own, its relays read line by line,
and one request sent the way a client sends it."""
import os
import queue
import signal
import socket
import subprocess
import threading

NINGUNO = None  # what a request gets when the server closes without a reply


def entorno(home, **extra):
    """The environment of a program of the test: settings in home, the runtime folder
    below it (XDG_RUNTIME_DIR)."""
    run = os.path.join(home, "xdg-run")
    os.makedirs(run, mode=0o700, exist_ok=True)
    return dict(os.environ, ZARVOGPS_HOME=home, XDG_RUNTIME_DIR=run, **extra)


def ruta_socket(home):
    return os.path.join(home, "xdg-run", "zarvogps", "api2")


def pide(ruta, datos, espera=10):
    """Sends one message and returns the reply, or NINGUNO."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET) as s:
        s.settimeout(espera)
        s.connect(ruta)
        # A refused peer may close before the request is sent or read: no answer.
        try:
            s.send(datos)
            r = s.recv(4096)
        except (ConnectionResetError, BrokenPipeError):
            r = b""
    return r or NINGUNO


class Servidor:
    """zarvo-config api-serve ARGS running until stop(); prefijo runs it through
    another program (setpriv)."""

    def __init__(self, bin_dir, home, *args, prefijo=(), env=None):
        self.socket = ruta_socket(home)
        self.p = subprocess.Popen([*prefijo, os.path.join(bin_dir, "zarvo-config"), "api-serve", *args],
                                  env=env or entorno(home), stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.relevos = queue.Queue()
        self.errores = []
        listo = threading.Event()

        def lee_salida():
            for linea in self.p.stdout:
                self.relevos.put(linea.decode("utf-8", "surrogateescape").rstrip("\n"))

        def lee_errores():
            for linea in self.p.stderr:
                self.errores.append(linea.decode("utf-8", "replace").rstrip("\n"))
                if self.errores[-1].startswith("serving "):
                    listo.set()
            listo.set()

        threading.Thread(target=lee_salida, daemon=True).start()
        threading.Thread(target=lee_errores, daemon=True).start()
        listo.wait(20)
        self.listo = any(e.startswith("serving ") for e in self.errores)

    def relevo(self, espera=5):
        """The next relay line, or None when none comes in time."""
        try:
            return self.relevos.get(timeout=espera)
        except queue.Empty:
            return None

    def todos(self, espera=0.1):
        """Every relay line that comes until none has come for a while."""
        lineas = []
        while (linea := self.relevo(espera)) is not None:
            lineas.append(linea)
        return lineas

    def stop(self):
        if self.p.poll() is None:
            self.p.send_signal(signal.SIGTERM)
        try:
            return self.p.wait(20)
        except subprocess.TimeoutExpired:
            self.p.kill()
            return self.p.wait()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()


def desescapa(texto):
    """The relay text as the test window escapes it, back to what it was."""
    r, i = [], 0
    while i < len(texto):
        if texto[i] == "\\" and i + 1 < len(texto):
            r.append({"r": "\r", "n": "\n", "t": "\t", "\\": "\\"}[texto[i + 1]])
            i += 2
        else:
            r.append(texto[i])
            i += 1
    return "".join(r)
