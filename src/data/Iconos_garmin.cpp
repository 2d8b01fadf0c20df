/*
 * Translates symbol names to and from device and format codes by scanning one constant table. The
 * lookups go through Busca, which takes a test and returns a pointer into the table or null; each
 * method then applies its own fallback. Lookups by program name share Por_Nombre, except the
 * Magellan one, which puts a further condition on the row.
 */
#include "data/Iconos_garmin.h"

#include <iterator>

namespace {

constexpr TGarminIcon Filas[] = {
#include "data/Iconos_garmin_tabla.inc"
};

// The first row that the test accepts, null when none.
template <class F> const TGarminIcon* Busca(F acepta)
{
    for (const TGarminIcon& f : Filas)
        if (acepta(f)) return &f;
    return nullptr;
}

const TGarminIcon* Por_Nombre(const char* nombre)
{
    // A null name is searched as an empty text, so callers need no check of their own.
    const char* n = nombre ? nombre : "";
    return Busca([n](const TGarminIcon& f) { return Compara_Sin_Mayusculas(f.nombre, n) == 0; });
}

} // namespace

int TGarminIcons::Num()
{
    return int(std::size(Filas));
}

const TGarminIcon& TGarminIcons::Fila(int i)
{
    // The index is not checked: i must lie between 0 and Num() - 1.
    return Filas[i];
}

DString TGarminIcons::Nombre_Por_Id(int id)
{
    if (const TGarminIcon* f = Busca([id](const TGarminIcon& f) { return f.id == id; })) return f->nombre;
    DString texto("_garminID");
    texto << id;
    return texto;
}

int TGarminIcons::Id_Por_Nombre(const char* nombre)
{
    const TGarminIcon* f = Por_Nombre(nombre);
    return f ? f->id : 18;
}

int TGarminIcons::Codigo_D103_Por_Nombre(const char* nombre)
{
    const TGarminIcon* f = Por_Nombre(nombre);
    // A row without a D103 code holds -1, which must not reach the caller: it gives 0, as an
    // unknown name does.
    return f && f->d103 >= 0 ? f->d103 : 0;
}

DString TGarminIcons::Nombre_Por_Codigo_D103(int codigo)
{
    // Rows without a code hold -1, so a negative codigo would match the first of them; the test on
    // codigo rules that out.
    const TGarminIcon* f = Busca([codigo](const TGarminIcon& f) { return codigo >= 0 && f.d103 == codigo; });
    return f ? DString(f->nombre) : DString();
}

DString TGarminIcons::Nombre_Por_Codigo_Ozi(int numero)
{
    const TGarminIcon* f = Busca([numero](const TGarminIcon& f) { return numero >= 0 && f.ozi == numero; });
    return f ? DString(f->nombre) : DString();
}

DString TGarminIcons::Nombre_Por_Nombre_Alternativo(const char* alternativo)
{
    const char* a = alternativo ? alternativo : "";
    const TGarminIcon* f =
        Busca([a](const TGarminIcon& f) { return Compara_Sin_Mayusculas(f.alternativo, a) == 0; });
    return f ? f->nombre : a;
}

int TGarminIcons::Codigo_MLR_Por_Nombre(const char* nombre)
{
    const TGarminIcon* f = Por_Nombre(nombre);
    return f ? f->mlr : '5';
}

DString TGarminIcons::Nombre_Por_Codigo_MLR(int codigo)
{
    if (const TGarminIcon* f =
            Busca([codigo](const TGarminIcon& f) { return codigo >= 0 && f.mlr == codigo; }))
        return f->nombre;
    DString texto;
    texto << char(codigo);
    return texto;
}

DString TGarminIcons::Codigo_Magellan_Por_Nombre(const char* nombre)
{
    const char* n = nombre ? nombre : "";
    // Rows without a Magellan code are passed over inside the search, so a later row of the same
    // name that has one can still answer.
    const TGarminIcon* f =
        Busca([n](const TGarminIcon& f) { return f.magellan && Compara_Sin_Mayusculas(f.nombre, n) == 0; });
    return f ? f->magellan : "ai";
}

DString TGarminIcons::Nombre_Por_Codigo_Magellan(const char* codigo)
{
    const std::string_view c(codigo ? codigo : "");
    const TGarminIcon* f = Busca([c](const TGarminIcon& f) { return f.magellan && c == f.magellan; });
    return f ? DString(f->nombre) : DString();
}
