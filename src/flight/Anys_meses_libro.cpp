/*
 * Serves the logbook by year and month, as nodes of the data tree and as days of a calendar. The
 * nodes store no totals: a field value is summed by the logbook over the node's period when asked
 * for, then formatted. Year and month share the same summing and field list and differ in the
 * interval they pass. The calendar path rebuilds the tree, finds the month and deals its flights
 * out by day.
 */
#include "flight/Anys_meses_libro.h"

#include "base/Vector_comandas.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "flight/Cabecera_vol.h"
#include "flight/Libro_de_vuelo.h"
#include "platform/system/Nombres_fecha.h"

#include <algorithm>

namespace {

// Command 151: the properties frame of the selected element.
constexpr int Comanda_Propiedades = 151;

// The sum goes straight into valor.valor, and Formatea_Val_Campo then completes it according to
// the two unit flags. The weight that comes with the sum is dropped, and the answer is true
// whatever the id.
bool Valor_Periodo(TLibro_de_Vuelos* libro, int id, const TTemps& inicio, const TTemps& fin, TValCampo& valor,
                   bool unidades_base, bool con_unidad)
{
    double peso = 0;
    libro->Suma_Campo_Intervalo(id, inicio, fin, valor.valor, peso);
    Formatea_Val_Campo(id, valor, unidades_base, con_unidad);
    return true;
}

void Campos_Resumen(TCampos& campos)
{
    for (int id : {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1009, 1008, 1010}) campos.Anyadir_Campo(id);
}

} // namespace

int Filas_Calendario(int anyo, int mes)
{
    const int dia_semana = TTemps(anyo, mes, 1, 0, 0, 0).Dia_Semana();
    // Counts Monday as 1 and Sunday as 7. A 28-day month starting on Monday gives (28 + 1 - 9) / 7
    // + 2 = 4 rows; 31 days from a Saturday give (31 + 6 - 9) / 7 + 2 = 6.
    return (TTemps::Dias_Mes(mes, anyo) + dia_semana - 9) / 7 + 2;
}

std::vector<std::vector<TCabeceraVol*>> Vuelos_Dias_Mes(TLibro_de_Vuelos& libro, int anyo, int mes)
{
    std::vector<std::vector<TCabeceraVol*>> dias(size_t(std::max(0, TTemps::Dias_Mes(mes, anyo))));
    // Held over both the rebuild and the walk of the month's flights. The pointers returned
    // outlive this lock, so they hold only while the logbook keeps those flights.
    std::lock_guard<std::recursive_mutex> g(libro.Bloqueo_Vuelos);
    libro.Actualiza_Anys_Meses();
    TMesesLibroVol* m = libro.Busca_Mes(anyo, mes);
    if (!m) return dias;
    for (TCabeceraVol* v : m->Vuelos) {
        const int d = v->Hora_Despegue.Dia;
        if (d < 1 || d > int(dias.size())) continue;
        auto& dia = dias[size_t(d - 1)];
        // After every flight that took off earlier.
        auto p = std::find_if(dia.begin(), dia.end(),
                              [v](const TCabeceraVol* o) { return !(o->Hora_Despegue < v->Hora_Despegue); });
        // A flight with the same take-off time as one already placed goes in front of it.
        dia.insert(p, v);
    }
    return dias;
}

DString Texto_Calendario(TCabeceraVol& vuelo, int campo)
{
    TValCampo v;
    vuelo.Retorna_Val_Campo_Global(campo, v, false, true);
    if (v.texto.Longitud() == 0) {
        // A fresh value, so that nothing the first field left behind mixes with the fallback's
        // text.
        v = TValCampo();
        vuelo.Retorna_Val_Campo_Global(112, v, false, true);
    }
    return v.texto;
}

// --- Month ---

TMesesLibroVol::TMesesLibroVol(TLibro_de_Vuelos* libro, const TTempsLocal& inicio)
    : TElementoGPS(Tipo_Nodo_Libro, nullptr), libro_(libro), inicio_(inicio)
{
}

TTempsLocal TMesesLibroVol::Fin() const
{
    TTempsLocal fin = inicio_;
    fin.Siguiente_Periodo(TTemps::Periodo_Mes);
    return fin;
}

void TMesesLibroVol::Retorna_Nombre(DString& texto)
{
    texto = Nombre_Mes_Anyo(inicio_, " - ").c_str();
}

bool TMesesLibroVol::Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad)
{
    return Valor_Periodo(libro_, id, inicio_, Fin(), valor, unidades_base, con_unidad);
}

void TMesesLibroVol::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    // Sorts a copy, because Vuelos itself has to stay in logbook order.
    std::vector<TCabeceraVol*> orden = Vuelos;
    std::stable_sort(orden.begin(), orden.end(),
                     [](const TCabeceraVol* a, const TCabeceraVol* b) { return a->Hora_Despegue < b->Hora_Despegue; });
    for (TCabeceraVol* v : orden) hijos.Inserta(v);
}

TDibIGyMask* TMesesLibroVol::Retorna_Icono(int& indice, TStringNomFitx&)
{
    indice = 15;
    return nullptr;
}

void TMesesLibroVol::Retorna_Campos(TCampos& campos) { Campos_Resumen(campos); }

bool TMesesLibroVol::Anyade_Comandas_Menu(TVectorComandas& comandas, int)
{
    comandas.Anyadir_Comanda(Comanda_Propiedades);
    return true;
}

// --- Year ---

TAnysLibroVol::TAnysLibroVol(TLibro_de_Vuelos* libro, int anyo)
    : TElementoGPS(Tipo_Nodo_Libro, nullptr), libro_(libro), anyo_(anyo)
{
}

TMesesLibroVol& TAnysLibroVol::Mes(int mes)
{
    // Finds the first month not before mes. With nodes for 3 and 7, asking for 5 stops at 7 and
    // the new node goes in between, which keeps the order this search depends on. Node addresses
    // survive the insertion because the vector holds pointers.
    auto p = std::lower_bound(Meses.begin(), Meses.end(), mes,
                              [](const auto& m, int x) { return m->Inicio().Mes < x; });
    if (p == Meses.end() || (*p)->Inicio().Mes != mes)
        p = Meses.insert(p, std::make_unique<TMesesLibroVol>(libro_, TTempsLocal(anyo_, mes, 1, 0, 0, 0)));
    return **p;
}

void TAnysLibroVol::Retorna_Nombre(DString& texto)
{
    texto = "";
    texto << anyo_;
}

bool TAnysLibroVol::Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad)
{
    return Valor_Periodo(libro_, id, TTemps(anyo_, 1, 1, 0, 0, 0), TTemps(anyo_ + 1, 1, 1, 0, 0, 0), valor,
                         unidades_base, con_unidad);
}

void TAnysLibroVol::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    for (auto& m : Meses)
        if (m->Num_Hijos() > 0) hijos.Inserta(m.get());
}

int TAnysLibroVol::Num_Hijos()
{
    // Must use the same test as Retorna_Hijos, or the count and the list of children would
    // disagree.
    return int(std::count_if(Meses.begin(), Meses.end(), [](const auto& m) { return m->Num_Hijos() > 0; }));
}

TDibIGyMask* TAnysLibroVol::Retorna_Icono(int& indice, TStringNomFitx&)
{
    indice = 15;
    return nullptr;
}

void TAnysLibroVol::Retorna_Campos(TCampos& campos) { Campos_Resumen(campos); }

bool TAnysLibroVol::Anyade_Comandas_Menu(TVectorComandas& comandas, int)
{
    comandas.Anyadir_Comanda(Comanda_Propiedades);
    return true;
}

std::string Nombre_Mes_Anyo(const TTemps& t, const char* separador)
{
    return platform::Nombre_Mes_Sistema(t.Mes) + separador + std::to_string(t.Anyo);
}
