#pragma once
// TVideoZarvo: live preview and recording of a capture device into numbered AVI files
// of the moving-map flights folder, playback of a video file with steps, and a text
// overlay on preview and recording. Frames reach the screen through Muestra; the
// own GPS's live track gets a new segment with the video when a recording begins.

#include "app/view/Servicio_fotos.h"
#include "base/Dstring.h"
#include "media/Grabador_avi.h"
#include "platform/media/Captura_video.h"

#include <QImage>
#include <QTimer>

#include <functional>
#include <memory>

class TDatos_ZarvoGPS;
namespace media {
class TDecodificadorVideo;
struct TImagenVideo;
}

class TVideoZarvo : public TVideoActual {
public:
    explicit TVideoZarvo(TDatos_ZarvoGPS* propietario);
    ~TVideoZarvo() override;
    TVideoZarvo(const TVideoZarvo&) = delete;
    TVideoZarvo& operator=(const TVideoZarvo&) = delete;

    // Every frame shown (preview or playback), overlay drawn.
    std::function<void(const QImage&)> Muestra;
    // The frame number and its time in ms, on each frame of a playback.
    std::function<void(int64_t frame, int64_t ms)> Al_Progreso;

    void Configura();
    void Inicia_Preview();
    void Para_Preview();
    bool Inicia_Grabacion(DString& error, bool visible);
    void Para_Grabacion();
    // inicio in seconds, or null; ratio 0 shows the still frame.
    bool Abre_Video(const char* fichero, const double* inicio, double ratio);
    void Para_Video();
    void Pausa_Video();
    void Reproduce_Video();
    void Rebobina_Video();
    void Avance_Rapido();
    void Frame_Siguiente();
    void Frame_Anterior();
    void Pon_Capturadora(int dispositivo, bool seleccionado);
    void Pon_Texto_Overlay(const char* texto);

    void Pon_Texto_Campos(const char* texto) override { Pon_Texto_Overlay(texto); }
    bool Grabando() override { return grabando; }

    // The next free "video-YYYY-MM-DD-N.avi" of the folder for that local date.
    static DString Nombre_Grabacion(const char* carpeta, int anyo, int mes, int dia);

    // Player state.
    int64_t Posicion_Ms() const { return imagen_ms_; }
    int64_t Frame_Actual() const;
    int64_t Duracion_Ms() const;
    double Fps_Video() const;
    bool Audio() const { return audio_; }
    bool Video_Abierto() const;
    const QImage& Imagen_Actual() const { return imagen_; }
    // The frame shown, as a picture file (its extension gives the format).
    bool Guarda_Frame(const char* fichero) const;
    // Recording state.
    int Modo_Compresion() const { return modo_compresion_; }
    int Tipo_Compresion() const { return tipo_compresion_; }
    int Frames_Grabados() const { return grabador_.Num_Frames(); }

    bool dispositivo_seleccionado = false;
    DString texto_overlay;
    DString fichero_grabacion;
    bool reproduciendo = false;
    bool fin_alcanzado = false;
    bool grabando = false;
    bool configurando = false;

private:
    TDatos_ZarvoGPS* propietario_;
    int dispositivo_ = 0;
    int modo_compresion_ = 1;
    int tipo_compresion_ = 2;
    int fps_captura_ = 15;
    TOpcionesAVI opciones_;
    std::unique_ptr<media::TCapturaVideo> captura_;
    TGrabadorAVI grabador_;
    std::unique_ptr<media::TDecodificadorVideo> video_;
    QTimer reloj_;
    double ratio_ = 1;
    bool audio_ = true;
    QImage imagen_;
    int64_t imagen_ms_ = 0;

    bool Abre_Captura();
    void Frame_Capturado(const QImage& frame);
    void Pinta_Overlay(QImage& imagen) const;
    void Muestra_Frame(bool avanza);
    // A decoded frame becomes the one shown.
    void Pon_Imagen(const media::TImagenVideo& img);
    void Arranca_Reloj(double ratio);
    void Notifica_Grabacion(bool empieza);
};
