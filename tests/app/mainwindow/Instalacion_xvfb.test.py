"""The program as a Linux distribution installs it, from the build tree of the runners:

- `cmake --install` into a temporary prefix puts the program, its plug-ins, the
  client library and header, the program folder share/zarvogps, the desktop entry,
  icons, file types, AppStream metadata, manual page and documents in their places;
  desktop-file-validate and appstreamcli validate pass on them, and the manual
  page shows every option of --help;
- with XDG_DATA_DIRS on that prefix alone (and the user's XDG folders fresh), an
  IGC flight reads as application/vnd.fai.igc and xdg-mime names the program as its
  default;
- the installed program, started as the entry's Exec line starts it with a real
  flight, HOME a fresh folder and no ZARVOGPS_HOME, shows the flight in its window,
  keeps its settings in XDG_CONFIG_HOME (folder 0700, gps.ini 0600) and writes
  nothing under the prefix;
- the client library loaded from the prefix starts the program of that prefix;
- `cpack -G DEB` packs the same install and lintian finds no error in the package.

With ZARVO_SCREENSHOT_DIR the screenshots are kept there."""

import gzip
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import time

import numpy as np
from PIL import Image

COMUN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common")
sys.path.insert(0, COMUN)
from comprobaciones import check, failures, finish  # noqa: E402
from escritorio import Escritorio  # noqa: E402

BIN = os.path.abspath(sys.argv[1])
ARBOL = os.path.dirname(BIN)
DATOS = os.environ["ZARVO_TESTDATA"]
HERRAMIENTAS = ("cmake", "cpack", "dpkg-deb", "desktop-file-validate", "appstreamcli", "lintian", "man", "xdg-mime",
                "update-mime-database", "update-desktop-database")


def modo(ruta):
    return stat.S_IMODE(os.stat(ruta).st_mode)


def estado(carpeta):
    """Every path below the folder with its size and modification time."""
    salida = {}
    for raiz, carpetas, ficheros in os.walk(carpeta):
        for n in carpetas + ficheros:
            ruta = os.path.join(raiz, n)
            st = os.lstat(ruta)
            salida[os.path.relpath(ruta, carpeta)] = (st.st_size, st.st_mtime_ns)
    return salida


def corre(args, **kw):
    r = subprocess.run(args, capture_output=True, text=True, **kw)
    return r.returncode, r.stdout + r.stderr


def entorno_limpio(base, **variables):
    """The environment of a user of this prefix alone: no desktop of the machine, the
    XDG folders given."""
    env = {k: v for k, v in base.items()
           if not k.startswith(("XDG_", "KDE_", "GNOME_", "DESKTOP_")) and k != "ZARVOGPS_HOME"}
    env.update(variables)
    return env


# The web engine, as root under the sanitizers (see tests/net/forms/Web_xvfb.test.sh).
os.environ["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
os.environ["ASAN_OPTIONS"] = ":".join(filter(None, (os.environ.get("ASAN_OPTIONS"), "new_delete_type_mismatch=0")))

for h in HERRAMIENTAS:
    if not shutil.which(h):
        print(f"{h} missing")
        sys.exit(77)

with tempfile.TemporaryDirectory() as tmp:
    prefijo = os.path.join(tmp, "prefix")
    share = os.path.join(prefijo, "share")
    rc, out = corre(["cmake", "--install", ARBOL, "--prefix", prefijo])
    check(rc == 0, f"cmake --install failed: {out[-2000:]}")
    for ruta in ("bin/zarvogps", "lib/libzarvogpsport.so", "include/zarvogpsport.h",
                 "lib/zarvogps/plugins/wms/ZarvoPlugIn_WMS.so", "lib/zarvogps/plugins/web/zarvo_web.so",
                 "lib/zarvogps/plugins/video/zarvo_video.so", "share/zarvogps/Idioma.DEF",
                 "share/zarvogps/datumsb.dat", "share/zarvogps/mainL.zvd", "share/zarvogps/help/ZarvoHelp_uk/index.html",
                 "share/applications/zarvogps.desktop", "share/metainfo/org.zarvogps.ZarvoGPS.metainfo.xml",
                 "share/mime/packages/zarvogps.xml", "share/icons/hicolor/scalable/apps/zarvogps.svg",
                 "share/icons/hicolor/scalable/mimetypes/application-x-zarvogps-track-2.svg",
                 "share/man/man1/zarvogps.1.gz", "share/doc/zarvogps/copyright", "share/doc/zarvogps/changelog.gz"):
        check(os.path.isfile(os.path.join(prefijo, ruta)), f"not installed: {ruta}")
    for size in (16, 22, 24, 32, 48, 64, 128, 256):
        icono = os.path.join(share, f"icons/hicolor/{size}x{size}/apps/zarvogps.png")
        with open(icono, "rb") as f:
            cabecera = f.read(24)
        check(cabecera[:8] == b"\x89PNG\r\n\x1a\n" and int.from_bytes(cabecera[16:20], "big") == size,
              f"the {size} px icon is not a PNG of that size")
    # Nothing of the build itself goes into the program folder.
    sobrantes = [p for p in estado(os.path.join(share, "zarvogps"))
                 if re.search(r"CMakeFiles|cmake_install|\.stamp$|gps\.ini$", p)]
    check(not sobrantes, f"build files in the program folder: {sobrantes[:5]}")

    entrada = os.path.join(share, "applications", "zarvogps.desktop")
    rc, out = corre(["desktop-file-validate", entrada])
    check(rc == 0 and "error" not in out.lower(), f"desktop-file-validate: {out}")
    rc, out = corre(["appstreamcli", "validate", "--no-net", os.path.join(share, "metainfo",
                                                                           "org.zarvogps.ZarvoGPS.metainfo.xml")])
    check(rc == 0, f"appstreamcli validate: {out}")

    # The manual page is the usage: every option --help prints is in it.
    rc, uso = corre([os.path.join(prefijo, "bin", "zarvogps"), "--help"])
    with gzip.open(os.path.join(share, "man", "man1", "zarvogps.1.gz"), "rt") as f:
        pagina = f.read()
    opciones = re.findall(r"^  (\S+)  ", uso, re.M)
    check(rc == 0 and "--version" in opciones and "XDG_CONFIG_HOME" in opciones, f"the usage: {uso}")
    for o in opciones:
        check(f".B {o.replace('-', chr(92) + '-')}\n" in pagina, f"the manual page lacks {o}")
    rc, out = corre(["man", "-l", "-Tutf8", os.path.join(share, "man", "man1", "zarvogps.1.gz")])
    out = re.sub(".\b", "", out)  # man's bold, as overstrikes
    check(rc == 0 and "SYNOPSIS" in out and "zarvogps [OPTION...] [FILE|URL...]" in out, f"man -l: {out[:500]}")

    # The file types, as a desktop knows them with only this prefix's data.
    usuario = os.path.join(tmp, "usuario")
    xdg = {"HOME": usuario, "XDG_DATA_DIRS": share, "XDG_DATA_HOME": os.path.join(tmp, "xdg-data"),
           "XDG_CONFIG_HOME": os.path.join(tmp, "xdg-config"), "XDG_CACHE_HOME": os.path.join(tmp, "xdg-cache")}
    os.makedirs(usuario)
    # What a package's triggers do after the install.
    check(corre(["update-mime-database", os.path.join(share, "mime")])[0] == 0, "update-mime-database failed")
    check(corre(["update-desktop-database", os.path.join(share, "applications")])[0] == 0,
          "update-desktop-database failed")
    vuelo = os.path.join(usuario, "marcourt.igc")
    shutil.copy(os.path.join(DATOS, "flights", "marcourt.igc"), vuelo)
    # A desktop that reads shared-mime-info (xdg-mime asks gio there; without a desktop
    # it asks file(1), which knows none of the installed types), and no desktop.
    for escritorio in ("GNOME", None):
        env = entorno_limpio(os.environ, **xdg, **({"XDG_CURRENT_DESKTOP": escritorio} if escritorio else {}))
        if escritorio:
            rc, tipo = corre(["xdg-mime", "query", "filetype", vuelo], env=env)
            check(tipo.strip() == "application/vnd.fai.igc", f"the flight's type ({escritorio}): {tipo}")
        rc, programa = corre(["xdg-mime", "query", "default", "application/vnd.fai.igc"], env=env)
        check(programa.strip() == "zarvogps.desktop", f"the default of IGC files ({escritorio}): {programa}")

    # The installed program started as the entry starts it, on the flight.
    with open(entrada) as f:
        exec_linea = re.search(r"^Exec=(.*)$", f.read(), re.M).group(1).split()
    argumentos = [vuelo if a == "%F" else a for a in exec_linea]
    antes = estado(prefijo)
    with Escritorio(tmp) as e:
        e.env = entorno_limpio(e.env, **xdg, PATH=os.path.join(prefijo, "bin") + ":" + os.environ["PATH"],
                               LC_ALL="C", TZ="UTC")
        e.lanza(argumentos)
        try:
            check(e.pregunta_idioma(90) is not None, "no language question at the first start")
            e.teclas("Return")
            e.ventana("ZarvoGPS", segundos=90, empieza=True)
            time.sleep(4)
            # The flight's line across the map, dark on the blank chart.
            imagen = np.asarray(Image.open(e.foto("vuelo_instalado")).convert("L"))
            mapa = imagen[160:900, 120:1180]
            check(np.count_nonzero(mapa < 80) > 400, f"no flight drawn: {np.count_nonzero(mapa < 80)} dark pixels")
            e.menu("Tracks", "Track list")
            time.sleep(2)
            celdas = [c.name for c in e.todos(e.ventana("ZarvoGPS", empieza=True), "table cell")]
            check("marcourt.igc" in celdas, f"the flight is not in the track list: {celdas[:12]}")
            e.foto("lista_instalado")
            # The program's own map plug-in, found in the prefix's library folder, under
            # the plug-ins' entry of the data tree.
            e.menu("View", "Data tree")
            time.sleep(2)
            celdas = [c.name for c in e.todos(e.aplicacion(), "table cell")]
            entrada = next((c for c in celdas if "plug" in c.lower()), None)
            check(entrada is not None, f"no plug-ins in the data tree: {celdas[:20]}")
            if entrada:
                e.pulsa(e.busca(e.aplicacion(), "table cell", entrada))
                e.teclas("Right")
                time.sleep(1)
                celdas = [c.name for c in e.todos(e.aplicacion(), "table cell")]
                check("ZarvoPlugIn_WMS.so" in celdas, f"the WMS plug-in is not loaded: {celdas[:20]}")
                e.foto("plugins_instalado")
            # The web module, found in the prefix's library folder with the first page:
            # the installed help's first page in the web panel.
            e.menu("File", "Open a web page...")
            time.sleep(2)
            e.teclas("ctrl+a")
            e.escribe("file://" + os.path.join(share, "zarvogps", "help", "ZarvoHelp_uk", "index.html"))
            e.teclas("Return")
            modulo = os.path.join(prefijo, "lib", "zarvogps", "plugins", "web", "zarvo_web.so")

            def mapeado():
                with open(f"/proc/{e.programa.pid}/maps") as f:
                    return modulo in f.read()
            check(e.espera(mapeado, 90), "the installed web module is not loaded with a page")
            e.busca(e.aplicacion(), "push button", "Copy", segundos=90)
            time.sleep(5)
            e.foto("web_instalado")

            config = os.path.join(xdg["XDG_CONFIG_HOME"], "zarvogps")
            ini = os.path.join(config, "gps.ini")
            check(os.path.isdir(config) and modo(config) == 0o700,
                  f"the settings folder: {oct(modo(config)) if os.path.isdir(config) else 'missing'}")
            check(os.path.isfile(ini) and modo(ini) == 0o600,
                  f"gps.ini: {oct(modo(ini)) if os.path.isfile(ini) else 'missing'}")
            check(os.path.isdir(os.path.join(xdg["XDG_DATA_HOME"], "zarvogps", "tracks")),
                  "no data folder in XDG_DATA_HOME")
        except Exception as error:  # a step that cannot be made ends the scenario
            check(False, f"{type(error).__name__}: {error}")
            e.foto("fallo")
        if e.programa.poll() is None:
            e.programa.terminate()
            try:
                e.programa.wait(timeout=20)
            except subprocess.TimeoutExpired:
                e.programa.kill()
                e.programa.wait()
        if failures:
            print(open(os.path.join(tmp, "programa.err"), errors="replace").read()[-3000:])

        # Another program's client library, loaded from the prefix, starts the program
        # of that prefix when none runs (a runtime folder that names no program).
        ejecucion = os.path.join(tmp, "xdg-run")
        os.makedirs(ejecucion, mode=0o700)
        cliente = subprocess.Popen([os.path.join(BIN, "zarvo-port"), "Init"], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, env=dict(e.env, XDG_RUNTIME_DIR=ejecucion,
                                                                       LD_LIBRARY_PATH=os.path.join(prefijo, "lib")))
        instalado, arrancado, fin = os.path.join(prefijo, "bin", "zarvogps"), None, time.time() + 30
        while arrancado is None and time.time() < fin:
            for pid in filter(str.isdigit, os.listdir("/proc")):
                try:
                    if os.readlink(f"/proc/{pid}/exe") == instalado:
                        arrancado = int(pid)
                except OSError:
                    pass
            time.sleep(0.3)
        check(arrancado is not None, "the client library did not start the installed program")
        try:
            cliente.wait(timeout=30)
        except subprocess.TimeoutExpired:
            cliente.kill()
            cliente.wait()
        if arrancado is not None:
            os.kill(arrancado, 15)
            for _ in range(100):
                if not os.path.exists(f"/proc/{arrancado}"):
                    break
                time.sleep(0.2)
            else:
                os.kill(arrancado, 9)
    despues = estado(prefijo)
    cambiados = sorted(p for p in set(antes) | set(despues) if antes.get(p) != despues.get(p))
    check(not cambiados, f"written under the prefix: {cambiados[:10]}")
    check(sorted(os.listdir(usuario)) == ["marcourt.igc"], f"written into the home folder: {sorted(os.listdir(usuario))}")

    # The Debian package of the same install.
    paquetes = os.path.join(tmp, "deb")
    rc, out = corre(["cpack", "-G", "DEB", "--config", os.path.join(ARBOL, "CPackConfig.cmake"), "-B", paquetes])
    debs = [n for n in os.listdir(paquetes) if n.endswith(".deb")] if os.path.isdir(paquetes) else []
    check(rc == 0 and len(debs) == 1, f"cpack: {out[-2000:]}")
    if debs:
        deb = os.path.join(paquetes, debs[0])
        rc, control = corre(["dpkg-deb", "-f", deb, "Depends"])
        for paquete in ("xdg-utils", "shared-mime-info", "fonts-liberation", "libqt6widgets6"):
            check(re.search(rf"(^|, ){re.escape(paquete)}\b", control), f"the package does not depend on {paquete}")
        rc, contenido = corre(["dpkg-deb", "-c", deb])
        for ruta in ("./usr/bin/zarvogps", "./usr/share/zarvogps/Idioma.DEF", "./usr/share/applications/zarvogps.desktop"):
            check(f" {ruta}\n" in contenido, f"not packed: {ruta}")
        rc, out = corre(["lintian", "--tag-display-limit", "0", deb])
        errores = [l for l in out.splitlines() if l.startswith("E:")]
        check(not errores, f"lintian: {errores}")
finish()
