/*
 * Holds the table of vector layer makers, which answer null until others are installed, and
 * converts addresses to and from text. An address is filled from key=value entries and printed
 * from its fields as one line, with the kilometre point formatted by its own method.
 */
#include "app/view/Servicio_mapas_vectoriales.h"

#include "base/Diccionario_ulx.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

TElementoGPS* Sin_Capa(TElementoGPS*)
{
    return nullptr;
}

TFabricaMapasVectoriales& Fabrica()
{
    // Capas_Globales gets no value here and starts null, so unlike the two makers it must be
    // tested before a call.
    static TFabricaMapasVectoriales fabrica{Sin_Capa, Sin_Capa};
    return fabrica;
}

// The gap follows the part, so the next one needs no check and an empty part leaves no gap.
void Anyade_Parte(DString& texto, const DString& parte)
{
    texto += parte;
    if (!parte.Es_Vacia()) texto += "  ";
}

} // namespace

// A pk of 7 with metres unset (-1) gives "7+000"; pk 0 with 500 metres gives "0.5"; pk 0 without
// metres gives false.
bool TGeoCode::Retorna_Texto_PK(DString& texto) const
{
    texto = DString();
    // Metres not set (a post read from a text) count as the post itself.
    if (pk >= 1)
        texto.Formatea("%d+%03d", pk, static_cast<int>(std::max(pk_metres, 0.0)));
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
        // The result can be ignored because a failure leaves pk_texto empty.
        Retorna_Texto_PK(pk_texto);
        texto += pk_texto;
    }
    if (!place.Es_Vacia()) {
        if (!texto.Es_Vacia()) texto += " ";
        texto += place;
    }
    return !texto.Es_Vacia();
}

void TGeoCode::Lee_Texto(const char* texto)
{
    TDiccionarioULX d;
    d.Lee_De_Texto(texto, ";\r\n");
    Inicializa();
    const std::pair<const char*, DString*> textos[] = {{"country", &country}, {"city", &city},
                                                       {"postcode", &postcode}, {"street", &street},
                                                       {"prefix", &prefix}, {"street_short", &street_short},
                                                       {"suffix", &suffix}};
    for (const auto& [clave, campo] : textos) *campo = d.Valor(clave);
    // from_chars reads the C form whatever the locale; a decimal comma is a point.
    std::string v = d.Valor("pk").Std();
    if (!v.empty()) {
        std::replace(v.begin(), v.end(), ',', '.');
        // from_chars takes neither leading blanks nor a plus sign, so they are skipped: "+12,7" is
        // read as 12.7 and stored as 12.
        const char* p = v.c_str() + std::strspn(v.c_str(), " \t+");
        double x = 0;
        std::from_chars(p, v.c_str() + v.size(), x);
        pk = int32_t(x);
    }
    const std::string n = d.Valor("streetnum").Std();
    const char* q = n.c_str() + std::strspn(n.c_str(), " \t+");
    // An empty or unreadable number leaves 0, not the -1 of the reset; Retorna_Texto prints
    // neither, as it needs at least 1.
    int32_t numero = 0;
    std::from_chars(q, n.c_str() + n.size(), numero);
    streetnum = numero;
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
