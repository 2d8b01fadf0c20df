// The flight's record in a flight book and its element in an XML logbook.

#include "flight/Cabecera_vol.h"

#include "base/Fichero_ulx.h"
#include "base/Xml_ulx.h"
#include "coords/Datums.h"
#include "coords/Punto_utm.h"
#include "data/Avisos_lectura.h"
#include "data/Gpx_documento.h"
#include "tracks/Punt_vol.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Moves one flight between a TCabeceraVol and two stored forms. For the binary book, Lee_FBK pulls
// values through a bounds-checked reader in the order in which Graba_FBK pushes them, so the two
// sequences must change together. For XML, Escribe_XML writes a trk element with the reduced track
// in WGS84 and the logbook values in a zarvologbook child, and Lee_XML rebuilds the flight from
// such an element, converting the points back to the configured datum.
constexpr int Datum_WGS84 = 0;

// Reads fixed-width little-endian values, never past the end of the file.
class TLectorFBK {
public:
    // The file length is taken once here, so a reader is made for a file that does not grow while
    // it is read.
    explicit TLectorFBK(TFicheroULX& f) : f_(f), fin_(f.Longitud64()) {}
    template <class T> T Valor()
    {
        // Bytes are copied straight into T, so T must have exactly the width stored in the book.
        T v{};
        Bytes(&v, sizeof v);
        return v;
    }
    // Reads the 16-bit length, then that many bytes plus the closing zero that Escribe_Texto adds;
    // resize drops the zero again. After a failed read the bytes are zeros and the result is an
    // empty string.
    DString Texto()
    {
        const uint16_t n = Valor<uint16_t>();
        std::string s(size_t(n) + 1, '\0');
        Bytes(s.data(), int64_t(n) + 1);
        s.resize(n);
        return DString(s.c_str());
    }
    bool Bien() const { return bien_; }

private:
    // The first failure sticks: from then on nothing more is read and the values come out as
    // zeros. Callers can therefore read a whole record and ask Bien once at the end.
    void Bytes(void* p, int64_t n)
    {
        if (!bien_ || f_.Retorna_Posicion() + n > fin_ || !f_.Lee(p, n)) {
            bien_ = false;
            std::memset(p, 0, size_t(n));
        }
    }
    TFicheroULX& f_;
    int64_t fin_;
    bool bien_ = true;
};

template <class T> void Escribe_Valor(TFicheroULX& f, T v)
{
    f.Escribe(&v, sizeof v);
}

// A string of the book: its length in 16 bits, cut at a whole character when longer.
void Escribe_Texto(TFicheroULX& f, const DString& t)
{
    size_t n = size_t(t.Longitud());
    if (n > 65535) {
        // Steps back while the first byte left out is a UTF-8 continuation byte. With a three-byte
        // character at 65534 to 65536, byte 65535 is a continuation, so n drops to 65534 and the
        // whole character is left out.
        n = 65535;
        while (n > 0 && (static_cast<unsigned char>(t.c_str()[n]) & 0xC0) == 0x80) n--;
    }
    Escribe_Valor(f, uint16_t(n));
    f.Escribe(t.c_str(), int64_t(n));
    Escribe_Valor(f, char(0));
}

std::string Decimal(double v, const char* formato)
{
    char t[64];
    std::snprintf(t, sizeof t, formato, v);
    return t;
}

} // namespace

// Fields are assigned as they are read, so a false result leaves the flight partly overwritten
// with zeros. A version 1 record ends after Comentario and leaves the later fields as they were.
bool TCabeceraVol::Lee_FBK(TFicheroULX& f, int version)
{
    TLectorFBK l(f);
    Id = l.Valor<int32_t>();
    Posicion_Datos = l.Valor<int32_t>();
    Longitud_Datos = l.Valor<int32_t>();
    Numero_Vuelo = l.Valor<int32_t>();
    Hora_Despegue = TTempsLocal();
    Hora_Despegue.Dia = l.Valor<int32_t>();
    Hora_Despegue.Mes = l.Valor<int32_t>();
    Hora_Despegue.Anyo = l.Valor<int32_t>();
    Hora_Despegue.Hora = l.Valor<int32_t>();
    Hora_Despegue.Minuto = l.Valor<int32_t>();
    Hora_Despegue.Segundos = l.Valor<float>();
    Duracion = l.Valor<double>();
    Tiempo_Acumulado = l.Valor<double>();
    Sitio = l.Texto();
    Comentario = l.Texto();
    if (version >= 2) {
        for (int* v : {&Desnivel_Despegue_Aterrizaje, &Desnivel_Max_Min, &Ascension_Acumulada, &Ganancia_Maxima,
                       &Altura_Maxima, &Altura_Minima})
            *v = l.Valor<int32_t>();
        for (double* v : {&Vario_Maximo, &Vario_Minimo, &Distancia_Lineal, &Distancia_Total, &Velocidad_Maxima,
                          &Velocidad_Media})
            *v = l.Valor<double>();
        // Version 2 holds these distances in thousands of the unit used here: 12.5 becomes 12500.
        // Version 3 stores them unscaled, as Graba_FBK writes them.
        if (version == 2) {
            Distancia_Lineal *= 1000.0;
            Distancia_Total *= 1000.0;
        }
        Pasajero = l.Texto();
        TPuntoUTM utm;
        utm.x = l.Valor<double>();
        utm.y = l.Valor<double>();
        utm.altitud = l.Valor<float>();
        utm.zona = l.Valor<int8_t>();
        utm.banda = l.Valor<char>();
        // Bien is tested as well because a record cut right after the zone would give a positive
        // zona with a zeroed banda.
        if (l.Bien() && utm.zona > 0) Posicion_Despegue.Set_UTM(utm);
    }
    return l.Bien();
}

// With three empty texts the record takes 159 bytes: 56 up to the texts, 9 for their lengths and
// closing zeros, 24 of heights, 48 of doubles and 22 of position.
void TCabeceraVol::Graba_FBK(TFicheroULX& f) const
{
    for (int v : {Id, Posicion_Datos, Longitud_Datos, Numero_Vuelo, Hora_Despegue.Dia, Hora_Despegue.Mes,
                  Hora_Despegue.Anyo, Hora_Despegue.Hora, Hora_Despegue.Minuto})
        Escribe_Valor(f, int32_t(v));
    Escribe_Valor(f, float(Hora_Despegue.Segundos));
    Escribe_Valor(f, Duracion);
    Escribe_Valor(f, Tiempo_Acumulado);
    Escribe_Texto(f, Sitio);
    Escribe_Texto(f, Comentario);
    for (int v : {Desnivel_Despegue_Aterrizaje, Desnivel_Max_Min, Ascension_Acumulada, Ganancia_Maxima, Altura_Maxima,
                  Altura_Minima})
        Escribe_Valor(f, int32_t(v));
    for (double v : {Vario_Maximo, Vario_Minimo, Distancia_Lineal, Distancia_Total, Velocidad_Maxima, Velocidad_Media})
        Escribe_Valor(f, v);
    Escribe_Texto(f, Pasajero);
    TPuntoUTM utm;
    // Without a usable position a default TPuntoUTM is written, so the record keeps its layout.
    if (!Posicion_Despegue.Es_Valido() || !Posicion_Despegue.Get_UTM(utm, -1)) utm = TPuntoUTM();
    // These widths come from the members' own types, which must stay the double, double, float,
    // int8_t and char that Lee_FBK reads.
    Escribe_Valor(f, utm.x);
    Escribe_Valor(f, utm.y);
    Escribe_Valor(f, utm.altitud);
    Escribe_Valor(f, utm.zona);
    Escribe_Valor(f, utm.banda);
}

void TCabeceraVol::Escribe_XML(TEscritorXML& xml) const
{
    xml.Abre("trk");
    xml.Elemento("name", "traziumtrack");
    xml.Elemento("desc", Comentario.c_str());
    xml.Abre("trkseg");
    // Must come before the loop, since Num_Reducido is read directly and a track still pending as
    // text has not been parsed yet.
    Asegura_Reducido();
    char tiempo[Largo_Tiempo_GPX];
    for (int i = 0; i < Num_Reducido && i < Reducido.Num(); i++) {
        const TPuntVol& p = Reducido.Elem(i);
        if (!p.Posicion.Es_Valido()) continue;
        // Works on a copy, as the datum change alters the point in place and the flight keeps its
        // own datum.
        TPuntoCoord w = p.Posicion;
        w.Cambia_Datum(-1, Datum_WGS84);
        xml.Abre("trkpt");
        xml.Atributo("lat", Decimal(w.latitud, "%.6f"));
        xml.Atributo("lon", Decimal(w.longitud, "%.6f"));
        xml.Elemento("ele", Decimal(p.Retorna_Altitud(), "%f"));
        xml.Elemento("time", Texto_Tiempo_GPX(p.Hora, tiempo));
        xml.Cierra();
    }
    xml.Cierra();
    xml.Abre("zarvologbook");
    xml.Atributo("place", Sitio.c_str());
    xml.Atributo("real_dist", Decimal(Distancia_Total, "%.1f"));
    xml.Atributo("opt_dist", Decimal(Distancia_Optimizada, "%.1f"));
    xml.Atributo("pilot", Piloto.c_str());
    xml.Elemento("url", Url_Servidor.c_str());
    TTempsUTC inicio;
    // Copies the clock fields through the base class without a zone conversion, so starttime
    // carries the local take-off time; Lee_XML reads it back into a local time.
    static_cast<TTemps&>(inicio) = Hora_Despegue;
    xml.Elemento("starttime", Texto_Tiempo_GPX(inicio, tiempo));
    xml.Elemento("duration", Decimal(Duracion, "%.1f"));
    xml.Cierra();
    xml.Cierra();
}

// Unknown children are skipped and missing ones are no error, so the result is true even for an
// element without points.
bool TCabeceraVol::Lee_XML(TItemXML& trk, DString& /*error*/)
{
    // Runs before the children are read because Lee_Reducido also sets Distancia_Optimizada, which
    // opt_dist must then replace.
    Lee_Reducido("");
    Num_Reducido = 0;
    for (int i = 0; i < trk.Num_Hijos(); i++) {
        TItemXML& h = *trk.Hijo(i);
        if (h.Nombre == "desc") {
            Comentario = h.Valor;
        } else if (h.Nombre == "trkseg" && h.Tiene_Lista_Hijos()) {
            for (int j = 0; j < h.Num_Hijos(); j++) {
                TItemXML& pt = *h.Hijo(j);
                if (!(pt.Nombre == "trkpt") || !pt.Tiene_Lista_Hijos()) continue;
                // Attributes arrive as children of the item, beside the elements; the flags tell a
                // missing coordinate from a genuine 0.
                bool lat = false, lon = false;
                TPuntoCoord c;
                auto punto = std::make_unique<TPuntVol>(this);
                for (int k = 0; k < pt.Num_Hijos(); k++) {
                    TItemXML& v = *pt.Hijo(k);
                    if (v.Nombre == "lat") {
                        c.latitud = float(v.Valor.A_Double());
                        lat = true;
                    } else if (v.Nombre == "lon") {
                        c.longitud = float(v.Valor.A_Double());
                        lon = true;
                    } else if (v.Nombre == "time") {
                        Lee_Tiempo_GPX(v.Valor.c_str(), punto->Hora);
                    }
                }
                // A point off the globe is no point of the reduced track.
                if (!lat || !lon || !Grados_En_Globo(c.longitud, c.latitud)) continue;
                // Reverses the change made on writing; the globe test above works on the degrees
                // as the file gives them.
                c.Cambia_Datum(Datum_WGS84, -1);
                punto->Posicion = c;
                // Until this release the unique_ptr owns the point, so one skipped by the test
                // above is freed.
                Reducido.Inserta(punto.release(), -1);
                Num_Reducido++;
            }
        } else if (h.Nombre == "zarvologbook" && h.Tiene_Lista_Hijos()) {
            Sitio = h.Valor_Hijo("place");
            Piloto = h.Valor_Hijo("pilot");
            Url_Servidor = h.Valor_Hijo("url");
            Distancia_Total = h.Valor_Hijo("real_dist").A_Double();
            Distancia_Optimizada = h.Valor_Hijo("opt_dist").A_Double();
            Hora_Despegue = TTempsLocal();
            Lee_Tiempo_GPX(h.Valor_Hijo("starttime").c_str(), Hora_Despegue);
            Duracion = h.Valor_Hijo("duration").A_Double();
        }
    }
    // The element carries none of these values; they are zeroed so that those of a flight held
    // before do not remain.
    Numero_Vuelo = 0;
    Vario_Maximo = Vario_Minimo = 0;
    Desnivel_Despegue_Aterrizaje = Desnivel_Max_Min = Ascension_Acumulada = Ganancia_Maxima = 0;
    Altura_Maxima = Altura_Minima = 0;
    Tiene_Fichero_Servidor = !Url_Servidor.Es_Vacia();
    return true;
}
