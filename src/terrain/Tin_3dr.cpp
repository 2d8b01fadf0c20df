// The landscape file (3DR): versions 1 to 8 read, 8 written. Every count is checked
// against the bytes left before anything is made for it, every vertex index against
// the vertex list, every position and normal against what it can hold, and a read
// that fails anywhere leaves the landscape empty.

#include "terrain/Tin.h"

#include "base/Fichero_ulx.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "coords/Punto_grados.h"
#include "coords/Utm_tm.h"
#include "data/Avisos_lectura.h"

namespace {

constexpr int Linea_No_Abre = 50, Linea_Version = 49, Linea_No_Graba = 51;
constexpr int64_t Bytes_UTM = 22, Bytes_UTM_Antiguo = 26, Bytes_Normal = 24;

// A read fault: the text says what was wrong.
struct TFallo3DR {
    DString texto;
};

[[noreturn]] void Falla(const char* formato, std::initializer_list<TArgFormato> args)
{
    throw TFallo3DR{Formatea_Seguro(formato, args)};
}

// A position a UTM zone can hold (eastings beyond the zone's strip as a neighbour
// zone's points are written in it) that reads as degrees on the globe and back, as
// the landscape's lines are kept and written, at an altitude of the ground.
bool Posicion_Legible(const TPuntoUTM& u)
{
    TPuntoGrados g(0, 0);
    TPuntoUTM vuelta;
    DString e;
    return u.zona >= 1 && u.zona <= 60 && u.Banda_Valida() && Valor_En_Rango(u.x, -1e6, 2e6) &&
           Valor_En_Rango(u.y, -1e7, 2e7) && Altitud_En_Rango(u.altitud) && TM_a_Grados(u, g, -1, -1, e) &&
           Grados_En_Globo(g.x, g.y) && Grados_a_TM(g, vuelta, -1, -1, e);
}

// A corner of the extent as the file keeps it: unset (all 0) when no zone holds it (a
// landscape across the antimeridian), as the reader takes an unset extent.
TPuntoUTM Esquina(const TPuntoProy& p, int datum)
{
    TPuntoUTM u;
    return p.A_UTM(u, datum) && Posicion_Legible(u) ? u : TPuntoUTM();
}

class TLector3DR {
public:
    TLector3DR(TFicheroULX& f, int32_t version) : f_(f), version(version) {}

    void Comprueba() const
    {
        if (f_.Hay_Fallo()) Falla("The file ends inside the landscape", {});
    }
    // A count of records of at least `bytes` each that the rest of the file can hold.
    int32_t Cuenta(const char* que, int64_t bytes)
    {
        int32_t n = 0;
        f_ >> n;
        Comprueba();
        const int64_t resto = f_.Longitud64() - f_.Retorna_Posicion();
        if (n < 0 || int64_t(n) * bytes > resto)
            Falla("The file holds %d %s but has room for %d", {n, que, int(resto / bytes)});
        return n;
    }
    // A position the file gives in UTM; the landscape's extent may be unset (all 0).
    TPuntoUTM UTM(bool puede_faltar = false)
    {
        TPuntoUTM u;
        u.Lee(f_);
        return Comprobado(u, puede_faltar);
    }
    // The vertex record of versions 1 and 2.
    TPuntoUTM UTM_Antiguo()
    {
        int32_t reservado;
        TPuntoUTM u;
        f_ >> reservado >> u.x >> u.y >> u.zona >> u.banda >> u.altitud;
        return Comprobado(u, false);
    }
    int64_t Bytes_Triangulo() const
    {
        const int64_t vertice = version >= 5 ? Bytes_UTM : 4;
        return 3 * (vertice + (version >= 8 ? Bytes_Normal : 0)) + (version >= 2 ? 4 : 0);
    }
    TFicheroULX& f() { return f_; }

private:
    TPuntoUTM Comprobado(const TPuntoUTM& u, bool puede_faltar) const
    {
        if (f_.Hay_Fallo() || (puede_faltar && u.x == 0 && u.y == 0 && u.zona == 0)) return u;
        if (!Posicion_Legible(u)) Falla("%s", {Texto_Motivo(Motivo_Aviso::Posicion)});
        return u;
    }

    TFicheroULX& f_;

public:
    const int32_t version;
};

void Lee_Triangulo(TLector3DR& l, const VectorP<TPuntoUTM>& vertices, TTriangulo& t)
{
    for (int j = 0; j < 3; j++) {
        if (l.version >= 5) {
            t.vertices[j] = l.UTM();
        } else {
            int32_t i = -1;
            l.f() >> i;
            l.Comprueba();
            if (i < 0 || i >= vertices.Num())
                Falla("A triangle names vertex %d of a list of %d", {i, vertices.Num()});
            t.vertices[j] = vertices.Elem(i);
        }
        if (l.version >= 8) {
            l.f() >> t.normales[j].x >> t.normales[j].y >> t.normales[j].z;
            for (double v : {t.normales[j].x, t.normales[j].y, t.normales[j].z})
                if (!l.f().Hay_Fallo() && !Valor_En_Rango(v, -Coordenada_Maxima_Leida, Coordenada_Maxima_Leida))
                    Falla("%s", {Texto_Motivo(Motivo_Aviso::Rango)});
        }
    }
    if (l.version >= 2) {
        int32_t color = 0;
        l.f() >> color;
        t.color = TColorIG(uint32_t(color));
    }
    l.Comprueba();
}

// A line record into a new line of the landscape; null for lines of fewer than 2 points.
// Its points become positions on the ellipsoid of the file's datum, as the vertices
// are kept, so that the landscape's datum change moves both alike.
TPolilineaCoords* Lee_Linea(TLector3DR& l, Ttin& tin)
{
    int32_t tipo = 0;
    l.f() >> tipo;
    l.Comprueba();
    const int32_t n = l.Cuenta("line points", Bytes_UTM);
    auto linea = std::make_unique<TPolilineaCoords>(&tin);
    linea->tipo = int8_t(tipo & 0xFF);
    for (int32_t i = 0; i < n; i++) {
        const TPuntoUTM u = l.UTM();
        l.Comprueba();
        TPuntoProy p;
        p.Set_UTM(u);
        TPuntoCoord c;
        c.Set_Proy(p, tin.datum);
        linea->puntos.Anyadir(new TPuntoCoord(c));
        linea->Pon_Altitud(i, u.altitud);
    }
    if (n < 2) return nullptr;
    linea->Calcula_Extremos();
    return linea.release();
}

void Graba_Linea(TFicheroULX& f, const TPolilineaCoords& linea)
{
    f << int32_t(linea.tipo) << int32_t(linea.puntos.Num());
    for (int i = 0; i < linea.puntos.Num(); i++) {
        TPuntoUTM u;
        linea.puntos.Elem(i).Get_UTM(u, -1);
        u.altitud = float(linea.Altitud(i));
        u.Graba(f);
    }
}

} // namespace

bool Ttin::Lee_3DR(const TStringNomFitx& nombre, DString& error)
{
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO | FITX_ULX_LEE_VERSION)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(Linea_No_Abre), {nombre.c_str()});
        return false;
    }
    const int32_t version = f.Version();
    if (version < 1 || version > Version_3DR) {
        // The text follows the file's name.
        error = nombre;
        error += " ";
        error += IdiomaGPS.Texto(Linea_Version);
        return false;
    }
    try {
        Lee_Contenido(f, version);
    } catch (const TFallo3DR& fallo) {
        Vacia();
        error = fallo.texto;
        error += ": ";
        error += nombre;
        return false;
    }
    return true;
}

void Ttin::Lee_Contenido(TFicheroULX& f, int32_t version)
{
    TLector3DR l(f, version);
    formato_antiguo = version < 4;
    int32_t indice = 1;
    if (version >= 6) f >> indice;
    if (version >= 7) {
        DString nombre_datum;
        f >> nombre_datum;
        l.Comprueba();
        const int encontrado = Lista_Datums().Busca_Datum(nombre_datum.c_str());
        if (encontrado >= 0) indice = encontrado;
        TPuntoProy a, b;
        a.Set_UTM(l.UTM(true));
        b.Set_UTM(l.UTM(true));
        f >> lineas_cambiadas;
        l.Comprueba();
        extension.p1 = a;
        extension.p2 = b;
        extension.valido = a.Es_Valido() && b.Es_Valido();
    }
    l.Comprueba();
    if (indice < 0 || indice >= Lista_Datums().Num_Datums()) Falla("The file names datum %d, which is not listed", {indice});
    datum = datum_fichero = indice;
    if (version <= 4) {
        const int32_t n = l.Cuenta("vertices", version >= 3 ? Bytes_UTM : Bytes_UTM_Antiguo);
        for (int32_t i = 0; i < n; i++) {
            vertices.Inserta(new TPuntoUTM(version >= 3 ? l.UTM() : l.UTM_Antiguo()));
            l.Comprueba();
        }
    }
    const int32_t n = l.Cuenta("triangles", l.Bytes_Triangulo());
    for (int32_t i = 0; i < n; i++) {
        auto t = std::make_unique<TTriangulo>();
        Lee_Triangulo(l, vertices, *t);
        triangulos.Inserta(t.release());
    }
    if (version >= 4) {
        const int32_t m = l.Cuenta("lines", 8);
        for (int32_t i = 0; i < m; i++)
            if (TPolilineaCoords* linea = Lee_Linea(l, *this)) lineas.Inserta(linea);
    }
    triangulado = version > 7;
    version_fichero = version;
    const int actual = Lista_Datums().Indice_Actual();
    if (actual != datum) {
        Cambia_Datum(datum, actual);
        datum = actual;
    }
}

bool Ttin::Graba_3DR(const TStringNomFitx& nombre, DString& error)
{
    if (!nombre.Es_Extension("3DR")) {
        error = "Unknown file format: ";
        error += nombre;
        return false;
    }
    if (formato_antiguo) {
        error = "This landscape cannot be saved as 3DR";
        return false;
    }
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO | FITX_ULX_SEGURO)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(Linea_No_Graba), {nombre.c_str()});
        return false;
    }
    datum = datum_fichero = Lista_Datums().Indice_Actual();
    // A landscape that never had a stored extent stores its own.
    if (!extension.Es_Valido()) Calcula_Extension(extension);
    const TPuntoUTM a = Esquina(extension.p1, datum), b = Esquina(extension.p2, datum);
    f << Version_3DR << datum << Lista_Datums().Nombre_Actual();
    a.Graba(f);
    b.Graba(f);
    f << lineas_cambiadas << int32_t(triangulos.Num());
    for (int i = 0; i < triangulos.Num(); i++) {
        const TTriangulo& t = triangulos.Elem(i);
        for (int j = 0; j < 3; j++) {
            t.vertices[j].Graba(f);
            f << t.normales[j].x << t.normales[j].y << t.normales[j].z;
        }
        f << int32_t(uint32_t(t.color));
    }
    f << int32_t(lineas.Num());
    for (int i = 0; i < lineas.Num(); i++) Graba_Linea(f, lineas.Elem(i));
    if (!f.Cierra()) {
        error = Formatea_Seguro(IdiomaGPS.Texto(Linea_No_Graba), {nombre.c_str()});
        return false;
    }
    Marca_Guardado();
    return true;
}
