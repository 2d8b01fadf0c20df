/*
 * Reaches the video codecs through a module that is loaded at first use. Modulo loads it once and
 * keeps its two entry points: Crea_Codificador calls the first and TDecodificadorVideo::Abre the
 * second. The decoder passes its calls on to the reader it owns in lector_ and, with none open,
 * answers with fixed values.
 */
#include "platform/media/Codec_video.h"

#include "platform/plugins/Carpeta_plugins.h"

namespace media {

namespace {

// The video module below the program's own plug-ins (platform/media/video): FFmpeg's
// libraries load with it, at the first video written or read, not at every start.
constexpr const char* Modulo_Video = "/video/zarvo_video.so";

using TFabricaCodificador = TCodificadorVideo* (*)(int codec, int ancho, int alto, int fps, double calidad,
                                                   std::string* error);
using TFabricaLector = TLectorVideo* (*)();

const plugins::TModulo& Modulo()
{
    // A function's static is initialised once, even with several threads, so a failed load is kept
    // too and later callers get its error without another try. The order of the names fixes the
    // indices: entradas[0] makes encoders, entradas[1] readers.
    static const plugins::TModulo modulo =
        plugins::Carga_Modulo(Modulo_Video, {"ZarvoVideo_Crea_Codificador", "ZarvoVideo_Crea_Lector"});
    return modulo;
}

} // namespace

bool Lee_Codec_Video(const std::string& nombre, TCodecVideo& codec)
{
    // The name must match exactly, case included; codec is left untouched when none does.
    for (TCodecVideo c : {TCodecVideo::MJPEG, TCodecVideo::FFV1, TCodecVideo::MPEG4, TCodecVideo::Raw})
        if (nombre == Nombre_Codec_Video(c)) {
            codec = c;
            return true;
        }
    return false;
}

std::unique_ptr<TCodificadorVideo> Crea_Codificador(TCodecVideo codec, int ancho, int alto, int fps,
                                                     double calidad, std::string& error)
{
    const plugins::TModulo& m = Modulo();
    if (!m.Cargado()) {
        error = m.error;
        return nullptr;
    }
    // The cast cannot check the signature, so TFabricaCodificador must change together with the
    // module's function.
    const auto crea = reinterpret_cast<TFabricaCodificador>(m.entradas[0]);
    return std::unique_ptr<TCodificadorVideo>(crea(int(codec), ancho, alto, fps, calidad, &error));
}

// --- Decoding ---

TDecodificadorVideo::TDecodificadorVideo() = default;
TDecodificadorVideo::~TDecodificadorVideo() = default;

bool TDecodificadorVideo::Abre(const std::string& fichero, std::string& error)
{
    // The old video is closed first, so a failed Abre leaves the decoder closed, not on the
    // earlier file.
    Cierra();
    const plugins::TModulo& m = Modulo();
    if (!m.Cargado()) {
        error = m.error;
        return false;
    }
    std::unique_ptr<TLectorVideo> lector(reinterpret_cast<TFabricaLector>(m.entradas[1])());
    if (!lector->Abre(fichero, error)) return false;
    // The reader is kept only after its Abre succeeded, so a non-null lector_ means an open video,
    // which is what Abierto tests.
    lector_ = std::move(lector);
    return true;
}

void TDecodificadorVideo::Cierra() { lector_.reset(); }
bool TDecodificadorVideo::Abierto() const { return lector_ != nullptr; }
bool TDecodificadorVideo::Tiene_Audio() const { return lector_ && lector_->Tiene_Audio(); }
// With no reader the rate is 25 and not zero, so a frame time worked out from it stays finite:
// 1000 / 25 = 40 ms.
double TDecodificadorVideo::Fps() const { return lector_ ? lector_->Fps() : 25; }
int64_t TDecodificadorVideo::Duracion_Ms() const { return lector_ ? lector_->Duracion_Ms() : 0; }
bool TDecodificadorVideo::Busca(int64_t ms, TImagenVideo& imagen) { return lector_ && lector_->Busca(ms, imagen); }
bool TDecodificadorVideo::Siguiente(TImagenVideo& imagen) { return lector_ && lector_->Siguiente(imagen); }

} // namespace media
