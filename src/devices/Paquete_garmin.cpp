/*
 * Builds, checks and takes apart Garmin packets in serial and USB form. Serial frames are built
 * and decoded without doubled bytes, so Dobla_DLE belongs after Trama_Serie, and Quita_DLE_Dobles
 * before Lee_Trama_Serie. Trama_Completa works earlier, on the doubled bytes as they arrive, and
 * tells how many to read next. Malformed input throws with the frame's bytes in the detail.
 */
#include "devices/Paquete_garmin.h"

#include "devices/Objeto_garmin.h"
#include "devices/Protocolo.h"

namespace {

constexpr int Cabecera_USB = 12;

[[noreturn]] void Falla_Trama(const char* mensaje, const uint8_t* b, int n)
{
    DString d("L=");
    d << n << " ";
    for (int i = 0; i < n; i++) d << int(b[i]) << ",";
    Lanza_Error(1, mensaje, d.c_str());
}

} // namespace

TPaqueteDatosGarmin::TPaqueteDatosGarmin(uint16_t id, uint16_t valor) : Id(id)
{
    Datos.Pon_U16(0, valor);
}

TPaqueteDatosGarmin::TPaqueteDatosGarmin(uint16_t id, const TObjetoGarmin& registro) : Id(id), Datos(registro.Datos)
{
}

std::string TPaqueteDatosGarmin::Trama_Serie() const
{
    std::string t;
    t += char(DLE);
    t += char(uint8_t(Id));
    // The id and the size get one byte each, so this form suits values up to 255.
    t += char(uint8_t(Datos.Len()));
    t += Datos.datos;
    // The checksum covers id, size and data; the +1 and -1 leave out the leading DLE.
    t += char(Checksum_Garmin(reinterpret_cast<const uint8_t*>(t.data()) + 1, int(t.size()) - 1));
    t += char(DLE);
    t += char(ETX);
    return t;
}

std::string TPaqueteDatosGarmin::Trama_USB() const
{
    TDatosLen h;
    h.Pon_U8(0, Capa_USB ? 0 : 20);
    h.Pon_U16(4, Id);
    // Writing four bytes at 8 also brings the header to its full 12 bytes.
    h.Pon_U32(8, uint32_t(Datos.Len()));
    return h.datos + Datos.datos;
}

void TPaqueteRx::Lee_Trama_Serie(const uint8_t* b, int n)
{
    if (n <= 5) Falla_Trama("Paquete erroneo, demasiado corto", b, n);
    if (b[0] != DLE) Falla_Trama("Paquete no empieza por DLE", b, n);
    const int tam = b[2];
    // Six bytes surround the data: DLE, id, size, checksum, DLE and ETX. An acknowledgement with 2
    // data bytes measures 8.
    if (n != tam + 6) {
        DString m("Paquete de longitud discordante ");
        m << n << " " << (tam + 6);
        Falla_Trama(m.c_str(), b, n);
    }
    if (b[tam + 4] != DLE) Falla_Trama("Paquete no acaba por DLE", b, n);
    if (b[tam + 5] != ETX) Falla_Trama("Paquete no acaba por EOF", b, n);
    if (b[tam + 3] != Checksum_Garmin(b + 1, tam + 2)) Falla_Trama("Error de Checksum", b, n);
    // Id and Datos change only after every check has passed, so a rejected frame leaves the packet
    // as it was.
    Id = b[1];
    Datos.Asigna(b + 3, tam);
}

void TPaqueteRx::Lee_Trama_USB(const uint8_t* b, int n)
{
    if (n < Cabecera_USB) Falla_Trama("Paquete USB corto", b, n);
    const TDatosLen h(b, Cabecera_USB);
    const uint32_t tam = h.U32(8);
    // Added in 64 bits, because a huge size field would wrap round in 32 and could match n.
    if (uint64_t(n) != uint64_t(tam) + Cabecera_USB) Falla_Trama("Paquete USB de longitud discordante", b, n);
    Id = h.U16(4);
    Capa_USB = h.U8(0) == 0;
    Datos.Asigna(b + Cabecera_USB, int(tam));
}

std::string Dobla_DLE(const std::string& trama)
{
    if (trama.size() < 3) return trama;
    std::string t(1, trama[0]);
    // Stops before the closing pair, whose DLE must stay single to be recognised as the end.
    for (size_t i = 1; i + 2 < trama.size(); i++) {
        t += trama[i];
        if (uint8_t(trama[i]) == DLE) t += char(DLE);
    }
    return t + trama.substr(trama.size() - 2);
}

std::string Quita_DLE_Dobles(const std::string& trama)
{
    std::string t;
    for (size_t i = 0; i < trama.size(); i++) {
        t += trama[i];
        // Skips the second half of a pair; the bounds keep the leading DLE and the closing pair
        // out of the comparison.
        if (i > 0 && i + 1 < trama.size() - 1 && uint8_t(trama[i]) == DLE && uint8_t(trama[i + 1]) == DLE) i++;
    }
    return t;
}

bool Trama_Completa(const std::string& trama, int& faltan)
{
    const auto* b = reinterpret_cast<const uint8_t*>(trama.data());
    const int n = int(trama.size());
    int dobles = 0;
    // A DLE in the last position is not judged yet, since its partner has still to arrive.
    for (int i = 1; i + 1 < n; i++) {
        if (b[i] != DLE) continue;
        if (b[i + 1] == ETX) {
            // The closing pair, unless the DLE is the size or a data byte's first half.
            if (i + 2 == n) {
                faltan = 0;
                return true;
            }
            Falla_Trama("Error: Mensaje continua tras 0x10 0x03", b, n);
        }
        if (b[i + 1] == DLE) {
            dobles++;
            // Steps over the second half, so that 10 10 03 is not taken for a closing pair.
            i++;
            continue;
        }
        Falla_Trama("Error: Caracter no correcto tras 0x10", b, n);
    }
    // The size follows the id, which is doubled itself when it is 0x10.
    const int pos_tam = n > 1 && b[1] == DLE ? 3 : 2;
    // A size not yet received counts as 0, so the total is a minimum that grows with the size and
    // each double. After 10 06 02 it is 8, leaving 5 to read.
    const int total = dobles + (n > pos_tam ? b[pos_tam] : 0) + 6;
    faltan = total - n;
    if (faltan >= 0) return faltan == 0;
    DString m("No Calculo bien los faltan ");
    m << faltan << "," << total << "," << dobles << "," << n;
    Falla_Trama(m.c_str(), b, n);
}

DString Descripcion_Paquete(const TPaqueteDatosGarmin& p)
{
    DString t("Pid=");
    t << unsigned(p.Id) << " datos.len=" << p.Datos.Len();
    return t;
}

TErrorPrNoResponde::TErrorPrNoResponde(const char* detalle)
    : TErrorPr(1, Texto_Comm(1).c_str(), detalle ? detalle : "No contesta - TErrorPrNoResponde")
{
    // Lets callers that catch the base error tell silence from other failures.
    No_Responde = 1;
}
