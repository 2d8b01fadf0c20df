#pragma once
// TForm_Wizard_Video: links a video recorded without a time base to a track. The
// user drops a target on a track point of known time, then captures the video frame
// that shows the same moment; the video starts at the point's time less the frame's
// time and is attached to the track over its length.

#include "base/Archivos_temporales.h"
#include "coords/Punt_coords.h"
#include "media/Video_zarvo.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTableWidget;
class QWidget;
class TVisor_ZarvoGPS;
class TVolGPS;

class TForm_Wizard_Video : public QDialog {
public:
    explicit TForm_Wizard_Video(QWidget* padre = nullptr);
    ~TForm_Wizard_Video() override;

    // Resets the form and shows its first page.
    void Inicia(TVisor_ZarvoGPS* visor);
    // The map widget over which the chosen point is marked.
    void Pon_Mapa(QWidget* mapa);

    // Pages and buttons.
    void ComencarClick();
    void Seguir2Click();
    void Seguir3Click();
    void EnreraClick();
    void Esborra2Click();
    void Esborra3Click();
    void AcabarClick();
    // The point under a screen position becomes the choice when it is a track point.
    void Suelta_Objetivo(const QPoint& pantalla);
    void Escoge_Video(const QString& fichero);
    void NombreVideoEnter();
    void CapturarClick();

    // The start of the video: the point's time less the frame's whole seconds.
    static TTempsUTC Inicio_Video(const TTempsUTC& hora_punto, int64_t posicion_100ns);

    int Pagina() const;
    int Indice_Punto() const { return indice_punto_; }
    TVolGPS* Track() const { return track_; }
    const DString& Fichero_Video() const { return fichero_video_; }
    bool Frame_Capturado() const { return capturado_; }
    int64_t Posicion_Tiempo() const { return posicion_tiempo_; }
    QString Texto_Eleccion() const;
    TVideoZarvo* Wrapper() const { return video_.get(); }
    // The chosen point's position on the map's widget, drawn as a red circle.
    bool Marca(QPoint& pixel) const;

    QStackedWidget* PageControl = nullptr;
    QLabel *Imagen_Wiza = nullptr, *Objetivo = nullptr, *Video_Panel = nullptr, *Frame_Field = nullptr,
           *Eleccion3 = nullptr, *Eleccion4 = nullptr, *Imagen_Frame = nullptr;
    QWidget* Panel_Arrastre = nullptr;
    QTableWidget *Lista2 = nullptr, *Lista4 = nullptr;
    QLineEdit* Nombre_Video = nullptr;
    QPushButton *Seguir2 = nullptr, *Seguir3 = nullptr, *Escollir = nullptr, *Capturar = nullptr;
    QWidget* Controles_Video = nullptr;
    QSlider* Barra = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TVisor_ZarvoGPS* visor_ = nullptr;
    TVolGPS* track_ = nullptr;
    int indice_punto_ = -1;
    TPuntoCoord posicion_;
    std::unique_ptr<TVideoZarvo> video_;
    DString fichero_video_;
    bool capturado_ = false;
    int64_t posicion_frame_ = 0;
    int64_t posicion_tiempo_ = 0;
    TStringNomFitx fichero_frame_;
    std::unique_ptr<TGestorArchivosTemporales> temporales_;
    bool armado_ = false, arrastrando_ = false;

    void Llena_Listas();
    void Llena_Eleccion();
    void Muestra_Controles(bool visibles);
    bool Track_Valido() const;
};
