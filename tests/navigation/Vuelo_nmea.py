"""A synthetic flight as NMEA sentences, and (run as a program) a GPS on a
pseudo-terminal that streams it in a loop at 1 Hz, writing the pty's path to the
file given (then, optionally, the latitude and longitude it starts from).

  vuelo(n, paso, inicio)   RMC and GGA sentences of n fixes paso seconds apart (from
                           42 N 1.5 E, or the origin given)
  rmc(lineas)              fix time (hhmmss.ss) -> (lat, lon) of the RMC sentences
  hora_rmc(utc)            the fix time of a runner's UTC text, as rmc keys it
"""
import datetime
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "devices"))
from Simulador_nmea import Alimentador  # noqa: E402


def checksum(cuerpo):
    x = 0
    for c in cuerpo:
        x ^= ord(c)
    return "$%s*%02X" % (cuerpo, x)


def vuelo(n, paso, inicio, lat0=42.0, lon0=1.5):
    """Heading north-east at 10 m/s from the origin, climbing 1 m/s."""
    lineas = []
    for i in range(n):
        t = inicio + datetime.timedelta(seconds=i * paso)
        lat = lat0 + i * paso * 7.07 / 111195.0
        lon = lon0 + i * paso * 7.07 / (111195.0 * 0.7431)
        hora = t.strftime("%H%M%S") + ".%02d" % (t.microsecond // 10000)
        la = "%02d%07.4f" % (int(lat), (lat - int(lat)) * 60)
        lo = "%03d%07.4f" % (int(lon), (lon - int(lon)) * 60)
        lineas.append(checksum("GPRMC,%s,A,%s,N,%s,E,19.44,45.0,%s,," % (hora, la, lo, t.strftime("%d%m%y"))))
        lineas.append(checksum("GPGGA,%s,%s,N,%s,E,1,07,1.0,%.1f,M,50.0,M,," % (hora, la, lo, 1000 + i * paso)))
    return lineas


def rmc(lineas):
    """Fix time (hhmmss.ss) -> (lat, lon) of the RMC sentences."""
    r = {}
    for l in lineas:
        p = l.split(",")
        if p[0] == "$GPRMC":
            lat = int(p[3][:2]) + float(p[3][2:]) / 60
            lon = int(p[5][:3]) + float(p[5][3:]) / 60
            r[p[1]] = (lat, lon)
    return r


def hora_rmc(utc):
    """"YYYY-MM-DDThh:mm:ss.sss" -> "hhmmss.ss"."""
    h, m, s = utc.split("T")[1].split(":")
    return "%s%s%05.2f" % (h, m, float(s))


if __name__ == "__main__":
    inicio = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0)
    origen = [float(x) for x in sys.argv[2:4]]
    gps = Alimentador(vuelo(3600, 1, inicio, *origen), factor=1)
    with open(sys.argv[1], "w") as f:
        f.write(gps.ruta)
    while True:
        time.sleep(1)
