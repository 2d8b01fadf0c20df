"""Generated street tables for the address index, and the brute-force searches that
answer the same queries over an SQLite copy of the table.

Cities lie on a grid 0.02 degrees apart, each with its streets inside a box of
0.012 degrees; names are made of syllables with accented letters, apostrophes and
hyphens. Rows come city after city, so the index's flat order of cities is the
order of the table. The searches fold names as the program does (upper case,
accented vowels and Ñ plain, apostrophe, hyphen and underscore blanks)."""

import csv
import math
import random
import sqlite3

SILABAS = ["ma", "la", "dri", "ga", "al", "man", "sa", "to", "re", "ña", "lé", "ví", "ro", "ca", "bu",
           "ta", "mó", "né", "sú", "ar", "qui", "za", "de", "o", "es"]
PREFIJOS = ["Calle", "Avenida", "Plaza", "Paseo", "d'", ""]
SUFIJOS = ["", "", "", "Norte", "Sur"]
BASES = {"Á": "A", "À": "A", "Â": "A", "Ä": "A", "É": "E", "È": "E", "Ê": "E", "Ë": "E", "Í": "I", "Ì": "I",
         "Î": "I", "Ï": "I", "Ó": "O", "Ò": "O", "Ô": "O", "Ö": "O", "Ú": "U", "Ù": "U", "Û": "U", "Ü": "U",
         "Ñ": "N"}


def pliega(texto):
    """The search form, one character for each character of the text."""
    out = []
    for c in texto:
        if c in "'-_":
            out.append(" ")
        elif c.isascii():
            out.append(c.upper())
        else:
            u = c.upper() if len(c.upper()) == 1 else c
            out.append(BASES.get(u, c))
    return "".join(out)


def texto_calle(prefijo, nombre, sufijo):
    t = prefijo
    if prefijo and not prefijo.endswith("'"):
        t += " "
    t += nombre
    if sufijo:
        t += " " + sufijo
    return t


def nombre(rng, silabas):
    n = "".join(rng.choice(SILABAS) for _ in range(silabas))
    if rng.random() < 0.08:
        n += rng.choice(["-", "'"]) + "".join(rng.choice(SILABAS) for _ in range(2))
    return n[0].upper() + n[1:]


def genera(ruta_csv, ciudades=8000, calles=100000, semilla=7):
    """Writes the table; returns its rows as dicts (one per section)."""
    rng = random.Random(semilla)
    filas, usados = [], set()
    lado = math.ceil(math.sqrt(ciudades))
    por_ciudad = [calles // ciudades + (1 if i < calles % ciudades else 0) for i in range(ciudades)]
    for i in range(ciudades):
        while True:
            ciudad = nombre(rng, rng.randint(2, 4))
            if ciudad not in usados:
                usados.add(ciudad)
                break
        region, provincia = "Región %d" % (i * 10 // ciudades), "Provincia %d" % (i * 50 // ciudades)
        x0, y0 = -4.0 + (i % lado) * 0.02, 40.0 + (i // lado) * 0.02
        for _ in range(por_ciudad[i]):
            calle, pre, suf = nombre(rng, rng.randint(2, 4)), rng.choice(PREFIJOS), rng.choice(SUFIJOS)
            x, y = x0 + rng.uniform(0.001, 0.011), y0 + rng.uniform(0.001, 0.011)
            ang = rng.uniform(0, 2 * math.pi)
            desde = 1
            for _ in range(rng.randint(1, 2)):
                largo = rng.uniform(0.0005, 0.002)
                x2 = min(max(x + largo * math.cos(ang), x0 + 0.0002), x0 + 0.0118)
                y2 = min(max(y + largo * math.sin(ang), y0 + 0.0002), y0 + 0.0118)
                hasta = desde + rng.choice([19, 29, 49])
                filas.append(dict(country="España", region=region, province=provincia, city=ciudad, prefix=pre,
                                  street=calle, suffix=suf, desde=desde, hasta=hasta, lon1=round(x, 6),
                                  lat1=round(y, 6), lon2=round(x2, 6), lat2=round(y2, 6)))
                desde, x, y = hasta + 1, x2, y2
    with open(ruta_csv, "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f)
        w.writerow(["country", "region", "province", "city", "prefix", "street", "suffix", "from", "to",
                    "lon1", "lat1", "lon2", "lat2"])
        for r in filas:
            w.writerow([r["country"], r["region"], r["province"], r["city"], r["prefix"], r["street"],
                        r["suffix"], r["desde"], r["hasta"], r["lon1"], r["lat1"], r["lon2"], r["lat2"]])
    return filas


class Oraculo:
    """The table in SQLite; searches by scanning it with the folded LIKE."""

    def __init__(self, filas):
        self.db = sqlite3.connect(":memory:")
        self.db.create_function("pliega", 1, pliega, deterministic=True)
        self.db.execute("create table tramos (id integer primary key, city, prefix, street, suffix, desde, hasta,"
                        " lon1, lat1, lon2, lat2)")
        self.db.executemany("insert into tramos values (?,?,?,?,?,?,?,?,?,?,?)",
                            [(i + 1, r["city"], r["prefix"], r["street"], r["suffix"], r["desde"], r["hasta"],
                              r["lon1"], r["lat1"], r["lon2"], r["lat2"]) for i, r in enumerate(filas)])
        self.ciudades = [c for (c,) in self.db.execute("select city from tramos group by city order by min(id)")]

    @staticmethod
    def _cierra(encontrados, cuenta, maximo, letras, largo):
        exacta = bool(encontrados) and encontrados[0][1]
        if cuenta > maximo:
            lista = encontrados[:1] if exacta else []
        else:
            lista = sorted(encontrados, key=lambda e: len(largo(e).encode("utf-8")))
        return lista, "".join(sorted(letras, key=lambda c: c.encode("utf-8")))

    def ciudades_con(self, texto, maximo=20):
        q = pliega(texto)
        encontrados, letras, cuenta = [], set(), 0
        for c in self.ciudades:
            p = pliega(c).find(q)
            if p < 0:
                continue
            exacta = len(c) == len(q)
            if len(encontrados) < maximo or exacta:
                e = (c, exacta)
                if exacta:
                    encontrados.insert(0, e)
                else:
                    encontrados.append(e)
            if p + len(q) < len(c):
                letras.add(c[p + len(q)])
            cuenta += 1
        lista, l = self._cierra(encontrados, cuenta, maximo, letras, lambda e: e[0])
        return [e[0] for e in lista], l

    def calles_con(self, ciudad, texto, numero, maximo=20):
        """[(street text, lon, lat)], letters."""
        q = pliega(texto)
        hallada = [c for c in self.ciudades if pliega(c) == pliega(ciudad)]
        if not hallada:
            return [], ""
        filas = self.db.execute("select street, prefix, suffix, desde, hasta, lon1, lat1, lon2, lat2, id from tramos"
                                " where city = ? and instr(pliega(street), ?) > 0 order by id",
                                (hallada[-1], q)).fetchall()
        registros = {}
        for f in filas:
            registros.setdefault((f[0], f[1], f[2]), []).append(f)
        orden = sorted(registros, key=lambda k: (k[0].encode("utf-8"), registros[k][0][9]))
        encontrados, letras, cuenta = [], set(), 0
        for k in orden:
            tramos = registros[k]
            p = pliega(k[0]).find(q)
            exacta = len(k[0]) == len(q)
            if len(encontrados) < maximo or exacta:
                t = elige_tramo(tramos, numero)
                fr = 0.0
                if numero > 0 and t[4] != t[3]:
                    fr = min(max((numero - t[3]) / (t[4] - t[3]), 0.0), 1.0)
                e = (texto_calle(k[1], k[0], k[2]), exacta, t[5] + fr * (t[7] - t[5]), t[6] + fr * (t[8] - t[6]))
                if exacta:
                    encontrados.insert(0, e)
                else:
                    encontrados.append(e)
            if p + len(q) < len(k[0]):
                letras.add(k[0][p + len(q)])
            cuenta += 1
        lista, l = self._cierra(encontrados, cuenta, maximo, letras, lambda e: e[0])
        return [(e[0], e[2], e[3]) for e in lista], l

    def mas_cercana(self, lon, lat):
        """The nearest section's (city, street text, distance m) and the second
        nearest street's distance, on the local plane."""
        kx = 111320 * math.cos(math.radians(lat))
        filas = self.db.execute("select city, prefix, street, suffix, lon1, lat1, lon2, lat2 from tramos where"
                                " min(lon1, lon2) < ? and max(lon1, lon2) > ? and min(lat1, lat2) < ? and"
                                " max(lat1, lat2) > ?", (lon + 0.01, lon - 0.01, lat + 0.01, lat - 0.01)).fetchall()
        dist = []
        for f in filas:
            ax, ay, bx, by = (f[4] - lon) * kx, (f[5] - lat) * 110574, (f[6] - lon) * kx, (f[7] - lat) * 110574
            dx, dy = bx - ax, by - ay
            u = max(0.0, min(1.0, -(ax * dx + ay * dy) / (dx * dx + dy * dy))) if dx or dy else 0.0
            dist.append((math.hypot(ax + u * dx, ay + u * dy), f[0], texto_calle(f[1], f[2], f[3])))
        dist.sort()
        otra = next((d for d in dist if d[2] != dist[0][2] or d[1] != dist[0][1]), (1e9,))
        return dist[0][1], dist[0][2], dist[0][0], otra[0]


def elige_tramo(tramos, numero):
    """The section of a house number: the first, the one holding it, else the one
    whose farther end is nearest."""
    if len(tramos) == 1 or numero <= 0:
        return tramos[0]
    for t in tramos:
        if t[3] <= numero < t[4]:
            return t
    return min(tramos, key=lambda t: max(abs(numero - t[3]), abs(numero - t[4])))


def metros(lon1, lat1, lon2, lat2):
    return math.hypot((lon2 - lon1) * 111320 * math.cos(math.radians(lat1)), (lat2 - lat1) * 110574)
