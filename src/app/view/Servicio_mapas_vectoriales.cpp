#include "app/view/Servicio_mapas_vectoriales.h"

namespace {

TElementoGPS* Sin_Capa(TElementoGPS*)
{
    return nullptr;
}

TFabricaMapasVectoriales& Fabrica()
{
    static TFabricaMapasVectoriales fabrica{Sin_Capa, Sin_Capa};
    return fabrica;
}

void Anyade_Parte(DString& texto, const DString& parte)
{
    texto += parte;
    if (!parte.Es_Vacia()) texto += "  ";
}

} // namespace

bool TGeoCode::Retorna_Texto_PK(DString& texto) const
{
    texto = DString();
    if (pk >= 1)
        texto.Formatea("%d+%03d", pk, static_cast<int>(pk_metres));
    else if (pk_metres > 0.0001)
        texto.Formatea("%.1f", pk_metres * 0.001);
    else
        return false;
    return true;
}

bool TGeoCode::Retorna_Texto(DString& texto) const
{
    texto = DString();
    Anyade_Parte(texto, country);
    Anyade_Parte(texto, city);
    Anyade_Parte(texto, street);
    if (streetnum >= 1) {
        DString numero;
        numero.Formatea("%d", streetnum);
        Anyade_Parte(texto, numero);
    }
    if ((pk >= 0 || pk_metres > -0.5) && !street.Es_Vacia()) {
        DString pk_texto;
        Retorna_Texto_PK(pk_texto);
        texto += pk_texto;
    }
    if (!place.Es_Vacia()) {
        if (!texto.Es_Vacia()) texto += " ";
        texto += place;
    }
    return !texto.Es_Vacia();
}

void Instala_Fabrica_Mapas_Vectoriales(const TFabricaMapasVectoriales& nueva)
{
    TFabricaMapasVectoriales& f = Fabrica();
    f.Crea_Capa_Polilineas = nueva.Crea_Capa_Polilineas ? nueva.Crea_Capa_Polilineas : Sin_Capa;
    f.Crea_Capas_Polilineas = nueva.Crea_Capas_Polilineas ? nueva.Crea_Capas_Polilineas : Sin_Capa;
    f.Capas_Globales = nueva.Capas_Globales;
}

const TFabricaMapasVectoriales& Fabrica_Mapas_Vectoriales()
{
    return Fabrica();
}
