// The main window's dialogs take their captions from the shipped language file.
#include "common/Entorno_prueba.h"

ZARVO_ENTORNO_PRUEBA("mainwindow")
