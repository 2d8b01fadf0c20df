#pragma once
// TJpegExif: the EXIF block of a JPEG photo as a flat list of tags of its main,
// Exif, GPS and thumbnail directories; it answers when and where the photo was
// taken, puts a position into the GPS tags and rewrites the photo with the list.
// TTifTag: one tag, its value bytes in host byte order.

#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"

#include <cstdint>
#include <string>
#include <vector>

class TPuntoCoord;
class TTemps;
namespace media {
struct Entrada_Exif;
}

// Directory kinds stored with each tag.
enum : int { Ifd_Principal = 0, Ifd_Exif = 1, Ifd_GPS = 2, Ifd_Miniatura = 3 };

// TIFF types.
enum : uint16_t {
    Tif_Byte = 1,
    Tif_Ascii = 2,
    Tif_Short = 3,
    Tif_Long = 4,
    Tif_Rational = 5,
    Tif_SByte = 6,
    Tif_Undefined = 7,
    Tif_SShort = 8,
    Tif_SLong = 9,
    Tif_SRational = 10,
    Tif_Float = 11,
};

// Keys: the standard number with its bytes exchanged, except in the GPS directory.
enum : uint16_t {
    Clave_Exif_IFD = 27015,
    Clave_GPS_IFD = 9608,
    Clave_Miniatura_Posicion = 258,
    Clave_Miniatura_Longitud = 514,
    Clave_Fecha = 12801,
    Clave_Fecha_Original = 912,
    Clave_Fecha_Digitalizada = 1168,
    Clave_Software = 12545,
    Clave_GPS_Version = 0,
    Clave_GPS_Ref_Latitud = 1,
    Clave_GPS_Latitud = 2,
    Clave_GPS_Ref_Longitud = 3,
    Clave_GPS_Longitud = 4,
    Clave_GPS_Ref_Altitud = 5,
    Clave_GPS_Altitud = 6,
    Clave_GPS_Datum = 18,
};

class TTifTag {
public:
    TTifTag(int ifd, uint16_t clave) : clave(clave), ifd(ifd) {}

    // Size in bytes of one value of a type (type 0 counts one byte); 0 above 11.
    static int Tamanyo_Tipo(uint16_t tipo);
    // The standard tag number of a key of a directory.
    static uint16_t Numero_Estandar(int ifd, uint16_t clave);
    static uint16_t Clave_De(int ifd, uint16_t numero) { return Numero_Estandar(ifd, numero); }

    static DString Texto_Valor(const TTifTag& tag);
    static DString Nombre(const TTifTag& tag);

    // Replaces type and count; the bytes are copied when given (else zeros), and
    // one zero byte always follows them.
    void Pon_Valor(uint16_t tipo, uint32_t cuenta, const void* bytes);
    // The first n values as numerator / denominator; false when a denominator is 0
    // or the tag holds fewer rationals.
    bool Lee_Racionales(double* valores, uint32_t n) const;
    // Count doubles as rationals: whole numbers as n/1, others to the thousandth.
    void Pon_Racionales(const double* valores);
    void Pon_Enteros(const int* valores);
    // The value bytes, count x type size of them.
    const uint8_t* Bytes() const { return bytes_.data(); }
    uint32_t Num_Bytes() const { return uint32_t(bytes_.size() - 1); }
    // The value as a text, for ASCII tags.
    const char* Texto() const { return reinterpret_cast<const char*>(bytes_.data()); }

    uint16_t clave;
    uint16_t tipo = 0;
    uint32_t cuenta = 0;
    // The first 4 value bytes as a number: the value itself when it fits.
    uint32_t valor = 0;
    int ifd;

private:
    std::vector<uint8_t> bytes_ = std::vector<uint8_t>(1, 0);
};

class TJpegExif {
public:
    TJpegExif() = default;
    TJpegExif(const TJpegExif&) = delete;
    TJpegExif& operator=(const TJpegExif&) = delete;

    // Reads the tags of the file; true also when it has no block (then without
    // tags, "Error APP1 header"); a damaged block fails without tags, the error
    // text saying why.
    bool Lee(const TStringNomFitx& fichero, DString& error);
    // Reads from bytes in memory (the name is kept for later writes).
    bool Lee_Datos(const uint8_t* datos, size_t n, DString& error);
    void Vacia() { tags.Vacia(); }

    TTifTag* Tag(int indice) { return &tags.Elem(indice); }
    int Num_Tags() const { return tags.Num(); }
    int Busca_Tag(int ifd, uint16_t clave) const;
    int Num_Tags_IFD(int ifd) const;

    // The photo's date and time as the camera wrote it: DateTimeOriginal, else DateTime.
    bool Lee_Fecha(TTemps& fecha, DString& error) const;
    // Longitude and latitude as written, with the index of their datum.
    bool Lee_GPS_Grados(double& longitud, double& latitud, int& datum, DString& error) const;
    // The position on the working datum.
    bool Lee_GPS(TPuntoCoord& posicion, DString& error) const;

    // Sets or adds a tag: a GPS key among the GPS tags, others among the other three
    // directories (the first match keeps its directory).
    TTifTag* Pon_Tag(int ifd, uint16_t clave, uint16_t tipo, uint32_t cuenta, const void* bytes);
    // Fills the GPS tags from a position on the working datum; false, nothing
    // changed, for a position that is not valid.
    bool Graba_GPS(const TPuntoCoord& posicion);
    // The same from WGS 84 degrees.
    bool Graba_GPS_Grados(double longitud, double latitud);
    // Rewrites the file (the photo or a copy of it) with the tags; a failure leaves
    // it as it was.
    bool Graba(const TStringNomFitx& fichero, DString& error);
    // Writes the embedded thumbnail of the file last read or written.
    bool Extrae_Thumbnail(const TStringNomFitx& destino) const;
    bool Lee_Thumbnail(std::vector<uint8_t>& jpeg) const;

    const TStringNomFitx& Fichero() const { return fichero_; }

private:
    void Toma_Entradas(const std::vector<media::Entrada_Exif>& entradas, const std::string& texto, DString& error);

    VectorP<TTifTag> tags{100, 100, true};
    TStringNomFitx fichero_;
};
