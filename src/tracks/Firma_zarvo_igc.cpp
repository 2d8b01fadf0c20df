#include "tracks/Firma_zarvo_igc.h"

#include "base/Dstring.h"

#include <string>

namespace {

// Record lines: the first holds 70 characters; each further line starts with "G" and
// ends 70 characters of the broken text further on, while at least 10 characters of
// the unbroken text remain after the break.
constexpr size_t Ancho_Linea = 70, Resto_Minimo = 10;

std::string Parte_Lineas(const std::string& entero)
{
    std::string texto = entero;
    for (size_t pos = Ancho_Linea; pos + Resto_Minimo < entero.size(); pos += Ancho_Linea)
        texto.insert(pos, "\r\nG");
    return texto;
}

// The signature text of a record: what follows the tag, without the "G"s of its line
// starts, line ends and blanks.
std::string Firma_Del_Registro(std::string_view registro)
{
    std::string firma;
    for (char c : registro.substr(TFirmaZarvoIGC::Etiqueta.size()))
        if (c != 'G' && c != '\r' && c != '\n' && c != '\t' && c != ' ') firma += c;
    return firma;
}

} // namespace

bool TFirmaZarvoIGC::Crea_Registro_G(const void* bytes, size_t n, DString& texto, DString& error)
{
    texto.Vacia();
    std::string firma;
    if (!claves_.Prepara_Firma(error) || !hash_.Firma(bytes, n, firma, TCriptoHash::Forma_Texto, error))
        return false;
    texto = Parte_Lineas(std::string(Etiqueta) + firma);
    return true;
}

bool TFirmaZarvoIGC::Verifica_Registro_G(const void* bytes, size_t n, std::string_view registro) const
{
    // The older form was an MD5 digest with a constant mixed in: anyone could make
    // one, so it proves nothing and is refused.
    if (!registro.starts_with(Etiqueta)) return false;
    return hash_.Verifica(bytes, n, Firma_Del_Registro(registro), TCriptoHash::Forma_Texto);
}

bool TFirmaZarvoIGC::Es_Registro_Propio(std::string_view registro)
{
    return registro.starts_with(Etiqueta) || registro.starts_with(Etiqueta_Antigua);
}

size_t TFirmaZarvoIGC::Inicio_Registro_G(std::string_view texto)
{
    for (size_t inicio = 0; inicio < texto.size();) {
        if (texto[inicio] == 'G') return inicio;
        const size_t fin = texto.find('\n', inicio);
        if (fin == std::string_view::npos) break;
        inicio = fin + 1;
    }
    return texto.size();
}

TEstadoFirmaIGC TFirmaZarvoIGC::Estado_Texto_IGC(std::string_view texto) const
{
    const size_t inicio_g = Inicio_Registro_G(texto);
    if (inicio_g == 0 || inicio_g == texto.size()) return TEstadoFirmaIGC::Sin_Firma;
    std::string registro;
    bool otros_registros = false;
    for (size_t inicio = inicio_g; inicio < texto.size();) {
        size_t fin = texto.find('\n', inicio);
        if (fin == std::string_view::npos) fin = texto.size();
        std::string_view linea = texto.substr(inicio, fin - inicio);
        if (linea.ends_with('\r')) linea.remove_suffix(1);
        if (linea.starts_with('G'))
            registro += linea;
        else if (!linea.empty())
            otros_registros = true;
        inicio = fin + 1;
    }
    if (!Es_Registro_Propio(registro)) return TEstadoFirmaIGC::Ajena;
    return !otros_registros && Verifica_Registro_G(texto.data(), inicio_g, registro) ? TEstadoFirmaIGC::Propia
                                                                                        : TEstadoFirmaIGC::Modificada;
}
