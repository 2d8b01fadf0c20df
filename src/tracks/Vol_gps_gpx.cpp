// GPX tracks: the "trk" elements of a GPX file read into one track in a single
// streaming pass (the XML tree of a large file costs more than the rest of the
// read), "trk" elements of a read tree, and the writer of one "trk" element.
//
// The streaming pass gives what the tree gives: the same white-space folding,
// entity decoding and UTF-8 repair of values. A document it does not take as it
// stands (a declaration, a malformed tag) is read through the tree instead, which
// also gives the error text of a malformed file.

#include "tracks/Vol_gps.h"

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "base/Xml_ulx.h"
#include "coords/Punto_grados.h"
#include "coords/Transforma_datum.h"
#include "data/Avisos_lectura.h"
#include "data/Gpx_documento.h"
#include "drawing/Colores_idc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* Error_Sin_Trk = "No trk sections in this GPS!";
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
    // Room for the points of a track still empty, in one block.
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
        tiempo_.reset();
    }
    // A value of the point by its item name; other names are ignored.
    void Valor(string_view nombre, const DString& valor)
    {
        if (nombre == "lat")
            lat_ = valor.A_Double();
        else if (nombre == "lon")
            lon_ = valor.A_Double();
        else if (nombre == "ele")
            ele_ = valor.A_Double();
        else if (nombre == "time")
            tiempo_ = valor;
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
        if (tiempo_ && Lee_Tiempo_GPX(tiempo_->c_str(), t)) p.Hora = t;
        if (primero_ && habia_puntos_) {
            p.Tramo().Color = Color_Basico_Siguiente_No_Blanco().color;
            p.Conectado = 0;
        }
        primero_ = false;
    }
    // The points refused, by their number among the "trkpt" elements read.
    const TAvisosLectura& Avisos() const { return avisos_; }
    TVolGPS& Vol() const { return vol_; }

private:
    TVolGPS& vol_;
    TAvisosLectura avisos_{"trkpt"};
    int numero_ = 0;
    bool habia_puntos_ = false;
    bool primero_ = true;
    std::optional<double> lat_, lon_, ele_;
    std::optional<DString> tiempo_;
};

// --- The streaming pass ---

bool Es_Blanco(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool Fin_Nombre(char c)
{
    return Es_Blanco(c) || c == '/' || c == '>' || c == '=' || c == '<';
}

// A value through the tree's decoding: entities, character references, UTF-8 repair.
DString Decodifica(const std::string& r)
{
    bool simple = r.find('&') == std::string::npos;
    for (size_t i = 0; simple && i < r.size(); i++) simple = static_cast<unsigned char>(r[i]) < 0x80;
    if (simple) return DString(r.c_str());
    TItemXML item;
    item.Pon_Valor_XML(r.c_str());
    return item.Valor;
}

// Element text as the tree folds it: leading white space dropped, every run of it
// read as one blank; a blank before a child element (not an end tag) dropped.
DString Texto_Elemento(string_view t, bool antes_de_hijo)
{
    std::string r;
    r.reserve(t.size());
    bool blanco = false;
    for (char c : t) {
        if (Es_Blanco(c)) {
            blanco = !r.empty();
            continue;
        }
        if (blanco) r += ' ';
        blanco = false;
        r += c;
    }
    if (blanco && !antes_de_hijo) r += ' ';
    return Decodifica(r);
}

// An attribute value as the tree reads it: each white-space character a blank.
DString Valor_Atributo(string_view v)
{
    std::string r(v);
    for (char& c : r)
        if (Es_Blanco(c)) c = ' ';
    return Decodifica(r);
}

// One pass over the document's bytes, "trk" elements of the root handed to the
// track reader as they end, or each to a reader of its own.
class TLectorGPXFlujo {
public:
    using TPorTrk = std::function<TLectorTrk*()>;
    TLectorGPXFlujo(string_view texto, TLectorTrk& lector) : t_(texto), lector_(&lector) {}
    TLectorGPXFlujo(string_view texto, TPorTrk por_trk) : t_(texto), por_trk_(std::move(por_trk)) {}

    // The readers of the "trk" elements that were read, in document order.
    const std::vector<TLectorTrk*>& Leidos() const { return leidos_; }

    // False when the document is not one this pass takes as it stands; otherwise
    // whether a "trk" with children was read.
    bool Lee(bool& hay_trk)
    {
        hay_trk = false;
        if (t_.starts_with("\xEF\xBB\xBF")) p_ = 3;
        for (;;) {
            while (p_ < t_.size() && Es_Blanco(t_[p_])) p_++;
            if (t_.compare(p_, 2, "<?") == 0) {
                if (!Salta_Hasta("?>")) return false;
            } else if (t_.compare(p_, 4, "<!--") == 0) {
                if (!Salta_Hasta("-->")) return false;
            } else {
                break;
            }
        }
        if (p_ >= t_.size() || t_[p_] != '<' || t_.compare(p_, 2, "<!") == 0) return false;
        return Lee_Elementos(hay_trk);
    }

private:
    // Where an element stands, as far as a track is concerned.
    enum TNivel { Raiz, Trk, Valor_Trk, Trkseg, Trkpt, Valor_Punto, Otro };
    struct TAbierto {
        string_view nombre;
        TNivel nivel;
        bool con_hijos;
        DString valor;
    };

    bool Salta_Hasta(string_view fin)
    {
        const size_t i = t_.find(fin, p_ + 2);
        if (i == string_view::npos) return false;
        p_ = i + fin.size();
        return true;
    }

    static TNivel Nivel_Hijo(const std::vector<TAbierto>& pila, string_view nombre)
    {
        if (pila.empty()) return Raiz;
        switch (pila.back().nivel) {
        case Raiz: return nombre == "trk" ? Trk : Otro;
        case Trk: return nombre == "trkseg" ? Trkseg : Valor_Trk;
        case Trkseg: return nombre == "trkpt" ? Trkpt : Otro;
        case Trkpt: return Valor_Punto;
        default: return Otro;
        }
    }

    // A name from p_ on; empty when there is none.
    string_view Nombre()
    {
        const size_t i = p_;
        while (p_ < t_.size() && !Fin_Nombre(t_[p_]) && t_[p_] != '"' && t_[p_] != '\'') p_++;
        return t_.substr(i, p_ - i);
    }
    void Salta_Blancos()
    {
        while (p_ < t_.size() && Es_Blanco(t_[p_])) p_++;
    }

    // The attributes of a start tag, up to its ">" or "/>".
    bool Lee_Atributos(TAbierto& e, bool& cerrada)
    {
        for (;;) {
            Salta_Blancos();
            if (p_ >= t_.size()) return false;
            if (t_[p_] == '>') {
                p_++;
                cerrada = false;
                return true;
            }
            if (t_[p_] == '/') {
                if (t_.compare(p_, 2, "/>") != 0) return false;
                p_ += 2;
                cerrada = true;
                return true;
            }
            const size_t antes = p_;
            const string_view a = Nombre();
            if (a.empty() || p_ == antes) return false;
            Salta_Blancos();
            if (p_ >= t_.size() || t_[p_] != '=') return false;
            p_++;
            Salta_Blancos();
            if (p_ >= t_.size() || (t_[p_] != '"' && t_[p_] != '\'')) return false;
            const size_t fin = t_.find(t_[p_], p_ + 1);
            if (fin == string_view::npos) return false;
            const string_view v = t_.substr(p_ + 1, fin - p_ - 1);
            p_ = fin + 1;
            if (p_ < t_.size() && !Es_Blanco(t_[p_]) && t_[p_] != '>' && t_[p_] != '/') return false;
            e.con_hijos = true;
            if (e.nivel == Trkpt) lector_->Valor(a, Valor_Atributo(v));
            if (e.nivel == Trk) Valor_De_Trk(a, Valor_Atributo(v));
        }
    }

    void Valor_De_Trk(string_view nombre, const DString& valor)
    {
        if (nombre == "name") nombres_.push_back(valor);
        if (nombre == "desc") desc_ = valor;
    }

    void Abre(const TAbierto& e)
    {
        if (e.nivel == Trk) {
            nombres_.clear();
            desc_.reset();
            if (por_trk_) lector_ = por_trk_();
            lector_->Reserva(Puntos_Hasta_Fin_Trk());
        } else if (e.nivel == Trkseg) {
            lector_->Inicio_Segmento();
        } else if (e.nivel == Trkpt) {
            lector_->Inicio_Punto();
        }
    }

    // The "trkpt" start tags from p_ to the next "trk" end tag: at least the points
    // of the "trk" just opened.
    int Puntos_Hasta_Fin_Trk() const
    {
        const size_t fin = std::min(t_.find("</trk>", p_), t_.size());
        int n = 0;
        for (size_t i = t_.find("<trkpt", p_); i < fin && n < INT32_MAX; i = t_.find("<trkpt", i + 6)) n++;
        return n;
    }

    void Cierra(const TAbierto& e, bool& hay_trk)
    {
        switch (e.nivel) {
        case Valor_Punto: lector_->Valor(e.nombre, e.valor); break;
        case Valor_Trk: Valor_De_Trk(e.nombre, e.valor); break;
        case Trkpt: lector_->Fin_Punto(); break;
        case Trk:
            // A "trk" without attributes or elements is not read.
            if (!e.con_hijos) break;
            hay_trk = true;
            for (const DString& n : nombres_) lector_->Nombre(n);
            if (desc_) lector_->Descripcion(*desc_);
            if (leidos_.empty() || leidos_.back() != lector_) leidos_.push_back(lector_);
            break;
        default: break;
        }
    }

    bool Lee_Elementos(bool& hay_trk)
    {
        std::vector<TAbierto> pila;
        for (;;) {
            // p_ is at a '<'.
            if (t_.compare(p_, 4, "<!--") == 0) {
                if (!Salta_Hasta("-->")) return false;
            } else if (t_.compare(p_, 2, "<!") == 0 || t_.compare(p_, 2, "<?") == 0) {
                return false;
            } else if (t_.compare(p_, 2, "</") == 0) {
                if (pila.empty()) return false;
                p_ += 2;
                if (Nombre() != pila.back().nombre) return false;
                Salta_Blancos();
                if (p_ >= t_.size() || t_[p_] != '>') return false;
                p_++;
                Cierra(pila.back(), hay_trk);
                pila.pop_back();
                if (pila.empty()) return true;
            } else {
                if (int(pila.size()) > Max_Profundidad_XML) return false;
                p_++;
                const string_view nombre = Nombre();
                if (nombre.empty()) return false;
                TAbierto e{nombre, Nivel_Hijo(pila, nombre), false, {}};
                if (!pila.empty()) pila.back().con_hijos = true;
                Abre(e);
                bool cerrada = false;
                if (!Lee_Atributos(e, cerrada)) return false;
                if (cerrada) {
                    Cierra(e, hay_trk);
                    if (pila.empty()) return true;
                } else {
                    pila.push_back(std::move(e));
                }
            }
            // The content up to the next '<'.
            const size_t menor = t_.find('<', p_);
            if (menor == string_view::npos) return false;
            const string_view texto = t_.substr(p_, menor - p_);
            p_ = menor;
            if (t_.compare(p_, 9, "<![CDATA[") == 0) return false;
            bool blanco = true;
            for (size_t i = 0; blanco && i < texto.size(); i++) blanco = Es_Blanco(texto[i]);
            if (blanco) continue;
            TAbierto& e = pila.back();
            // The last text of an element is its value.
            if (e.nivel == Valor_Punto || e.nivel == Valor_Trk) {
                const bool antes_de_hijo = t_.compare(p_, 2, "</") != 0 && t_.compare(p_, 2, "<!") != 0 &&
                                           t_.compare(p_, 2, "<?") != 0;
                e.valor = Texto_Elemento(texto, antes_de_hijo);
            }
        }
    }

    string_view t_;
    size_t p_ = 0;
    TLectorTrk* lector_ = nullptr;
    TPorTrk por_trk_;
    std::vector<TLectorTrk*> leidos_;
    std::vector<DString> nombres_;
    std::optional<DString> desc_;
};

// --- Writing ---

void Texto_Grados(double v, DString& texto)
{
    texto.Formatea("%.6f", v);
}

} // namespace

namespace {

// The whole file; false when it cannot be read.
bool Lee_Bytes(const TStringNomFitx& nombre, std::string& bytes)
{
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO)) return false;
    bytes.assign(size_t(std::max<int64_t>(0, f.Longitud64())), '\0');
    const bool leido = bytes.empty() || f.Lee(bytes.data(), int64_t(bytes.size()));
    f.Cierra();
    return leido;
}

} // namespace

bool TVolGPS::Lee_Solo_Tracks_GPX(const TStringNomFitx& nombre, std::vector<std::unique_ptr<TVolGPS>>& tracks)
{
    std::string bytes;
    if (!Lee_Bytes(nombre, bytes)) return false;
    // Waypoints and routes are for the tree: looked for before any track is made,
    // as a new track takes the next colour.
    if (bytes.find("<wpt") != std::string::npos || bytes.find("<rte") != std::string::npos) return false;
    std::vector<std::unique_ptr<TVolGPS>> hechos;
    std::vector<std::unique_ptr<TLectorTrk>> lectores;
    TLectorGPXFlujo flujo(bytes, [&] {
        hechos.push_back(std::make_unique<TVolGPS>(nullptr));
        hechos.back()->Recalcular = 1;
        lectores.push_back(std::make_unique<TLectorTrk>(*hechos.back()));
        return lectores.back().get();
    });
    bool hay_trk = false;
    if (!flujo.Lee(hay_trk)) return false;
    for (TLectorTrk* l : flujo.Leidos()) {
        for (auto& h : hechos) {
            if (h.get() != &l->Vol()) continue;
            h->Recalculate();
            tracks.push_back(std::move(h));
        }
    }
    return true;
}

bool TVolGPS::Abre_GPX(const TStringNomFitx& nombre, DString& error, TMonitorProc*, bool)
{
    fichero = nombre;
    Recalcular = 1;
    std::string bytes;
    if (!Lee_Bytes(nombre, bytes)) {
        error = IdiomaGPS.Error_Abrir(nombre.c_str());
        return false;
    }
    const int antes = Puntos.Num();
    const DString comentario = Comentario;
    TLectorTrk lector(*this);
    TLectorGPXFlujo flujo(bytes, lector);
    bool hay_trk = false;
    if (!flujo.Lee(hay_trk)) {
        // Through the tree, which also words the error of a malformed file.
        while (Puntos.Num() > antes) Puntos.Borra(Puntos.Num() - 1);
        Comentario = comentario;
        fichero = nombre;
        bytes.clear();
        bytes.shrink_to_fit();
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
    TItemXML raiz("gpx");
    raiz.Atributo = false;
    TRectCoord extension;
    if (Puntos.Num() > 0)
        Retorna_Extension_Rango(extension, 0, -1);
    else
        extension = Extension;
    Pon_Metadatos_GPX(raiz, extension);
    Escribe_Trk_GPX(*raiz.Nuevo_Hijo("trk"));
    return Graba_Fichero_XML(fichero.c_str(), raiz, error);
}

void TVolGPS::Escribe_Trk_GPX(TItemXML& trk)
{
    trk.Atributo = false;
    trk.Anyade_Hijo_Valor("name", fichero.Nombre_Sin_Ext().c_str(), false);
    if (!Comentario.Es_Vacia()) trk.Anyade_Hijo_Valor("desc", Comentario.c_str(), false);
    // One "trkseg" per piece of the track, each point once.
    for (int i = 0; i < Puntos.Num();) {
        const int fin = Busca_Fin_Tramo(i);
        Escribe_Trkseg_GPX(*trk.Nuevo_Hijo("trkseg"), i, fin);
        i = std::max(fin, i) + 1;
    }
}

void TVolGPS::Escribe_Trkseg_GPX(TItemXML& trkseg, int primero, int ultimo)
{
    trkseg.Atributo = false;
    DString v;
    for (int i = primero; i <= ultimo && i < Puntos.Num(); i++) {
        if (!Puntos.Existe(i)) continue;
        const TPuntVol& p = Puntos.Elem(i);
        TPuntoCoord w = p.Posicion;
        w.Cambia_Datum(-1, Datum_WGS84);
        TItemXML* pt = trkseg.Nuevo_Hijo("trkpt");
        pt->Atributo = false;
        Texto_Grados(w.latitud, v);
        pt->Anyade_Hijo_Valor("lat", v.c_str(), true);
        Texto_Grados(w.longitud, v);
        pt->Anyade_Hijo_Valor("lon", v.c_str(), true);
        if (p.Tiene_Altitudes()) {
            v.Formatea("%.1f", p.Retorna_Altitud());
            pt->Anyade_Hijo_Valor("ele", v.c_str(), false);
        }
        if (!p.Hora.Es_Nulo()) {
            Texto_Tiempo_GPX(p.Hora, v);
            pt->Anyade_Hijo_Valor("time", v.c_str(), false);
        }
    }
}
