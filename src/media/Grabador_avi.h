#pragma once
// TGrabadorAVI: bitmaps written as the frames of an AVI file (RIFF, one video stream,
// with its index), each frame compressed by the chosen codec.

#include "base/Dstring.h"
#include "platform/media/Codec_video.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

class TDibIG;

struct TOpcionesAVI {
    media::TCodecVideo codec = media::TCodecVideo::MJPEG;
    double calidad = 1.0;
};

// Asks the user for the codec; false when cancelled.
using TEligeCompresorAVI = std::function<bool(TOpcionesAVI& opciones)>;

class TGrabadorAVI {
public:
    TGrabadorAVI() = default;
    ~TGrabadorAVI();
    TGrabadorAVI(const TGrabadorAVI&) = delete;
    TGrabadorAVI& operator=(const TGrabadorAVI&) = delete;

    // Starts a recording; the chooser (none: the options as given) picks the codec.
    // ".AVI" is appended to a name without extension.
    bool Empieza(const TEligeCompresorAVI& elige, const char* fichero, int ancho, int alto, int fps,
                 DString& error, TOpcionesAVI opciones = {});
    bool Anyade_Frame(TDibIG& bitmap, DString& error);
    // 24-bit BGR pixels of the recording's size.
    bool Anyade_Frame(const media::TFrameBGR& frame, DString& error);
    // Finishes the file (index, header counts); twice does nothing.
    void Cierra();

    bool Abierto() const { return abierto_; }
    const DString& Fichero() const { return fichero_; }
    int Num_Frames() const { return num_frames_; }
    int frames_por_segundo = 20;

private:
    struct TEntradaIndice {
        uint32_t desplazamiento;
        uint32_t longitud;
        bool clave;
    };
    DString fichero_;
    std::FILE* f_ = nullptr;
    std::unique_ptr<media::TCodificadorVideo> codificador_;
    std::vector<TEntradaIndice> indice_;
    std::vector<media::TPaqueteVideo> paquetes_;
    bool abierto_ = false;
    int num_frames_ = 0;
    int ancho_ = 0, alto_ = 0;
    uint32_t mayor_muestra_ = 0;
    long pos_movi_ = 0;

    bool Escribe_Cabecera();
    bool Escribe_Paquetes(DString& error);
    void Completa_Fichero();
};
