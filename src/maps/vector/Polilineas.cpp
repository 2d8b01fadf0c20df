#include "maps/vector/Polilineas.h"

#include "base/Fichero_ulx.h"
#include "base/Monitor_proc.h"

#include <memory>

namespace {

constexpr int32_t Version_Cjto = 22;
// The smallest polyline record of that version: flags, layer, empty name, one-way,
// category, auxiliary type, icon flag, kind and count.
constexpr int64_t Bytes_Minimos_Polilinea = 1 + 4 + 3 + 1 + 1 + 1 + 1 + 1 + 4;

} // namespace

bool TLabelCoord::Lee(TFicheroULX& f, bool grados)
{
    if (!posicion.Lee(f, grados)) return false;
    f >> texto;
    return !f.Hay_Fallo();
}

TCjtoPolilineasCoords::TCjtoPolilineasCoords(TElementoGPS* padre)
    : TElementoGPS(Tipo_Cjto_Polilineas, padre), capas(padre), categorias(padre, true)
{
}

TCjtoPolilineasCoords::~TCjtoPolilineasCoords() = default;

int TCjtoPolilineasCoords::Anyade_Polilinea(TPolilineaCoords* polilinea)
{
    polilinea->Pon_Padre(this);
    return polilineas.Inserta(polilinea);
}

int TCjtoPolilineasCoords::Anyade_Etiqueta(const TLabelCoord& etiqueta)
{
    auto* p = new TPolilineaCoords(this);
    p->tipo = Polilinea_Punto;
    p->puntos.Nuevo() = etiqueta.posicion;
    p->nombre = etiqueta.texto;
    p->id_capa = etiqueta.id_capa;
    p->Calcula_Extremos();
    return Anyade_Polilinea(p);
}

void TCjtoPolilineasCoords::Borra_Polilinea(int i)
{
    if (!Existe(i)) return;
    TElementoGPS* padre = Retorna_Padre();
    if (padre && padre->Borra_Polilinea(&Polilinea(i))) return;
    polilineas.Borra(i);
    Marca_Modificado();
}

void TCjtoPolilineasCoords::Vacia()
{
    polilineas.Vacia();
    extremos.Vacia();
    linea_marcada = punto_marcado = linea_sel = punto_sel = punto_fin = punto_ancla = -1;
}

void TCjtoPolilineasCoords::Calcula_Extremos()
{
    extremos.Vacia();
    for (int i = 0; i < Num_Polilineas(); i++) {
        if (!Existe(i)) continue;
        const TRectCoordf& e = Polilinea(i).extremos;
        if (!e.Es_Valido()) continue;
        extremos.Anyadir_Punto(TPuntoCoord(e.lon_min, e.lat_min));
        extremos.Anyadir_Punto(TPuntoCoord(e.lon_max, e.lat_max));
    }
}

void TCjtoPolilineasCoords::Asigna_Capas()
{
    capas.Reinicia_Contadores();
    for (int i = 0; i < Num_Polilineas(); i++) {
        if (!Existe(i)) continue;
        TPolilineaCoords& p = Polilinea(i);
        TCapaPolilineas* capa = capas.Busca_Capa(p.id_capa);
        if (!capa) {
            capa = &capas.Anyade_Capa_Id(p.id_capa);
            capa->nombre.Formatea("Layer-%d", p.id_capa);
        }
        p.capa = capa;
        capa->num_elementos++;
        p.Calcula_Extremos();
    }
    Calcula_Extremos();
}

bool TCjtoPolilineasCoords::Polilinea_Modificada(TElementoGPS*)
{
    Calcula_Extremos();
    return false;
}

bool TCjtoPolilineasCoords::GravaStream(TFicheroULX& f, const char* formato, DString& error,
                                        TMonitorProc* monitor, int)
{
    if (formato && Compara_Sin_Mayusculas(formato, "GPX") == 0) return false;
    return Graba_Stream_Capa(f, -1, error, monitor);
}

bool TCjtoPolilineasCoords::Graba_Stream_Capa(TFicheroULX& f, int filtro, DString&, TMonitorProc* monitor)
{
    auto escrita = [&](int i) { return Existe(i) && (filtro < 0 || Polilinea(i).id_capa == filtro); };
    int32_t n = 0;
    for (int i = 0; i < Num_Polilineas(); i++) n += escrita(i);
    f << Version_Cjto;
    capas.Escribe_Binario(f, 0);
    f << n;
    for (int i = 0; i < Num_Polilineas(); i++) {
        if (!escrita(i)) continue;
        Polilinea(i).Graba(f, true, Version_Cjto);
        if (monitor && monitor->Cancelado()) return false;
    }
    return !f.Hay_Fallo();
}

bool TCjtoPolilineasCoords::Lee_Stream_Cjto(TFicheroULX& f, DString& error)
{
    int32_t v = 0, n = 0;
    f >> v;
    if (v != Version_Cjto) {
        error = "Error in version of the polyline set stream";
        return false;
    }
    Vacia();
    if (!capas.Lee_Binario(f, error, DString())) {
        if (error.Es_Vacia()) error = "Damaged layer block";
        return false;
    }
    f >> n;
    if (f.Hay_Fallo() || n < 0 || n > (f.Longitud64() - f.Retorna_Posicion()) / Bytes_Minimos_Polilinea) {
        error = "Damaged polyline count";
        return false;
    }
    for (int i = 0; i < n; i++) {
        auto p = std::make_unique<TPolilineaCoords>(this);
        if (!p->Lee(f, true, Version_Cjto)) {
            error.Formatea("Damaged polyline %d", i);
            return false;
        }
        Anyade_Polilinea(p.release());
    }
    Asigna_Capas();
    return true;
}
