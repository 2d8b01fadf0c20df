// DTED files: a user header (UHL) with the south-west post, the post spacings in
// tenths of an arc second and the counts of meridians and of posts on each; after
// the data set and accuracy records, one data record per meridian from west to
// east (sentinel 0xAA, block and position counts, big-endian signed-magnitude
// heights from south to north, a checksum). Positions are degrees on WGS 84.

#include "terrain/Dem.h"

#include "base/Fichero_ulx.h"
#include "coords/Datums.h"

#include <cctype>
#include <vector>

namespace {

constexpr int64_t Largo_UHL = 80, Inicio_Datos = 80 + 648 + 2700, Cabecera_Registro = 8, Cola_Registro = 4;
constexpr uint8_t Centinela = 0xAA;
constexpr int Sin_Dato = -32767;

// The digits of the field as a number; -1 when a character is not a digit.
int Numero(const char* s, int n)
{
    int v = 0;
    for (int i = 0; i < n; i++) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

// "DDDMMSSH" in degrees; false for another field.
bool Angulo(const char* s, double& grados)
{
    const int d = Numero(s, 3), m = Numero(s + 3, 2), sg = Numero(s + 5, 2);
    const char h = s[7];
    if (d < 0 || m < 0 || m > 59 || sg < 0 || sg > 59 || (h != 'N' && h != 'S' && h != 'E' && h != 'W'))
        return false;
    grados = d + m / 60.0 + sg / 3600.0;
    if (h == 'S' || h == 'W') grados = -grados;
    return true;
}

int Altura_Puesto(const uint8_t* p)
{
    const int v = (p[0] << 8) | p[1];
    return (v & 0x8000) ? -(v & 0x7FFF) : v;
}

} // namespace

bool Tdem::Es_DTED(const TStringNomFitx& nombre)
{
    TFicheroULX f;
    char marca[4] = {};
    return f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO) && f.Lee(marca, 4) &&
           std::string_view(marca, 4) == "UHL1";
}

bool Tdem::Lee_DTED(DString& error, bool con_datos)
{
    TFicheroULX f;
    if (!f.Abre(fichero.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO)) {
        error = DString("Cannot open the DTED file ") + fichero;
        return false;
    }
    char uhl[Largo_UHL];
    double lon = 0, lat = 0;
    const bool cabecera = f.Longitud64() >= Inicio_Datos && f.Lee(uhl, Largo_UHL) &&
                          std::string_view(uhl, 4) == "UHL1" && Angulo(uhl + 4, lon) && Angulo(uhl + 12, lat);
    const int paso_lon = cabecera ? Numero(uhl + 20, 4) : -1, paso_lat = cabecera ? Numero(uhl + 24, 4) : -1;
    columnas = cabecera ? Numero(uhl + 47, 4) : -1;
    filas = cabecera ? Numero(uhl + 51, 4) : -1;
    if (paso_lon < 1 || paso_lat < 1 || columnas < 2 || filas < 2) {
        error = DString("Not a DTED file: ") + fichero;
        return false;
    }
    const int64_t largo_registro = Cabecera_Registro + 2 * int64_t(filas) + Cola_Registro;
    if (f.Longitud64() < Inicio_Datos + largo_registro * columnas) {
        error = DString("The DTED file ends before its last record: ") + fichero;
        return false;
    }
    bytes_muestra = 2;
    orden_bytes = 0;
    sin_datos = Sin_Dato;
    TProyeccion p;
    p.Set_Tipo(Sistema_Grados);
    p.Calcula();
    const double dlon = paso_lon / 36000.0, dlat = paso_lat / 36000.0;
    if (!Pon_Cabecera(vector2D(lon, lat + (filas - 1) * dlat), dlon, dlat, p, Lista_Datums().Busca_Datum("WGS 84"),
                      error))
        return false;
    if (!con_datos) return true;
    tamano_datos = bytes_fila * filas;
    if (!Tamano_Valido(error) || !Crea_Buffer(error)) return false;
    std::vector<uint8_t> registro(static_cast<size_t>(largo_registro));
    f.Seek(Inicio_Datos);
    for (int32_t c = 0; c < columnas; c++) {
        if (!f.Lee(registro.data(), largo_registro) || registro[0] != Centinela) {
            datos.reset();
            error.Formatea("DTED record %d of %s is damaged", c + 1, fichero.c_str());
            return false;
        }
        // Posts run south to north; row 0 is the northern one.
        for (int32_t k = 0; k < filas; k++)
            Escribe_Int16(datos.get() + int64_t(filas - 1 - k) * bytes_fila + int64_t(c) * 2,
                          Altura_Puesto(registro.data() + Cabecera_Registro + 2 * k), orden_bytes);
    }
    return true;
}
