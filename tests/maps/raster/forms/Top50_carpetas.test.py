#!/usr/bin/env python3
"""The TOP50 folders dialog writes [Directorios] Path_TOP50_maps from its grid on OK
only: a folder typed into the empty first row is stored, Cancel keeps the setting."""

from formas_prueba import check, drive, finish, settings, write_settings

write_settings("[Directorios]\nPath_TOP50_maps=\n")
drive("TForm_TOP50_Folders", "cell:StringGridDirsMapas@0,1=/top50/a", "cancel")
check(settings("Directorios").get("Path_TOP50_maps", "") == "", f"cancel: {settings('Directorios')}")
drive("TForm_TOP50_Folders", "cell:StringGridDirsMapas@0,1=/top50/a", "accept")
check(settings("Directorios").get("Path_TOP50_maps") == "/top50/a", f"OK: {settings('Directorios')}")
# With two folders the current one is removed, and OK stores the rest.
write_settings("[Directorios]\nPath_TOP50_maps=/x;/y\n")
drive("TForm_TOP50_Folders", "click:StringGridDirsMapas@0", "click:ButtonEliminarDirMapa", "accept")
check(settings("Directorios").get("Path_TOP50_maps") == "/y", f"remove: {settings('Directorios')}")
finish()
