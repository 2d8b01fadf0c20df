"""A Garmin receiver on a pseudo-terminal pair, for zarvo-device and for gpsbabel.

It speaks the serial link (DLE framing, checksum, doubled 0x10 bytes, one ACK per
packet) and the application protocols: product request with protocol array and unit
number, waypoint, route and track downloads and uploads, live position (D800), date.
Records: D108 waypoints, D202 route headers (D210 links with A201), D310 track headers and
D301 track points. Uploads are kept in `recibidos` as decoded dictionaries.

Like a unit it can be slow: `tarde` seconds before the first packet of each answer
(product data, a transfer's record count, date, position, unit number), `ocupado`
seconds after each packet it sends before it reads the line again (the host's ACK
waits in the line meanwhile), and `estricto`: while it waits for the ACK of a packet,
anything else the host sends is dropped and the packet sent again. `nak_cada` NAKs
every n-th packet of the host once (its resend is taken).
"""
import math
import os
import struct
import threading
import time
import tty

DLE, ETX = 0x10, 0x03
EPOCA = 631065600
SEMI = 2 ** 31 / 180.0

ACK, NAK, CMD, XFER, RECORDS = 6, 21, 10, 12, 27
RTE_HDR, RTE_WPT, TRK_DATA, WPT, UNIT, PVT, RTE_LINK, TRK_HDR = 29, 30, 34, 35, 38, 51, 98, 99
DATE, POSITION, ARRAY, RQST, PRODUCT = 14, 17, 253, 254, 255

ARRAY_DEFECTO = [("L", 1), ("A", 10), ("A", 100), ("D", 108), ("A", 200), ("D", 202), ("D", 108),
                 ("A", 301), ("D", 310), ("D", 301), ("A", 600), ("D", 600), ("A", 800), ("D", 800)]


def checksum(b):
    return (-sum(b)) & 0xFF


def trama(pid, datos):
    cuerpo = bytes([pid & 0xFF, len(datos)]) + datos
    cuerpo += bytes([checksum(cuerpo)])
    doblado = cuerpo.replace(b"\x10", b"\x10\x10")
    return b"\x10" + doblado + b"\x10\x03"


def semi(g):
    return int(g * SEMI)


def grados(s):
    return s / SEMI


def texto(b, pos):
    fin = b.index(0, pos)
    return b[pos:fin].decode("latin-1"), fin + 1


def d108(w):
    """w: dict name, lat, lon, alt (None), comment, symbol."""
    alt = w.get("alt")
    cab = struct.pack("<BBBBH", 0, 255, 0, 0x60, w.get("symbol", 18)) + bytes(6) + b"\xff" * 12
    cab += struct.pack("<iifff", semi(w["lat"]), semi(w["lon"]), 1e25 if alt is None else alt, 1e25, 0.0)
    cab += b"    "
    return cab + w["name"].encode("latin-1") + b"\0" + w.get("comment", "").encode("latin-1") + b"\0" * 5


def lee_d108(b):
    lat, lon, alt = struct.unpack_from("<iif", b, 24)
    nombre, p = texto(b, 48)
    comentario, p = texto(b, p)
    return {"name": nombre, "comment": comentario, "lat": grados(lat), "lon": grados(lon),
            "alt": None if abs(alt) > 1e24 else alt, "symbol": struct.unpack_from("<H", b, 4)[0]}


def d301(p, nuevo):
    """p: (lat, lon, alt, t unix)."""
    lat, lon, alt, t = p
    return struct.pack("<iiIffB", semi(lat), semi(lon), int(t) - EPOCA, alt, 1e25, 1 if nuevo else 0)


def lee_d301(b):
    lat, lon, t, alt, _, nuevo = struct.unpack_from("<iiIffB", b, 0)
    return {"lat": grados(lat), "lon": grados(lon), "time": t + EPOCA if t else None,
            "alt": None if abs(alt) > 1e24 else alt, "new": nuevo}


def d800(lat, lon, t, east, north, alt=500.0, msl=47.0, fix=3):
    dias = int((t - EPOCA) // 86400)
    tow = (t - EPOCA) - dias * 86400 + 18
    return struct.pack("<ffffHdddffffhI", alt - msl, 3.0, 2.0, 4.0, fix, tow, math.radians(lat), math.radians(lon),
                       east, north, 0.0, msl, 18, dias)


class Garmin:
    def __init__(self, waypoints=None, tracks=None, rutas=None, array=ARRAY_DEFECTO, producto=(429, 250, "eTrex Sim"),
                 unidad=3405691582, pvt=None, hora=1700000000, posicion=(42.5, 1.5), ruido=b"", naks=0, corta_en=None, cierra_en=None, baudios=None,
                 tarde=0.0, ocupado=0.0, estricto=False, nak_cada=0):
        self.waypoints = waypoints if waypoints is not None else [
            {"name": "CUMBRE", "lat": 42.5, "lon": 1.5, "alt": 2400.0, "comment": "Top"},
            {"name": "VALLE", "lat": 42.25, "lon": 1.75, "alt": None, "comment": ""}]
        self.tracks = tracks if tracks is not None else [
            ("VUELO1", [(42.0 + i * 0.001, 1.0, 1000.0 + i, 1700000000 + i) for i in range(30)])]
        self.rutas = rutas if rutas is not None else [("IDA", self.waypoints)]
        self.array = array
        self.producto = producto
        self.unidad = unidad
        self.pvt = pvt or []
        self.hora = hora
        self.posicion = posicion
        self.ruido = ruido
        self.naks = naks            # NAK every packet the host sends after the n-th one
        self.corta_en = corta_en    # the n-th data packet sent goes out truncated
        self.cierra_en = cierra_en  # the line closes before the n-th data packet
        self.baudios = baudios      # paces the bytes sent at this rate
        self.tarde = tarde
        self.ocupado = ocupado
        self.estricto = estricto
        self.nak_cada = nak_cada
        self.recibidos = {"waypoints": [], "tracks": [], "routes": [], "dates": [], "commands": []}
        self.enviados = 0
        self.entrantes = 0
        self.maestro, self.esclavo = os.openpty()
        tty.setraw(self.esclavo)
        tty.setraw(self.maestro)
        self.ruta = os.ttyname(self.esclavo)
        self.cerrado = False
        self.entrada = bytearray()
        self.acks = []
        self.cond = threading.Condition()
        self.hilo = threading.Thread(target=self._sirve, daemon=True)
        self.hilo.start()

    def cierra(self):
        if self.cerrado and self.maestro is None:
            return
        self.cerrado = True
        # The serving thread ends before the descriptors go, so that it never reads
        # from a new pseudo-terminal that reuses their numbers.
        if threading.current_thread() is not self.hilo:
            self.hilo.join(5)
        for fd in (self.maestro, self.esclavo):
            try:
                os.close(fd)
            except OSError:
                pass
        self.maestro = None

    # --- the line
    def _escribe(self, b):
        if self.cerrado:
            return
        if self.baudios:
            time.sleep(len(b) * 10.0 / self.baudios)
        try:
            os.write(self.maestro, b)
        except OSError:
            self.cerrado = True

    def _lee_paquete(self, espera=None):
        """The next frame from the host: (pid, data), None on time-out."""
        limite = None if espera is None else time.time() + espera
        while not self.cerrado:
            p = self._saca_trama()
            if p:
                return p
            if limite is not None and time.time() > limite:
                return None
            try:
                import select
                r, _, _ = select.select([self.maestro], [], [], 0.05)
                if r:
                    self.entrada += os.read(self.maestro, 4096)
            except (OSError, ValueError):
                self.cerrado = True
        return None

    def _saca_trama(self):
        b = self.entrada
        while b and b[0] != DLE:
            del b[0]
        if len(b) < 3:
            return None
        cuerpo = bytearray()
        i = 1
        while i < len(b):
            c = b[i]
            if c == DLE:
                if i + 1 >= len(b):
                    return None
                if b[i + 1] == ETX:
                    del b[:i + 2]
                    if len(cuerpo) < 3 or checksum(cuerpo[:-1]) != cuerpo[-1]:
                        return None
                    return cuerpo[0], bytes(cuerpo[2:-1])
                if b[i + 1] == DLE:
                    i += 1
                else:
                    del b[:i]
                    return None
            cuerpo.append(c)
            i += 1
        return None

    def _ack(self, pid):
        self._escribe(trama(ACK, struct.pack("<H", pid)))

    def _envia(self, pid, datos, dato=True, primero=False):
        """Sends a packet and waits for its ACK (three tries after NAK or silence);
        `primero`: the first packet of an answer."""
        if primero and self.tarde:
            time.sleep(self.tarde)
        if dato:
            if self.cierra_en is not None and self.enviados >= self.cierra_en:
                self.cierra()
                return False
            self.enviados += 1
            if self.corta_en is not None and self.enviados == self.corta_en:
                self._escribe(trama(pid, datos)[:5])
                self.cierra_en = self.enviados
                return False
        for _ in range(3):
            self._escribe(trama(pid, datos))
            if self.ocupado:
                time.sleep(self.ocupado)
            r = self._lee_paquete(2.0)
            if r is None:
                continue
            if r[0] == ACK:
                return True
            if r[0] == NAK or self.estricto:
                continue
            self._entrante(*r)
            return False
        return False

    # --- the application
    def _sirve(self):
        self._escribe(self.ruido)
        while not self.cerrado:
            r = self._lee_paquete()
            if r is None:
                break
            self._entrante(*r)

    def _entrante(self, pid, datos):
        """A packet of the host, wherever it comes: NAKed once the flood has begun."""
        if pid in (ACK, NAK):
            return
        self.entrantes += 1
        if (self.naks and self.entrantes > self.naks) or (self.nak_cada and self.entrantes % self.nak_cada == 0):
            self._escribe(trama(NAK, struct.pack("<H", pid)))
            return
        self._trata(pid, datos)

    def _trata(self, pid, datos):
        if pid in (ACK, NAK):
            return
        if pid == RQST:
            self._ack(pid)
            num, ver, nombre = self.producto
            self._envia(PRODUCT, struct.pack("<hh", num, ver) + nombre.encode() + b"\0", dato=False, primero=True)
            if self.array:
                a = b"".join(t.encode() + struct.pack("<H", n) for t, n in self.array)
                self._envia(ARRAY, a, dato=False)
            return
        if pid == CMD:
            self._ack(pid)
            orden = struct.unpack_from("<H", datos)[0]
            self.recibidos["commands"].append(orden)
            getattr(self, "_orden_%d" % orden, lambda: None)()
            return
        # Kept before the ACK: a host ends once the last packet is acknowledged, and
        # what it sent is then in `recibidos`.
        if pid == RECORDS:
            self._subida = []
        elif pid == WPT:
            self._subida.append(("W", lee_d108(datos)))
        elif pid == RTE_HDR:
            self._subida.append(("R", datos.split(b"\0")[0].decode("latin-1")))
        elif pid == RTE_WPT:
            self._subida.append(("W", lee_d108(datos)))
        elif pid == TRK_HDR:
            self._subida.append(("T", datos[2:].split(b"\0")[0].decode("latin-1")))
        elif pid == TRK_DATA:
            self._subida.append(("P", lee_d301(datos)))
        elif pid == DATE:
            self.recibidos["dates"].append(struct.unpack("<BBHHBB", datos))
        elif pid == XFER:
            self._fin_subida(struct.unpack_from("<H", datos)[0])
        self._ack(pid)

    def _fin_subida(self, orden):
        s = getattr(self, "_subida", [])
        if orden == 7:
            self.recibidos["waypoints"] += [w for k, w in s if k == "W"]
        elif orden == 4:
            self.recibidos["routes"].append((s[0][1] if s and s[0][0] == "R" else "", [w for k, w in s if k == "W"]))
        elif orden == 6:
            nombre = s[0][1] if s and s[0][0] == "T" else ""
            self.recibidos["tracks"].append((nombre, [p for k, p in s if k == "P"]))
        self._subida = []

    def _orden_5(self):
        t = time.gmtime(self.hora)
        self._envia(DATE, struct.pack("<BBHHBB", t.tm_mon, t.tm_mday, t.tm_year, t.tm_hour, t.tm_min, t.tm_sec),
                    dato=False, primero=True)

    def _orden_2(self):
        lat, lon = self.posicion
        self._envia(POSITION, struct.pack("<dd", math.radians(lat), math.radians(lon)), dato=False, primero=True)

    def _orden_14(self):
        self._envia(UNIT, struct.pack("<I", self.unidad), dato=False, primero=True)

    def _orden_7(self):
        if not self._envia(RECORDS, struct.pack("<H", len(self.waypoints)), primero=True):
            return
        for w in self.waypoints:
            if not self._envia(WPT, d108(w)):
                return
        self._envia(XFER, struct.pack("<H", 7))

    def _orden_4(self):
        enlaces = ("A", 201) in self.array
        n = sum(1 + (2 if enlaces else 1) * len(ws) for _, ws in self.rutas)
        if not self._envia(RECORDS, struct.pack("<H", n), primero=True):
            return
        for nombre, ws in self.rutas:
            if not self._envia(RTE_HDR, nombre.encode() + b"\0"):
                return
            for i, w in enumerate(ws):
                if enlaces and i and not self._envia(RTE_LINK, struct.pack("<H", 3) + bytes(6) + b"\xff" * 12 + b"\0"):
                    return
                if not self._envia(RTE_WPT, d108(w)):
                    return
        self._envia(XFER, struct.pack("<H", 4))

    def _orden_6(self):
        n = sum(1 + len(ps) for _, ps in self.tracks)
        if not self._envia(RECORDS, struct.pack("<H", n & 0xFFFF), primero=True):
            return
        for nombre, ps in self.tracks:
            if not self._envia(TRK_HDR, bytes([1, 255]) + nombre.encode() + b"\0"):
                return
            for i, p in enumerate(ps):
                if not self._envia(TRK_DATA, d301(p, i == 0)):
                    return
        self._envia(XFER, struct.pack("<H", 6))

    def _orden_49(self):
        for datos in self.pvt:
            self._escribe(trama(PVT, datos))
            time.sleep(0.2)
