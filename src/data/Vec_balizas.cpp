/*
 * Holds the waypoint sets and decides what a drop onto them does. A dropped set joins the list as
 * a further file; a loose waypoint goes into the first file, which is made when there is none, and
 * is refused once there are two or more. Loops run from Primero() to Num() and skip slots for
 * which Existe() is false. Field 1801, answered and set here, is a program setting and not data of
 * the sets.
 */
#include "data/Vec_balizas.h"

#include "base/Config_base.h"
#include "base/Vector_comandas.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Cjto_balizas.h"

TVecBalizas::TVecBalizas() : TElementoGPS(Tipo_Vec_Balizas, nullptr)
{
    fichero = "Balizas";
}

TVecBalizas::~TVecBalizas()
{
    balizas.Vacia();
}

void TVecBalizas::Vacia()
{
    balizas.Vacia();
}

bool TVecBalizas::Retorna_Val_Campo_Global(int id, TValCampo& v, bool unidades_base, bool con_unidad)
{
    // Cleared first, so a caller asking for another field gets an empty value along with the
    // false.
    v.texto = "";
    v.valor = 0;
    if (id != 1801) return false;
    v.valor = Config_Base().Multiples_WaypointFiles ? 1 : 0;
    Formatea_Val_Campo(id, v, unidades_base, con_unidad);
    return true;
}

void TVecBalizas::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    for (int i = Primero(); i < Num(); i++)
        if (Existe(i)) hijos.Inserta(&Balizas(i));
}

// Answers whether there are children and not how many: three files give 1, as does a single named
// one.
int TVecBalizas::Num_Hijos()
{
    if (Num() == 0) return 0;
    if (Num() == 1) return Existe(0) && !Balizas(0).fichero.Es_Vacia() ? 1 : 0;
    return 1;
}

TDibIGyMask* TVecBalizas::Retorna_Icono(int& indice, TStringNomFitx&)
{
    indice = 4;
    return nullptr;
}

void TVecBalizas::Retorna_Campos(TCampos& campos)
{
    campos.Anyadir_Campo(1801);
}

bool TVecBalizas::Campo_Editable(int)
{
    return true;
}

bool TVecBalizas::Mueve_Hijo(TElementoGPS* hijo, int desplazamiento)
{
    if (!hijo || hijo->Tipo() != Tipo_Balizas) return false;
    const int i = balizas.Indice(static_cast<TBalizas*>(hijo));
    if (i < 0) return false;
    if (desplazamiento < 0 && i > Primero()) {
        balizas.Intercambia(i, i - 1);
        return true;
    }
    // With three files the last has i = 2, and 2 < 2 fails, so it stays put; a larger offset still
    // moves a single place.
    if (desplazamiento >= 1 && i < Num() - 1) {
        balizas.Intercambia(i, i + 1);
        return true;
    }
    return false;
}

bool TVecBalizas::Admite_Soltar(TElementoGPS* arrastrado, bool)
{
    if (!arrastrado) return false;
    if (arrastrado->Tipo() == Tipo_Balizas) return true;
    // Must agree with the Num() < 2 test in Anyade_Elemento, or a drop would be offered and then
    // refused.
    return arrastrado->Tipo() == Tipo_Baliza && Num() <= 1;
}

TBalizas& TVecBalizas::Primer_Fichero()
{
    if (Num() == 0) {
        auto* b = new TBalizas(this);
        b->Marca_Modificado();
        balizas.Inserta(b);
    }
    return Balizas(Primero());
}

bool TVecBalizas::Anyade_Elemento(TElementoGPS* elemento, int reservado, DString& error)
{
    if (!elemento) return false;
    if (elemento->Tipo() == Tipo_Balizas) {
        // An empty placeholder without a name gives way to the file dropped.
        if (Num() == 1 && Balizas(Primero()).Num_Balizas() == 0 && Balizas(Primero()).fichero.Es_Vacia())
            balizas.Vacia();
        if (elemento->fichero.Es_Vacia()) elemento->Nombre_Por_Defecto();
        balizas.Inserta(static_cast<TBalizas*>(elemento));
        elemento->Pon_Padre(this);
        return true;
    }
    if (elemento->Tipo() == Tipo_Baliza && Num() < 2)
        return Primer_Fichero().Anyade_Elemento(elemento, reservado, error);
    return false;
}

bool TVecBalizas::Quita_Hijo(TElementoGPS* hijo)
{
    // The type code is what makes the static_cast valid; null and other kinds become -1.
    const int i = hijo && hijo->Tipo() == Tipo_Balizas ? balizas.Indice(static_cast<TBalizas*>(hijo)) : -1;
    if (i < 0) return false;
    balizas.Quita(i);
    return true;
}

int TVecBalizas::Tipo_Hijos()
{
    return Tipo_Balizas;
}

int TVecBalizas::Comandas_Extra()
{
    return 4;
}

bool TVecBalizas::Anyade_Comandas_Menu(TVectorComandas& comandas, int)
{
    for (int id : {402, 413, 414, 151}) comandas.Anyadir_Comanda(id);
    return true;
}

void TVecBalizas::Asigna_Val_Campo_Texto(int id, const char*, double numero)
{
    if (id == 1801) Config_Base().Multiples_WaypointFiles.Pon(numero != 0);
}

int TVecBalizas::Busca_Nombre(const char* nombre) const
{
    for (int i = Primero(); i < Num(); i++)
        if (Existe(i) && Compara_Sin_Mayusculas(Balizas(i).fichero.c_str(), nombre ? nombre : "") == 0) return i;
    return -1;
}

// The order of the files decides, not the distance: a hit in the first file hides a nearer
// waypoint in the second.
TBaliza* TVecBalizas::Busca_Baliza_Cerca(const TPuntoCoord& posicion)
{
    for (int i = Primero(); i < Num(); i++)
        if (Existe(i))
            if (TBaliza* b = Balizas(i).Baliza_Proxima(posicion)) return b;
    return nullptr;
}
