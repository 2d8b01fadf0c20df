/*
 * Reads, changes and writes the EXIF tags of a JPEG. Lee and Lee_Datos have the media functions
 * parse the block into entries, which Toma_Entradas turns into TTifTag objects in tags; the date
 * and GPS readers then work on that list. Graba_GPS changes the tags only in memory, and no tag
 * reaches a file until Graba joins the list with the photo's bytes. Outside the GPS directory a
 * tag's key is its EXIF number with the two bytes swapped, and Numero_Estandar swaps it back for
 * writing.
 */
#include "media/Jpeg_exif.h"

#include "base/Fichero_ulx.h"
#include "base/Temps.h"
#include "coords/Datums.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "coords/Transforma_datum.h"
#include "platform/media/Bloque_exif.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Bytes per value, indexed by the type number of a tag; Tamanyo_Tipo gives 0 beyond the last
// entry.
constexpr int Tamanyos[] = {1, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4};

uint16_t Intercambia(uint16_t v)
{
    return uint16_t((v >> 8) | (v << 8));
}

// "YYYY:MM:DD hh:mm:ss" of the current local time.
DString Texto_Ahora()
{
    TTempsLocal t;
    t.Ahora();
    char texto[32];
    std::snprintf(texto, sizeof texto, "%04d:%02d:%02d %02d:%02d:%02d", t.Anyo, t.Mes, t.Dia, t.Hora, t.Minuto,
                  int(t.Segundos));
    return DString(texto);
}

bool Lee_Fichero(const TStringNomFitx& nombre, std::vector<uint8_t>& bytes, DString& error)
{
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO)) {
        error = "File not found!";
        return false;
    }
    bytes.resize(size_t(std::max<int64_t>(f.Longitud64(), 0)));
    if (!bytes.empty() && !f.Lee(bytes.data(), int64_t(bytes.size()))) {
        error = "File not found!";
        return false;
    }
    return true;
}

// Through a temporary that replaces the file only when the whole was written.
bool Escribe_Fichero(const TStringNomFitx& nombre, const std::vector<uint8_t>& bytes)
{
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO | FITX_ULX_SEGURO)) return false;
    if (!f.Escribe(bytes.data(), int64_t(bytes.size()))) {
        // Abandona must come before Cierra so that the close does not put a half-written temporary
        // in place of the file.
        f.Abandona();
        f.Cierra();
        return false;
    }
    return f.Cierra();
}

// Splits an angle into whole degrees, whole minutes and seconds.
void Grados_Minutos_Segundos(double angulo, double gms[3])
{
    // 41.51 gives 41, 30 and about 36. The sign of a negative angle goes to all three parts, so
    // Graba_GPS_Grados passes absolute values and keeps the sign in the reference letter.
    gms[0] = std::trunc(angulo);
    const double minutos = (angulo - gms[0]) * 60;
    gms[1] = std::trunc(minutos);
    gms[2] = (minutos - gms[1]) * 60;
}

} // namespace

int TTifTag::Tamanyo_Tipo(uint16_t tipo)
{
    return tipo <= 11 ? Tamanyos[tipo] : 0;
}

uint16_t TTifTag::Numero_Estandar(int ifd, uint16_t clave)
{
    // Swapping is its own inverse: 0x3201 becomes 0x0132, the standard number of DateTime.
    return ifd == Ifd_GPS ? clave : Intercambia(clave);
}

// An unknown type counts one byte per value, and null bytes gives zeros, which Pon_Racionales or
// Pon_Enteros can then fill in. The data must not lie inside bytes_, which is overwritten before
// the copy.
void TTifTag::Pon_Valor(uint16_t nuevo_tipo, uint32_t nueva_cuenta, const void* bytes)
{
    tipo = nuevo_tipo;
    cuenta = nueva_cuenta;
    const size_t n = size_t(nueva_cuenta) * size_t(std::max(Tamanyo_Tipo(nuevo_tipo), 1));
    // One zero more than the data, so that a text stored without its terminator still ends.
    bytes_.assign(n + 1, 0);
    if (bytes && n) std::memcpy(bytes_.data(), bytes, n);
    valor = 0;
    std::memcpy(&valor, bytes_.data(), std::min<size_t>(n, 4));
}

// Needs at least n rationals in the tag and ignores further ones. A zero denominator ends it with
// false, by which time earlier values have already been stored.
bool TTifTag::Lee_Racionales(double* valores, uint32_t n) const
{
    if (tipo != Tif_Rational && tipo != Tif_SRational) return false;
    if (cuenta < n || Num_Bytes() < 8 * uint64_t(n)) return false;
    for (uint32_t i = 0; i < n; i++) {
        int32_t par[2];
        std::memcpy(par, bytes_.data() + 8 * i, 8);
        if (par[1] == 0) return false;
        // RATIONAL halves are unsigned.
        valores[i] = tipo == Tif_Rational ? double(uint32_t(par[0])) / double(uint32_t(par[1]))
                                          : double(par[0]) / double(par[1]);
    }
    return true;
}

void TTifTag::Pon_Racionales(const double* valores)
{
    // The count and size set by Pon_Valor decide how many values are read, so valores must hold at
    // least cuenta of them.
    for (uint32_t i = 0; i < cuenta && 8 * size_t(i) + 8 <= Num_Bytes(); i++) {
        const double v = valores[i];
        const double n = std::trunc(v);
        int32_t par[2];
        // A whole number is written as n/1, anything else in thousandths, so 12.3456 becomes
        // 12346/1000. int32_t limits such fractions to about 2147483.
        if (std::fabs(v - n) < 0.000001) {
            par[0] = int32_t(n);
            par[1] = 1;
        } else {
            // Rounded, so that a written angle is off by half a thousandth at most.
            par[0] = int32_t(std::lround(v * 1000));
            par[1] = 1000;
        }
        std::memcpy(bytes_.data() + 8 * i, par, 8);
    }
    std::memcpy(&valor, bytes_.data(), 4);
}

void TTifTag::Pon_Enteros(const int* valores)
{
    // Four bytes per value whatever the type, so it suits the 32-bit types; the second test stops
    // at the end of the data.
    for (uint32_t i = 0; i < cuenta && 4 * size_t(i) + 4 <= Num_Bytes(); i++)
        std::memcpy(bytes_.data() + 4 * i, &valores[i], 4);
    std::memcpy(&valor, bytes_.data(), std::min<size_t>(Num_Bytes(), 4));
}

// Lists of integers end with a comma: the bytes 2, 0, 0, 0 give "2,0,0,0,". GPS angles get units
// instead: 41/1, 30/1 and 36500/1000 give "41º 30' 36.5000'' ". Types without a case give an empty
// text.
DString TTifTag::Texto_Valor(const TTifTag& t)
{
    DString s;
    char n[48];
    const uint8_t* b = t.Bytes();
    switch (t.tipo) {
    case Tif_Byte:
        for (uint32_t i = 0; i < t.cuenta; i++) {
            std::snprintf(n, sizeof n, "%u,", b[i]);
            s += n;
        }
        break;
    case Tif_Ascii: s = t.Texto(); break;
    case Tif_Short:
        for (uint32_t i = 0; i < t.cuenta; i++) {
            uint16_t v;
            std::memcpy(&v, b + 2 * i, 2);
            std::snprintf(n, sizeof n, "%u,", v);
            s += n;
        }
        break;
    case Tif_Long:
    case Tif_SLong:
        for (uint32_t i = 0; i < t.cuenta; i++) {
            uint32_t v;
            std::memcpy(&v, b + 4 * i, 4);
            if (t.tipo == Tif_Long)
                std::snprintf(n, sizeof n, "%u,", v);
            else
                std::snprintf(n, sizeof n, "%d,", int32_t(v));
            s += n;
        }
        break;
    case Tif_Rational:
    case Tif_SRational: {
        static const char* const Unidades[] = {"º ", "' ", "'' "};
        const bool angulo = t.ifd == Ifd_GPS && (t.clave == Clave_GPS_Latitud || t.clave == Clave_GPS_Longitud);
        for (uint32_t i = 0; i < t.cuenta; i++) {
            int32_t par[2];
            std::memcpy(par, b + 8 * i, 8);
            const double num = t.tipo == Tif_Rational ? double(uint32_t(par[0])) : double(par[0]);
            const double den = t.tipo == Tif_Rational ? double(uint32_t(par[1])) : double(par[1]);
            if (den == 0)
                std::snprintf(n, sizeof n, "0");
            else if (std::fmod(num, den) == 0)
                std::snprintf(n, sizeof n, "%.0f", num / den);
            else
                std::snprintf(n, sizeof n, "%.4f", num / den);
            s += n;
            if (angulo && i < 3) s += Unidades[i];
        }
        break;
    }
    default: break;
    }
    return s;
}

// The Otros keys are in swapped form: 12801 is 0x3201, that is tag 0x0132. The GPS keys are plain,
// so the directory decides which table is searched. An unknown key gives an empty text.
DString TTifTag::Nombre(const TTifTag& t)
{
    struct Nombre_Clave {
        uint16_t clave;
        const char* nombre;
    };
    static const Nombre_Clave Gps[] = {{0, "GPS-Version"},   {1, "GPS-Lat. Ref"},  {2, "GPS-Latitude"},
                                       {3, "GPS-Lon. Ref"},  {4, "GPS-Longitude"}, {5, "GPS-Alt. Ref"},
                                       {6, "GPS-Altitide"},  {7, "GPS-Timestamp"}, {18, "GPS-Datum"}};
    static const Nombre_Clave Otros[] = {
        {144, "EXIF Version"},
        {163, "File Source"},
        {258, "JPEG Interchange Format"},
        {401, "Components configuration"},
        {416, "Color Space"},
        {419, "Scene Type"},
        {514, "JPEG Interchange Format Length"},
        {657, "Compressed Bits per pixel"},
        {672, "Pixel XDimension"},
        {769, "Compression"},
        {912, "Date Time Original"},
        {928, "Pixel YDimension"},
        {1168, "Date Time Digitized"},
        {1170, "Exposure Bias Value"},
        {1426, "MAX Aperture Ratio Value"},
        {1440, "Interoperability IFD Pointer"},
        {1682, "Subject Distance"},
        {1938, "METERING Mode"},
        {2194, "Light source"},
        {2450, "Flash"},
        {2706, "Focal Length"},
        {3585, "Image Description"},
        {3841, "Make"},
        {4097, "Model"},
        {4609, "Orientation"},
        {4866, "YCBCRPositioning"},
        {5122, "Reference Black-White"},
        {6657, "X Resolution"},
        {6913, "Y Resolution"},
        {8840, "Exposure Program"},
        {9608, "GPS IFD Offset"},
        {10120, "ISO Speed ratings"},
        {10241, "Resolution Unit"},
        {12545, "Software Used"},
        {12801, "Date Time"},
        {27015, "EXIF IFD Pointer"},
        {31890, "Make RNote"},
        {34450, "User comments"},
        {39554, "ExposureTime"},
        {40322, "Fnumber"},
    };
    if (t.ifd == Ifd_GPS) {
        for (const Nombre_Clave& n : Gps)
            if (n.clave == t.clave) return DString(n.nombre);
        return DString();
    }
    for (const Nombre_Clave& n : Otros)
        if (n.clave == t.clave) return DString(n.nombre);
    return DString();
}

bool TJpegExif::Lee(const TStringNomFitx& fichero, DString& error)
{
    Vacia();
    fichero_ = fichero;
    if (!fichero.Existe()) {
        error = "File not found!";
        return false;
    }
    std::vector<media::Entrada_Exif> entradas;
    std::string texto;
    const bool ok = media::Lee_Exif(fichero.Ruta_Sistema().c_str(), entradas, texto);
    // Runs even when the parse failed: the entries that were read are kept and a non-empty text is
    // handed over, so error can be set although the result is true.
    Toma_Entradas(entradas, texto, error);
    return ok;
}

// Unlike Lee it sets no fichero_, the name that Lee_Thumbnail reads from.
bool TJpegExif::Lee_Datos(const uint8_t* datos, size_t n, DString& error)
{
    Vacia();
    std::vector<media::Entrada_Exif> entradas;
    std::string texto;
    const bool ok = media::Lee_Exif(datos, n, entradas, texto);
    Toma_Entradas(entradas, texto, error);
    return ok;
}

void TJpegExif::Toma_Entradas(const std::vector<media::Entrada_Exif>& entradas, const std::string& texto,
                              DString& error)
{
    if (!texto.empty()) error = texto.c_str();
    for (const media::Entrada_Exif& e : entradas) {
        auto* t = new TTifTag(e.directorio, TTifTag::Clave_De(e.directorio, e.etiqueta));
        tags.Inserta(t);
        std::vector<uint8_t> bytes(e.bytes);
        // Pon_Valor copies count times size bytes, so the data is brought to exactly that length:
        // three rationals need 24 bytes, and a shorter entry is filled up with zeros instead of
        // being read past its end.
        bytes.resize(size_t(e.cuenta) * size_t(std::max(TTifTag::Tamanyo_Tipo(e.tipo), 1)), 0);
        t->Pon_Valor(e.tipo, e.cuenta, bytes.data());
    }
}

int TJpegExif::Busca_Tag(int ifd, uint16_t clave) const
{
    for (int i = 0; i < tags.Num(); i++)
        if (tags.Elem(i).ifd == ifd && tags.Elem(i).clave == clave) return i;
    return -1;
}

int TJpegExif::Num_Tags_IFD(int ifd) const
{
    int n = 0;
    for (int i = 0; i < tags.Num(); i++) n += tags.Elem(i).ifd == ifd;
    return n;
}

// The original date wins over the plain one wherever each stands in the list. A date that cannot
// be read is null and counts as absent, so the other one can still serve. fecha is written only on
// success.
bool TJpegExif::Lee_Fecha(TTemps& fecha, DString& error) const
{
    TTemps fecha_hora, original;
    for (int i = 0; i < tags.Num(); i++) {
        const TTifTag& t = tags.Elem(i);
        // GPS keys are unswapped numbers of their own, so an equal key there would mean another
        // tag.
        if (t.ifd == Ifd_GPS || (t.clave != Clave_Fecha && t.clave != Clave_Fecha_Original)) continue;
        TTemps leida;
        if (!leida.Lee_Texto(t.Texto(), " :")) leida = TTemps();
        (t.clave == Clave_Fecha ? fecha_hora : original) = leida;
    }
    if (!original.Es_Nulo()) {
        fecha = original;
        return true;
    }
    if (!fecha_hora.Es_Nulo()) {
        fecha = fecha_hora;
        return true;
    }
    error = "No se ha detecado la fecha 0x3201";
    return false;
}

bool TJpegExif::Lee_GPS_Grados(double& longitud, double& latitud, int& datum, DString& error) const
{
    char ref_lat = 'X', ref_lon = 'X';
    // 'X' and -99999 mark what has not been seen; they are tested after the loop, so the tags may
    // come in any order. Without a datum tag WGS-84 is assumed.
    double lat[3] = {-99999.0, 0, 0}, lon[3] = {-99999.0, 0, 0};
    DString nombre_datum("WGS-84");
    bool legible = true;
    for (int i = 0; i < tags.Num(); i++) {
        const TTifTag& t = tags.Elem(i);
        if (t.ifd != Ifd_GPS) continue;
        switch (t.clave) {
        case Clave_GPS_Ref_Latitud: ref_lat = t.Num_Bytes() ? char(t.Bytes()[0]) : 'X'; break;
        case Clave_GPS_Ref_Longitud: ref_lon = t.Num_Bytes() ? char(t.Bytes()[0]) : 'X'; break;
        case Clave_GPS_Latitud:
        case Clave_GPS_Longitud: {
            double* v = t.clave == Clave_GPS_Latitud ? lat : lon;
            if (!t.Lee_Racionales(v, 3)) legible = false;
            break;
        }
        case Clave_GPS_Datum: nombre_datum = t.Texto(); break;
        default: break;
        }
    }
    if (!legible || ref_lat == 'X' || ref_lon == 'X' || lat[0] < -999 || lon[0] < -999) {
        error = "Error in the GPS sections...";
        return false;
    }
    // Minutes / 60 and seconds / 3600: 41, 30, 36 gives 41 + 0.5 + 0.01 = 41.51.
    latitud = lat[0] + lat[1] * 0.016666666666666666 + lat[2] * 0.0002777777777777778;
    longitud = lon[0] + lon[1] * 0.016666666666666666 + lon[2] * 0.0002777777777777778;
    if (!(std::fabs(longitud) <= 180) || !(std::fabs(latitud) <= 90)) {
        error = "Error in the GPS lat/lon values...";
        return false;
    }
    // Only a positive value is turned, so one already stored as negative stays west or south.
    if (ref_lon == 'W' && longitud > 0) longitud = -longitud;
    if (ref_lat == 'S' && latitud > 0) latitud = -latitud;
    datum = Lista_Datums().Busca_Datum(nombre_datum.c_str());
    if (datum < 0) {
        error = "Unknown datum: ";
        error += nombre_datum;
        return false;
    }
    return true;
}

bool TJpegExif::Lee_GPS(TPuntoCoord& posicion, DString& error) const
{
    double lon = 0, lat = 0;
    int datum = 0;
    if (!Lee_GPS_Grados(lon, lat, datum, error)) return false;
    TPuntoGrados g(lon, lat);
    DString e;
    // Graba_GPS goes the other way: here the photo's datum becomes -1, there -1 becomes 0, which
    // is written under the name WGS-84.
    Transforma_Grados_Datum(g, datum, -1, e);
    posicion.Set_Grados(g);
    return true;
}

// The directories other than GPS count as one in this search, so a tag found in another of them is
// changed where it is; a new tag goes into ifd. The tag returned still belongs to tags.
TTifTag* TJpegExif::Pon_Tag(int ifd, uint16_t clave, uint16_t tipo, uint32_t cuenta, const void* bytes)
{
    for (int i = 0; i < tags.Num(); i++) {
        TTifTag& t = tags.Elem(i);
        if (t.clave == clave && (t.ifd == Ifd_GPS) == (ifd == Ifd_GPS)) {
            t.Pon_Valor(tipo, cuenta, bytes);
            return &t;
        }
    }
    auto* t = new TTifTag(ifd, clave);
    t->Pon_Valor(tipo, cuenta, bytes);
    tags.Inserta(t);
    return t;
}

bool TJpegExif::Graba_GPS(const TPuntoCoord& posicion)
{
    if (!posicion.Es_Valido()) return false;
    TPuntoGrados g;
    posicion.Get_Grados(g);
    DString error;
    Transforma_Grados_Datum(g, -1, 0, error);
    return Graba_GPS_Grados(g.x, g.y);
}

bool TJpegExif::Graba_GPS_Grados(double longitud, double latitud)
{
    // The negated comparisons also refuse NaN, for which <= is false.
    if (!(std::fabs(longitud) <= 180) || !(std::fabs(latitud) <= 90)) return false;
    const uint8_t version[4] = {2, 0, 0, 0};
    const char* ref_lat = latitud < 0 ? "S" : "N";
    const char* ref_lon = longitud < 0 ? "W" : "E";
    double lat[3], lon[3];
    // A latitude of -2.5125 is stored as 2, 30, 45 with the letter S; zero counts as N or E.
    Grados_Minutos_Segundos(std::fabs(latitud), lat);
    Grados_Minutos_Segundos(std::fabs(longitud), lon);
    const double altitud = 0;
    const uint8_t ref_altitud = 0;
    Pon_Tag(Ifd_GPS, Clave_GPS_Version, Tif_Byte, 4, version);
    Pon_Tag(Ifd_GPS, Clave_GPS_Ref_Latitud, Tif_Ascii, 2, ref_lat);
    // Pon_Tag with null bytes makes room for three rationals first, because Pon_Racionales fills
    // only the room the tag already has.
    Pon_Tag(Ifd_GPS, Clave_GPS_Latitud, Tif_Rational, 3, nullptr)->Pon_Racionales(lat);
    Pon_Tag(Ifd_GPS, Clave_GPS_Ref_Longitud, Tif_Ascii, 2, ref_lon);
    Pon_Tag(Ifd_GPS, Clave_GPS_Longitud, Tif_Rational, 3, nullptr)->Pon_Racionales(lon);
    Pon_Tag(Ifd_GPS, Clave_GPS_Ref_Altitud, Tif_Byte, 1, &ref_altitud);
    Pon_Tag(Ifd_GPS, Clave_GPS_Altitud, Tif_Rational, 1, nullptr)->Pon_Racionales(&altitud);
    // Text counts include the final zero: 7 for these six characters, 2 for a reference letter.
    Pon_Tag(Ifd_GPS, Clave_GPS_Datum, Tif_Ascii, 7, "WGS-84");
    return true;
}

// The new contents are built in memory before Escribe_Fichero, so a failure up to then leaves the
// photo untouched. The new date and software tags stay in tags even if the writing fails.
bool TJpegExif::Graba(const TStringNomFitx& fichero, DString& error)
{
    fichero_ = fichero;
    std::vector<uint8_t> original;
    if (!Lee_Fichero(fichero, original, error)) return false;
    // DateTime is the time of the change where the photo keeps its shot date in
    // DateTimeOriginal; otherwise it is the only date the photo has, and no date is
    // invented for a photo without one.
    if (Busca_Tag(Ifd_Exif, Clave_Fecha_Original) >= 0) {
        const DString ahora = Texto_Ahora();
        Pon_Tag(Ifd_Principal, Clave_Fecha, Tif_Ascii, uint32_t(ahora.Longitud() + 1), ahora.c_str());
    }
    Pon_Tag(Ifd_Principal, Clave_Software, Tif_Ascii, 9, "ZarvoGPS");
    std::vector<media::Entrada_Exif> entradas;
    for (int i = 0; i < tags.Num(); i++) {
        const TTifTag& t = tags.Elem(i);
        media::Entrada_Exif e;
        e.directorio = t.ifd;
        // Escribe_Exif is given standard numbers, so the swapped form of the keys is undone here.
        e.etiqueta = TTifTag::Numero_Estandar(t.ifd, t.clave);
        e.tipo = t.tipo;
        e.cuenta = t.cuenta;
        e.bytes.assign(t.Bytes(), t.Bytes() + t.Num_Bytes());
        entradas.push_back(std::move(e));
    }
    std::vector<uint8_t> nuevo;
    std::string texto;
    if (!media::Escribe_Exif(original, entradas, nuevo, texto)) {
        error = texto.c_str();
        return false;
    }
    if (!Escribe_Fichero(fichero, nuevo)) {
        error = "Cannot create file!";
        return false;
    }
    return true;
}

bool TJpegExif::Lee_Thumbnail(std::vector<uint8_t>& jpeg) const
{
    return media::Lee_Miniatura(fichero_.c_str(), jpeg);
}

bool TJpegExif::Extrae_Thumbnail(const TStringNomFitx& destino) const
{
    std::vector<uint8_t> jpeg;
    // The destination is written only if a thumbnail was read.
    return Lee_Thumbnail(jpeg) && Escribe_Fichero(destino, jpeg);
}
