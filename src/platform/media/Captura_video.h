#pragma once
// Frames of a capture device, delivered on the user-interface thread: a camera or
// capture card through Qt Multimedia, or the synthetic source (device -1), a moving
// test pattern with a frame counter for machines without a camera.

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace media {

constexpr int Dispositivo_Sintetico = -1;

class TCapturaVideo {
public:
    virtual ~TCapturaVideo() = default;
    // Each frame, as RGB888.
    std::function<void(const QImage&)> Al_Frame;
    virtual bool Inicia(std::string& error) = 0;
    virtual void Para() = 0;
    virtual bool Activa() const = 0;
    // The inputs of the device (its formats); none for the synthetic source.
    virtual int Num_Entradas() const { return 0; }
    virtual void Pon_Entrada(int /*indice*/) {}
};

// The names of the system's video and audio input devices.
std::vector<std::string> Dispositivos_Video();
std::vector<std::string> Dispositivos_Audio();

// The synthetic source gives fps frames a second of ancho × alto; a device gives its
// own size. Null with the reason when the device does not exist.
std::unique_ptr<TCapturaVideo> Crea_Captura(int dispositivo, int ancho, int alto, int fps, std::string& error);

// Frame n of the synthetic source.
QImage Patron_Sintetico(int n, int ancho, int alto);

} // namespace media
