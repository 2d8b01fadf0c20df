#include "tracks/Punt_vol.h"

#include "base/Config_base.h"
#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "data/Catalogo_campos.h"
#include "data/Contenedor.h"
#include "data/Datos_extra_campos.h"
#include "tracks/Extensiones_igc.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int Columna_Primer_Extra = 36;
constexpr int Campo_Distancia = 14;
constexpr int Ancho_Distancia = 8;
constexpr int Campo_Vario = 10;

// Tells an I record (its line ends aside) from another; never 0.
uint32_t Huella_Registro_I(std::string_view registro)
{
    uint32_t h = 2166136261u;
    for (char c : registro)
        if (c != '\r' && c != '\n') h = (h ^ uint8_t(c)) * 16777619u;
    return h ? h : 1;
}

// A named extra field (registered by name) carries the code "XXX".
bool Es_Campo_Con_Nombre(int32_t id)
{
    return CamposRegistrados().Nombre_Campo(id) != nullptr;
}

TContenedor* Copia_Contenedor(TContenedor* propio, const TContenedor* otro, TElementoGPS* propietario)
{
    if (!otro) {
        delete propio;
        return nullptr;
    }
    if (!propio) propio = new TContenedor(propietario);
    propio->Copia(*otro);
    return propio;
}

// Equal to the bit, so that a value kept apart reads back as it was set (-0 and NaN too).
bool Mismo_Valor(float a, float b)
{
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

bool Mismo_Valor(int16_t a, int16_t b)
{
    return a == b;
}

bool Mismo_Valor(const vector3D& a, const vector3D& b)
{
    auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z);
}

} // namespace

// --- TDatosTramoTrack ---

TDatosTramoTrack::~TDatosTramoTrack()
{
    delete Adjuntos;
}

void TDatosTramoTrack::Copia(const TDatosTramoTrack& otro, TElementoGPS* propietario)
{
    Color = otro.Color;
    Nombre = otro.Nombre;
    Ancho_Linea = otro.Ancho_Linea;
    Ancho_Linea_Metros = otro.Ancho_Linea_Metros;
    Estilo_Linea = otro.Estilo_Linea;
    Adjuntos = Copia_Contenedor(Adjuntos, otro.Adjuntos, propietario);
}

bool TDatosTramoTrack::Presente() const
{
    return Color != 0xFFFFFFFFu || !Nombre.Es_Vacia() || Ancho_Linea > 0 || Ancho_Linea_Metros > 0 ||
           Estilo_Linea >= 0 || Adjuntos;
}

// --- TCampoPuntVol ---

const TExtensionIGC* TCampoPuntVol::Extension() const
{
    if (Codigo[0]) return Busca_Extension_IGC(Codigo);
    DString codigo;
    Codigo_IGC_de_Campo(Id_Campo, codigo);
    return Busca_Extension_IGC(codigo.Vista());
}

double TCampoPuntVol::Lee_Valor(const char* registro) const
{
    if (Id_Campo < 0 || Columna_Inicio < 1 || Columna_Fin < Columna_Inicio) return 0;
    const size_t n = std::strlen(registro);
    if (n < size_t(Columna_Inicio)) return 0;
    return Valor_Texto(std::string_view(registro + Columna_Inicio - 1,
                                        std::min(n, size_t(Columna_Fin)) - size_t(Columna_Inicio) + 1));
}

double TCampoPuntVol::Valor_Texto(std::string_view texto) const
{
    const TExtensionIGC* e = Extension();
    const double v = std::atof(std::string(texto).c_str()) / std::pow(10.0, Decimales_Extension_IGC(e, Ancho()));
    // The distance is carried in metres and never converted.
    return Id_Campo == Campo_Distancia || !e ? v : v * e->Factor;
}

std::string TCampoPuntVol::Texto_Valor(double valor) const
{
    const int ancho = Ancho();
    if (ancho < 1 || ancho > 30) return {};
    if (Id_Campo < 0) return std::string(size_t(ancho), '0');
    const TExtensionIGC* e = Extension();
    const double factor = Id_Campo == Campo_Distancia || !e ? 1.0 : e->Factor;
    const double v = valor / factor * std::pow(10.0, Decimales_Extension_IGC(e, ancho));
    // A value too wide for its columns becomes the largest that fits.
    auto maximo = [](int cifras) { return cifras < 1 ? 0L : long(std::pow(10.0, std::min(cifras, 18))) - 1; };
    const long n = std::isfinite(v) ? std::lround(std::clamp(v, -1e18, 1e18)) : 0;
    DString texto;
    if (Id_Campo == Campo_Vario)
        texto.Formatea("%c%0*ld", v < 0 ? '-' : '+', ancho - 1, std::min(std::labs(n), maximo(ancho - 1)));
    else
        texto.Formatea("%0*ld", ancho, std::clamp(n, -maximo(ancho - 1), maximo(ancho)));
    return texto.Std();
}

void TCampoPuntVol::Escribe_Texto(std::string_view texto, DString& registro) const
{
    // A field placed over the fix itself (a bad I record) is not written there.
    if (texto.empty() || Columna_Inicio < Columna_Primer_Extra || Ancho() < 1) return;
    while (registro.Longitud() < Columna_Fin) registro << ' ';
    std::memcpy(registro.Datos() + Columna_Inicio - 1, texto.data(), std::min(size_t(Ancho()), texto.size()));
}

// --- TCamposPuntVol ---

int TCamposPuntVol::Anyadir_Campo_IGC(int32_t id, int ancho)
{
    if (ancho < 0) {
        if (id != Campo_Distancia) return ancho;
        ancho = Ancho_Distancia;
    }
    const int existente = Busca_Campo(id);
    if (existente >= 0) return existente;
    auto* c = new TCampoPuntVol;
    c->Id_Campo = id;
    c->Columna_Inicio = Num() > 0 ? Elem(Num() - 1).Columna_Fin + 1 : Columna_Primer_Extra;
    c->Columna_Fin = c->Columna_Inicio + ancho - 1;
    return Inserta(c);
}

void TCamposPuntVol::Quita_Campo(int indice)
{
    const TCampoPuntVol& quitado = Elem(indice);
    const int ancho = quitado.Columna_Fin - quitado.Columna_Inicio + 1;
    for (int i = indice + 1; i < Num(); i++) {
        Elem(i).Columna_Inicio -= ancho;
        Elem(i).Columna_Fin -= ancho;
    }
    Borra(indice);
}

int TCamposPuntVol::Busca_Campo(int32_t id) const
{
    for (int i = 0; i < Num(); i++)
        if (Existe(i) && Elem(i).Id_Campo == id) return i;
    return -1;
}

void TCamposPuntVol::Anyadir_Campo_Linea(const char* linea, Vector<int32_t>* lista)
{
    const int32_t id = CamposRegistrados().Lee_Linea_Campo(linea);
    if (id >= 0 && lista) lista->Anyadir(id);
}

void TCamposPuntVol::Lee_Registro_I(const char* texto, const Vector<int32_t>* lista)
{
    Vacia();
    Formato = 0;
    const std::string t = texto ? texto : "";
    if (t.size() < 3) return;
    const int n = std::atoi(t.substr(1, 2).c_str());
    for (int k = 0; k < n; k++) {
        const size_t p = 3 + size_t(k) * 7;
        if (p + 7 > t.size()) break;
        auto* c = new TCampoPuntVol;
        c->Columna_Inicio = std::atoi(t.substr(p, 2).c_str());
        c->Columna_Fin = std::atoi(t.substr(p + 2, 2).c_str());
        c->Columna_Leida = c->Columna_Inicio;
        if (t[p + 4] == '>') {
            const int indice = std::atoi(t.substr(p + 5, 2).c_str());
            if (lista && indice >= 0 && indice < lista->Num()) c->Id_Campo = lista->Elem(indice);
        } else {
            t.copy(c->Codigo, 3, p + 4);
            c->Id_Campo = Campo_de_Codigo_IGC(c->Codigo);
        }
        // A second code of the same field (TAS after IAS) keeps its columns only.
        if (c->Id_Campo >= 0 && Busca_Campo(c->Id_Campo) >= 0) c->Id_Campo = -1;
        Inserta(c);
    }
    Formato = Huella_Registro_I(t);
}

bool TCamposPuntVol::Sigue_Registro_I(const DString& registro) const
{
    TCamposPuntVol leidos;
    leidos.Lee_Registro_I(registro.c_str(), nullptr);
    if (leidos.Formato != Formato || leidos.Num() != Num()) return false;
    for (int i = 0; i < Num(); i++) {
        const TCampoPuntVol &a = Elem(i), &b = leidos.Elem(i);
        if (a.Columna_Inicio != b.Columna_Inicio || a.Columna_Fin != b.Columna_Fin ||
            std::strncmp(a.Codigo, b.Codigo, 3) != 0)
            return false;
    }
    return true;
}

void TCamposPuntVol::Lineas_Campos_Con_Nombre(Vector<DString>& lineas) const
{
    for (int i = 0; i < Num(); i++) {
        DString linea;
        if (Es_Campo_Con_Nombre(Elem(i).Id_Campo) && CamposRegistrados().Escribe_Linea_Campo(Elem(i).Id_Campo, linea))
            lineas.Anyadir(linea);
    }
}

void TCamposPuntVol::Registro_I_Solo(DString& texto) const
{
    DString r;
    r.Formatea("I%02d", Num());
    int con_nombre = 0;
    for (int i = 0; i < Num(); i++) {
        const TCampoPuntVol& c = Elem(i);
        DString grupo, codigo;
        if (c.Codigo[0])
            codigo = c.Codigo;
        else
            Codigo_IGC_de_Campo(c.Id_Campo, codigo);
        grupo.Formatea("%02d%02d", int(c.Columna_Inicio % 100), int(c.Columna_Fin % 100));
        if (codigo == "XXX" && Es_Campo_Con_Nombre(c.Id_Campo)) {
            DString n;
            n.Formatea(">%02d", con_nombre++ % 100);
            grupo << n;
        } else {
            grupo << codigo;
        }
        r << grupo;
    }
    texto << r;
}

void TCamposPuntVol::Escribe_Registro_I(DString& texto) const
{
    Vector<DString> lineas;
    Lineas_Campos_Con_Nombre(lineas);
    for (int i = 0; i < lineas.Num(); i++) texto << lineas.Elem(i) << "\r\n";
    Registro_I_Solo(texto);
}

void TCamposPuntVol::Copia(const TCamposPuntVol& otro)
{
    if (&otro == this) return;
    Vacia();
    for (int i = 0; i < otro.Num(); i++) Inserta(new TCampoPuntVol(otro.Elem(i)));
    Formato = otro.Formato;
}

// --- TPuntVol ---

TPuntVol::TPuntVol(TElementoGPS* track) : TElementoGPS(Tipo_Punto_Track, track) {}

TPuntVol::TPuntVol(TElementoGPS* track, const TPuntVol& otro) : TElementoGPS(Tipo_Punto_Track, track)
{
    Copia(otro);
}

TPuntVol::TPuntVol(const TPuntVol& otro) : TElementoGPS(Tipo_Punto_Track, otro.Retorna_Padre())
{
    Copia(otro);
}

TPuntVol& TPuntVol::operator=(const TPuntVol& otro)
{
    if (&otro != this) {
        Pon_Padre(otro.Retorna_Padre());
        Copia(otro);
    }
    return *this;
}

TPuntVol::~TPuntVol()
{
    Borra_Partes();
}

void TPuntVol::Borra_Partes()
{
    delete Adjuntos;
    delete Extra_Campos();
    delete Datos_Tramo;
    Adjuntos = nullptr;
    raros_.reset();
    Datos_Tramo = nullptr;
}

void TPuntVol::Copia(const TPuntVol& o)
{
    if (&o == this) return;
    if (!Retorna_Padre()) Pon_Padre(o.Retorna_Padre());
    fichero = o.fichero;
    Posicion = o.Posicion;
    Hora = o.Hora;
    Conectado = o.Conectado;
    Altitud_GPS = o.Altitud_GPS;
    Altitud_Baro = o.Altitud_Baro;
    Altitud_Suelo = o.Altitud_Suelo;
    delete Extra_Campos();
    if (o.raros_) {
        raros_ = std::make_unique<TValoresRaros>(*o.raros_);
        raros_->Extra_Campos = nullptr;
        if (o.Extra_Campos()) Crea_Extra_Campos().Copia(*o.Extra_Campos());
    } else {
        raros_.reset();
    }
    Adjuntos = Copia_Contenedor(Adjuntos, o.Adjuntos, this);
    Flags_Validez = o.Flags_Validez;
    Letra_Validez_Leida = o.Letra_Validez_Leida;
    Velocidad = o.Velocidad;
    Velocidad_Aire = o.Velocidad_Aire;
    Velocidad_Viento = o.Velocidad_Viento;
    Direccion_Viento = o.Direccion_Viento;
    Vario = o.Vario;
    Satelites = o.Satelites;
    Rumbo = o.Rumbo;
    Pantalla[0] = o.Pantalla[0];
    Pantalla[1] = o.Pantalla[1];
    Posicion_Proy = o.Posicion_Proy;
    if (o.Datos_Tramo) {
        Tramo().Copia(*o.Datos_Tramo, this);
    } else {
        delete Datos_Tramo;
        Datos_Tramo = nullptr;
    }
    Distancia = o.Distancia;
}

const TValoresRaros& TPuntVol::Raros() const
{
    static const TValoresRaros defecto;
    return raros_ ? *raros_ : defecto;
}

template <class T> void TPuntVol::Pon_Raro(T TValoresRaros::*campo, const T& valor)
{
    if (!raros_) {
        if (Mismo_Valor(valor, Raros().*campo)) return;
        raros_ = std::make_unique<TValoresRaros>();
    }
    (*raros_).*campo = valor;
}

void TPuntVol::Pon_Aceleracion(const vector3D& a)
{
    Pon_Raro(&TValoresRaros::Aceleracion, a);
}

void TPuntVol::Pon_Componente_Aceleracion(int componente, double valor)
{
    vector3D a = Aceleracion();
    (componente == 0 ? a.x : componente == 1 ? a.y : a.z) = valor;
    Pon_Aceleracion(a);
}

void TPuntVol::Pon_Pulso(int16_t pulso)
{
    Pon_Raro(&TValoresRaros::Pulso, pulso);
}

void TPuntVol::Pon_RPM(float rpm)
{
    Pon_Raro(&TValoresRaros::RPM, rpm);
}

void TPuntVol::Pon_Temperatura(float temperatura)
{
    Pon_Raro(&TValoresRaros::Temperatura, temperatura);
}

std::string_view TPuntVol::Extension_IGC(uint32_t formato) const
{
    return raros_ && formato != 0 && raros_->Formato_IGC == formato ? std::string_view(raros_->Extension_IGC)
                                                                     : std::string_view();
}

void TPuntVol::Pon_Extension_IGC(std::string_view texto, uint32_t formato)
{
    if (!raros_) {
        if (texto.empty()) return;
        raros_ = std::make_unique<TValoresRaros>();
    }
    raros_->Extension_IGC = texto;
    raros_->Formato_IGC = formato;
}

void TPuntVol::Anyade_Registro_L_IGC(std::string_view linea)
{
    if (!raros_) raros_ = std::make_unique<TValoresRaros>();
    raros_->Registros_L.append(linea).append("\r\n");
}

TDatosTramoTrack& TPuntVol::Tramo()
{
    if (!Datos_Tramo) Datos_Tramo = new TDatosTramoTrack;
    return *Datos_Tramo;
}

TDatosExtraCampos& TPuntVol::Crea_Extra_Campos()
{
    if (!raros_) raros_ = std::make_unique<TValoresRaros>();
    if (!raros_->Extra_Campos) raros_->Extra_Campos = new TDatosExtraCampos(this);
    return *raros_->Extra_Campos;
}

bool TPuntVol::Proyecta(const TProyeccion& proyeccion)
{
    vector2D xy = Posicion_Proy;
    const bool ok = proyeccion.Coord_a_XY(Posicion, xy, -1);
    Posicion_Proy = xy;
    return ok;
}

double TPuntVol::Retorna_Altitud() const
{
    const bool gps = Altitud_GPS > Altitud_Ausente;
    const bool baro = Altitud_Baro > Altitud_Ausente;
    if (!gps && !baro) return 0.0;
    if (!baro) return Altitud_GPS;
    if (!gps) return Altitud_Baro;
    return Config_Base().Altitude_Mode_Baro_GPS == 0 ? Altitud_Baro : Altitud_GPS;
}

void TPuntVol::Pon_Altitudes(double valor)
{
    Altitud_GPS = Altitud_Baro = Float_Acotado(valor);
}

bool TPuntVol::Desplaza(const vector3D& d, double d_gps, double d_baro, double d_segundos)
{
    const bool ok = Posicion.Desplaza_Metros(d);
    Altitud_GPS = Float_Acotado(Altitud_GPS + d_gps);
    Altitud_Baro = Float_Acotado(Altitud_Baro + d_baro);
    Hora.Suma_Segundos(TDifTemps(d_segundos));
    return ok;
}

void TPuntVol::Pon_Posicion_Ficticia()
{
    Posicion.Set_Sistema(0, "31T", 500000.0, 4500000.0);
}

char TPuntVol::Letra_Validez(double altitud) const
{
    if (Letra_Validez_Leida) return Letra_Validez_Leida;
    const bool base = (Flags_Validez & 0x19) == 0x19;
    return base && ((Flags_Validez & 0x06) || altitud > -100) ? 'A' : 'V';
}

void TPuntVol::Pon_Letra_Validez(char letra)
{
    Letra_Validez_Leida = letra;
    if (letra == 'A')
        Flags_Validez |= 0x1F;
    else
        Flags_Validez = uint8_t((Flags_Validez & ~0x07) | 0x18);
}

TFitxCont* TPuntVol::Marcador() const
{
    return Adjuntos ? Adjuntos->Busca_Fitx_Tipo(Fitx_Icono_Dispositivo) : nullptr;
}

void TPuntVol::Pon_Icono(const char* fichero_simbolo, const char* nombre)
{
    const bool vacio = (!fichero_simbolo || !*fichero_simbolo) && (!nombre || !*nombre);
    TFitxCont* m = Marcador();
    if (vacio) {
        if (!m) return;
        Adjuntos->Borra(Adjuntos->Indice(m));
        if (Adjuntos->Num() == 0) {
            delete Adjuntos;
            Adjuntos = nullptr;
        }
        return;
    }
    if (!m) {
        if (!Adjuntos) Adjuntos = new TContenedor(this);
        m = &Adjuntos->Anyadir_Fitx("", Fitx_Icono_Dispositivo, "");
    }
    m->fichero = TStringNomFitx(fichero_simbolo ? fichero_simbolo : "");
    m->descripcion = nombre ? nombre : "";
}

bool TPuntVol::Icono(DString& fichero_simbolo, DString& nombre) const
{
    const TFitxCont* m = Marcador();
    if (!m) return false;
    fichero_simbolo = m->fichero;
    nombre = m->descripcion;
    return true;
}

void TPuntVol::Pon_Icono_Simbolo(const char* simbolo, const char* nombre)
{
    DString f;
    if (simbolo && *simbolo) {
        f = Retorna_Directorio_Exe();
        if (!f.Es_Vacia() && f.Ultimo_Caracter() != '/') f << '/';
        f << "symbols/" << simbolo << ".bmp";
    }
    Pon_Icono(f.c_str(), nombre);
}

void TPuntVol::Cambia_Datum(int datum_anterior, int datum_nuevo)
{
    Posicion.Cambia_Datum(datum_anterior, datum_nuevo);
}

bool TPuntVol::Calcula_Extension(TRectCoord& rect)
{
    rect.Anyadir_Punto(Posicion, 0, true);
    return true;
}

TPuntoCoord* TPuntVol::Retorna_Coord(int)
{
    return &Posicion;
}
