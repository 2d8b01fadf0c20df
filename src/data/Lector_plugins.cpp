/*
 * Keeps one process-wide pointer to a reader, which is not owned here, and passes text through a
 * temporary file to readers that take an open file.
 */
#include "data/Lector_plugins.h"

#include "base/Archivos_temporales.h"
#include "base/Fichero_ulx.h"

#include <atomic>

namespace {
std::atomic<TLectorFicherosPlugIn*> Lector{nullptr};
}

void Instala_Lector_PlugIns(TLectorFicherosPlugIn* lector)
{
    Lector = lector;
}

TLectorFicherosPlugIn* Lector_PlugIns()
{
    return Lector;
}

bool Lee_Texto_Como_Fichero(const DString& texto, const char* extension, DString& error,
                            const std::function<bool(TFicheroULX&)>& lector)
{
    const TStringNomFitx temporal = GestorTemporales.Nuevo_Archivo(extension);
    bool ok;
    {
        TFicheroULX f;
        ok = f.Abre(temporal.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_TEXTO);
        if (ok) {
            f << texto;
            // Closing counts as part of the write: if it fails, the reader does not run.
            ok = f.Cierra();
        }
        if (!ok) error = f.Error();
    }
    if (ok) {
        TFicheroULX f;
        ok = f.Abre(temporal.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO);
        if (!ok)
            error = f.Error();
        else
            ok = lector(f);
    }
    // Both file objects have left their scopes by now, and this point is reached whether writing,
    // opening or reading failed.
    GestorTemporales.Borra_Archivo(temporal.c_str());
    return ok;
}
