/*
 * Packs position records into MLP messages, either a binary frame or query text. The frame builder
 * first checks each record and adds up its size, then writes header, records, checksum and end
 * byte into a buffer made for that size. The type argument sets the kind for the whole message,
 * except in type 12, where each record names its own. Coordinates must already be in degrees x
 * 100000, as Grados_a_MLP() gives them.
 */
#include "net/Parser_mlp2.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>

namespace {

constexpr int Tam_Cuerpo = 14;
constexpr int Tam_Maximo = 1024;

// Bytes a record of that kind adds to its body; -1 for an unknown kind.
int Tam_Extra(int tipo)
{
    switch (tipo) {
    case 2: case 4: case 5: case 10: return 0;
    case 3: return 1;
    case 8: return 3;
    case 9: return 256;
    default: return -1;
    }
}

void Pon_32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

} // namespace

int32_t Grados_a_MLP(double grados)
{
    return int32_t(std::trunc(grados * 100000.0));
}

bool genera_trama_MLP(const TRegistroMLP* registros, int num, uint32_t id, std::vector<uint8_t>& buffer,
                      int& longitud, int tipo, DString& error)
{
    if (tipo != 2 && tipo != 3 && tipo != 8 && tipo != 9 && tipo != 12) return false;
    int tam = 0;
    for (int i = 0; i < num; i++) {
        const int t = tipo == 12 ? registros[i].Tipo : tipo;
        const int extra = Tam_Extra(t);
        if (extra < 0) return false;
        if (t == 9 && std::strlen(registros[i].Texto) > 256) return false;
        tam += Tam_Cuerpo + extra + (tipo == 12 ? 1 : 0);
    }
    // L counts the type byte, the four id bytes and the records; the other 5 bytes are the start,
    // two length bytes, checksum and end. One type 2 record gives L = 19 and a total of 24.
    const int L = 5 + tam;
    const int total = L + 5;
    if (total >= Tam_Maximo) {
        error = "Maximum paquet size overflow.";
        return false;
    }
    // The zero fill pads short kind 9 texts to 256 bytes. The vector is twice as long as the
    // frame, so a sender must go by longitud, not by its size.
    buffer.assign(size_t(2 * total), 0);
    uint8_t* p = buffer.data();
    p[0] = 0x01;
    p[1] = uint8_t(L >> 8);
    p[2] = uint8_t(L);
    p[3] = uint8_t(tipo);
    Pon_32(p + 4, id);
    int pos = 8;
    for (int i = 0; i < num; i++) {
        const TRegistroMLP& r = registros[i];
        const int t = tipo == 12 ? r.Tipo : tipo;
        if (tipo == 12) p[pos++] = uint8_t(t);
        Pon_32(p + pos, r.Hora);
        Pon_32(p + pos + 4, uint32_t(r.Latitud));
        Pon_32(p + pos + 8, uint32_t(r.Longitud));
        p[pos + 12] = uint8_t(uint16_t(r.Altitud) >> 8);
        p[pos + 13] = uint8_t(r.Altitud);
        pos += Tam_Cuerpo;
        if (t == 3) p[pos] = r.Extra;
        if (t == 8) std::memcpy(p + pos, r.Es, 3);
        if (t == 9) std::memcpy(p + pos, r.Texto, std::strlen(r.Texto));
        pos += Tam_Extra(t);
    }
    uint8_t x = 0;
    // The checksum starts at the length bytes and leaves out the start byte.
    for (int i = 1; i < pos; i++) x ^= p[i];
    p[pos] = x;
    p[pos + 1] = 0x0F;
    longitud = total;
    return true;
}

bool genera_texto_MLP(const TRegistroMLP* registros, int num, uint32_t id, DString& texto, int tipo)
{
    if (tipo != 2 && tipo != 8) return false;
    texto = tipo == 2 ? "dtp=" : "dio=";
    for (int i = 0; i < num; i++) {
        const TRegistroMLP& r = registros[i];
        char entrada[96];
        int n = std::snprintf(entrada, sizeof entrada, "%010u%010u%c%07d%c%08d%s%04d", id, r.Hora,
                              r.Latitud >= 0 ? 'N' : 'S', std::abs(r.Latitud), r.Longitud >= 0 ? 'E' : 'W',
                              std::abs(r.Longitud), r.Altitud >= 0 ? "+" : "", int(r.Altitud));
        if (tipo == 8) std::snprintf(entrada + n, sizeof entrada - size_t(n), "%02X%02X%02X", r.Es[0], r.Es[1], r.Es[2]);
        texto += entrada;
        // With two or more records the last entry ends in "|" too.
        if (num >= 2) texto += "|";
    }
    return true;
}
