#include "base/Vector_comandas.h"

namespace {

const TCatalogoComandas* catalogo_comandas = nullptr;

} // namespace

void Instala_Catalogo_Comandas(const TCatalogoComandas* catalogo)
{
    catalogo_comandas = catalogo;
}

const TCatalogoComandas* Catalogo_Comandas()
{
    return catalogo_comandas;
}

// --- TItemComanda ---

TItemComanda::~TItemComanda()
{
    delete Submenu;
}

void TItemComanda::Copia(const TItemComanda& other)
{
    if (this == &other) return;
    Comanda = other.Comanda;
    Tecla = other.Tecla;
    Nombre = other.Nombre;
    Parametro = other.Parametro;
    Por_Defecto = other.Por_Defecto;
    Version_Novedad = other.Version_Novedad;
    Archivo_Icono = other.Archivo_Icono;
    delete Submenu;
    Submenu = nullptr;
    if (other.Submenu) {
        Submenu = new TVectorComandas;
        Submenu->Anyade_Copias(*other.Submenu);
    }
}

DString TItemComanda::Retorna_Nombre() const
{
    if (!Nombre.Es_Vacia()) return Nombre;
    return catalogo_comandas ? catalogo_comandas->Nombre(Comanda) : DString("!!!!");
}

// --- TVectorComandas ---

TVectorComandas::TVectorComandas(const char* base_name, bool ppc) : TVectorComandas()
{
    Nombre_Archivo = base_name;
    Es_PPC = ppc;
    if (!ppc) Nombre_Archivo.Anyade_Al_Nombre("L");
}

int TVectorComandas::Anyadir_Comanda(int32_t id, bool por_defecto, const char* nombre, const char* parametro,
                                     const char* icono)
{
    if (por_defecto)
        for (int i = 0; i < Num(); i++) Elem(i).Por_Defecto = false;
    auto* item = new TItemComanda(id);
    item->Por_Defecto = por_defecto;
    item->Nombre = nombre;
    item->Parametro = parametro;
    item->Archivo_Icono = icono;
    return Inserta(item);
}

int TVectorComandas::Anyadir_Submenu(const char* nombre, TVectorComandas* submenu)
{
    auto* item = new TItemComanda(-1);
    item->Nombre = nombre;
    item->Submenu = submenu;
    return Inserta(item);
}

int TVectorComandas::Busca_Comanda(int32_t id) const
{
    for (int i = 0; i < Num(); i++)
        if (Elem(i).Comanda == id) return i;
    return -1;
}

int32_t TVectorComandas::Tecla_Comanda(int32_t id) const
{
    const int i = Busca_Comanda(id);
    return i < 0 ? 0 : Elem(i).Tecla;
}

int32_t TVectorComandas::Comanda_Defecto() const
{
    for (int i = 0; i < Num(); i++)
        if (Elem(i).Por_Defecto) return Elem(i).Comanda;
    return -1;
}

void TVectorComandas::Anyade_Copias(const TVectorComandas& other)
{
    for (int i = 0; i < other.Num(); i++) {
        auto* item = new TItemComanda;
        item->Copia(other.Elem(i));
        Inserta(item);
    }
}

void TVectorComandas::Copia(const TVectorComandas& other)
{
    Nombre_Archivo = other.Nombre_Archivo;
    Es_PPC = other.Es_PPC;
    Modificado = other.Modificado;
    Version_Programa = other.Version_Programa;
    Anyade_Copias(other);
}
