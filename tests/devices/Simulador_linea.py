"""A device of the test line protocol "Stub line" on a pseudo-terminal pair.

The program writes one command line; the device answers with lines:
  ID?            -> ID model;serial;second;extra;product
  WPT?           -> COUNT n, W name lat lon ..., END
  RTE?           -> COUNT n, R name, W ..., END
  TRKLIST?       -> T number name ..., END
  TRK? n         -> COUNT n, TRACK name, P lat lon alt ..., END
  WPT! n / RTE! n / TRK! n  then n data lines -> OK
  POS?           -> POS lat lon fix
  OFF, TIME ...  -> OK
"""
import os
import threading
import time
import tty


def abre_pty():
    """A pseudo-terminal pair in raw mode: (device side, program side, its path)."""
    maestro, esclavo = os.openpty()
    tty.setraw(esclavo)
    return maestro, esclavo, os.ttyname(esclavo)


def cierra_fds(*fds):
    for fd in fds:
        try:
            os.close(fd)
        except OSError:
            pass


class Dispositivo:
    def __init__(self, responde=True, modelo="Stub GPS 60", lento=0.0, cierra_tras=None,
                 waypoints=None, tracks=None, rutas=None, fijo=1):
        self.responde = responde
        self.modelo = modelo
        self.lento = lento
        self.cierra_tras = cierra_tras  # close the line after this many data lines
        self.waypoints = waypoints if waypoints is not None else [("CUMBRE", 42.5, 1.5), ("VALLE", 42.25, 1.75)]
        self.tracks = tracks if tracks is not None else [("VUELO1", [(42.0 + i * 0.001, 1.0, 1000 + i) for i in range(30)])]
        self.rutas = rutas if rutas is not None else [("IDA", self.waypoints)]
        self.fijo = fijo
        self.ordenes = []
        self.recibidos = []
        self.maestro, self.esclavo, self.ruta = abre_pty()
        self.cerrado = False
        self.enviadas = 0
        self.hilo = threading.Thread(target=self._sirve, daemon=True)
        self.hilo.start()

    def cierra(self):
        if self.cerrado:
            return
        self.cerrado = True
        cierra_fds(self.maestro, self.esclavo)

    def _escribe(self, linea, dato=False):
        if self.cerrado:
            return
        if dato and self.cierra_tras is not None and self.enviadas >= self.cierra_tras:
            self.cierra()
            return
        if dato:
            self.enviadas += 1
            if self.lento:
                time.sleep(self.lento)
        os.write(self.maestro, (linea + "\r\n").encode())

    def _responde(self, orden):
        palabras = orden.split()
        if not palabras:
            return
        o = palabras[0]
        if o == "ID?":
            self._escribe("ID %s;SN4711;v2.10;extra text;321" % self.modelo)
        elif o == "WPT?":
            self._escribe("COUNT %d" % len(self.waypoints))
            for n, la, lo in self.waypoints:
                self._escribe("W %s %.6f %.6f" % (n, la, lo), True)
            self._escribe("END")
        elif o == "RTE?":
            self._escribe("COUNT %d" % sum(1 + len(w) for _, w in self.rutas))
            for nombre, ws in self.rutas:
                self._escribe("R %s" % nombre, True)
                for n, la, lo in ws:
                    self._escribe("W %s %.6f %.6f" % (n, la, lo), True)
            self._escribe("END")
        elif o == "TRKLIST?":
            if len(self.tracks) > 1:
                for i, (n, _) in enumerate(self.tracks):
                    self._escribe("T %d %s" % (i, n))
            self._escribe("END")
        elif o == "TRK?":
            elegido = int(palabras[1])
            tracks = self.tracks if elegido < 0 else [self.tracks[elegido]]
            self._escribe("COUNT %d" % sum(len(p) for _, p in tracks))
            for n, puntos in tracks:
                self._escribe("TRACK %s" % n)
                for la, lo, al in puntos:
                    self._escribe("P %.6f %.6f %.1f" % (la, lo, al), True)
            self._escribe("END")
        elif o in ("WPT!", "RTE!", "TRK!"):
            self.pendientes = int(palabras[1])
            if self.pendientes == 0:
                self._escribe("OK")
        elif o in ("W", "P") and getattr(self, "pendientes", 0) > 0:
            self.recibidos.append(orden)
            self.pendientes -= 1
            if self.pendientes == 0:
                self._escribe("OK")
        elif o == "POS?":
            self._escribe("POS 42.100000 1.200000 %d" % self.fijo)
        elif o in ("OFF", "TIME"):
            self._escribe("OK")

    def _sirve(self):
        resto = b""
        while not self.cerrado:
            try:
                datos = os.read(self.maestro, 4096)
            except OSError:
                # Nobody holds the line open at the moment: wait for the program.
                time.sleep(0.02)
                continue
            resto += datos
            while b"\n" in resto:
                linea, resto = resto.split(b"\n", 1)
                orden = linea.decode(errors="replace").strip()
                self.ordenes.append(orden)
                if self.responde:
                    self._responde(orden)
