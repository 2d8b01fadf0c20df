// The bit streams of a cell: the version-12 element headers and the PacketBits
// coordinate stream (absolute first points of groups, then deltas of the widths
// the group declares), both read and written.

#include "maps/vector/Tdibvect.h"

#include "base/Bits_ulx.h"
#include "maps/vector/Capas.h"
#include "maps/vector/Tdibvect_bloque.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <vector>

namespace {

enum : int { Codigo_Linea = 1, Codigo_Punto = 2, Codigo_Area = 3 };

// A bit reader that counts the bits it was asked for.
class TLectorContado {
public:
    TLectorContado(const TBufferBits& b) : lector_(b.palabras.get(), b.Palabras_Usadas()) {}

    int Lee(int n, bool con_signo)
    {
        if (n <= 0) return 0;
        bits_ += n;
        return lector_.Lee_Bits(n, con_signo);
    }
    bool Agotado() const { return lector_.Agotado(); }
    int64_t Palabras_Empezadas() const { return (bits_ + 31) / 32; }

private:
    TLectorBits lector_;
    int64_t bits_ = 0;
};

bool Mismos_Atributos(const TPolilineaFast& a, const TPolilineaFast& b)
{
    return a.sentido_unico == b.sentido_unico && a.flag7 == b.flag7 && a.camion == b.camion &&
           a.clase_velocidad == b.clase_velocidad && a.carriles == b.carriles;
}

void Copia_Atributos(TPolilineaFast& a, const TPolilineaFast& b)
{
    a.sentido_unico = b.sentido_unico;
    a.flag7 = b.flag7;
    a.camion = b.camion;
    a.clase_velocidad = b.clase_velocidad;
    a.carriles = b.carriles;
}

// Width of the deltas of largest magnitude m: its bit length plus the sign, at
// most B (then the coordinate itself is stored).
int Ancho_Delta(int m, int bits)
{
    if (m == 0) return 0;
    return std::min(int(std::bit_width(unsigned(m))) + 1, bits);
}

int Mascara(int bits)
{
    return bits >= 31 ? 0x7FFFFFFF : (1 << std::max(bits, 0)) - 1;
}

struct TAnchos {
    int x = 0, y = 0;
};

TAnchos Maximo(const TAnchos& a, const TAnchos& b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The deltas of points k to num - 1 of an element, each from the point before
// (px, py at first), as x and y fields of the widths g in one write: widths of 1 to
// 31 bits that fit a word together. False when a delta does not fit its width or
// the stream is full. The limits and masks are worked out once for the element; a
// function of its own, so that its loop has the registers to itself.
[[gnu::noinline]] bool Pon_Deltas(TEscritorBits& w, const TTriplet* t, int k, int num, TAnchos g, int& px, int& py)
{
    const int min_x = -(1 << (g.x - 1)), max_x = (1 << g.x) - 1;
    const int min_y = -(1 << (g.y - 1)), max_y = (1 << g.y) - 1;
    const uint32_t mascara_x = Mascara_Bits(g.x), mascara_y = Mascara_Bits(g.y);
    const int n = g.x + g.y;
    // A local copy of the writer, whose fields the stream's stores cannot reach.
    TEscritorBits l = w;
    int ax = px, ay = py;
    bool ok = true;
    for (; k < num && ok; k++) {
        const int qx = t[k].X(), qy = t[k].Y();
        const int dx = qx - ax, dy = qy - ay;
        ax = qx;
        ay = qy;
        ok = dx >= min_x && dx <= max_x && dy >= min_y && dy <= max_y &&
             l.Pon_Bits(int64_t((uint32_t(dx) & mascara_x) | (uint32_t(dy) & mascara_y) << g.x), n);
    }
    w = l;
    px = ax;
    py = ay;
    return ok;
}

// The n element headers of the stream in turn, each into elemento(i), a fresh
// element; hecho(i, p) takes element i once filled and stops the decoding by
// answering false. The element before stays as it was filled until the next is.
template <class Elemento, class Hecho>
bool Lee_Cabeceras(const TBufferBits& buffer, int n, Elemento&& elemento, Hecho&& hecho)
{
    TLectorBits r(buffer.palabras.get(), buffer.Palabras_Usadas());
    int capa = 0;
    bool via = false;
    int previo = 0;
    const TPolilineaFast* anterior = nullptr;
    for (int i = 0; i < n; i++) {
        TPolilineaFast& p = elemento(i);
        if (r.Lee_Bits(1, false)) {
            capa = r.Lee_Bits(14, false);
            via = r.Lee_Bits(1, false);
        }
        p.id_capa = uint16_t(capa);
        const int codigo = r.Lee_Bits(2, false);
        if (codigo == 0) return false;
        p.tipo = codigo == Codigo_Linea ? Tipo_Fast_Linea : codigo == Codigo_Punto ? Tipo_Fast_Punto : Tipo_Fast_Area;
        const int num = codigo == Codigo_Punto ? 1 : r.Lee_Entero_Variable();
        if (num > Max_Puntos_Polilinea_Fast) return false;
        p.num_puntos = uint16_t(num);
        p.modo_nombre = uint8_t(r.Lee_Bits(2, false));
        if (codigo == Codigo_Linea && via) {
            previo = r.Lee_Delta(previo) & 0xFFFFFF;
            p.id_elemento = uint32_t(previo);
            if (r.Lee_Bits(1, false)) {
                if (anterior) Copia_Atributos(p, *anterior);
            } else {
                const uint8_t velocidad_previa = anterior ? anterior->clase_velocidad : 0;
                p.sentido_unico = r.Lee_Bits(1, false);
                p.flag7 = r.Lee_Bits(1, false);
                p.camion = r.Lee_Bits(1, false);
                const bool misma_velocidad = r.Lee_Bits(1, false);
                const bool con_carriles = r.Lee_Bits(1, false);
                p.clase_velocidad = misma_velocidad ? velocidad_previa : uint8_t(r.Lee_Bits(4, false));
                p.carriles = con_carriles ? uint8_t(r.Lee_Bits(4, false) & 7) : 0;
            }
        }
        if (r.Agotado() || !hecho(i, p)) return false;
        anterior = &p;
    }
    return true;
}

} // namespace

bool TDibVect::Decodifica_Cabeceras(const TBufferBits& buffer, int n)
{
    return Lee_Cabeceras(
        buffer, n, [&](int) -> TPolilineaFast& { return polilineas.Nuevo(); },
        [](int, TPolilineaFast&) { return true; });
}

// Two elements in turn take the decoded headers: the element before is all that
// a header needs.
bool TDibVect::Verifica_Cabeceras(const TBufferBits& buffer) const
{
    TPolilineaFast copias[2];
    return Lee_Cabeceras(
        buffer, polilineas.Num(), [&](int i) -> TPolilineaFast& { return copias[i % 2] = TPolilineaFast(); },
        [&](int i, TPolilineaFast& c) {
            const TPolilineaFast& p = polilineas.Elem(i);
            // An element id of bit 23 comes back as another code.
            if (c.id_elemento & 0x800000) c.id_elemento = p.id_elemento;
            return c.Cabecera() == p.Cabecera();
        });
}

bool TDibVect::Codifica_Cabeceras(TCapasPolilineas* capas, TBufferBits& salida)
{
    const int n = polilineas.Num();
    salida.Reserva(n * 16, 1);
    TEscritorBits w(salida.palabras.get(), n * 4 + 1);
    bool via = false;
    int previo = 0;
    bool ok = true;
    for (int i = 0; i < n && ok; i++) {
        TPolilineaFast& p = polilineas.Elem(i);
        const TPolilineaFast* anterior = i > 0 ? &polilineas.Elem(i - 1) : nullptr;
        if (!anterior || anterior->id_capa != p.id_capa) {
            if (!p.capa && capas) p.capa = capas->Busca_Capa(p.id_capa);
            via = p.capa && p.capa->clase_routing != 0;
            ok = w.Pon_Bits(1, 1) && w.Pon_Bits(p.id_capa & 0x3FFF, 14) && w.Pon_Bits(via, 1);
        } else {
            ok = w.Pon_Bits(0, 1);
        }
        int codigo = Codigo_Linea;
        if (p.num_puntos == 1) {
            codigo = Codigo_Punto;
            p.tipo = Tipo_Fast_Punto;
        } else if (p.tipo == Tipo_Fast_Area) {
            codigo = Codigo_Area;
        }
        ok = ok && w.Pon_Bits(codigo, 2);
        if (codigo != Codigo_Punto) ok = ok && w.Pon_Entero_Variable(p.num_puntos);
        ok = ok && w.Pon_Bits(p.modo_nombre & 3, 2);
        if (codigo == Codigo_Linea && via) {
            ok = ok && w.Pon_Delta(int(p.id_elemento & 0xFFFFFF), previo);
            previo = int(p.id_elemento & 0xFFFFFF);
            const bool mismos = anterior && Mismos_Atributos(p, *anterior);
            ok = ok && w.Pon_Bits(mismos, 1);
            if (!mismos) {
                const bool misma_velocidad = p.clase_velocidad == (anterior ? anterior->clase_velocidad : 0);
                ok = ok && w.Pon_Bits(p.sentido_unico, 1) && w.Pon_Bits(p.flag7, 1) && w.Pon_Bits(p.camion, 1) &&
                     w.Pon_Bits(misma_velocidad, 1) && w.Pon_Bits(p.carriles != 0, 1);
                if (!misma_velocidad) ok = ok && w.Pon_Bits(p.clase_velocidad & 0xF, 4);
                if (p.carriles != 0) ok = ok && w.Pon_Bits(p.carriles & 7, 4);
            }
        } else {
            p.sentido_unico = p.camion = p.flag7 = false;
            p.carriles = 0;
        }
    }
    salida.bytes = w.Bytes_Usados();
    return ok;
}

// Groups start with an absolute point; every other point is a delta from the one
// before (the last point of the previous element for a group's later elements).
bool TDibVect::Decodifica_PacketBits(const TBufferBits& buffer, int16_t version, TTriplet* salida) const
{
    TLectorContado r(buffer);
    const int B = bits_;
    int px = 0, py = 0;
    TAnchos anchos;
    bool anchos_pendientes = false, primero = true;
    int64_t producidos = 0;
    for (int i = 0; i < polilineas.Num(); i++) {
        const TPolilineaFast& p = polilineas.Elem(i);
        if (p.num_puntos == 0) continue;
        const bool abre = (version == 12 ? r.Lee(1, false) != 0 : true) || primero;
        primero = false;
        int k = 0;
        if (abre) {
            px = r.Lee(B, false);
            py = r.Lee(B, false);
            anchos_pendientes = true;
            k = 1;
            if (px > 4095 || py > 4095) return false;
            salida[p.primer_punto].Pon(px, py);
        }
        for (; k < p.num_puntos; k++) {
            if (anchos_pendientes) {
                anchos.x = r.Lee(4, false);
                anchos.y = r.Lee(4, false);
                if (anchos.x == 1 || anchos.x > B || anchos.y == 1 || anchos.y > B) return false;
                anchos_pendientes = false;
            }
            const int dx = r.Lee(anchos.x, anchos.x < B), dy = r.Lee(anchos.y, anchos.y < B);
            px = anchos.x == B ? dx : px + dx;
            py = anchos.y == B ? dy : py + dy;
            if (px < 0 || px > 4095 || py < 0 || py > 4095) return false;
            salida[p.primer_punto + k].Pon(px, py);
        }
        producidos += p.num_puntos;
    }
    return !r.Agotado() && producidos <= num_puntos && r.Palabras_Empezadas() == buffer.Palabras_Usadas();
}

bool TDibVect::Codifica_PacketBits(int16_t version, const TPasos& pasos, TBufferBits& salida) const
{
    const int B = bits_;
    const TTriplet* t = empaquetados_.get();
    const int n = polilineas.Num();
    // Widths and costs of each element alone, and of the jump from the element before.
    std::vector<TAnchos> propios(n), union_(n);
    std::vector<int64_t> deltas(n), costes(n);
    std::vector<int> grupo(n, -1);
    int ultimo = -1;
    for (int i = 0; i < n; i++) {
        const TPolilineaFast& p = polilineas.Elem(i);
        if (p.num_puntos == 0) continue;
        propios[i] = {Ancho_Delta(pasos.xy[size_t(i) * 2], B), Ancho_Delta(pasos.xy[size_t(i) * 2 + 1], B)};
        deltas[i] = p.num_puntos - 1;
        costes[i] = 2 * B + 8 + deltas[i] * (propios[i].x + propios[i].y);
        if (ultimo >= 0) {
            const TTriplet& a = t[polilineas.Elem(ultimo).primer_punto + polilineas.Elem(ultimo).num_puntos - 1];
            const TTriplet& b = t[p.primer_punto];
            union_[i] = {Ancho_Delta(std::abs(b.X() - a.X()), B), Ancho_Delta(std::abs(b.Y() - a.Y()), B)};
        }
        ultimo = i;
    }
    // Greedy grouping: an element joins the open group while that is cheaper than
    // starting its own.
    std::vector<TAnchos> anchos_grupo;
    int64_t deltas_grupo = 0, coste_grupo = 0;
    for (int i = 0; i < n; i++) {
        if (polilineas.Elem(i).num_puntos == 0) continue;
        if (!anchos_grupo.empty()) {
            const TAnchos m = Maximo(Maximo(anchos_grupo.back(), propios[i]), union_[i]);
            const int64_t md = deltas_grupo + deltas[i] + 1;
            const int64_t mc = 2 * B + (m.x + m.y) * md + 8;
            if (mc < coste_grupo + costes[i]) {
                anchos_grupo.back() = m;
                deltas_grupo = md;
                coste_grupo = mc;
                grupo[i] = int(anchos_grupo.size()) - 1;
                continue;
            }
        }
        anchos_grupo.push_back(propios[i]);
        deltas_grupo = deltas[i];
        coste_grupo = costes[i];
        grupo[i] = int(anchos_grupo.size()) - 1;
    }
    salida.Reserva(4 * (num_puntos + 2), 0);
    TEscritorBits w(salida.palabras.get(), num_puntos + 2);
    bool ok = true;
    int grupo_previo = -1;
    // The units of the point before, each point unpacked once.
    int px = 0, py = 0;
    bool pendientes = false;
    for (int i = 0; i < n && ok; i++) {
        const TPolilineaFast& p = polilineas.Elem(i);
        if (p.num_puntos == 0) continue;
        const bool abre = grupo[i] != grupo_previo || version != 12;
        grupo_previo = grupo[i];
        // Copies: the stream's word stores may alias any int in memory.
        const TAnchos g = anchos_grupo[size_t(grupo[i])];
        const int primero = p.primer_punto, num = p.num_puntos;
        if (version == 12) ok = w.Pon_Bits(abre, 1);
        int k = 0;
        if (abre) {
            px = t[primero].X();
            py = t[primero].Y();
            ok = ok && w.Pon_Bits(px & Mascara(B), B) && w.Pon_Bits(py & Mascara(B), B);
            pendientes = true;
            k = 1;
        }
        if (pendientes && k < num && ok) {
            if (g.x == 1 || g.x > B || g.y == 1 || g.y > B) return false;
            ok = w.Pon_Bits(g.x, 4) && w.Pon_Bits(g.y, 4);
            pendientes = false;
        }
        // Deltas of both fields, the usual case, through the loop made for them.
        if (g.x > 0 && g.x < B && g.y > 0 && g.y < B && g.x + g.y <= 32) {
            ok = ok && Pon_Deltas(w, t + primero, k, num, g, px, py);
            continue;
        }
        for (; k < num && ok; k++) {
            const int qx = t[primero + k].X(), qy = t[primero + k].Y();
            const int64_t vx = g.x == B ? qx & Mascara(B) : qx - px;
            const int64_t vy = g.y == B ? qy & Mascara(B) : qy - py;
            px = qx;
            py = qy;
            // Both fields in one write when they fit a word: the same bits, x first.
            if (g.x > 0 && g.y > 0 && g.x + g.y <= 32) {
                ok = Cabe_En(vx, g.x) && Cabe_En(vy, g.y) &&
                     w.Pon_Bits(int64_t((uint64_t(vx) & Mascara_Bits(g.x)) | (uint64_t(vy) & Mascara_Bits(g.y)) << g.x),
                                g.x + g.y);
                continue;
            }
            if (g.x > 0) ok = w.Pon_Bits(vx, g.x);
            if (g.y > 0) ok = ok && w.Pon_Bits(vy, g.y);
        }
    }
    salida.bytes = w.Bytes_Usados();
    return ok;
}
