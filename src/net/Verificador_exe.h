#pragma once
// Verifica_Instalador: whether a downloaded installer carries the maker's update
// signature (its last 128 bytes: an RSA PKCS #1 v1.5 signature over the SHA-1 of
// the bytes before them).

#include "base/Dstring.h"

// The update key: the PEM file of the setting Internet/Update_Key_File, a bare
// name in the program folder, an absolute path as it is.
DString Fichero_Clave_Actualizacion();
// With a null key file, the update key.
bool Verifica_Instalador(const char* fichero, const char* fichero_clave = nullptr);
