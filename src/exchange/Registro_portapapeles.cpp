/*
 * Packs an element into clipboard blocks and builds elements back from them. Both writers go
 * through Escribe_Stream, which makes the element write itself into memory, and both readers
 * through Lee_Stream, which feeds the bytes to an element that the caller's factory has just made.
 * The own record puts a comma-separated header before those bytes, while the GPX block is the
 * document alone, so there the type comes from the clipboard format's name. Failure shows as a
 * null pointer, an empty text or con_datos false.
 */
#include "exchange/Registro_portapapeles.h"

#include "base/Dstring.h"
#include "base/Fichero_ulx.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Elemento_gps.h"
#include "data/Ruta.h"
#include "tracks/Vol_gps.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr const char* Etiqueta = "VMCF01";
constexpr int32_t Crecimiento_Memoria = 100000;

// The bytes the element writes in the format (null: its own), with no NUL.
bool Escribe_Stream(TElementoGPS& elemento, const char* formato, std::string& bytes)
{
    TFicheroULXdatos memoria(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO, Crecimiento_Memoria);
    DString error;
    if (!elemento.GravaStream(memoria, formato, error, nullptr, 0)) return false;
    // The bytes are copied out here because memoria ends with the function.
    bytes.assign(memoria.Datos(), size_t(memoria.Longitud64()));
    return true;
}

// Takes ownership of the element: after a failed read it is destroyed with whatever it had loaded,
// and the caller gets null. A null element, as from a factory that does not make the type, gives
// null as well.
std::unique_ptr<TElementoGPS> Lee_Stream(std::unique_ptr<TElementoGPS> e, const char* datos, size_t n,
                                         const char* formato)
{
    if (!e) return nullptr;
    // The block's closing NULs do not belong to the stream.
    while (n > 0 && datos[n - 1] == '\0') n--;
    TFicheroULXdatos memoria(FITX_ULX_LECTURA | FITX_ULX_TEXTO, datos, int32_t(n));
    DString error;
    // Another program's bytes may break the stream reader's expectations anywhere.
    try {
        if (!e->LeeStream(memoria, formato, error, nullptr)) return nullptr;
    } catch (...) {
        return nullptr;
    }
    e->Pon_Flag(Flag_Nuevo, true);
    return e;
}

} // namespace

const char* Formato_GPX_de_Tipo(int tipo)
{
    switch (tipo) {
    case Tipo_Track: return Formato_GPX_Tracks;
    case Tipo_Ruta: return Formato_GPX_Rutas;
    case Tipo_Baliza:
    case Tipo_Balizas: return Formato_GPX_Waypoints;
    default: return nullptr;
    }
}

int Tipo_de_Formato_GPX(const char* formato)
{
    if (std::strcmp(formato, Formato_GPX_Tracks) == 0) return Tipo_Track;
    if (std::strcmp(formato, Formato_GPX_Rutas) == 0) return Tipo_Ruta;
    if (std::strcmp(formato, Formato_GPX_Waypoints) == 0) return Tipo_Balizas;
    return -1;
}

std::string Registro_Propio(TElementoGPS& elemento, bool& con_datos, const char* parametro)
{
    // derivado owns the derived element and must outlive copiado, which may refer to it.
    const std::unique_ptr<TElementoGPS> derivado(elemento.Crea_Elemento_Derivado(parametro));
    TElementoGPS& copiado = derivado ? *derivado : elemento;
    std::string r = std::string(Etiqueta) + "," + std::to_string(copiado.Tipo()) + ",0,0," +
                    copiado.fichero.c_str() + ",";
    std::string bytes;
    con_datos = Escribe_Stream(copiado, nullptr, bytes);
    // Completes the header with a 0 as the sixth part, which Lee_Registro_Propio takes as no data.
    if (!con_datos) return r + "0,0";
    r += "1,";
    r += bytes;
    r += '\0';
    return r;
}

std::string Registro_GPX(TElementoGPS& elemento)
{
    std::string bytes;
    if (!Formato_GPX_de_Tipo(elemento.Tipo()) || !Escribe_Stream(elemento, "GPX", bytes)) return {};
    // Cuts at the first NUL; without one, find gives npos and the whole text stays.
    return bytes.substr(0, bytes.find('\0'));
}

std::unique_ptr<TElementoGPS> Lee_Registro_Propio(const std::string& bloque, const TFabricaElementos& fabrica)
{
    // Six parts end at the first six commas; the seventh keeps the rest.
    std::vector<std::string> partes;
    size_t inicio = 0;
    for (int i = 0; i < 6; i++) {
        const size_t coma = bloque.find(',', inicio);
        if (coma == std::string::npos) return nullptr;
        partes.push_back(bloque.substr(inicio, coma - inicio));
        inicio = coma + 1;
    }
    // atoi gives 0 for a text that is no number, so a damaged data mark is refused just like a 0.
    if (partes[0] != Etiqueta || std::atoi(partes[5].c_str()) == 0) return nullptr;
    std::unique_ptr<TElementoGPS> e = fabrica(std::atoi(partes[1].c_str()));
    if (!e) return nullptr;
    e->fichero = TStringNomFitx(partes[4].c_str());
    // inicio now stands just after the sixth comma, so commas inside the stream bytes stay part of
    // the data.
    return Lee_Stream(std::move(e), bloque.data() + inicio, bloque.size() - inicio, nullptr);
}

std::unique_ptr<TElementoGPS> Lee_Registro_GPX(const std::string& bloque, const char* formato,
                                               const TFabricaElementos& fabrica)
{
    const int tipo = Tipo_de_Formato_GPX(formato);
    if (tipo < 0) return nullptr;
    return Lee_Stream(fabrica(tipo), bloque.data(), bloque.size(), "GPX");
}

std::unique_ptr<TElementoGPS> Crea_Elemento_Portapapeles(int tipo)
{
    switch (tipo) {
    case Tipo_Track: return std::make_unique<TVolGPS>(nullptr);
    case Tipo_Ruta: return std::make_unique<TRuta>(nullptr);
    case Tipo_Balizas: return std::make_unique<TBalizas>(nullptr);
    case Tipo_Baliza: return std::make_unique<TBaliza>(nullptr);
    default: return nullptr;
    }
}
