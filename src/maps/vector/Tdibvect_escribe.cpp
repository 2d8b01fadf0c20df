// Writing of a cell's data block (formats 10 to 12) from the producer's float
// points, elements and name texts. The element headers' stream is decoded again and
// compared with its input before the block is accepted; the points' stream is
// checked for units that do not fit its bits (decoded again in debug builds).

#include "maps/vector/Tdibvect.h"

#include "base/Fichero_ulx.h"
#include "base/Ziper.h"
#include "maps/vector/Tdibvect_bloque.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

bool TDibVect::Escribe(TFicheroULX& f, int modo, TCapasPolilineas* capas, int16_t version, int bits, DString& error)
{
    if (modo == Celda_En_Claro) return Escribe_Datos(f, capas, version, bits, error);
    TFicheroULXdatos memoria(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
    if (!Escribe_Datos(memoria, capas, version, bits, error)) return false;
    int32_t n = 0;
    std::unique_ptr<char[]> cuerpo(memoria.Extrae_Datos(n));
    int64_t comprimido = 0;
    std::unique_ptr<uint8_t[]> z = Comprime_Memoria(reinterpret_cast<uint8_t*>(cuerpo.get()), n, comprimido);
    if (!z) {
        error = "zip error";
        return false;
    }
    TEscritorBloque w(f);
    if (!w.I32(Guarda_Tamanyo_Marco(comprimido)) || !w.I32(Guarda_Tamanyo_Marco(n)) || !w.Bytes(z.get(), comprimido)) {
        error = "error writing the cell";
        return false;
    }
    return true;
}

bool TDibVect::Escribe_Datos(TFicheroULX& f, TCapasPolilineas* capas, int16_t version, int bits, DString& error)
{
    Pon_Bits(bits);
    if (version < 10 || version > 12) {
        error = "cell format version not written";
        return false;
    }
    TEscritorBloque w(f);
    if (!Escribe_Cuerpo(w, capas, version, error)) return false;
    if (!w.Ok()) {
        error = "error writing the cell";
        return false;
    }
    return true;
}

namespace {

// The step between two units, kept within an int: the units of a cell read back
// can be any.
int Paso(int a, int b)
{
    return int(std::min<int64_t>(std::numeric_limits<int>::max(), std::llabs(int64_t(a) - b)));
}

// Each element's largest steps and the largest unit of all points, point i's units
// given by unidades(i, x, y) in turn. The elements take consecutive runs of the
// points from the first one (Escribe_Cuerpo checks it); points after the last
// element count for the largest unit only.
template <class Unidades>
void Mide(const Vector<TPolilineaFast>& polilineas, int num_puntos, std::vector<int32_t>& xy, int& maximo,
          Unidades&& unidades)
{
    xy.assign(size_t(polilineas.Num()) * 2, 0);
    // In locals: the packed bytes written on the way may alias any variable in memory.
    int mayor = 0, i = 0;
    const auto toma = [&](int& x, int& y) {
        unidades(i++, x, y);
        mayor = std::max({mayor, x, y});
    };
    for (int e = 0; e < polilineas.Num(); e++) {
        const int n = polilineas.Elem(e).num_puntos;
        if (n == 0) continue;
        int px = 0, py = 0, mx = 0, my = 0;
        toma(px, py);
        for (int k = 1; k < n; k++) {
            int x = 0, y = 0;
            toma(x, y);
            mx = std::max(mx, Paso(x, px));
            my = std::max(my, Paso(y, py));
            px = x;
            py = y;
        }
        xy[size_t(e) * 2] = mx;
        xy[size_t(e) * 2 + 1] = my;
    }
    for (int x = 0, y = 0; i < num_puntos;) toma(x, y);
    maximo = mayor;
}

} // namespace

// Map coordinates to cell units: 2 at the minimum, M at the maximum, clamped.
void TDibVect::Empaqueta_Coords(TPasos& pasos)
{
    const double ancho = rectangulo.right - rectangulo.left, alto = rectangulo.top - rectangulo.bottom;
    const double sx = ancho != 0 ? (maximo_ - 2) / ancho : 0, sy = alto != 0 ? (maximo_ - 2) / alto : 0;
    auto unidad = [](double u) {
        // Below the minimum, or not a number (a point of a damaged cell).
        if (!(u >= 2)) u = 2.1;
        if (u > 4093) u = 4093;
        return int(u);
    };
    empaquetados_.reset(new TTriplet[std::max(num_puntos, 1)]);
    const TPuntoFloat* f = flotantes_.get();
    TTriplet* t = empaquetados_.get();
    const double left = rectangulo.left, bottom = rectangulo.bottom;
    Mide(polilineas, num_puntos, pasos.xy, pasos.maximo, [&](int i, int& x, int& y) {
        x = unidad((f[i].x - left) * sx + 2 + 0.5);
        y = unidad((f[i].y - bottom) * sy + 2 + 0.5);
        t[i].Pon(x, y);
    });
}

void TDibVect::Mide_Pasos(TPasos& pasos) const
{
    Mide(polilineas, num_puntos, pasos.xy, pasos.maximo, [&](int i, int& x, int& y) {
        x = empaquetados_[i].X();
        y = empaquetados_[i].Y();
    });
}

// The points decoded again from the stream: the encoder's self-check, made in
// debug builds only (every point that fits in the stream's bits comes back).
bool TDibVect::Verifica_PacketBits([[maybe_unused]] const TBufferBits& puntos, [[maybe_unused]] int16_t version) const
{
#ifdef NDEBUG
    return true;
#else
    std::unique_ptr<TTriplet[]> copia(new TTriplet[std::max(num_puntos, 1)]);
    bool iguales = Decodifica_PacketBits(puntos, version, copia.get());
    for (int i = 0; i < num_puntos && iguales; i++)
        iguales = copia[i].X() == empaquetados_[i].X() && copia[i].Y() == empaquetados_[i].Y();
    return iguales;
#endif
}

// Name modes from the texts and the names block they give: each new name followed
// by two zero bytes, and one zero byte at the end.
void TDibVect::Prepara_Nombres(std::string& bloque)
{
    const char* ultimo = nullptr;
    for (int i = 0; i < polilineas.Num(); i++) {
        TPolilineaFast& p = polilineas.Elem(i);
        if (p.nombre.Es_Vacia()) {
            p.modo_nombre = 0;
        } else if (ultimo && std::strcmp(ultimo, p.nombre.c_str()) == 0) {
            p.modo_nombre = 1;
        } else {
            p.modo_nombre = 2;
            bloque += p.nombre.Vista();
            bloque.append(2, '\0');
            ultimo = p.nombre.c_str();
        }
    }
    if (!bloque.empty()) bloque += '\0';
}

bool TDibVect::Escribe_Cuerpo(TEscritorBloque& w, TCapasPolilineas* capas, int16_t version, DString& error)
{
    if (num_puntos <= 0 && tam_nombres_ <= 0 && labels.Num() == 0) return w.U8(0);
    // Elements take consecutive runs of the points, as the reader assumes.
    int64_t suma = 0;
    for (int i = 0; i < polilineas.Num(); i++) {
        const TPolilineaFast& p = polilineas.Elem(i);
        if (p.num_puntos > Max_Puntos_Polilinea_Fast) {
            error = "element with more than 2047 points";
            return false;
        }
        if (p.primer_punto != suma) {
            error = "element points are not consecutive";
            return false;
        }
        suma += p.num_puntos;
    }
    if (suma > num_puntos || (version >= 11 && suma != num_puntos) || (num_puntos > 0 && !flotantes_ && !empaquetados_)) {
        error = "element points differ from the cell's";
        return false;
    }
    w.U8(1);
    w.F32(float(rectangulo.left));
    w.F32(float(rectangulo.bottom));
    w.F32(float(rectangulo.right));
    w.F32(float(rectangulo.top));
    Prepara_Transformaciones();
    TPasos pasos;
    if (flotantes_)
        Empaqueta_Coords(pasos);
    else
        Mide_Pasos(pasos);
    TBufferBits puntos;
    if (version >= 11) {
        if (!Codifica_PacketBits(version, pasos, puntos)) {
            error = "Error creating PacketBits";
            return false;
        }
        // The stream stores a point's units in bits_ bits: larger ones would come back
        // changed.
        if (pasos.maximo > (1 << bits_) - 1 || !Verifica_PacketBits(puntos, version)) {
            error = "Error verifying PacketBits";
            return false;
        }
        w.U8(1);
    }
    w.I32(num_puntos);
    if (version >= 11) {
        w.I32(puntos.bytes);
        w.Palabras(puntos.palabras.get(), puntos.bytes);
    } else if (num_puntos > 0) {
        w.Bytes(empaquetados_.get(), int64_t(num_puntos) * 3);
    }
    std::string bloque;
    Prepara_Nombres(bloque);
    w.I32(polilineas.Num());
    if (version == 12) {
        TBufferBits cabeceras;
        if (!Codifica_Cabeceras(capas, cabeceras) || !Verifica_Cabeceras(cabeceras)) {
            error = "Error verifying Hdr-PacketBits";
            return false;
        }
        w.I32(cabeceras.bytes);
        w.Palabras(cabeceras.palabras.get(), cabeceras.bytes);
    } else {
        for (int i = 0; i < polilineas.Num(); i++) {
            const uint64_t h = polilineas.Elem(i).Cabecera();
            w.U32(uint32_t(h));
            w.U32(uint32_t(h >> 32));
        }
    }
    const int32_t tam = int32_t(bloque.size());
    w.I32(tam);
    if (tam > 0 && version == 12) {
        int64_t comprimido = 0;
        std::unique_ptr<uint8_t[]> z = Comprime_Memoria(reinterpret_cast<const uint8_t*>(bloque.data()), tam, comprimido);
        if (!z) {
            error = "zip error";
            return false;
        }
        w.I32(int32_t(comprimido));
        w.Bytes(z.get(), comprimido);
    } else if (tam > 0) {
        w.Bytes(bloque.data(), tam);
    }
    // Offsets and texts as a reader of the block finds them; the block is not kept.
    for (int i = 0; i < polilineas.Num(); i++) polilineas.Elem(i).offset_nombre = -1;
    if (tam > 0) {
        nombres_.reset(new char[tam + 1]);
        std::memcpy(nombres_.get(), bloque.data(), tam);
        nombres_[tam] = 0;
        tam_nombres_ = tam;
        Asigna_Nombres(true);
        nombres_.reset();
        tam_nombres_ = 0;
    }
    return w.I32(0);
}
