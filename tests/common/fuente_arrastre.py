"""A drag source as a desktop file manager offers one: a small GTK window titled
"Drag source" that drags the files given when the mouse is pressed in it, prints
"drag end" once the drag is over and ends. Run with Debian's /usr/bin/python3."""

import os
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

uris = ["file://" + os.path.abspath(f) for f in sys.argv[1:]]
ventana = Gtk.Window(title="Drag source")
ventana.set_default_size(120, 80)
caja = Gtk.EventBox()
ventana.add(caja)
caja.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
caja.drag_source_add_uri_targets()
caja.connect("drag-data-get", lambda _w, _c, datos, _i, _t: datos.set_uris(uris))


def fin(*_):
    print("drag end", flush=True)
    Gtk.main_quit()


caja.connect("drag-end", fin)
ventana.connect("destroy", Gtk.main_quit)
ventana.show_all()
Gtk.main()
