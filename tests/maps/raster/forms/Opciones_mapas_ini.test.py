#!/usr/bin/env python3
"""The two map pages of the options dialog, read back from gps.ini with configparser:
what Apply writes, what is written at once, and the whole-number edits that refuse
anything else."""

from formas_prueba import check, drive, finish, settings, write_settings

write_settings("[Mapa]\nNum_Max_Mapas=3\nPintar_Calibracion=1\nMaximum_MegaRAM_for_Maps=50\n"
               "[Directorios]\nuse_cache_webmaps=1\n")

# Loading the page switches the calibration points off, even when then cancelled;
# unchecking the cache writes at once, so cancel keeps it off.
drive("TFrame_Opciones_Mapa", "check:CheckBoxCachear=0", "cancel")
check(settings("Mapa").get("Pintar_Calibracion") == "0", f"calibration points: {settings('Mapa')}")
check(settings("Directorios").get("use_cache_webmaps") == "0", f"cache at once: {settings('Directorios')}")

out = drive("TFrame_Opciones_Mapa", "type:EditMaxMapas2D=abc", "type:EditMemoriaMaximaMapas=200",
            "type:LabeledEditSizeCacheWebMaps=12x", "check:CheckBoxHalftone=1", "accept")
mapa = settings("Mapa")
check(mapa.get("Num_Max_Mapas") == "3", f"'abc' taken as the map count: {mapa}")
check(mapa.get("Maximum_MegaRAM_for_Maps") == "200" and mapa.get("Pintar_mapas_halftone") == "1",
      f"apply: {mapa}")
check(settings("Directorios").get("MaxCacheWebMaps", "100") == "100", "'12x' taken as the cache size")
check(sum("message:" in line and "abc" in line for line in out) == 1, f"no message for 'abc': {out}")
drive("TFrame_Opciones_Mapa", "type:EditMaxMapas2D= 5", "accept")
check(settings("Mapa").get("Num_Max_Mapas") == "5", f"map count: {settings('Mapa')}")

# Map folders: a folder typed into the empty first row is kept when a button takes
# the grid back, written at once with the frame folder emptied; the rescan choice is
# written as soon as it is chosen. The one folder left is not removed.
write_settings("[Directorios]\nDir_Mapas_Marcos=/old\n")
drive("TFrame_Opciones_Carpetas_Mapas", "cell:StringGridDirsMapas@0,1=/maps/one",
      "click:StringGridDirsMapas@0", "click:ButtonEliminarDirMapa", "select:ComboBoxScan=2", "cancel")
d = settings("Directorios")
check(d.get("Maps2") == "/maps/one" and d.get("Dir_Mapas_Marcos", "") == "", f"folders: {d}")
check(settings("Mapa").get("Scan_forMaps_Interval") == "168:00:00", f"interval: {settings('Mapa')}")
# A folder typed and kept by OK alone.
drive("TFrame_Opciones_Carpetas_Mapas", "cell:StringGridDirsMapas@0,1=/maps/two", "accept")
check(settings("Directorios").get("Maps2") == "/maps/two", f"typed folder on OK: {settings('Directorios')}")
finish()
