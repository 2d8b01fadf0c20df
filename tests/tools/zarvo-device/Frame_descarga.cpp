// download-tracks --frame: the live download frame docked under a plain map area
// that draws the arriving track, fitted to the area, in a window of its own.

#include "Entorno_dispositivo.h"

#include "devices/forms/Unit_frame_esperar_gps.h"
#include "platform/ui/Mensajes_ventana.h"
#include "tracks/Vol_gps.h"

#include <QEventLoop>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace device_runner {

namespace {

// Borrows the track and does not own it: the download callbacks set the pointer and clear it
// again, and a null one paints only the background.
class TAreaMapa : public QWidget {
public:
    TVolGPS* track = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(235, 240, 225));
        if (!track || track->Num_Puntos() < 2) return;
        // Starts with inverted limits so that the first point replaces all four.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int i = 0; i < track->Num_Puntos(); i++) {
            const TPuntoCoord& c = track->Punto(i).Posicion;
            x0 = std::min(x0, c.longitud), x1 = std::max(x1, c.longitud);
            y0 = std::min(y0, c.latitud), y1 = std::max(y1, c.latitud);
        }
        // One scale for both axes, the smaller, so the whole track fits with 10 pixels free on
        // each side. In a 728 by 300 area, spans of 2 and 1 give min(354, 280) = 280. The 1e-6
        // floor avoids dividing by zero when all points share a longitude or latitude.
        const double escala = std::min((width() - 20) / std::max(x1 - x0, 1e-6f), (height() - 20) / std::max(y1 - y0, 1e-6f));
        p.setPen(QPen(Qt::red, 2));
        auto pixel = [&](int i) {
            const TPuntoCoord& c = track->Punto(i).Posicion;
            // Latitude is subtracted from the bottom edge because Qt counts y downwards.
            return QPointF(10 + (c.longitud - x0) * escala, height() - 10 - (c.latitud - y0) * escala);
        };
        for (int i = 1; i < track->Num_Puntos(); i++) p.drawLine(pixel(i - 1), pixel(i));
    }
};

} // namespace

bool Descarga_En_Frame(VectorP<TVolGPS>& tracks)
{
    QEventLoop bucle;
    ui::TReceptorMensajes receptor([&](ui::TMensajeVentana& m) {
        if (m.numero == 21846) bucle.quit();
    });
    QWidget ventana;
    ventana.setWindowTitle("Live track download");
    auto* capa = new QVBoxLayout(&ventana);
    auto* mapa = new TAreaMapa;
    mapa->setMinimumSize(728, 300);
    auto* frame = new TFrame_Esperar_GPS(nullptr, &receptor);
    capa->addWidget(mapa, 1);
    capa->addWidget(frame);
    bool ok = false;
    frame->Inicia_Descarga({[mapa](TVolGPS& t, int& n) {
                                mapa->track = &t;
                                n = t.Num_Puntos();
                                mapa->update();
                            },
                            [mapa] { mapa->track = nullptr; },
                            [&](bool exito, VectorP<TVolGPS>& recibidos) {
                                ok = exito;
                                // Each track is inserted in the caller's list and then removed
                                // from the front, so index 0 is the next one until none is left.
                                // After a failure nothing is moved.
                                while (exito && recibidos.Num() > 0) {
                                    tracks.Inserta(&recibidos[0]);
                                    recibidos.Quita(0);
                                }
                            }},
                           0);
    ventana.show();
    bucle.exec();
    // Deleted while the map, ok and the receiver it was given still exist; this also detaches it
    // from ventana, which would otherwise delete it as its child.
    delete frame;
    return ok;
}

} // namespace device_runner
