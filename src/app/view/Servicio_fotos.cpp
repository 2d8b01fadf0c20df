/*
 * Keeps the table of photo makers and fills a missing maker with one that gives an empty set or
 * null, so those three can be called without a test.
 */
#include "app/view/Servicio_fotos.h"

namespace {

// The photo set without photos.
class TCjtoFotosVacio : public TInterfazCjtoFotos {
public:
    using TInterfazCjtoFotos::TInterfazCjtoFotos;
    void Anyade_Modificados(VectorP<TElementoGPS>&) override {}
    void Pinta(IDC_ZarvoGPS&) override {}
};

TInterfazCjtoFotos* Crea_Cjto_Fotos_Vacio(TElementoGPS* padre)
{
    return new TCjtoFotosVacio(padre);
}

TElementoGPS* Sin_Elemento(TElementoGPS*)
{
    return nullptr;
}

// Built on first use, so an install made during static initialisation finds it ready.
TFabricaFotos& Fabrica()
{
    static TFabricaFotos fabrica{Crea_Cjto_Fotos_Vacio, Sin_Elemento, Sin_Elemento};
    return fabrica;
}

} // namespace

void Instala_Fabrica_Fotos(const TFabricaFotos& nueva)
{
    TFabricaFotos& f = Fabrica();
    f.Crea_Cjto_Fotos = nueva.Crea_Cjto_Fotos ? nueva.Crea_Cjto_Fotos : Crea_Cjto_Fotos_Vacio;
    f.Crea_Fotos = nueva.Crea_Fotos ? nueva.Crea_Fotos : Sin_Elemento;
    f.Crea_Foto = nueva.Crea_Foto ? nueva.Crea_Foto : Sin_Elemento;
    // This one gets no replacement and may be null, so callers test it first.
    f.Balizas_De_Fotos = nueva.Balizas_De_Fotos;
}

const TFabricaFotos& Fabrica_Fotos()
{
    return Fabrica();
}
