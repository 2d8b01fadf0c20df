#pragma once
// Video frames encoded for an AVI stream and video files decoded frame by frame,
// through FFmpeg's libraries in the video module (video/Codec_video_ffmpeg.cpp, the
// only place that includes them), loaded with the first video written or read.
// Frames travel as 24-bit BGR rows, as the program's bitmaps hold them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace media {

enum class TCodecVideo { MJPEG, FFV1, MPEG4, Raw };

// "mjpeg", "ffv1", "mpeg4" or "raw"; false for any other name.
bool Lee_Codec_Video(const std::string& nombre, TCodecVideo& codec);
inline const char* Nombre_Codec_Video(TCodecVideo codec)
{
    switch (codec) {
    case TCodecVideo::FFV1: return "ffv1";
    case TCodecVideo::MPEG4: return "mpeg4";
    case TCodecVideo::Raw: return "raw";
    default: return "mjpeg";
    }
}

// 24-bit BGR pixels of one frame: rows of bytes_fila bytes, bottom row first when
// abajo_arriba (a bitmap of positive height).
struct TFrameBGR {
    const uint8_t* pixeles = nullptr;
    int ancho = 0;
    int alto = 0;
    int bytes_fila = 0;
    bool abajo_arriba = true;
};

// One compressed sample of the stream.
struct TPaqueteVideo {
    std::vector<uint8_t> datos;
    bool clave = true;
};

class TCodificadorVideo {
public:
    virtual ~TCodificadorVideo() = default;
    // The stream header's handler and the bitmap header's compression and depth.
    virtual uint32_t Handler() const = 0;
    virtual uint32_t Compresion() const = 0;
    virtual int Bits() const = 0;
    // Codec data that follows the bitmap header (empty for most codecs).
    virtual std::vector<uint8_t> Datos_Extra() const = 0;
    // Appends the samples the frame gives (none while the codec holds it back).
    virtual bool Codifica(const TFrameBGR& frame, std::vector<TPaqueteVideo>& salida, std::string& error) = 0;
    // The samples still held at the end.
    virtual void Vacia(std::vector<TPaqueteVideo>& salida) = 0;
};

// calidad from 0 (smallest) to 1 (best); null with the reason (also a video module
// that cannot be loaded).
std::unique_ptr<TCodificadorVideo> Crea_Codificador(TCodecVideo codec, int ancho, int alto, int fps,
                                                     double calidad, std::string& error);

// A decoded frame: 24-bit BGR rows top-down, its time in milliseconds.
struct TImagenVideo {
    std::vector<uint8_t> pixeles;
    int ancho = 0;
    int alto = 0;
    int64_t ms = 0;
    bool Vacia() const { return pixeles.empty(); }
};

// What the video module reads a file's video stream through; see TDecodificadorVideo.
class TLectorVideo {
public:
    virtual ~TLectorVideo() = default;
    virtual bool Abre(const std::string& fichero, std::string& error) = 0;
    virtual bool Tiene_Audio() const = 0;
    virtual double Fps() const = 0;
    virtual int64_t Duracion_Ms() const = 0;
    virtual bool Busca(int64_t ms, TImagenVideo& imagen) = 0;
    virtual bool Siguiente(TImagenVideo& imagen) = 0;
};

// The video stream of a file read frame by frame.
class TDecodificadorVideo {
public:
    TDecodificadorVideo();
    ~TDecodificadorVideo();
    TDecodificadorVideo(const TDecodificadorVideo&) = delete;
    TDecodificadorVideo& operator=(const TDecodificadorVideo&) = delete;

    // False with the reason when the file holds no readable video stream.
    bool Abre(const std::string& fichero, std::string& error);
    void Cierra();
    bool Abierto() const;
    bool Tiene_Audio() const;
    // Frames per second of the stream (25 when it does not say).
    double Fps() const;
    int64_t Duracion_Ms() const;
    // The first frame at or after the time; false at the end of the file.
    bool Busca(int64_t ms, TImagenVideo& imagen);
    // The next frame; false at the end of the file.
    bool Siguiente(TImagenVideo& imagen);

private:
    std::unique_ptr<TLectorVideo> lector_;
};

} // namespace media
