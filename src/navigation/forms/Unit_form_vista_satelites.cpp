/*
 * Shows satellite reports in a single window and plugs that window into the transfer wait dialog.
 * A report enters through Recibe, where Mapa reads the text, and the paint box, which holds a
 * reference to the same Mapa, then draws it at its current size. Instala_Vista_Satelites assigns
 * the dialog's two hooks and the main window's grid maker. The form registered at the end is an
 * instance of its own, apart from the one Global keeps.
 */
#include "navigation/forms/Unit_form_vista_satelites.h"

#include "base/Idioma_zarvogps.h"
#include "app/mainwindow/Formularios_lista_moviles.h"
#include "app/view/Servicio_tiempo_real.h"
#include "app/view/Visor_zarvogps.h"
#include "devices/forms/Unit_form_esperar_gps.h"
#include "graphs/forms/Unit_frame_graficas_2005.h"
#include "navigation/forms/Unit_frame_lista_moviles.h"
#include "platform/ui/Fuente_interfaz.h"
#include "platform/ui/Registro_forms.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <cstdio>
#include <string_view>

namespace {

// Null until Global() is first called; Existe() tests it without creating the window.
TForm_Vista_Satelites* global = nullptr;

class TPaintBoxSats : public QWidget {
public:
    TPaintBoxSats(TMapaSatelites& mapa, QWidget* padre) : QWidget(padre), mapa_(mapa) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        Pinta_Chart_En(*this, [this](IDC& dc) { mapa_.Pinta(dc, TRect(0, 0, width(), height())); });
    }

private:
    TMapaSatelites& mapa_;
};

} // namespace

TForm_Vista_Satelites::TForm_Vista_Satelites(QWidget* padre) : QWidget(padre, Qt::Window | Qt::WindowCloseButtonHint)
{
    setObjectName("TForm_Vista_Satelites");
    setWindowTitle(QString::fromUtf8(IdiomaMovingmap.Texto(46)).remove('&'));
    resize(395, 201);
    PaintBoxSats = new TPaintBoxSats(Mapa, this);
    PaintBoxSats->setObjectName("PaintBoxSats");
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(PaintBoxSats);
    ui::Ajusta_Fuentes_Form(this);
    // rect() must already have the window's size here: at 395 x 201 its center is (197, 100),
    // which is taken off the center of the screen's free area.
    if (QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
}

void TForm_Vista_Satelites::Recibe(const char* texto, int banderas)
{
    // The value 3 sets both flags, while 2 means receiving without a fix.
    Mapa.Lee_Sentencias(texto, banderas & 1, banderas & 2);
    PaintBoxSats->update();
}

TForm_Vista_Satelites& TForm_Vista_Satelites::Global()
{
    if (!global) global = new TForm_Vista_Satelites;
    return *global;
}

bool TForm_Vista_Satelites::Existe() { return global != nullptr; }

void Instala_Vista_Satelites()
{
    Crea_Lista_Moviles() = [](QWidget* padre, TVisor_ZarvoGPS& visor, const TCallbacksListaMoviles& c) -> TFrameAlojado* {
        auto* grid = new TFrame_Lista_Moviles(padre);
        grid->Al_Seleccionar = c.elegido;
        // The callback is copied into the lambda because c is a reference and the grid calls the
        // lambda after this maker has returned.
        grid->Al_Propiedades = [p = c.propiedades](TInterfazMovil* m) {
            if (p) p(m);
        };
        grid->Inicializa(&visor);
        return grid;
    };
    TForm_Esperar_GPS::Abre_Satelites = [](QWidget*) {
        TForm_Vista_Satelites& f = TForm_Vista_Satelites::Global();
        f.show();
        f.raise();
    };
    TForm_Esperar_GPS::Muestra_Satelites = [](const char* texto, int banderas) {
        // Existe() goes first, since Global() would create the window just to find it hidden;
        // false tells the dialog that the report was not taken.
        if (!TForm_Vista_Satelites::Existe() || !TForm_Vista_Satelites::Global().isVisible()) return false;
        TForm_Vista_Satelites::Global().Recibe(texto, banderas);
        return true;
    };
}

namespace {

// --file NMEA gives the window a report read from a file, as if receiving with a fix.
const ui::TRegistro_Form registro("TForm_Vista_Satelites", [](const ui::TContexto_Form& c, std::string&) {
    auto* f = new TForm_Vista_Satelites;
    if (!c.abiertos.empty()) {
        DString texto;
        FILE* fichero = std::fopen(c.abiertos[0].c_str(), "rb");
        if (fichero) {
            char buffer[4096];
            // The buffer has no terminator, so each block is appended by its length n, which also
            // fits a short last block.
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, fichero)) > 0;) texto += std::string_view(buffer, n);
            std::fclose(fichero);
        }
        f->Recibe(texto.c_str(), 3);
    }
    return std::make_unique<ui::TForm_Creado>(f);
});

} // namespace
