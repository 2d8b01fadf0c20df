#pragma once
// The track-upload service's addresses and its upload: the index and logbook
// addresses under the service host, the remote name of an upload, and the FTP
// upload of a saved flight followed by the service's notification.

#include "base/Dstring.h"

#include <atomic>

class TMonitorProc;
class TVolGPS;

// "http://" + the service host + "/trazium/".
DString Base_Trazium();
// The client's query text (version and interface language).
DString Consulta_Cliente_Trazium(int idioma);
DString Url_Indice_Trazium(int idioma);
// A logbook's name cut before a ".zip" that is not first.
DString Base_Libro_Trazium(const char* nombre);
// The archive of a logbook: its base name plus ".zip"; base receives it (the
// archive's member is base + ".MDB").
DString Url_Libro_Trazium(const char* nombre, int idioma, DString& base);
// 64 random bits as 16 hexadecimal digits, "_" and the bare file name of local.
DString Nombre_Remoto_Trazium(const char* local);
DString Url_Aviso_Trazium(const char* remoto, const char* email);
// Uploads local under remoto to the upload account of the settings (host, user,
// password) and notifies the service; false with the first failing step's text.
// The upload is passive FTP over TLS when the server offers it (required by
// Trazium_FTP_TLS_Required); sin_cifrar, when given, is set once connected over a
// plain link.
bool Envia_Fichero_Trazium(const char* local, const char* remoto, const char* email, TMonitorProc* monitor,
                           DString& error, std::atomic<bool>* sin_cifrar = nullptr);
// The flight saved as an IGC file with the program's own security record; a save
// that leaves a warning counts as failed.
bool Guarda_IGC_Trazium(TVolGPS& vuelo, const char* fichero, DString& error);
