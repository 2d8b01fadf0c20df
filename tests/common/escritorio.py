"""A desktop for the tests that use the program as a person does: a private X
server with a window manager, a session bus with the accessibility bus, and the
program started on it. Widgets are found through the accessibility tree (by role
and name, as a screen reader finds them) and used with the real mouse and keyboard
through xdotool; screenshots are written with import.

Use: with Escritorio(tmp) as e: ... (skips the test with 77 when a tool is missing)."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERRAMIENTAS = ("Xvfb", "openbox", "xdotool", "import", "dbus-daemon", "gdbus")


def arranca_xvfb(tamano):
    """Starts an X server and returns it with its display number once a client reaches
    it: a server that lost its display to another one started at the same moment is
    replaced (three tries). The server never resets: one starting beside it may remove
    its socket file while probing that display, and a server that resets then stops
    taking clients."""
    for _ in range(3):
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", tamano, "-nolisten", "tcp", "-noreset"],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        pantalla = xvfb.stdout.readline().decode().strip()
        if pantalla and subprocess.run(["xdotool", "getdisplaygeometry"], env=dict(os.environ, DISPLAY=":" + pantalla),
                                       capture_output=True).returncode == 0:
            return xvfb, pantalla
        xvfb.terminate()
        xvfb.wait()
    sys.exit("Xvfb did not start")


class NoEncontrado(Exception):
    pass


class Escritorio:
    def __init__(self, carpeta, ancho=1280, alto=1024):
        for h in HERRAMIENTAS:
            if not shutil.which(h):
                print(f"{h} missing")
                sys.exit(77)
        self.carpeta = carpeta
        self.tamano = f"{ancho}x{alto}x24"
        self.procesos = []
        self.programa = None

    def __enter__(self):
        xvfb, pantalla = arranca_xvfb(self.tamano)
        self.procesos.append(xvfb)
        # The accessibility bus the session starts makes its socket in the runtime folder
        # under a fixed name: a folder of this desktop's own, so that desktops on one
        # machine never take or remove each other's bus.
        self.ejecucion = tempfile.mkdtemp(prefix="zarvo-a11y-")
        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                             env=dict(os.environ, XDG_RUNTIME_DIR=self.ejecucion), capture_output=True, text=True,
                             check=True).stdout.split()
        self.bus_pid = int(bus[1])
        self.env = dict(os.environ, DISPLAY=":" + pantalla, QT_QPA_PLATFORM="xcb",
                        DBUS_SESSION_BUS_ADDRESS=bus[0], QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                        QT_ACCESSIBILITY="1", NO_AT_BRIDGE="0")
        self.env.pop("XDG_RUNTIME_DIR", None)
        supresiones = os.path.join(os.path.dirname(os.path.abspath(__file__)), "Fugas_puente_accesibilidad.supp")
        self.env["LSAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("LSAN_OPTIONS"),
                                                          "suppressions=" + supresiones]))
        os.environ.update(DISPLAY=self.env["DISPLAY"], DBUS_SESSION_BUS_ADDRESS=bus[0])
        self.procesos.append(subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL))
        self._espera_bus_accesibilidad()
        import pyatspi  # after the bus address is set: it connects at import
        from gi.repository import Atspi
        # A sanitized program on a machine busy with the whole suite answers the bus
        # later than the library's default of 0.8 s (15 s while it starts).
        Atspi.set_timeout(20000, 60000)
        self.at = pyatspi
        # Starts the accessibility bus before the program, which registers at its start.
        self.at.Registry.getDesktop(0).childCount
        # Popup menus are not in the accessibility tree: their highlighted entry is known
        # from the focus it takes, as a screen reader knows it.
        self.enfocado = ("", "")
        self.focos = 0
        self.at.Registry.registerEventListener(self._al_enfocar, "object:state-changed:focused")
        return self

    def _al_enfocar(self, evento):
        if evento.detail1 == 1:
            try:
                self.enfocado = (evento.source.getRoleName(), evento.source.name or "")
                self.focos += 1
            except Exception:  # the object went while the event travelled
                pass

    def foco(self):
        """Role and name of the object that took the focus last."""
        from gi.repository import GLib
        contexto = GLib.MainContext.default()
        while contexto.iteration(False):
            pass
        return self.enfocado

    def foco_asentado(self, antes, segundos=5):
        """The focus once a key has moved it: a busy machine delivers the focus late, so
        the entry read must be the one the key moved to, not the one before it. Waits
        for a focus after the count ANTES, then for the events to stop."""
        fin = time.time() + segundos
        while self.focos == antes and time.time() < fin:
            self.foco()
            time.sleep(0.05)
        ultimo = self.focos
        while time.time() < fin:
            time.sleep(0.3)
            self.foco()
            if self.focos == ultimo:
                break
            ultimo = self.focos
        return self.enfocado

    def _espera_bus_accesibilidad(self, segundos=60):
        """Waits until the session bus has started the accessibility bus and it answers:
        the accessibility library aborts the process when its first call finds none,
        which a machine busy with the whole suite can delay."""
        fin = time.time() + segundos
        while True:
            r = subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                                "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress"],
                               env=self.env, capture_output=True, timeout=segundos)
            if r.returncode == 0 or time.time() >= fin:
                return
            time.sleep(0.5)

    def __exit__(self, *exc):
        self._guarda_fallo(exc[0] is not None)
        if self.programa and self.programa.poll() is None:
            self.programa.kill()
            self.programa.wait()
        # Terminated, not killed: the X server then removes its lock and socket files.
        for p in reversed(self.procesos):
            p.terminate()
            p.wait()
        try:
            os.kill(self.bus_pid, 9)
        except OSError:
            pass
        shutil.rmtree(self.ejecucion, ignore_errors=True)

    def _guarda_fallo(self, excepcion):
        """On a failed test, its screenshots, the program's error output and log are kept
        in ZARVO_FAILURE_DIR/<test> when that is set (the scratch folder goes at exit), and
        an ended program's exit code is said."""
        import comprobaciones
        if not (excepcion or comprobaciones.failures):
            return
        if self.programa and self.programa.poll() is not None:
            print("the program had ended with", self.programa.returncode)
        destino = os.environ.get("ZARVO_FAILURE_DIR")
        if not destino:
            return
        destino = os.path.join(destino, os.path.basename(sys.argv[0]))
        os.makedirs(destino, exist_ok=True)
        home = (getattr(self, "env_programa", None) or {}).get("ZARVOGPS_HOME")
        for carpeta in filter(None, (self.carpeta, home)):
            for nombre in os.listdir(carpeta):
                if nombre.endswith((".png", ".err", ".log")):
                    shutil.copy(os.path.join(carpeta, nombre), destino)

    # --- the program ---

    def lanza(self, argumentos, env=None):
        self.salida = open(os.path.join(self.carpeta, "programa.err"), "w")
        self.env_programa = env or {}
        self.programa = subprocess.Popen(argumentos, env=dict(self.env, **(env or {})),
                                         stdout=subprocess.DEVNULL, stderr=self.salida)

    def lanza_zarvogps(self, bin, ficheros, ajustes=""):
        """Starts the program of the runners' folder on the files, with a settings folder
        of its own that asks nothing at the start or the exit (plus the settings text
        given), the test's folder as HOME and the clock in UTC; returns the application
        once the main window shows."""
        home = os.path.join(self.carpeta, "home")
        os.makedirs(home, exist_ok=True)
        with open(os.path.join(home, "gps.ini"), "w") as f:
            f.write("[Windows]\nPreguntar_Idiomas_Inicio=0\nMostrar_Aviso_Cerrar=0\n" + ajustes)
        self.lanza([os.path.join(bin, "zarvogps"), *ficheros],
                   env={"ZARVOGPS_HOME": home, "HOME": self.carpeta, "TZ": "UTC"})
        self.ventana("ZarvoGPS", segundos=60, empieza=True)
        time.sleep(3)  # the splash has handed over and the files are drawn
        return self.aplicacion()

    def pregunta_idioma(self, segundos=60):
        """The language question of a first start, over the splash (both are titled
        ZarvoGPS): the shown window with a list, or None when none came in the time."""
        fin = time.time() + segundos
        while time.time() < fin:
            try:
                idioma = next((v for v in self.aplicacion() if v is not None and self.visible(v) and
                               self.todos(v, "list")), None)
                if idioma is not None:
                    return idioma
            except NoEncontrado:
                pass
            time.sleep(0.3)
        return None

    def aplicacion(self, nombre="ZarvoGPS", segundos=90):
        # Long enough for a sanitized program's start on a machine busy with the
        # whole suite; found at once otherwise.
        fin = time.time() + segundos
        while time.time() < fin:
            for app in self.at.Registry.getDesktop(0):
                if app is not None and app.name == nombre:
                    return app
            time.sleep(0.2)
        raise NoEncontrado(f"no application {nombre}")

    # --- finding ---

    @staticmethod
    def _estado(nodo, estado):
        try:
            return nodo.getState().contains(estado)
        except Exception:
            return False

    def visible(self, nodo):
        return self._estado(nodo, self.at.STATE_SHOWING)

    def activo(self, nodo):
        return self._estado(nodo, self.at.STATE_ENABLED)

    def busca(self, raiz, rol=None, nombre=None, segundos=30, visibles=True, empieza=False):
        """The first node below raiz (depth first) with the role and name; a name
        compares with its shortcut text (after a tab) dropped."""
        fin = time.time() + segundos
        while True:
            encontrado = self._busca(raiz, rol, nombre, visibles, empieza, 0)
            if encontrado is not None or time.time() >= fin:
                break
            time.sleep(0.2)
        if encontrado is None:
            raise NoEncontrado(f"no {rol or 'node'} named {nombre!r}")
        return encontrado

    def _busca(self, nodo, rol, nombre, visibles, empieza, hondo):
        if hondo > 40:
            return None
        try:
            n_rol, n_nombre = nodo.getRoleName(), (nodo.name or "").split("\t")[0]
        except Exception:
            return None
        if (rol is None or n_rol == rol) and (nombre is None or n_nombre == nombre or
                                              (empieza and n_nombre.startswith(nombre))):
            if not visibles or self.visible(nodo):
                return nodo
        for hijo in nodo:
            if hijo is None:
                continue
            r = self._busca(hijo, rol, nombre, visibles, empieza, hondo + 1)
            if r is not None:
                return r
        return None

    def todos(self, raiz, rol=None, visibles=True):
        """Every node below raiz with the role."""
        hallados = []

        def camina(nodo, hondo):
            if hondo > 40:
                return
            try:
                r = nodo.getRoleName()
            except Exception:
                return
            if (rol is None or r == rol) and (not visibles or self.visible(nodo)):
                hallados.append(nodo)
            for hijo in nodo:
                if hijo is not None:
                    camina(hijo, hondo + 1)

        camina(raiz, 0)
        return hallados

    def ventana(self, titulo, segundos=30, empieza=False):
        """A visible window or dialog of the program by its title. The start-up splash
        (a top-level filler named as the program) is never the one: a main window is
        given once the splash that covers it has gone, any other window at once."""
        app = self.aplicacion()
        fin = time.time() + segundos
        while time.time() < fin:
            hallada, splash = None, False
            for v in app:
                try:
                    nombre, rol = v.name or "", v.getRoleName()
                    v.queryComponent()
                except Exception:
                    continue
                if not self.visible(v):
                    continue
                if rol == "filler" and nombre == "ZarvoGPS":
                    splash = True
                elif hallada is None and (nombre == titulo or (empieza and nombre.startswith(titulo))):
                    hallada = v
            if hallada is not None and not (splash and hallada.getRoleName() == "frame"):
                return hallada
            time.sleep(0.2)
        raise NoEncontrado(f"no window titled {titulo!r}")

    def ventanas(self):
        return [(v.getRoleName(), v.name) for v in self.aplicacion() if v is not None and self.visible(v)]

    def espera(self, condicion, segundos=60):
        """The first true value of the condition, asked every half second; None when
        the time is over."""
        fin = time.time() + segundos
        while time.time() < fin:
            valor = condicion()
            if valor:
                return valor
            time.sleep(0.5)
        return None

    def boton(self, raiz, descripcion, segundos=60):
        """A visible tool button below raiz by its description (the hint it shows)."""
        fin = time.time() + segundos
        while time.time() < fin:
            for nodo in self.todos(raiz):
                try:
                    if nodo.description == descripcion and nodo.getRoleName() in ("push button", "check box"):
                        return nodo
                except Exception:
                    pass
            time.sleep(0.5)
        raise NoEncontrado(f"no button {descripcion!r}")

    # --- using ---

    def centro(self, nodo):
        e = nodo.queryComponent().getExtents(self.at.DESKTOP_COORDS)
        return e.x + e.width // 2, e.y + e.height // 2

    def fin_del_programa(self, segundos):
        """The program's exit code once it ends within the seconds; else None, with a
        screenshot of what stays."""
        try:
            return self.programa.wait(timeout=segundos)
        except subprocess.TimeoutExpired:
            self.foto("no_sale")
            return None

    def apilados(self):
        """The titles of the window manager's windows, the bottom one first."""
        pila = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], env=self.env,
                              capture_output=True, text=True).stdout
        return [subprocess.run(["xdotool", "getwindowname", str(int(w, 16))], env=self.env,
                               capture_output=True, text=True).stdout.strip()
                for w in re.findall(r"0x[0-9a-f]+", pila.partition("#")[2])]

    def xdotool(self, *argumentos):
        subprocess.run(["xdotool", *map(str, argumentos)], env=self.env, check=True)

    def pulsa(self, nodo, boton=1, veces=1):
        x, y = self.centro(nodo)
        self.xdotool("mousemove", "--sync", x, y)
        time.sleep(0.15)
        self.xdotool("click", "--repeat", veces, "--delay", 120, boton)
        time.sleep(0.3)

    def pulsa_en(self, x, y, boton=1, veces=1):
        self.xdotool("mousemove", "--sync", x, y)
        time.sleep(0.15)
        self.xdotool("click", "--repeat", veces, "--delay", 120, boton)
        time.sleep(0.3)

    def teclas(self, *teclas):
        for t in teclas:
            self.xdotool("key", "--clearmodifiers", t)
            time.sleep(0.25)

    def escribe(self, texto):
        self.xdotool("type", "--delay", 20, texto)
        time.sleep(0.2)

    def elige_en_popup(self, *camino, maximo=40):
        """In the open popup menu, each entry of the path found by its name with the keys
        as a person moves through it: Down to the entry, Right into its submenu, Return
        on the last one."""
        for i, nombre in enumerate(camino):
            for _ in range(maximo):
                antes = self.focos
                self.teclas("Down")
                if self.foco_asentado(antes) == ("menu item", nombre):
                    break
            else:
                raise NoEncontrado(f"no popup entry {nombre!r}: last {self.foco()}")
            self.teclas("Right" if i + 1 < len(camino) else "Return")

    def contextual(self, x, y, *camino, segundos=30):
        """Right click at the point, then the path in its popup menu. A busy machine shows
        the popup late: the keys wait until it covers the screen beside the point."""
        from PIL import Image, ImageChops

        def zona(nombre):
            return Image.open(self.captura(nombre)).convert("L").crop((x + 8, y + 8, x + 160, y + 120))

        antes = zona("antes_del_popup.png")
        self.pulsa_en(x, y, boton=3)
        fin = time.time() + segundos
        while time.time() < fin:
            distintos = ImageChops.difference(antes, zona("popup.png")).point(lambda v: 255 if v > 16 else 0)
            if sum(distintos.histogram()[255:]) > 0.3 * antes.width * antes.height:
                break
            time.sleep(0.5)
        time.sleep(0.5)
        self.elige_en_popup(*camino)

    def menu(self, *camino):
        """Clicks the menu bar's entry and then each entry of the path, as a person
        opens a menu; the last entry must be enabled."""
        app = self.aplicacion()
        barra = self.busca(app, "menu bar")
        nodo = self.busca(barra, "menu item", camino[0])
        self.pulsa(nodo)
        for paso in camino[1:]:
            nodo = self.busca(nodo, "menu item", paso)
            if not self.activo(nodo):
                self.teclas("Escape", "Escape")
                raise NoEncontrado(f"the menu entry {paso!r} is disabled")
            self.pulsa(nodo)
        return nodo

    def suelta_ficheros(self, ficheros, x, y):
        """Drags the files from a file manager's drag source (fuente_arrastre.py) with
        the real mouse and drops them at x, y; what the drag source printed, or None
        when its window never showed."""
        fuente = subprocess.Popen(["/usr/bin/python3", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                    "fuente_arrastre.py"), *ficheros],
                                  env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        fin = time.time() + 20
        ventana = []
        while time.time() < fin and not ventana:
            ventana = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Drag source$"],
                                     env=self.env, capture_output=True, text=True).stdout.split()
            time.sleep(0.2)
        if not ventana:
            fuente.kill()
            fuente.wait()
            return None
        self.xdotool("windowmove", "--sync", ventana[0], 1100, 900)
        time.sleep(0.5)
        self.xdotool("mousemove", "--sync", 1150, 930, "mousedown", 1)
        for paso in range(1, 11):
            self.xdotool("mousemove", "--sync", 1150 + (x - 1150) * paso // 10, 930 + (y - 930) * paso // 10)
            time.sleep(0.05)
        time.sleep(0.3)
        self.xdotool("mouseup", 1)
        try:
            salida, _ = fuente.communicate(timeout=20)
        except subprocess.TimeoutExpired:
            fuente.kill()
            salida, _ = fuente.communicate()
        return salida

    def captura(self, nombre):
        ruta = os.path.join(self.carpeta, nombre)
        subprocess.run(["timeout", "10", "import", "-window", "root", ruta], env=self.env, check=False)
        return ruta

    def foto(self, nombre):
        """The screen as NAME.png, numbered by the step and kept in ZARVO_SCREENSHOT_DIR
        too when that is set; its path."""
        self.pasos = getattr(self, "pasos", 0) + 1
        ruta = self.captura(f"{self.pasos:02d}_{nombre}.png")
        capturas = os.environ.get("ZARVO_SCREENSHOT_DIR")
        if capturas and os.path.exists(ruta):
            os.makedirs(capturas, exist_ok=True)
            shutil.copy(ruta, capturas)
        return ruta
