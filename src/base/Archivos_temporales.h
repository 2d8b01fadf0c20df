#pragma once
// TGestorArchivosTemporales: hands out names of temporary files in the folder of the
// setting Temporal and deletes the files it handed out when it ends. The program has
// one, GestorTemporales, which lives for the whole run.

#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"

#include <cstdint>
#include <mutex>

class TGestorArchivosTemporales {
public:
    TGestorArchivosTemporales() = default;
    // Deletes every registered file, the last registered first.
    ~TGestorArchivosTemporales();
    TGestorArchivosTemporales(const TGestorArchivosTemporales&) = delete;
    TGestorArchivosTemporales& operator=(const TGestorArchivosTemporales&) = delete;

    // Creates a new empty file "TEMP" + number + "-" + six random characters + "." +
    // extension in the temporary folder, which no one else can have taken, and
    // registers it. The number continues from the setting num_temp and skips numbers
    // that files of this extension left by earlier runs still use; the next number
    // is stored back. When the folder cannot take the file, the name "TEMP" +
    // number + "." + extension in it is returned, so that the caller's own creation
    // reports the folder.
    TStringNomFitx Nuevo_Archivo(const char* extension);
    // The file-name part of ruta placed in the temporary folder, registered.
    TStringNomFitx Nombre_Temporal(const char* ruta);
    // Deletes a registered file and forgets it; other paths are left alone.
    void Borra_Archivo(const char* ruta);
    // Renames a registered file on disk and registers the new name in its place.
    void Renombra_Archivo(const char* viejo, const char* nuevo);

private:
    int Primer_Numero_Libre(const TStringNomFitx& carpeta, const DString& extension);

    std::mutex bloqueo_;
    Vector<TStringNomFitx> archivos_{10, 10};
    int32_t contador_ = 0; // 0 until loaded from the setting
};

extern TGestorArchivosTemporales GestorTemporales;
