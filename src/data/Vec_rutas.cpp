/*
 * Holds the routes and sorts out what is dropped or loaded into them. A route joins the list as it
 * is; a loose waypoint goes to the first route, made on demand, and only while there are fewer
 * than two. Navigation routes are recognised by their attached road route, and for deletion also
 * by file name.
 */
#include "data/Vec_rutas.h"

#include "base/Vector_comandas.h"
#include "data/Ruta.h"

TVecRutas::TVecRutas() : TElementoGPS(Tipo_Vec_Rutas, nullptr)
{
    fichero = "Rutas";
}

TVecRutas::~TVecRutas()
{
    rutas.Vacia();
}

void TVecRutas::Vacia()
{
    rutas.Vacia();
}

void TVecRutas::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    for (int i = Primero(); i < Num(); i++)
        if (Existe(i)) hijos.Inserta(&Ruta(i));
}

int TVecRutas::Num_Hijos()
{
    return Num();
}

TDibIGyMask* TVecRutas::Retorna_Icono(int& indice, TStringNomFitx&)
{
    indice = 5;
    return nullptr;
}

bool TVecRutas::Admite_Soltar(TElementoGPS* arrastrado, bool)
{
    return arrastrado && arrastrado->Tipo() == Tipo_Baliza && Num() <= 1;
}

bool TVecRutas::Anyade_Elemento(TElementoGPS* elemento, int reservado, DString& error)
{
    if (!elemento) return false;
    if (elemento->Tipo() == Tipo_Ruta) {
        rutas.Inserta(static_cast<TRuta*>(elemento));
        elemento->Pon_Padre(this);
        return true;
    }
    if (elemento->Tipo() != Tipo_Baliza || Num() >= 2) return false;
    if (Num() == 0) {
        auto* r = new TRuta(this);
        r->Marca_Modificado();
        rutas.Inserta(r);
    }
    return Ruta(Primero()).Anyade_Elemento(elemento, reservado, error);
}

int TVecRutas::Tipo_Hijos()
{
    return Tipo_Ruta;
}

int TVecRutas::Comandas_Extra()
{
    return 4;
}

bool TVecRutas::Anyade_Comandas_Menu(TVectorComandas& comandas, int)
{
    for (int id : {151, 806}) comandas.Anyadir_Comanda(id);
    return true;
}

int TVecRutas::Anyadir_Ruta(TRuta* ruta, int indice)
{
    const int i = rutas.Inserta(ruta, indice);
    // Sub-routes move to the top level one by one, each leaving its old list before it enters this
    // one. With A and B in the list, inserting R with sub-routes S1 and S2 at 0 gives R, A, B, S1,
    // S2 and answers 0.
    if (ruta->subrutas) {
        VectorP<TRuta>& sub = *ruta->subrutas;
        while (sub.Num() > 0) {
            TRuta* r = &sub.Elem(sub.Primero());
            sub.Quita(sub.Primero());
            rutas.Inserta(r);
        }
        ruta->subrutas.reset();
    }
    return i;
}

TRuta* TVecRutas::Ruta_Navegacion() const
{
    for (int i = Primero(); i < Num(); i++)
        if (Existe(i) && Ruta(i).ruta_carretera) return &Ruta(i);
    return nullptr;
}

void TVecRutas::Borra_Rutas_Navegacion()
{
    // From the end, because each Borra moves the later routes down one place.
    for (int i = Num() - 1; i >= Primero(); i--)
        if (Existe(i) && (Ruta(i).ruta_carretera || Ruta(i).fichero.Nombre() == nombre_navegacion)) rutas.Borra(i);
}
