// GPX tracks: the "trk" elements of a GPX file read into one track in a single
// streaming pass (the XML tree of a large file costs more than the rest of the
// read), "trk" elements of a read tree, and the writer of one "trk" element, which
// writes as it goes.
//
// A document the streaming pass does not take as it stands (a declaration, a
// malformed tag) is read through the tree instead, which also gives the error text
// of a malformed file.

#include "tracks/Vol_gps.h"

#include "base/Decimal_texto.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Xml_ulx.h"
#include "coords/Punto_grados.h"
#include "coords/Transforma_datum.h"
#include "data/Avisos_lectura.h"
#include "data/Gpx_documento.h"
#include "drawing/Colores_idc.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* Error_Sin_Trk = "No trk sections in this GPS!";
constexpr int Texto_Cancelado = 81;
// Points read between two reports of progress and looks for a cancel.
constexpr int Puntos_Por_Aviso = 4096;
constexpr int Datum_WGS84 = 0;

using std::string_view;

// What a "trk" element gives the track, whichever reader walks it.
class TLectorTrk {
public:
    explicit TLectorTrk(TVolGPS& vol) : vol_(vol) {}

    void Nombre(const DString& n)
    {
        if (vol_.fichero.Es_Vacia()) vol_.fichero = TStringNomFitx(n);
    }
    void Descripcion(const DString& d) { vol_.Comentario = d; }
    // Room for the points of a first "trk" at once.
    void Reserva(int puntos)
    {
        if (vol_.Num() == 0 && puntos > 0) vol_.Puntos.Reserva(puntos, true);
    }
    void Inicio_Segmento()
    {
        habia_puntos_ = vol_.Num() > 0;
        primero_ = true;
    }
    void Inicio_Punto()
    {
        lat_.reset();
        lon_.reset();
        ele_.reset();
        hay_tiempo_ = false;
    }
    // A value of the point by its item name; other names are ignored.
    void Valor(string_view nombre, const DString& valor)
    {
        if (nombre == "time")
            Pon_Tiempo(valor.c_str());
        else
            Numero(nombre, valor.A_Double());
    }
    // The same of a raw value that reads as it stands (Valor_Tal_Cual_XML), read in
    // place: the same values without making their texts.
    void Valor_Crudo(string_view nombre, string_view crudo)
    {
        if (nombre == "time")
            Pon_Tiempo(crudo);
        else
            Numero(nombre, Texto_a_Double(crudo));
    }
    void Numero(string_view nombre, double v)
    {
        if (nombre == "lat")
            lat_ = v;
        else if (nombre == "lon")
            lon_ = v;
        else if (nombre == "ele")
            ele_ = v;
    }
    void Fin_Punto()
    {
        numero_++;
        if (!lat_ || !lon_) return;
        TPuntoGrados g(*lon_, *lat_);
        if (!Grados_En_Globo(g.x, g.y)) {
            avisos_.Anyade(numero_, Motivo_Aviso::Posicion);
            return;
        }
        DString error;
        if (!Transforma_Grados_Datum(g, Datum_WGS84, -1, error)) return;
        TPuntVol& p = vol_.Puntos.Nuevo();
        p.Pon_Padre(&vol_);
        p.Posicion.Set_Grados(g);
        if (ele_) p.Altitud_GPS = Float_Acotado(*ele_);
        TTemps t;
        if (hay_tiempo_ && Lee_Tiempo_GPX(tiempo_.c_str(), t)) p.Hora = t;
        if (primero_ && habia_puntos_) {
            p.Tramo().Color = Color_Basico_Siguiente_No_Blanco().color;
            p.Conectado = 0;
        }
        primero_ = false;
    }
    // The points refused, by their number among the "trkpt" elements read.
    const TAvisosLectura& Avisos() const { return avisos_; }
    TVolGPS& Vol() { return vol_; }

private:
    TVolGPS& vol_;
    TAvisosLectura avisos_{"trkpt"};
    int numero_ = 0;
    bool habia_puntos_ = false;
    bool primero_ = true;
    // The time text up to a zero byte, as the time reader takes it; its room is kept
    // from point to point.
    void Pon_Tiempo(string_view texto)
    {
        tiempo_.assign(texto.substr(0, texto.find('\0')));
        hay_tiempo_ = true;
    }

    std::optional<double> lat_, lon_, ele_;
    std::string tiempo_;
    bool hay_tiempo_ = false;
};

// What the tags of a file tell before it is read: the "trkpt" start tags of each
// "trk" in document order, counted up to each "trk" end tag (room to reserve, at
// least the points of that "trk"), and whether it has a "wpt" or "rte" tag. The file
// is read in pieces, a tag cut by the end of one looked at with the next.
struct TTagsGPX {
    std::vector<int> puntos;
    bool wpt_o_rte = false;
};

bool Lee_Tags_GPX(const char* ruta, TTagsGPX& tags, DString& error)
{
    TPiezasFichero piezas;
    if (!piezas.Abre(ruta, error)) return false;
    constexpr size_t Largo_Tag = 6; // "<trkpt" and "</trk>"
    std::string t;
    int k = 0;
    for (bool fin = false; !fin;) {
        fin = !piezas.Anyade(t);
        size_t i = Busca_Byte_XML(t, '<', 0);
        for (; i != std::string::npos && (fin || i + Largo_Tag <= t.size()); i = Busca_Byte_XML(t, '<', i + 1)) {
            const string_view tag = string_view(t).substr(i, Largo_Tag);
            if (tag == "<trkpt") {
                k++;
            } else if (tag == "</trk>") {
                tags.puntos.push_back(k);
                k = 0;
            } else if (tag.starts_with("<wpt") || tag.starts_with("<rte")) {
                tags.wpt_o_rte = true;
            }
        }
        if (i == std::string::npos)
            t.clear();
        else
            t.erase(0, i);
    }
    if (!piezas.Hay_Fallo()) return true;
    error = piezas.Error();
    return false;
}

// The "trk" elements of the root handed to the track reader as the streaming pass
// meets them, or each to a reader of its own.
class TEventosTrk : public TEventosXML {
public:
    using TPorTrk = std::function<TLectorTrk*()>;
    TEventosTrk(TLectorTrk& lector, std::vector<int> puntos, TMonitorProc* monitor)
        : lector_(&lector), puntos_(std::move(puntos)), monitor_(monitor)
    {
        Inicia_Monitor();
    }
    TEventosTrk(TPorTrk por_trk, std::vector<int> puntos, TMonitorProc* monitor)
        : por_trk_(std::move(por_trk)), puntos_(std::move(puntos)), monitor_(monitor)
    {
        Inicia_Monitor();
    }

    // Whether a "trk" with children was read.
    bool hay_trk = false;
    // The readers of the "trk" elements that were read, in document order.
    const std::vector<TLectorTrk*>& Leidos() const { return leidos_; }

    void Abre(string_view nombre, int) override
    {
        const TNivel nivel = Nivel_Hijo(nombre);
        pila_.push_back({nivel, {}, false});
        if (nivel == Trk) {
            nombres_.clear();
            desc_.reset();
            if (por_trk_) lector_ = por_trk_();
            if (trks_ < puntos_.size()) lector_->Reserva(puntos_[trks_]);
            trks_++;
        } else if (nivel == Trkseg) {
            lector_->Inicio_Segmento();
        } else if (nivel == Trkpt) {
            lector_->Inicio_Punto();
        }
    }
    void Atributo(string_view nombre, string_view crudo) override
    {
        const TNivel nivel = pila_.back().nivel;
        if (nivel == Trkpt && Valor_Tal_Cual_XML(crudo))
            lector_->Valor_Crudo(nombre, crudo);
        else if (nivel == Trkpt)
            lector_->Valor(nombre, Valor_Atributo_XML(crudo));
        if (nivel == Trk) Valor_De_Trk(nombre, Valor_Atributo_XML(crudo));
    }
    void Texto(string_view crudo, bool antes_de_hijo) override
    {
        // The last text of an element is its value; a point's value that reads as it
        // stands is kept raw, in room kept from point to point.
        TAbierto& e = pila_.back();
        e.crudo = e.nivel == Valor_Punto && Valor_Tal_Cual_XML(crudo);
        if (e.crudo)
            crudo_punto_.assign(crudo);
        else if (e.nivel == Valor_Punto || e.nivel == Valor_Trk)
            e.valor = Texto_Elemento_XML(crudo, antes_de_hijo);
    }
    void Cierra(string_view nombre, bool con_hijos) override
    {
        const TAbierto& e = pila_.back();
        switch (e.nivel) {
        case Valor_Punto:
            if (e.crudo)
                lector_->Valor_Crudo(nombre, crudo_punto_);
            else
                lector_->Valor(nombre, e.valor);
            break;
        case Valor_Trk: Valor_De_Trk(nombre, e.valor); break;
        case Trkpt:
            lector_->Fin_Punto();
            if (monitor_ && ++sin_avisar_ == Puntos_Por_Aviso) {
                monitor_->Avanza(sin_avisar_);
                sin_avisar_ = 0;
                cancelado_ = monitor_->Cancelado();
            }
            break;
        case Trk:
            // A "trk" without attributes or elements is not read.
            if (!con_hijos) break;
            hay_trk = true;
            for (const DString& n : nombres_) lector_->Nombre(n);
            if (desc_) lector_->Descripcion(*desc_);
            if (leidos_.empty() || leidos_.back() != lector_) leidos_.push_back(lector_);
            break;
        default: break;
        }
        pila_.pop_back();
    }
    bool Sigue() const override { return !cancelado_; }
    bool Cancelado() const { return cancelado_; }

private:
    void Inicia_Monitor()
    {
        if (!monitor_) return;
        int64_t total = 0;
        for (int n : puntos_) total += n;
        monitor_->Pon_Total(int(std::min<int64_t>(total, INT32_MAX)));
    }

    // Where an element stands, as far as a track is concerned.
    enum TNivel { Raiz, Trk, Valor_Trk, Trkseg, Trkpt, Valor_Punto, Otro };
    struct TAbierto {
        TNivel nivel;
        DString valor;
        // A point's value kept raw, in crudo_punto_, instead of in valor.
        bool crudo;
    };

    TNivel Nivel_Hijo(string_view nombre) const
    {
        if (pila_.empty()) return Raiz;
        switch (pila_.back().nivel) {
        case Raiz: return nombre == "trk" ? Trk : Otro;
        case Trk: return nombre == "trkseg" ? Trkseg : Valor_Trk;
        case Trkseg: return nombre == "trkpt" ? Trkpt : Otro;
        case Trkpt: return Valor_Punto;
        default: return Otro;
        }
    }
    void Valor_De_Trk(string_view nombre, const DString& valor)
    {
        if (nombre == "name") nombres_.push_back(valor);
        if (nombre == "desc") desc_ = valor;
    }

    TLectorTrk* lector_ = nullptr;
    TPorTrk por_trk_;
    std::vector<int> puntos_;
    size_t trks_ = 0;
    TMonitorProc* monitor_ = nullptr;
    int sin_avisar_ = 0;
    bool cancelado_ = false;
    std::vector<TLectorTrk*> leidos_;
    std::vector<TAbierto> pila_;
    std::vector<DString> nombres_;
    std::optional<DString> desc_;
    // The raw text of the open value element of a point (one at a time: its
    // children are not values), when it is its value.
    std::string crudo_punto_;
};

} // namespace

bool TVolGPS::Lee_Solo_Tracks_GPX(const TStringNomFitx& nombre, std::vector<std::unique_ptr<TVolGPS>>& tracks,
                                  TMonitorProc* monitor)
{
    TTagsGPX tags;
    DString error;
    if (!Lee_Tags_GPX(nombre.c_str(), tags, error)) return false;
    // Waypoints and routes are for the tree: looked for before any track is made,
    // as a new track takes the next colour.
    if (tags.wpt_o_rte) return false;
    std::vector<std::unique_ptr<TVolGPS>> hechos;
    std::vector<std::unique_ptr<TLectorTrk>> lectores;
    TEventosTrk eventos(
        [&] {
            hechos.push_back(std::make_unique<TVolGPS>(nullptr));
            hechos.back()->Recalcular = 1;
            lectores.push_back(std::make_unique<TLectorTrk>(*hechos.back()));
            return lectores.back().get();
        },
        std::move(tags.puntos), monitor);
    bool tomado = false;
    if (!Recorre_Fichero_XML(nombre.c_str(), eventos, tomado, error) || !tomado) return false;
    for (TLectorTrk* l : eventos.Leidos()) {
        for (auto& h : hechos) {
            if (h.get() != &l->Vol()) continue;
            h->Recalculate();
            tracks.push_back(std::move(h));
        }
    }
    return true;
}

bool TVolGPS::Abre_GPX(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, bool)
{
    fichero = nombre;
    Recalcular = 1;
    TTagsGPX tags;
    if (!Lee_Tags_GPX(nombre.c_str(), tags, error)) return false;
    const int antes = Puntos.Num();
    const DString comentario = Comentario;
    TLectorTrk lector(*this);
    TEventosTrk eventos(lector, std::move(tags.puntos), monitor);
    bool tomado = false;
    const bool leido = Recorre_Fichero_XML(nombre.c_str(), eventos, tomado, error);
    if (!leido || eventos.Cancelado()) {
        while (Puntos.Num() > antes) Puntos.Borra(Puntos.Num() - 1);
        Comentario = comentario;
        if (leido) error = IdiomaGPS.Texto(Texto_Cancelado);
        return false;
    }
    bool hay_trk = tomado && eventos.hay_trk;
    if (!tomado) {
        // Through the tree, which also words the error of a malformed file.
        while (Puntos.Num() > antes) Puntos.Borra(Puntos.Num() - 1);
        Comentario = comentario;
        fichero = nombre;
        TEstadoXML estado;
        Inicializa_Estado_XML(estado);
        TItemXML raiz;
        if (!Lee_Fichero_XML(estado, nombre.c_str(), raiz, error)) return false;
        for (int i = 0; i < raiz.Num_Hijos(); i++) {
            TItemXML* h = raiz.Hijo(i);
            if (h->Nombre != "trk" || !h->Tiene_Lista_Hijos()) continue;
            hay_trk = true;
            Lee_Trk_GPX(*h, error);
        }
    }
    if (!hay_trk) {
        error = Error_Sin_Trk;
        return false;
    }
    if (!lector.Avisos().Termina(Puntos.Num() > antes, error)) return false;
    Recalculate();
    return true;
}

bool TVolGPS::Lee_Trk_GPX(TItemXML& trk, DString& error)
{
    Recalcular = 1;
    TLectorTrk lector(*this);
    for (int i = 0; i < trk.Num_Hijos(); i++) {
        TItemXML* h = trk.Hijo(i);
        if (h->Nombre == "name") {
            lector.Nombre(h->Valor);
        } else if (h->Nombre == "desc") {
            lector.Descripcion(h->Valor);
        } else if (h->Nombre == "trkseg") {
            lector.Inicio_Segmento();
            for (int j = 0; j < h->Num_Hijos(); j++) {
                TItemXML* pt = h->Hijo(j);
                if (pt->Nombre != "trkpt" || pt->Es_Atributo()) continue;
                lector.Inicio_Punto();
                for (int k = 0; k < pt->Num_Hijos(); k++)
                    lector.Valor(pt->Hijo(k)->Nombre.Vista(), pt->Hijo(k)->Valor);
                lector.Fin_Punto();
            }
        }
    }
    lector.Avisos().Escribe(error);
    Recalculate();
    return true;
}

bool TVolGPS::Guarda_GPX(DString& error)
{
    TRectCoord extension;
    if (Puntos.Num() > 0)
        Retorna_Extension_Rango(extension, 0, -1);
    else
        extension = Extension;
    return Graba_Fichero_GPX(
        fichero.c_str(), extension, [&](TEscritorXML& xml) { Escribe_Trk_GPX(xml); }, error);
}

void TVolGPS::Escribe_Trk_GPX(TEscritorXML& xml)
{
    xml.Abre("trk");
    xml.Elemento("name", fichero.Nombre_Sin_Ext().Vista());
    if (!Comentario.Es_Vacia()) xml.Elemento("desc", Comentario.Vista());
    TNumeroGPX n;
    char hora[Largo_Tiempo_GPX];
    // One "trkseg" per piece of the track, each point once.
    for (int i = 0; i < Puntos.Num();) {
        const int fin = Busca_Fin_Tramo(i);
        xml.Abre("trkseg");
        for (int k = i; k <= fin && k < Puntos.Num(); k++) {
            if (!Puntos.Existe(k)) continue;
            const TPuntVol& p = Puntos.Elem(k);
            TPuntoCoord w = p.Posicion;
            w.Cambia_Datum(-1, Datum_WGS84);
            xml.Abre("trkpt");
            xml.Atributo("lat", n.Fijo(w.latitud, 6));
            xml.Atributo("lon", n.Fijo(w.longitud, 6));
            if (p.Tiene_Altitudes()) xml.Elemento("ele", n.Fijo(p.Retorna_Altitud(), 1));
            if (!p.Hora.Es_Nulo()) xml.Elemento("time", Texto_Tiempo_GPX(p.Hora, hora));
            xml.Cierra();
        }
        xml.Cierra();
        i = std::max(fin, i) + 1;
    }
    xml.Cierra();
}
