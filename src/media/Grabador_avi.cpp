/*
 * Records frames into an AVI file with one video stream. Empieza sets up the codec and writes a
 * header whose counts and sizes are still zero; each frame goes through the codec into paquetes_,
 * which Escribe_Paquetes appends as chunks while noting them in indice_. Cierra has the codec give
 * up what it still holds, writes the index and goes back to fill in the header. An error in a
 * frame also ends in Cierra, so recording can go on only after a new Empieza.
 */
#include "media/Grabador_avi.h"

#include "drawing/Dib_ig.h"

#include <cstring>
#include <filesystem>

namespace {

// Offsets of the counts written at the close.
constexpr long Pos_Tamano_Riff = 4;
constexpr long Pos_Avih = 32;                 // the main header's body
constexpr long Pos_Total_Frames = Pos_Avih + 16;
constexpr long Pos_Buffer_Avih = Pos_Avih + 28;
// These offsets hold only while Escribe_Cabecera keeps its order of fields: 12 bytes of RIFF, 12
// of LIST hdrl and 8 of avih give 32; then 32 + 56 + 12 + 8 = 108 is the stream header's body, so
// its length field lies at 140.
constexpr long Pos_Strh = Pos_Avih + 56 + 12 + 8; // after LIST strl and "strh" size
constexpr long Pos_Longitud_Strh = Pos_Strh + 32;
constexpr long Pos_Buffer_Strh = Pos_Strh + 36;
// The RIFF form stays below 4 GiB, its sizes being 32-bit.
constexpr uint64_t Maximo_Fichero = 0xF0000000u;

struct TBytes {
    std::vector<uint8_t> b;
    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; i++) b.push_back(uint8_t(v >> (8 * i)));
    }
    void U16(uint16_t v)
    {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    }
    void Cc(const char* t)
    {
        for (int i = 0; i < 4; i++) b.push_back(uint8_t(t[i]));
    }
    void Datos(const std::vector<uint8_t>& d) { b.insert(b.end(), d.begin(), d.end()); }
};

bool Escribe_U32(std::FILE* f, long pos, uint32_t v)
{
    uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    return std::fseek(f, pos, SEEK_SET) == 0 && std::fwrite(b, 1, 4, f) == 4;
}

} // namespace

TGrabadorAVI::~TGrabadorAVI() { Cierra(); }

bool TGrabadorAVI::Empieza(const TEligeCompresorAVI& elige, const char* fichero, int ancho, int alto, int fps,
                           DString& error, TOpcionesAVI opciones)
{
    Cierra();
    fichero_ = fichero;
    if (std::filesystem::path(fichero).extension().empty()) fichero_ += ".AVI";
    num_frames_ = 0;
    ancho_ = ancho;
    alto_ = alto;
    frames_por_segundo = fps > 0 ? fps : 20;
    indice_.clear();
    mayor_muestra_ = 0;
    if (elige && !elige(opciones)) {
        error = "Error: AVISaveOptions";
        return false;
    }
    // The codec is made before the file is opened: fopen with "wb" empties an existing file, so a
    // cancelled chooser or a codec that cannot start leaves it as it was.
    std::string e;
    codificador_ = media::Crea_Codificador(opciones.codec, ancho, alto, frames_por_segundo, opciones.calidad, e);
    if (!codificador_) {
        error = ("Failure: " + e).c_str();
        return false;
    }
    f_ = std::fopen(fichero_.c_str(), "wb");
    if (!f_) {
        error = ("Error: cannot create " + std::string(fichero_.c_str()) + ": " + std::strerror(errno)).c_str();
        codificador_.reset();
        return false;
    }
    abierto_ = true;
    if (!Escribe_Cabecera()) {
        error = ("Error: cannot write " + std::string(fichero_.c_str())).c_str();
        Cierra();
        return false;
    }
    return true;
}

// RIFF AVI, hdrl with the main and the stream header, then the movi list whose
// chunks follow; the counts and sizes are written at the close.
bool TGrabadorAVI::Escribe_Cabecera()
{
    const uint32_t imagen = uint32_t(TDibIG::Bytes_Por_Fila(ancho_, 24) * alto_);
    const std::vector<uint8_t> extra = codificador_->Datos_Extra();
    TBytes strf;
    strf.U32(40 + uint32_t(extra.size()));
    strf.U32(uint32_t(ancho_));
    strf.U32(uint32_t(alto_));
    strf.U16(1);
    strf.U16(uint16_t(codificador_->Bits()));
    strf.U32(codificador_->Compresion());
    strf.U32(imagen);
    for (int i = 0; i < 4; i++) strf.U32(0);
    strf.Datos(extra);
    if (strf.b.size() % 2) strf.b.push_back(0);

    TBytes h;
    h.Cc("RIFF");
    h.U32(0);
    h.Cc("AVI ");
    h.Cc("LIST");
    h.U32(uint32_t(4 + 8 + 56 + 12 + 8 + 56 + 8 + strf.b.size()));
    h.Cc("hdrl");
    h.Cc("avih");
    h.U32(56);
    // Microseconds per frame, cut to a whole number: 25 gives 40000 and 30 gives 33333. The exact
    // rate is in the stream header, as 1 and frames_por_segundo.
    h.U32(uint32_t(1000000 / frames_por_segundo));
    h.U32(0);
    h.U32(0);
    h.U32(0x10); // has an index
    h.U32(0);    // total frames
    h.U32(0);
    h.U32(1);
    h.U32(imagen);
    h.U32(uint32_t(ancho_));
    h.U32(uint32_t(alto_));
    for (int i = 0; i < 4; i++) h.U32(0);
    h.Cc("LIST");
    h.U32(uint32_t(4 + 8 + 56 + 8 + strf.b.size()));
    h.Cc("strl");
    h.Cc("strh");
    h.U32(56);
    h.Cc("vids");
    h.U32(codificador_->Handler());
    h.U32(0);
    h.U16(0);
    h.U16(0);
    h.U32(0);
    h.U32(1);
    h.U32(uint32_t(frames_por_segundo));
    h.U32(0);
    h.U32(0); // length in frames
    h.U32(imagen);
    h.U32(0xFFFFFFFF);
    h.U32(0);
    h.U16(0);
    h.U16(0);
    h.U16(uint16_t(ancho_));
    h.U16(uint16_t(alto_));
    h.Cc("strf");
    h.U32(uint32_t(strf.b.size()));
    h.Datos(strf.b);
    h.Cc("LIST");
    h.U32(0);
    // Offset of the word "movi" itself. Its list size sits 4 bytes before, and index offsets count
    // from here, so the first frame has offset 4. With a 40-byte strf it is 220.
    pos_movi_ = long(h.b.size());
    h.Cc("movi");
    return std::fwrite(h.b.data(), 1, h.b.size(), f_) == h.b.size();
}

bool TGrabadorAVI::Anyade_Frame(TDibIG& bitmap, DString& error)
{
    if (bitmap.Retorna_Ancho() != ancho_ || bitmap.Alto_Absoluto() != alto_) {
        error = "Error in image size";
        Cierra();
        return false;
    }
    // Converts the caller's own bitmap, not a copy.
    if (bitmap.Retorna_Bits_Pixel() != 24) bitmap.Cambia_Bits(24, 0);
    if (!abierto_) return false;
    media::TFrameBGR f;
    f.pixeles = bitmap.Bits();
    f.ancho = ancho_;
    f.alto = alto_;
    f.bytes_fila = bitmap.Bytes_Fila();
    f.abajo_arriba = bitmap.Retorna_Alto() > 0;
    return Anyade_Frame(f, error);
}

bool TGrabadorAVI::Anyade_Frame(const media::TFrameBGR& frame, DString& error)
{
    if (frame.ancho != ancho_ || frame.alto != alto_) {
        error = "Error in image size";
        Cierra();
        return false;
    }
    if (!abierto_) return false;
    std::string e;
    paquetes_.clear();
    num_frames_++;
    if (!codificador_->Codifica(frame, paquetes_, e)) {
        error = ("Error: " + e).c_str();
        Cierra();
        return false;
    }
    return Escribe_Paquetes(error);
}

bool TGrabadorAVI::Escribe_Paquetes(DString& error)
{
    for (const media::TPaqueteVideo& p : paquetes_) {
        const long pos = std::ftell(f_);
        // Leaves room for the index that Completa_Fichero must still add: 16 bytes for each
        // earlier entry and for this one, and 16 more for the two chunk headers. With 100 entries
        // that is 16 * 102 = 1632 bytes. A negative position is a failed ftell.
        if (pos < 0 || uint64_t(pos) + p.datos.size() + 16 * (indice_.size() + 2) > Maximo_Fichero) {
            error = "Error: AVIStreamWrite, the file is full";
            Cierra();
            return false;
        }
        TBytes c;
        c.Cc("00dc");
        c.U32(uint32_t(p.datos.size()));
        c.Datos(p.datos);
        // RIFF chunks start at even offsets, and the pad byte is not in the size field: 1001 bytes
        // of data make 8 + 1001 + 1 = 1010.
        if (c.b.size() % 2) c.b.push_back(0);
        if (std::fwrite(c.b.data(), 1, c.b.size(), f_) != c.b.size()) {
            // The message is built before Cierra, whose own file calls could change errno. Cierra
            // also empties paquetes_, the vector of this loop, so the method must return at once.
            error = ("Error: AVIStreamWrite, " + std::string(std::strerror(errno))).c_str();
            Cierra();
            return false;
        }
        indice_.push_back({uint32_t(pos - pos_movi_), uint32_t(p.datos.size()), p.clave});
        mayor_muestra_ = std::max(mayor_muestra_, uint32_t(p.datos.size()));
    }
    return true;
}

// The index and the counts, so that what was written so far stays playable.
void TGrabadorAVI::Completa_Fichero()
{
    if (codificador_) {
        paquetes_.clear();
        // Frames the codec still held back come out here and must reach the file before the movi
        // list is measured and the index built.
        codificador_->Vacia(paquetes_);
        DString e;
        for (const media::TPaqueteVideo& p : paquetes_) {
            TBytes c;
            c.Cc("00dc");
            c.U32(uint32_t(p.datos.size()));
            c.Datos(p.datos);
            if (c.b.size() % 2) c.b.push_back(0);
            const long pos = std::ftell(f_);
            if (std::fwrite(c.b.data(), 1, c.b.size(), f_) != c.b.size()) break;
            indice_.push_back({uint32_t(pos - pos_movi_), uint32_t(p.datos.size()), p.clave});
        }
    }
    std::fseek(f_, 0, SEEK_END);
    const long fin_movi = std::ftell(f_);
    TBytes idx;
    idx.Cc("idx1");
    idx.U32(uint32_t(16 * indice_.size()));
    for (const TEntradaIndice& e : indice_) {
        idx.Cc("00dc");
        idx.U32(e.clave ? 0x10 : 0);
        idx.U32(e.desplazamiento);
        idx.U32(e.longitud);
    }
    std::fwrite(idx.b.data(), 1, idx.b.size(), f_);
    const long fin = std::ftell(f_);
    const uint32_t frames = uint32_t(indice_.size());
    // The RIFF size leaves out its own 8 bytes, and the movi size counts from the word "movi" up
    // to the index.
    Escribe_U32(f_, Pos_Tamano_Riff, uint32_t(fin - 8));
    Escribe_U32(f_, pos_movi_ - 4, uint32_t(fin_movi - pos_movi_));
    Escribe_U32(f_, Pos_Total_Frames, frames);
    Escribe_U32(f_, Pos_Buffer_Avih, mayor_muestra_);
    Escribe_U32(f_, Pos_Longitud_Strh, frames);
    Escribe_U32(f_, Pos_Buffer_Strh, mayor_muestra_);
}

// Clears f_ and pos_movi_, so a second call finds nothing to finish; that is why Empieza, the
// destructor and the error paths can call it without asking whether a file is open.
void TGrabadorAVI::Cierra()
{
    if (f_) {
        if (pos_movi_ > 0) Completa_Fichero();
        std::fclose(f_);
        f_ = nullptr;
    }
    codificador_.reset();
    abierto_ = false;
    pos_movi_ = 0;
}
