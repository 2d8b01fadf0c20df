/*
 * Makes frame sources behind one interface: Crea_Captura gives either a timer-driven test pattern
 * or a camera. Both hand RGB888 images to Al_Frame, and a frame that comes while it is empty is
 * dropped, so it should be set before Inicia; the synthetic source delivers its first frame inside
 * that call. Patron_Sintetico draws from the frame number and the size alone, so the same frame
 * can be made again at any time.
 */
#include "platform/media/Captura_video.h"

#include <QCamera>
#include <QCameraDevice>
#include <QElapsedTimer>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QAudioDevice>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>

namespace media {

namespace {

// Frames follow the clock, not the timer's ticks: a late tick delivers every frame
// that fell due meanwhile, so a recording of s seconds holds about s × fps frames.
class TCapturaSintetica : public TCapturaVideo {
public:
    // The rate is held to at least 1 because Inicia divides by it.
    TCapturaSintetica(int ancho, int alto, int fps) : ancho_(ancho), alto_(alto), fps_(std::max(1, fps))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    }
    bool Inicia(std::string&) override
    {
        n_ = 0;
        reloj_.start();
        // Ticks come at half the frame time: 25 fps gives 1000 / 25 / 2 = 20 ms. Above 500 fps the
        // division gives 0, and max keeps it at 1 ms.
        timer_.start(std::max(1, 1000 / fps_ / 2));
        // The timer has to be running by now, since Tick delivers nothing while it is stopped.
        Tick();
        return true;
    }
    void Para() override { timer_.stop(); }
    bool Activa() const override { return timer_.isActive(); }

private:
    int ancho_, alto_, fps_;
    int n_ = 0;
    QTimer timer_;
    QElapsedTimer reloj_;

    void Tick()
    {
        // The + 1 makes frame 0 due at once: at 25 fps, 100 ms give 100 * 25 / 1000 + 1 = 3 frames
        // due, numbers 0 to 2.
        const int64_t debidos = reloj_.elapsed() * fps_ / 1000 + 1;
        // The timer is tested on each turn because Al_Frame may call Para, which must also end the
        // catching up.
        while (n_ < debidos && timer_.isActive()) {
            QImage f = Patron_Sintetico(n_++, ancho_, alto_);
            if (Al_Frame) Al_Frame(f);
        }
    }
};

class TCapturaCamara : public TCapturaVideo {
public:
    explicit TCapturaCamara(const QCameraDevice& d) : camara_(d)
    {
        sesion_.setCamera(&camara_);
        sesion_.setVideoSink(&sink_);
        QObject::connect(&sink_, &QVideoSink::videoFrameChanged, [this](const QVideoFrame& f) {
            if (Al_Frame && f.isValid()) Al_Frame(f.toImage().convertToFormat(QImage::Format_RGB888));
        });
    }
    bool Inicia(std::string& error) override
    {
        camara_.start();
        // start returns nothing, so the error state is read instead; a failure that comes up later
        // does not reach this result.
        if (camara_.error() != QCamera::NoError) {
            error = camara_.errorString().toStdString();
            return false;
        }
        return true;
    }
    void Para() override { camara_.stop(); }
    bool Activa() const override { return camara_.isActive(); }
    int Num_Entradas() const override { return int(camara_.cameraDevice().videoFormats().size()); }
    void Pon_Entrada(int i) override
    {
        const auto formatos = camara_.cameraDevice().videoFormats();
        // An index out of range leaves the current format in place.
        if (i >= 0 && i < formatos.size()) camara_.setCameraFormat(formatos[i]);
    }

private:
    // Members go in reverse order, so the sink and the session are destroyed before the camera
    // they use.
    QCamera camara_;
    QMediaCaptureSession sesion_;
    QVideoSink sink_;
};

} // namespace

std::vector<std::string> Dispositivos_Video()
{
    std::vector<std::string> r;
    for (const QCameraDevice& d : QMediaDevices::videoInputs()) r.push_back(d.description().toStdString());
    return r;
}

std::vector<std::string> Dispositivos_Audio()
{
    std::vector<std::string> r;
    for (const QAudioDevice& d : QMediaDevices::audioInputs()) r.push_back(d.description().toStdString());
    return r;
}

std::unique_ptr<TCapturaVideo> Crea_Captura(int dispositivo, int ancho, int alto, int fps, std::string& error)
{
    // Comes before the range check, which would refuse the synthetic source's -1.
    if (dispositivo == Dispositivo_Sintetico) return std::make_unique<TCapturaSintetica>(ancho, alto, fps);
    // The list is read anew, so an index taken from Dispositivos_Video names the same device only
    // while the set of devices stays the same.
    const auto lista = QMediaDevices::videoInputs();
    if (dispositivo < 0 || dispositivo >= lista.size()) {
        error = "No video capture device " + std::to_string(dispositivo);
        return nullptr;
    }
    return std::make_unique<TCapturaCamara>(lista[dispositivo]);
}

QImage Patron_Sintetico(int n, int ancho, int alto)
{
    QImage img(ancho, alto, QImage::Format_RGB888);
    // Eight colour bars that move four pixels a frame, over a grey ramp below.
    static const QRgb barras[8] = {0xFFFFFF, 0xFFFF00, 0x00FFFF, 0x00FF00, 0xFF00FF, 0xFF0000, 0x0000FF, 0x000000};
    // At least 1, since it is a divisor and ancho may be below 8. With ancho 640 a bar is 80 wide,
    // and in frame 10 the pixel at x = 60 shows bar (60 + 40) / 80 = 1.
    const int ancho_barra = std::max(1, ancho / 8);
    const int alto_barras = alto * 2 / 3;
    for (int y = 0; y < alto; y++) {
        uchar* fila = img.scanLine(y);
        for (int x = 0; x < ancho; x++) {
            QRgb c;
            if (y < alto_barras)
                c = barras[((x + n * 4) / ancho_barra) % 8];
            else {
                // The ramp runs from 0 to 255 across the width and moves up by one each frame; the
                // mask wraps it, so the right edge in frame 1 is 256 & 0xFF = 0.
                const int g = (x * 255 / std::max(1, ancho - 1) + n) & 0xFF;
                c = qRgb(g, g, g);
            }
            fila[3 * x] = uchar(qRed(c));
            fila[3 * x + 1] = uchar(qGreen(c));
            fila[3 * x + 2] = uchar(qBlue(c));
        }
    }
    // The frame counter as blocks of a binary code along the bottom edge, sixteen bits.
    const int lado = std::max(2, ancho / 32);
    // Bit 0 is the leftmost block and a white block is a one: n = 5 lights blocks 0 and 2. The
    // code repeats after 65536 frames.
    for (int b = 0; b < 16; b++) {
        const QRgb c = (n >> b) & 1 ? 0xFFFFFF : 0x202020;
        for (int y = alto - lado; y < alto; y++)
            for (int x = b * lado; x < (b + 1) * lado && x < ancho; x++) {
                uchar* p = img.scanLine(y) + 3 * x;
                p[0] = uchar(qRed(c));
                p[1] = uchar(qGreen(c));
                p[2] = uchar(qBlue(c));
            }
    }
    return img;
}

} // namespace media
