/*
 * Walks the nested chunks of a 3DS file into a scene, then turns that scene into the triangles of
 * a model. Each level repeats one loop: read a header, hand a known chunk to its handler, and
 * normally move to the chunk's end, which skips whatever the handler left unread. A fault at any
 * depth throws TAbandono3DS, which Lee_3DS turns into a null scene and a reason. The handlers
 * share the position and the material list, so the file's order matters: a material colours only
 * faces whose group is read after it.
 */
#include "view3d/Lector_3ds.h"

#include "base/Fichero_ulx.h"
#include "base/Nom_fitx.h"
#include "data/Avisos_lectura.h"
#include "view3d/Carpetas_modelos.h"
#include "view3d/Elementos_3d.h"
#include "view3d/Objetos_3d.h"

#include <cstring>
#include <new>
#include <numbers>

namespace {

enum : uint16_t {
    Principal = 0x4D4D,
    Editor = 0x3D3D,
    Objeto = 0x4000,
    Malla = 0x4100,
    Vertices = 0x4110,
    Caras = 0x4120,
    Caras_Material = 0x4130,
    Mapa = 0x4140,
    Ejes = 0x4160,
    Material = 0xAFFF,
    Nombre_Material = 0xA000,
    Difuso = 0xA020,
    Color_24 = 0x0011,
};

constexpr int Max_Nombre = 16;

// The load's end: thrown with its reason, the scene built so far is dropped.
struct TAbandono3DS {
    std::string motivo;
};

// The range starts at the header's first byte and ends one past the chunk's last, so fin - inicio
// counts the six header bytes.
struct TTrozo {
    uint16_t id = 0;
    int64_t inicio = 0, fin = 0;
};

struct TMaterial {
    std::string nombre;
    int32_t color = 0xFFFFFF;
};

// One load: the byte source, the scene and the materials of this file.
class TLector3DS {
public:
    explicit TLector3DS(TFicheroULX& f) : f_(f), longitud_(f.Longitud64()) {}
    std::unique_ptr<TEscena3DS> Lee();

private:
    void Lee_Bytes(void* destino, int64_t n, int64_t limite);
    uint16_t U16(int64_t limite);
    float F32(int64_t limite);
    void Mueve(int64_t p);
    int64_t Posicion() const { return pos_; }
    TTrozo Cabecera(int64_t limite);
    std::string Texto(int64_t limite, int maximo);
    void Lee_Editor(const TTrozo& t);
    void Lee_Objeto(const TTrozo& t);
    void Lee_Malla(const TTrozo& t, const std::string& nombre);
    void Lee_Caras_Material(const TTrozo& t, TMalla3DS& m);
    void Lee_Material(const TTrozo& t);

    TFicheroULX& f_;
    int64_t longitud_;
    // Mirrors the file's own position; Lee_Bytes and Mueve change both together, so a read that
    // went round them would upset the limit checks.
    int64_t pos_ = 0;
    std::unique_ptr<TEscena3DS> escena_ = std::make_unique<TEscena3DS>();
    std::vector<TMaterial> materiales_;
};

void TLector3DS::Lee_Bytes(void* destino, int64_t n, int64_t limite)
{
    if (Posicion() + n > limite) throw TAbandono3DS{"data past the end of its chunk"};
    if (!f_.Lee(destino, n)) throw TAbandono3DS{"the file ends inside a chunk"};
    pos_ += n;
}

uint16_t TLector3DS::U16(int64_t limite)
{
    uint8_t b[2];
    Lee_Bytes(b, 2, limite);
    return uint16_t(b[0] | b[1] << 8);
}

float TLector3DS::F32(int64_t limite)
{
    uint8_t b[4];
    Lee_Bytes(b, 4, limite);
    // The casts come before the shifts because a byte of 0x80 or more moved 24 places would
    // overflow a signed int.
    const uint32_t u = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    float v;
    std::memcpy(&v, &u, 4);
    // Coordinates and axes within what a file can carry: an infinite or huge one
    // would give a model without bounds.
    if (!Valor_En_Rango(v, -Coordenada_Maxima_Leida, Coordenada_Maxima_Leida))
        throw TAbandono3DS{"a value is no number or out of range"};
    return v;
}

void TLector3DS::Mueve(int64_t p)
{
    if (p < 0 || p > longitud_ || f_.Seek(p) < 0) throw TAbandono3DS{"a move past the file"};
    pos_ = p;
}

// Leaves the position six bytes on, at the chunk's body. The stored length includes the header: a
// chunk at 100 with length 30 has its body from 106 and its fin at 130.
TTrozo TLector3DS::Cabecera(int64_t limite)
{
    TTrozo t;
    t.inicio = Posicion();
    if (t.inicio + 6 > limite) throw TAbandono3DS{"a chunk header past its parent"};
    t.id = U16(limite);
    uint8_t b[4];
    Lee_Bytes(b, 4, limite);
    const int64_t n = int64_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    // A length of 0 would send the caller's loop back to the same header for ever.
    if (n < 6) throw TAbandono3DS{"a chunk shorter than its header"};
    t.fin = t.inicio + n;
    if (t.fin > limite) throw TAbandono3DS{"a chunk reaching past its parent or the file"};
    return t;
}

// The NUL is consumed but not returned. A text that fills maximo bytes without one is returned as
// it is, without an error.
std::string TLector3DS::Texto(int64_t limite, int maximo)
{
    std::string t;
    for (int i = 0; i < maximo; ++i) {
        char c;
        Lee_Bytes(&c, 1, limite);
        if (c == 0) return t;
        t += c;
    }
    return t;
}

std::unique_ptr<TEscena3DS> TLector3DS::Lee()
{
    Mueve(0);
    if (longitud_ < 6) throw TAbandono3DS{"not a 3DS file"};
    uint8_t b[2];
    Lee_Bytes(b, 2, longitud_);
    if ((b[0] | b[1] << 8) != Principal) throw TAbandono3DS{"not a 3DS file"};
    Mueve(0);
    const TTrozo principal = Cabecera(longitud_);
    while (Posicion() < principal.fin) {
        const TTrozo t = Cabecera(principal.fin);
        if (t.id == Editor) Lee_Editor(t);
        Mueve(t.fin);
    }
    // A scene of no face is none: its meshes were lost with damaged chunks.
    bool caras = false;
    for (const TMalla3DS& m : escena_->mallas) caras = caras || !m.caras.empty();
    if (!caras) throw TAbandono3DS{"the file holds no mesh with faces"};
    return std::move(escena_);
}

void TLector3DS::Lee_Editor(const TTrozo& e)
{
    while (Posicion() < e.fin) {
        const TTrozo t = Cabecera(e.fin);
        if (t.id == Objeto) Lee_Objeto(t);
        else if (t.id == Material) Lee_Material(t);
        Mueve(t.fin);
    }
}

void TLector3DS::Lee_Objeto(const TTrozo& o)
{
    // The name runs to its NUL inside the chunk; 16 bytes of it are kept.
    std::string nombre = Texto(o.fin, int(o.fin - Posicion()));
    // The cut comes after the whole name is read, since the sub-chunks start right behind its NUL.
    if (nombre.size() > Max_Nombre) nombre.resize(Max_Nombre);
    while (Posicion() < o.fin) {
        const TTrozo t = Cabecera(o.fin);
        if (t.id == Malla) Lee_Malla(t, nombre);
        Mueve(t.fin);
    }
}

// The mesh joins the scene before it is filled; the reference to it holds because nothing else is
// added to mallas meanwhile.
void TLector3DS::Lee_Malla(const TTrozo& m, const std::string& nombre)
{
    escena_->mallas.emplace_back();
    TMalla3DS& malla = escena_->mallas.back();
    malla.nombre = nombre;
    while (Posicion() < m.fin) {
        const TTrozo t = Cabecera(m.fin);
        switch (t.id) {
        case Vertices:
            malla.vertices.resize(U16(t.fin));
            for (auto& v : malla.vertices)
                for (float& x : v) x = F32(t.fin);
            break;
        // Two faces take 6 + 2 + 2 * 8 = 24 bytes; whatever follows in this chunk is taken up by
        // the next Cabecera, because the continue skips the move to t.fin.
        case Caras:
            malla.caras.resize(U16(t.fin));
            for (TCara3DS& c : malla.caras) {
                c.a = U16(t.fin);
                c.b = U16(t.fin);
                c.c = U16(t.fin);
                c.flags = U16(t.fin);
            }
            // The face list's sub-chunks (face materials) are read at the mesh's level.
            continue;
        case Caras_Material: Lee_Caras_Material(t, malla); break;
        case Mapa:
            malla.mapa.resize(U16(t.fin));
            for (auto& v : malla.mapa)
                for (float& x : v) x = F32(t.fin);
            break;
        case Ejes:
            for (float& x : malla.ejes) x = F32(t.fin);
            malla.con_ejes = true;
            break;
        default: break;
        }
        Mueve(t.fin);
    }
    // Checked after the loop because the vertex list may come after the face list. Abre_3DS
    // indexes the vertices relying on this.
    for (const TCara3DS& c : malla.caras)
        if (c.a >= malla.vertices.size() || c.b >= malla.vertices.size() || c.c >= malla.vertices.size())
            throw TAbandono3DS{"a face names a vertex beyond its mesh"};
}

// The face list must already be read, or the first index fails. Among materials of one name the
// first wins; with an unknown name the faces keep their colour, though the indices are still
// checked.
void TLector3DS::Lee_Caras_Material(const TTrozo& t, TMalla3DS& m)
{
    const std::string nombre = Texto(t.fin, int(t.fin - Posicion()));
    const int n = U16(t.fin);
    const TMaterial* material = nullptr;
    for (const TMaterial& x : materiales_)
        if (x.nombre == nombre) {
            material = &x;
            break;
        }
    for (int i = 0; i < n; ++i) {
        const uint16_t k = U16(t.fin);
        if (k >= m.caras.size()) throw TAbandono3DS{"a material names a face beyond its mesh"};
        if (material) m.caras[k].color = material->color;
    }
}

void TLector3DS::Lee_Material(const TTrozo& b)
{
    TMaterial m;
    bool coloreado = false;
    while (Posicion() < b.fin) {
        const TTrozo t = Cabecera(b.fin);
        if (t.id == Nombre_Material) {
            m.nombre = Texto(t.fin, int(t.fin - Posicion()));
        } else if (t.id == Difuso && t.fin - t.inicio >= 15 && t.fin - t.inicio < 50) {
            // The chunk holds a nested one: d[0..1] is its id, d[2..5] its length, which is not
            // used, and d[6..8] the colour. Bytes FF 80 00 give 0x0080FF, the first in the low
            // byte. Header, nested header and colour make the minimum of 6 + 6 + 3 = 15.
            uint8_t d[9];
            Lee_Bytes(d, 9, t.fin);
            if ((d[0] | d[1] << 8) == Color_24) {
                m.color = d[6] | d[7] << 8 | d[8] << 16;
                coloreado = true;
            }
        }
        Mueve(t.fin);
    }
    // A material lacking a name or a colour is left out, so faces that name it stay at the default
    // 0xFFFFFF.
    if (!m.nombre.empty() && coloreado) materiales_.push_back(std::move(m));
}

} // namespace

std::unique_ptr<TEscena3DS> Lee_3DS(TFicheroULX& f, std::string& error)
{
    try {
        return TLector3DS(f).Lee();
    } catch (const TAbandono3DS& a) {
        error = a.motivo;
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    }
    return nullptr;
}

// The old elements go first, so a failed load leaves the model without any. Of the scene only the
// corners and the face colours are used.
bool TObjeto3D::Abre_3DS(const char* nombre, DString& mensaje)
{
    elementos.clear();
    lista.reset();
    TFicheroULX f;
    if (!Fichero_Modelo_Abrible(nombre) || !f.Abre(nombre, FITX_ULX_LECTURA | FITX_ULX_BINARIO)) {
        mensaje.Formatea("Error, File %s not found", nombre);
        return false;
    }
    std::string error;
    const std::unique_ptr<TEscena3DS> escena = Lee_3DS(f, error);
    f.Cierra();
    if (!escena) {
        mensaje = ("3DS: " + error).c_str();
        return false;
    }
    escala = 1.0;
    giro_modelo = -std::numbers::pi / 2;
    centro = vector3D(0, 0, 0);
    for (const TMalla3DS& m : escena->mallas)
        for (const TCara3DS& c : m.caras) {
            auto t = std::make_unique<TElementoTriang3D>(*this);
            auto v = [&](uint16_t i) { return vector3D(m.vertices[i][0], m.vertices[i][1], m.vertices[i][2]); };
            t->Pon_Esquinas(v(c.a), v(c.b), v(c.c));
            t->color = TColorIG(uint32_t(c.color));
            elementos.push_back(std::move(t));
        }
    return true;
}
