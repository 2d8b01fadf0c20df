/*
 * Keeps lists of data fields and converts them to and from a short text. A list owns its entries,
 * and an entry may own a sub-list, which is made at first use and deleted with it. Lee_Texto
 * appends to what the list holds, so a caller who wants a fresh list empties it first.
 */
#include "data/Campos.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

TDatosCampo::~TDatosCampo()
{
    delete subcampos_;
}

TDatosCampo& TDatosCampo::Anyadir_Subcampo(int32_t id_campo)
{
    return Retorna_Subcampos().Anyadir_Campo(id_campo);
}

TCampos& TDatosCampo::Retorna_Subcampos()
{
    if (!subcampos_) subcampos_ = new TCampos;
    return *subcampos_;
}

TDatosCampo& TCampos::Anyadir_Campo(int32_t id)
{
    auto* d = new TDatosCampo(id);
    Inserta(d);
    return *d;
}

int TCampos::Busca_Campo(int32_t id) const
{
    // Places without an entry are skipped, so indices may have gaps.
    for (int i = Primero(); i < Primero() + Num(); i++)
        if (Existe(i) && Elem(i).id == id) return i;
    return -1;
}

void TCampos::Borra_Campo(int32_t id)
{
    int i = Busca_Campo(id);
    if (i >= 0) Borra(i);
}

TDatosCampo* TCampos::Quita_Indice(int indice)
{
    if (!Existe(indice)) return nullptr;
    TDatosCampo* d = &Elem(indice);
    // Quita removes the entry without deleting it, unlike Borra.
    Quita(indice);
    return d;
}

void TCampos::Copia(const TCampos& origen)
{
    // Copying onto itself would empty the source first.
    if (&origen == this) return;
    Vacia();
    for (int i = origen.Primero(); i < origen.Primero() + origen.Num(); i++)
        if (origen.Existe(i)) Anyadir_Campo(origen.Elem(i).id).texto = origen.Elem(i).texto;
}

namespace {

// The integer at the start of the text, as atol reads it, kept within 32 bits.
int32_t Entero_Inicial(std::string_view s)
{
    // strtol needs a terminated text, which a view does not promise.
    std::string parte(s);
    long v = std::strtol(parte.c_str(), nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return int32_t(v);
}

} // namespace

void TCampos::Lee_Texto(const char* texto)
{
    std::string_view resto(texto ? texto : "");
    while (!resto.empty()) {
        size_t coma = resto.find(',');
        std::string_view parte = resto.substr(0, coma);
        resto = coma == std::string_view::npos ? std::string_view() : resto.substr(coma + 1);
        if (parte.empty()) continue;
        size_t dos_puntos = parte.find(':');
        int32_t id = Entero_Inicial(parte.substr(0, dos_puntos));
        if (id < 0) continue;
        int32_t parametro =
            dos_puntos == std::string_view::npos ? -1 : Entero_Inicial(parte.substr(dos_puntos + 1));
        // "3,10:2," gives id 3 with parameter -1 and id 10 with parameter 2.
        Anyadir_Campo(id).parametro = parametro;
    }
}

void TCampos::Retorna_Texto(DString& texto) const
{
    for (int i = Primero(); i < Primero() + Num(); i++) {
        if (!Existe(i)) continue;
        const TDatosCampo& d = Elem(i);
        texto << d.id;
        // A parameter of 0 is not written and reads back as -1.
        if (d.parametro > 0) texto << ':' << d.parametro;
        texto << ',';
    }
}
