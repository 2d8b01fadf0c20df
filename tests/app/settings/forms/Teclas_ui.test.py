"""zarvo-ui drives the command-list editor over small lists of its own, applies,
and zarvo-config reads the written command files back: they hold exactly the
edits (a command appended to the main toolbar, a submenu of two items in the main
menu, a key item with Ctrl+Alt+F11). The XML export passes xmllint, imports into
another list and survives a restart; an item copied and pasted through the
clipboard is written identical."""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]


def ejecuta(args, home, env_extra=None):
    env = dict(os.environ, ZARVOGPS_HOME=home)
    env.update(env_extra or {})
    p = subprocess.run(args, capture_output=True, text=True, timeout=180, env=env)
    check(p.returncode == 0, f"{args}: {p.stdout} {p.stderr}")
    return p.stdout


def ui(args, home, env_extra=None):
    return ejecuta([os.path.join(BIN, "zarvo-ui")] + args, home, env_extra)


def config(args, home):
    return ejecuta([os.path.join(BIN, "zarvo-config")] + args, home)


def lista(home, nombre, xml):
    """Writes the command file NAME of the settings folder from the XML items."""
    ruta = os.path.join(home, "fixture.xml")
    with open(ruta, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<Menu>' + xml + "</Menu>\n")
    config(["cmdfile", "import", ruta, os.path.join(home, nombre)], home)


def items(home, nombre):
    """The item lines of a command file's dump (the header line left out)."""
    salida = config(["cmdfile", "read", os.path.join(home, nombre)], home)
    return salida.splitlines()[1:]


def fila(home, tipo, comanda):
    ids = [linea.split("\t")[0] for linea in config(["commands", str(tipo)], home).splitlines()]
    return ids.index(str(comanda))


def item(comanda, tecla=0, nombre="", nivel=0):
    return " " * (2 * nivel) + f"{comanda} {tecla} 0 0\t{nombre}\t\t"


with tempfile.TemporaryDirectory() as home:
    # The main toolbar: one 101 appended.
    lista(home, "buttonsL.zvo", "<Item><command>102</command></Item><Item><command>10</command></Item>")
    salida = ui(["drive", "TFrame_Opciones_Teclas", "--type", "0",
                 f"click:ListBoxDisponibles@{fila(home, 0, 101)}", "click:BotSeleccionar", "apply"], home)
    check(items(home, "buttonsL.zvo") == [item(102), item(10), item(101)], f"toolbar: {items(home, 'buttonsL.zvo')}")
    check("message:" not in salida, salida)
    # The defaults refused: the list stays as it was.
    salida = ui(["drive", "TFrame_Opciones_Teclas", "--type", "0", "answer:no", "click:BotLoadDefault", "apply"], home)
    check(items(home, "buttonsL.zvo") == [item(102), item(10), item(101)], f"no defaults: {items(home, 'buttonsL.zvo')}")
    check(salida.count("message:") == 1, salida)

    # The main menu: item 1 (a plain command) becomes a submenu of two commands.
    lista(home, "mainL.zvo", "<Item><name>File</name><command>-1</command><Submenu><Item><command>501</command>"
                             "</Item></Submenu></Item><Item><command>1504</command></Item>")
    ui(["drive", "TForm_Edit_Submenu", "--item", "1",
        f"click:ListBoxDisponibles@{fila(home, 5, 101)}", "click:BotSeleccionar",
        f"drag:ListBoxDisponibles@{fila(home, 5, 102)}=ListBoxBotones@9", "click:BotCerrar"], home)
    check(items(home, "mainL.zvo") == [item(-1, nombre="File"), item(501, nivel=1), item(1504),
                                       item(101, nivel=1), item(102, nivel=1)],
          f"menu: {items(home, 'mainL.zvo')}")

    # The keys: a key item with Ctrl+Alt+F11; a letter is refused first.
    lista(home, "keysL.zvo", "<Item><command>102</command></Item>")
    salida = ui(["drive", "TFrame_Opciones_Teclas", "--type", "1",
                 f"click:ListBoxDisponibles@{fila(home, 1, 101)}", "answer:key=A", "answer:ok",
                 "answer:key=Ctrl+Alt+F11", "click:BotSeleccionar", "apply"], home)
    check(items(home, "keysL.zvo") == [item(102), item(101, 0xC07A)], f"keys: {items(home, 'keysL.zvo')}")
    check("message: Error, This key cannot be used." in salida, salida)

    # XML: exported from the keys, valid, imported into the left toolbar and read
    # back by a new run.
    ui(["drive", "TFrame_Opciones_Teclas", "--type", "1", "click:MenuExportXML"], home)
    exportado = os.path.join(home, "keysL.zvo.xml")
    check(subprocess.run(["xmllint", "--noout", exportado]).returncode == 0, "xmllint")
    lista(home, "leftL.zvo", "<Item><command>103</command></Item>")
    shutil.copy(exportado, os.path.join(home, "leftL.zvo.xml"))
    ui(["drive", "TFrame_Opciones_Teclas", "--type", "6", "click:MenuImportXML", "apply"], home)
    cargada = config(["cmdfile", "load", "left.zvo"], home).splitlines()[1:-1]
    check(cargada == [item(103), item(102), item(101)], f"import: {cargada}")

    # The key chooser by itself.
    salida = ui(["drive", "TForm_Seleccionar_Tecla", "--key", "0x4041", "--taken", "0x71,0x72", "click:BotOk"], home)
    check("key: 0x4041" in salida, salida)
    salida = ui(["drive", "TForm_Seleccionar_Tecla", "--key", "0x72", "--taken", "0x71,0x72", "click:BotOk"], home)
    check("message: Error, This key is in use!." in salida and "key:" not in salida, salida)

    # The clipboard under Xvfb: a submenu item copied and pasted is written identical.
    if shutil.which("xvfb-run"):
        lista(home, "PopupMapL.zvo", "<Item><name>Sub &amp; more</name><command>-1</command><param>p</param>"
                                     "<icon>i.bmp</icon><Submenu><Item><command>301</command></Item></Submenu></Item>")
        ejecuta(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", os.path.join(BIN, "zarvo-ui"), "drive",
                 "TFrame_Opciones_Teclas", "--type", "13", "click:ListBoxBotones@0", "click:MenuCopiar",
                 "click:MenuPegar", "apply"], home, {"QT_QPA_PLATFORM": "xcb"})
        copia = items(home, "PopupMapL.zvo")
        check(len(copia) == 4 and copia[:2] == copia[2:], f"clipboard: {copia}")

finish()
