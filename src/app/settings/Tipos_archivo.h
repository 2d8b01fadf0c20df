#pragma once
// The program's file types and their registration with the desktop of this user.

#include "base/Dstring.h"

#include <vector>

struct TTipoArchivoZarvo {
    const char* extension;
    const char* clave;
    int icono; // index in the program's icon library
    const char* descripcion;
};

// The nine types the program registers, in order.
const std::vector<TTipoArchivoZarvo>& Tipos_Archivo_Zarvo();
// The MIME type of a type key: "application/x-" and the key in lower case with
// "." as "-" ("ZarvoGPS.track.2" gives "application/x-zarvogps-track-2").
DString Tipo_Mime(const char* clave);
// The program's icon library: the folder "zarvoicons" of the program folder, whose
// icon N is "N.svg".
DString Fichero_Iconos_Zarvo();

// Registers one file type for this user: its MIME type with the description and the
// icon of the library, opened by default with programa (the program path as it was
// started). False with an error text.
bool Registra_Tipo_Archivo(const char* extension, const char* clave, const char* fichero_iconos, int indice_icono,
                           const char* descripcion, const char* programa, DString& error);
// The nine types in order with the program's icon library; stops at the first
// failure, with its error text.
bool Registra_Tipos_Archivo_Zarvo(const char* programa, DString& error);
