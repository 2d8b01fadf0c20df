"""What the device simulators share: a pseudo-terminal pair in raw mode whose path is
printed first, the command line (FIXTURE, --capture FILE, --fault KIND), the capture
of every line the program sends, NMEA framing, and serving until 20 s pass without
traffic.

Faults, each struck in the middle of the first transfer that sends data:
  garbage  bytes of no protocol instead of the rest
  nak      the device's refusal (its own form of "no")
  silence  the device stops sending
  close    the device closes the line
  hangup   the device closes the line as soon as the program opens it, before
           sending anything

Damage (--damage KIND:AT[:N]), struck once at byte AT of the data the device sends
from the start of its first data transfer, as line noise does:
  ff:AT:N      N bytes 0xFF inserted
  repeat:AT:N  the N bytes before AT sent again
  cut:AT       nothing from AT on reaches the line
  close:AT     the line closes at AT
"""
import argparse
import os
import select
import sys
import time
import tty

INACTIVIDAD_S = 20.0


def suma_nmea(cuerpo):
    s = 0
    for c in cuerpo.encode("latin-1"):
        s ^= c
    return "%02X" % s


def sentencia(*campos):
    cuerpo = ",".join(str(c) for c in campos)
    return "$%s*%s\r\n" % (cuerpo, suma_nmea(cuerpo))


def campos(linea):
    """The fields of a received sentence, without "$" and checksum; [] for no sentence."""
    i = linea.find("$")
    if i < 0:
        return []
    cuerpo = linea[i + 1:].split("*")[0].strip()
    return cuerpo.split(",")


def grados_nmea(valor, latitud):
    h = ("N" if valor >= 0 else "S") if latitud else ("E" if valor >= 0 else "W")
    v = abs(valor)
    g = int(v)
    m = (v - g) * 60
    if round(m, 4) >= 60:
        g, m = g + 1, 0.0
    return ("%02d%07.4f" if latitud else "%03d%07.4f") % (g, m), h


def lee_grados(numero, hemisferio):
    v = float(numero)
    g = int(v / 100)
    r = g + (v - g * 100) / 60
    return -r if hemisferio in ("S", "W") else r


def argumentos(descripcion):
    p = argparse.ArgumentParser(description=descripcion)
    p.add_argument("fixture")
    p.add_argument("--capture")
    p.add_argument("--fault", choices=["garbage", "nak", "silence", "close", "hangup"])
    p.add_argument("--damage", type=dano, help="KIND:AT[:N]")
    return p.parse_args()


def dano(texto):
    partes = texto.split(":")
    if partes[0] not in ("ff", "repeat", "cut", "close") or len(partes) not in (2, 3):
        raise argparse.ArgumentTypeError("KIND:AT[:N] with KIND ff, repeat, cut or close")
    return partes[0], int(partes[1]), int(partes[2]) if len(partes) == 3 else 0


class Linea:
    """The device side of the line; the program opens the printed path."""

    def __init__(self, args):
        self.args = args
        self.maestro, self.esclavo = os.openpty()
        tty.setraw(self.esclavo)
        tty.setraw(self.maestro)
        self.ruta = os.ttyname(self.esclavo)
        self.ultimo = time.monotonic()
        self.cerrada = False
        self.captura = open(args.capture, "a", encoding="latin-1") if args.capture else None
        self.falta_fallo = args.fault
        self.dano = getattr(args, "damage", None)
        self.datos = None  # the data sent since the first transfer began
        self.cortada = False
        if args.fault == "hangup":
            # With no one holding the device side open the line reads as hung up:
            # the program opening it is seen so.
            os.close(self.esclavo)
            self.esclavo = -1
        print(self.ruta, flush=True)

    def cuelga_al_abrir(self):
        """Waits for the program to open the line, then closes it."""
        p = select.poll()
        p.register(self.maestro, select.POLLHUP)
        while p.poll(0):
            time.sleep(0.02)
        time.sleep(0.2)
        self.cierra()

    def empieza_datos(self):
        """The first data transfer begins: damage counts its bytes from here."""
        if self.datos is None:
            self.datos = b""

    def escribe(self, datos):
        if self.cerrada:
            return
        if isinstance(datos, str):
            datos = datos.encode("latin-1")
        if self.dano and self.datos is not None:
            datos = self.dana(datos)
        if self.cerrada:
            return
        os.write(self.maestro, datos)
        self.ultimo = time.monotonic()

    def dana(self, datos):
        """The bytes as the damage leaves them."""
        if self.cortada:
            return b""
        tipo, en, n = self.dano
        k = en - len(self.datos)
        self.datos += datos
        if not 0 <= k < len(datos):
            return datos
        self.dano = None
        if tipo == "ff":
            return datos[:k] + b"\xff" * n + datos[k:]
        if tipo == "repeat":
            return datos[:k] + self.datos[max(0, en - n):en] + datos[k:]
        if tipo == "cut":
            self.dano, self.cortada = (tipo, en, n), True
            return datos[:k]
        os.write(self.maestro, datos[:k])
        self.cierra()
        return b""

    def captura_linea(self, linea):
        if self.captura:
            self.captura.write(linea + "\n")
            self.captura.flush()

    def fallo(self):
        """The fault to strike now (once), or None."""
        f, self.falta_fallo = self.falta_fallo, None
        return f

    def golpea(self, fallo, rechazo=b""):
        """Strikes the fault; True when the transfer must stop."""
        if fallo == "garbage":
            self.escribe(bytes([0x55, 0x00, 0xFF, 0x10] * 40))
        elif fallo == "nak":
            self.escribe(rechazo)
        elif fallo == "close":
            self.cierra()
        return fallo is not None

    def cierra(self):
        if not self.cerrada:
            self.cerrada = True
            for fd in (self.maestro, self.esclavo):
                if fd < 0:
                    continue
                try:
                    os.close(fd)
                except OSError:
                    pass

    def lee(self, timeout):
        """Bytes the program sent within the time, b"" when none."""
        if self.cerrada:
            time.sleep(timeout)
            return b""
        r, _, _ = select.select([self.maestro], [], [], timeout)
        if not r:
            return b""
        try:
            datos = os.read(self.maestro, 4096)
        except OSError:
            time.sleep(0.02)
            return b""
        if datos:
            self.ultimo = time.monotonic()
        return datos

    def activa(self):
        return time.monotonic() - self.ultimo < INACTIVIDAD_S and not (self.cerrada and self.args.fault != "close")

    def sirve_lineas(self, responde, al_esperar=None):
        """Calls responde(line) for every line received until 20 s idle; al_esperar()
        between reads when given."""
        if self.args.fault == "hangup":
            self.cuelga_al_abrir()
        resto = b""
        while time.monotonic() - self.ultimo < INACTIVIDAD_S:
            datos = self.lee(0.05)
            if not datos and al_esperar:
                al_esperar()
            resto += datos
            while b"\n" in resto or b"\r" in resto:
                corte = min(i for i in (resto.find(b"\n"), resto.find(b"\r")) if i >= 0)
                linea, resto = resto[:corte], resto[corte + 1:]
                texto = linea.decode("latin-1").strip()
                if texto:
                    self.captura_linea(texto)
                    responde(texto)


def principal(clase):
    try:
        clase().sirve()
    except KeyboardInterrupt:
        pass
    sys.exit(0)


class Emisor:
    """A device that streams the sentences of an NMEA log (FIXTURE, one a line) in a
    loop, one every 50 ms, striking the fault halfway through the first pass;
    subclasses answer what the program sends in responde()."""

    RECHAZO = b"$PNAK*00\r\n"

    def __init__(self):
        self.args = argumentos(self.__doc__)
        with open(self.args.fixture, encoding="latin-1") as f:
            self.lineas = [l.strip() for l in f if l.strip().startswith("$")]
        self.linea = Linea(self.args)
        self.i = 0

    def responde(self, linea):
        pass

    def emite(self):
        l = self.linea
        if not self.lineas:
            return
        if self.i == len(self.lineas) // 2 and l.golpea(l.fallo(), self.RECHAZO):
            if l.args.fault == "silence":
                self.lineas = []
            return
        l.escribe(self.lineas[self.i % len(self.lineas)] + "\r\n")
        self.i += 1
        time.sleep(0.05)

    def sirve(self):
        self.linea.sirve_lineas(self.responde, self.emite)
