/*
 * Hands out the field answers through one shared atomic pointer, with a constant object standing
 * in while it is null. The installed object is not owned and must outlive its use.
 */
#include "drawing/Info_campos.h"

#include "base/Dstring.h"

#include <atomic>

namespace {

class TInfoCamposSinCatalogo : public TInfoCamposDibujo {
public:
    void Nombre_Campo(int, DString& texto) const override { texto = "Error"; }
    void Nombre_Unidad_Campo(int, DString& texto) const override { texto = ""; }
    int Tipo_Unidad_Campo(int) const override { return 0; }
    int Decimales_Campo(int) const override { return 1; }
};

const TInfoCamposSinCatalogo sin_catalogo;
std::atomic<const TInfoCamposDibujo*> instalada{nullptr};

} // namespace

const TInfoCamposDibujo& Info_Campos_Dibujo()
{
    // A single load keeps the test and the dereference on the same pointer.
    const TInfoCamposDibujo* info = instalada;
    return info ? *info : sin_catalogo;
}

void Instala_Info_Campos_Dibujo(const TInfoCamposDibujo* info)
{
    instalada = info;
}
