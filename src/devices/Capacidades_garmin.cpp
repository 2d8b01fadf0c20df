/*
 * Works out which record and protocol numbers apply to a receiver, either from its protocol array
 * or from file entries found by product id. Number fields hold a full number such as 201, with -1
 * for none. Inicializa sets the baseline and Actualiza lays one array entry at a time over it, so
 * the defaults must come first. The entries live in one shared list that is filled on first use,
 * and a lookup copies the matching entry over the defaults.
 */
#include "devices/Capacidades_garmin.h"

#include "base/Nom_fitx.h"
#include "devices/Error_pr.h"

#include <mutex>

void TProtCaps::Propiedades(TVecProps& props, int)
{
    // Fields without a line here, such as A3XX and D80X, are not exchanged as properties.
    props.Inserta(new TPropT<int32_t>(Producto, "id"), -1);
    props.Inserta(new TPropT<int32_t>(D1XX, "D1XX"), -1);
    props.Inserta(new TPropT<int32_t>(D20X, "D20X"), -1);
    props.Inserta(new TPropT<int32_t>(D21X, "D21X"), -1);
    props.Inserta(new TPropT<int32_t>(D30X, "D30X"), -1);
    props.Inserta(new TPropT<int32_t>(D31X, "D31X"), -1);
    props.Inserta(new TPropT<int32_t>(L0XX, "L0XX"), -1);
    props.Inserta(new TPropT<int32_t>(A2XX, "A2XX"), -1);
    props.Inserta(new TPropT<int32_t>(A5XX, "A5XX"), -1);
    props.Inserta(new TPropT<int32_t>(D50X, "D50X"), -1);
    props.Inserta(new TPropT<int32_t>(D60X, "D60X"), -1);
}

void TProtCaps::Inicializa()
{
    Producto = -1;
    D1XX = 100;
    D20X = 201;
    D21X = -1;
    D30X = 300;
    D31X = -1;
    D50X = -1;
    D60X = 600;
    D80X = -1;
    L0XX = 1;
    A2XX = 200;
    A3XX = -1;
    A5XX = -1;
    A8XX = -1;
    Vueltas = 0;
    Cursos = 0;
}

void TProtCaps::Actualiza(char tag, int n)
{
    if (tag == 'A') {
        int32_t* campos[] = {&A0XX, &A1XX, &A2XX, &A3XX, nullptr, &A5XX, &A6XX, &A7XX, &A8XX, &A9XX};
        // The hundreds pick the slot: A302 gives 3 and sets A3XX, while 4 has no field. A1006
        // gives 10, past the table, so it only sets the course flag below.
        const int c = n / 100;
        if (c >= 0 && c < 10 && campos[c]) *campos[c] = n;
        if (n == 1006) Cursos = 1;
        if (n == 906) Vueltas = 1;
    } else if (tag == 'D') {
        switch (n / 10) {
        case 20: D20X = n; break;
        case 21: D21X = n; break;
        case 30: D30X = n; break;
        case 31: D31X = n; break;
        case 50: D50X = n; break;
        case 60: D60X = n; break;
        case 70: D70X = n; break;
        case 80:
            // The first D80x number stays; for the other kinds a later entry replaces an earlier
            // one.
            if (D80X < 0) D80X = n;
            break;
        default:
            if (n / 100 == 1) D1XX = n;
        }
    } else if (tag == 'L') {
        L0XX = n;
    }
}

DString TProtCaps::Texto() const
{
    DString t;
    t.Formatea("caps D1XX=%d D20X=%d A2XX=%d D30X=%d D31X=%d A3XX=%d A8XX=%d D80X=%d", int(D1XX), int(D20X),
               int(A2XX), int(D30X), int(D31X), int(A3XX), int(A8XX), int(D80X));
    return t;
}

void TListaProtsGarmin::Propiedades(TVecProps& props, int)
{
    props.Inserta(new TPropVectorP<TProtCaps>(false, Prots, "prots"), -1);
}

void TListaProtsGarmin::Carga(const char* ruta)
{
    // The class is registered by name once per process, before the first read that may have to
    // create entries.
    static std::once_flag registrada;
    std::call_once(registrada, [] { Registra_Clase_ULX("TProtCaps", []() -> TObjetoULX* { return new TProtCaps; }); });
    TStringNomFitx nombre(ruta ? ruta : "protocol.dat");
    if (!ruta) nombre.Pon_Dir_Programa();
    DString error;
    // A failed read throws only while the list is empty; otherwise the entries present are used
    // and the error is dropped.
    if (!Lee_Fichero_Texto(*this, nombre.c_str(), error) && Prots.Num() == 0)
        Lanza_Error(0, error.Es_Vacia() ? "Error leyendo protocol.dat" : error.c_str(), nombre.c_str());
}

void TListaProtsGarmin::Busca(int32_t producto, TProtCaps& caps)
{
    // Held through the whole lookup, so two threads cannot both find the list empty and load it
    // twice.
    static std::mutex bloqueo;
    const std::lock_guard<std::mutex> guarda(bloqueo);
    if (Prots.Num() == 0) Carga();
    caps.Inicializa();
    caps.Producto = producto;
    for (int i = 0; i < Prots.Num(); i++) {
        if (!Prots.Existe(i) || Prots.Elem(i).Producto != producto) continue;
        caps = Prots.Elem(i);
    }
}

TListaProtsGarmin& Lista_Prots_Garmin()
{
    static TListaProtsGarmin lista;
    return lista;
}
