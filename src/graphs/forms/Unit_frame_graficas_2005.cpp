/*
 * Puts Qt around the chart core: a tool bar, a context menu and a chart widget turn clicks, wheel
 * turns and menu choices into calls on the inherited graph methods. Drawing runs the other way:
 * Repinta_Chart queues a paint, and the chart widget then has the core draw into an off-screen
 * image that is copied to the screen. Overrides such as Pon_Botones and Pon_Etiquetas carry the
 * core's state back to the controls. Saving, copying and printing each export a fresh image of the
 * chart.
 */
#include "graphs/forms/Unit_frame_graficas_2005.h"

#include "drawing/Dib_ig.h"

#include "app/mainwindow/Formularios_tracks.h"
#include "app/mainwindow/Pregunta_nombre_archivo.h"
#include "app/mainwindow/Unit_form_recursos.h"
#include "app/settings/Config.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "drawing/Dib_ig.h"
#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"
#include "platform/gdi/Gdi_contexto.h"
#include "app/mainwindow/Unit_form_seleccion_campos.h"
#include "data/Campos.h"
#include "data/Listas_campos.h"
#include "platform/ui/Caja_mensaje.h"
#include "tracks/Vol_gps.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSvgGenerator>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Lines of the "Graphs" section: the editing submenu, the export and the active track.
constexpr int Linea_Editar_Grafica = 4, Linea_Editar_Puntos = 5, Linea_Mover_Horizontal = 6,
              Linea_Mover_Vertical = 7, Linea_Fin_Edicion = 8, Linea_Exportar_Svg = 9, Linea_Activo = 10;
// "Windows": the standard Copy.
constexpr int Linea_Copiar = 5;

// Image-list indexes of the tool glyphs, in the order of the tool state.
const int Iconos_Botones[7] = {8, 6, 5, 49, 217, 264, 265};

// The chart's own widget: the core paints it and takes its mouse.
class TChart_Graficas : public QWidget {
public:
    explicit TChart_Graficas(TFrame_Graficas_2005& frame) : QWidget(&frame), frame_(frame)
    {
        // Without tracking Qt sends moves only while a button is down, and the core would not hear
        // of a free pointer passing over the chart.
        setMouseTracking(true);
        setObjectName("Chart2");
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        TChartZarvo& c = frame_.Chart;
        c.Ancho = width();
        c.Alto = height();
        Pinta_Chart_En(*this, [this](IDC& dc) { frame_.Pinta(dc); });
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        const QPoint p = e->position().toPoint();
        frame_.Raton_Pulsa(Boton(e->button()), e->modifiers() & Qt::ShiftModifier, p.x(), p.y());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        const QPoint p = e->position().toPoint();
        // Left and right-or-middle are reported apart: buttons() holds all the buttons down during
        // a move, while button() in a press or release is the one that changed.
        frame_.Raton_Mueve(e->buttons() & Qt::LeftButton, e->buttons() & (Qt::RightButton | Qt::MiddleButton),
                           e->modifiers() & Qt::ShiftModifier, p.x(), p.y());
        // Read after Raton_Mueve, so that a hint changed by this very move is shown; an empty
        // string removes the tooltip.
        setToolTip(frame_.Hint_Activo ? QString::fromStdString(frame_.Hint) : QString());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        const QPoint p = e->position().toPoint();
        frame_.Raton_Suelta(Boton(e->button()), p.x(), p.y());
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override { frame_.Play_Aqui(e->position().toPoint().x()); }
    void wheelEvent(QWheelEvent* e) override
    {
        const int delta = e->angleDelta().y();
        // A purely horizontal turn has delta 0 and does not zoom, but the event is accepted all
        // the same so that it does not go on to the parent widget.
        if (delta) frame_.Paso_Zoom(delta > 0 ? 105 : 95, delta);
        e->accept();
    }
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        if (!frame_.Menu_Permitido) return;
        // Must come before popup(): it records the click point and sets which items can be used.
        // That point is in chart coordinates, while the menu opens at screen ones.
        frame_.Prepara_Popup(e->pos());
        frame_.PopupMenuGraficas->popup(e->globalPos());
    }

private:
    static Boton_Raton Boton(Qt::MouseButton b)
    {
        return b == Qt::LeftButton ? Raton_Izquierdo : b == Qt::RightButton ? Raton_Derecho : Raton_Medio;
    }
    TFrame_Graficas_2005& frame_;
};

// Keeps any & in the text, which Qt menus read as the mark of the shortcut letter; null gives an
// empty string.
QString Texto(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

} // namespace

// Draws through an IDC into an image of the widget's size and copies it over in one go, so a
// half-drawn chart is not seen. It paints on the widget itself, so it belongs inside a paint
// event. The image starts uninitialised: pinta has to cover all of it.
void Pinta_Chart_En(QWidget& widget, const std::function<void(IDC&)>& pinta)
{
    QImage imagen(widget.width(), widget.height(), QImage::Format_RGB32);
    gdi::Contexto contexto(&imagen);
    IDCdir dc;
    dc.ancho = widget.width();
    dc.alto = widget.height();
    dc.Push_HDC(&contexto);
    pinta(dc);
    dc.Pop_HDC();
    QPainter(&widget).drawImage(0, 0, imagen);
}

TFrame_Graficas_2005::TFrame_Graficas_2005(QWidget* padre) : TFrameGraficasBase(padre)
{
    setObjectName("TFrame_Graficas_2005");
    auto* capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);
    // Needs the layout made above, since it adds its panel to layout(); being added first, the bar
    // ends up over the chart.
    Crea_Barra();
    Chart2 = new TChart_Graficas(*this);
    Chart2->setMinimumSize(200, 100);
    capas->addWidget(Chart2, 1);
    Crea_Popup();
    Timer1.setInterval(35);
    QObject::connect(&Timer1, &QTimer::timeout, [this] { Timer1Timer(); });
}

TFrame_Graficas_2005::~TFrame_Graficas_2005() = default;

void TFrame_Graficas_2005::Crea_Barra()
{
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    auto* barra = new QHBoxLayout(panel);
    barra->setContentsMargins(2, 2, 2, 2);
    barra->setSpacing(1);
    // Each button joins the bar as it is made, so the order of the calls below is the order on
    // screen.
    auto boton = [&](const char* nombre, int icono, const char* pista, bool marcable) {
        auto* b = new QToolButton(panel);
        b->setObjectName(nombre);
        b->setIcon(Form_Recursos().Icono(icono, false));
        b->setToolTip(Texto(pista));
        b->setCheckable(marcable);
        b->setAutoRaise(true);
        barra->addWidget(b);
        return b;
    };
    static const char* const nombres[7] = {"SpeedButton_3D",
                                           "SpeedButtonMou",
                                           "SpeedButtonLupa",
                                           "SpeedButtonSelect",
                                           "SpeedButtonGrafiquesSolapades",
                                           "SpeedButtonXDistancia",
                                           "SpeedButtonXTemps"};
    const char* pistas[7] = {IdiomaMenu.Texto(55),  IdiomaMenu.Texto(30),    IdiomaMenu.Texto(69),
                             IdiomaMenu.Texto(107), IdiomaVuelos.Texto(256), IdiomaVuelos.Texto(80),
                             IdiomaVuelos.Texto(79)};
    // The tool buttons sit in Botones at the same index as their state in Estado_Botones, which
    // Pon_Botones relies on; names, icons and hints follow that order too. The first is made apart
    // so that the three zoom buttons come right after it on the bar.
    Botones[Boton_3D] = boton(nombres[0], Iconos_Botones[0], pistas[0], true);
    SpeedButton_ZoomIn = boton("SpeedButton_ZoomIn", 4, IdiomaMenu.Texto(28), false);
    SpeedButton_ZoomOut = boton("SpeedButton_ZoomOut", 3, IdiomaMenu.Texto(29), false);
    SpeedButton_ZoomUndo = boton("SpeedButton_ZoomUndo", 7, IdiomaMenu.Texto(70), false);
    for (int i = 1; i < 7; i++) Botones[i] = boton(nombres[i], Iconos_Botones[i], pistas[i], true);
    SpeedButtonImprimir = boton("SpeedButtonImprimir", 43, IdiomaPrinter.Texto(6), false);
    // setChecked does not emit clicked, so Pon_Botones can restore the marks without running these
    // handlers again.
    QObject::connect(Botones[Boton_3D], &QToolButton::clicked, [this](bool b) { Pon_3D(b); });
    QObject::connect(Botones[Boton_Mou], &QToolButton::clicked, [this] { Pon_Herramienta(Boton_Mou); });
    QObject::connect(Botones[Boton_Lupa], &QToolButton::clicked, [this] { Pon_Herramienta(Boton_Lupa); });
    QObject::connect(Botones[Boton_Select], &QToolButton::clicked, [this] { Pon_Herramienta(Boton_Select); });
    QObject::connect(Botones[Boton_Solapadas], &QToolButton::clicked, [this](bool b) { Pon_Solapadas(b); });
    QObject::connect(Botones[Boton_Distancia], &QToolButton::clicked, [this] { Pon_Eje_X(true); });
    QObject::connect(Botones[Boton_Tiempo], &QToolButton::clicked, [this] { Pon_Eje_X(false); });
    QObject::connect(SpeedButton_ZoomUndo, &QToolButton::clicked, [this] { Deshaz_Zoom(); });
    QObject::connect(SpeedButtonImprimir, &QToolButton::clicked, [this] { Imprime(); });
    // Held zoom buttons step the zoom every timer period.
    QObject::connect(SpeedButton_ZoomIn, &QToolButton::pressed, [this] {
        Zoom_In_Pulsado = true;
        Timer1.start();
    });
    QObject::connect(SpeedButton_ZoomOut, &QToolButton::pressed, [this] {
        Zoom_Out_Pulsado = true;
        Timer1.start();
    });
    for (QToolButton* b : {SpeedButton_ZoomIn, SpeedButton_ZoomOut})
        QObject::connect(b, &QToolButton::released, [this] {
            Zoom_In_Pulsado = Zoom_Out_Pulsado = false;
            Timer1.stop();
        });
    barra->addSpacing(8);
    barra->addWidget(new QLabel("X:", panel));
    LabelCoordX = new QLabel(panel);
    LabelCoordX->setMinimumWidth(60);
    barra->addWidget(LabelCoordX);
    barra->addWidget(new QLabel("Y:", panel));
    LabelCoordY = new QLabel(panel);
    LabelCoordY->setMinimumWidth(50);
    barra->addWidget(LabelCoordY);
    LabelActivo = new QLabel(panel);
    barra->addWidget(LabelActivo);
    ComboBox_Grafiques = new QComboBox(panel);
    ComboBox_Grafiques->setObjectName("ComboBox_Grafiques");
    ComboBox_Grafiques->addItem(Texto(IdiomaVuelos.Texto(253)));
    ComboBox_Grafiques->addItem(Texto(IdiomaVuelos.Texto(254)));
    // activated reports only the user's choice, so the setCurrentIndex in Activa does not come
    // back here. Entry 0 passes false to Pon_Un_Vol, the other one true.
    QObject::connect(ComboBox_Grafiques, &QComboBox::activated, [this](int i) {
        Botones[Boton_Solapadas]->setVisible(i == 0 && Num_Vols < 8);
        Pon_Un_Vol(i != 0);
    });
    barra->addWidget(ComboBox_Grafiques);
    barra->addStretch(1);
    static_cast<QVBoxLayout*>(layout())->addWidget(panel);
}

void TFrame_Graficas_2005::Crea_Popup()
{
    PopupMenuGraficas = new QMenu(this);
    PopupMenuGraficas->setObjectName("PopupMenuGraficas");
    // An item given no action is left unconnected; NombrarPuntoAqu1 is made that way and hidden.
    auto item = [this](QMenu* menu, const char* nombre, const char* texto, std::function<void()> accion) {
        QAction* a = menu->addAction(Texto(texto));
        a->setObjectName(nombre);
        if (accion) QObject::connect(a, &QAction::triggered, std::move(accion));
        return a;
    };
    QMenu* m = PopupMenuGraficas;
    PlayAqui = item(m, "PlayAqui", IdiomaMenu.Texto(45), [this] {
        Sobre_Marca_Tiempo = false;
        // Uses the x recorded by Prepara_Popup, as the pointer has moved to the menu by the time
        // the item is chosen.
        Play_Aqui(Punto_Menu.x);
    });
    AnalisisTramo = item(m, "AnalisisTramo", IdiomaMenu.Texto(88), [this] {
        if (TFormulariosTracks* f = Formularios_Tracks(); f && Visor) f->Muestra_Propiedades_Subtrack(*Visor);
    });
    EliminarSubtrack = item(m, "EliminarSubtrack", IdiomaMenu.Texto(92), [this] {
        // Two consents are asked in this order: the user's yes to the message, then, when there is
        // a viewer, its confirmation for a signed track. Either refusal, or no active track,
        // leaves the section in place.
        if (!Vol || ui::Caja_Mensaje(
                        Texto(IdiomaVuelos.Texto(95)).arg(Texto(Vol->fichero.c_str())).toUtf8().constData(),
                        IdiomaGPS.Texto(1), 4 + 32, this) != ui::Resultado_Si)
            return;
        if (Visor && !Visor->Confirma_Modificar_Firmado(Vol, true)) return;
        Elimina_Seccion();
    });
    GuardarSubtrackComo = item(m, "GuardarSubtrackComo", IdiomaMenu.Texto(93), [this] {
        if (!Vol) return;
        // Works on a copy, so building the proposal does not rename the track itself. For ruta.gpx
        // the name offered is ruta_subtrack.TRK.
        TStringNomFitx f = Vol->fichero;
        f.Cambia_Extension("TRK");
        f.Cambia_Nombre_Sin_Ext((Vol->fichero.Nombre_Sin_Ext().Std() + "_subtrack").c_str());
        if (!Pregunta_Nombre_Archivo(0, f, 0, IdiomaMenu.Texto(93))) return;
        std::string error;
        if (!Guarda_Seccion(f.c_str(), error)) ui::Caja_Mensaje(error.c_str(), IdiomaGPS.Texto(1), 16, this);
    });
    MenuGraficasZoomAqui = item(m, "MenuGraficasZoomAqui", IdiomaGPS.Texto(78), [this] {
        if (Visor) Zoom_Mapa_A_Seleccion(*Visor);
    });
    QMenu* eje_x = m->addMenu(Texto(IdiomaVuelos.Texto(78)));
    eje_x->setObjectName("MenuGraficasEjeX");
    MenuGraficasPorTiempo =
        item(eje_x, "MenuGraficasPorTiempo", IdiomaVuelos.Texto(79), [this] { Pon_Eje_X(false); });
    MenuGraficasPorDistancia =
        item(eje_x, "MenuGraficasPorDistancia", IdiomaVuelos.Texto(80), [this] { Pon_Eje_X(true); });
    item(m, "MenuGraficasEjeY1", IdiomaVuelos.Texto(257), [this] { MenuGraficasEjeY1Click(); });
    m->addSeparator();
    QMenu* edicion = m->addMenu(Texto(IdiomaGraficas.Texto(Linea_Editar_Grafica)));
    edicion->setObjectName("Editargrafica");
    Editarpunts = item(edicion, "Editarpunts", IdiomaGraficas.Texto(Linea_Editar_Puntos),
                       [this] { Modo_Edicion_Puntos(1); });
    DesplaamentHoritzontal =
        item(edicion, "DesplaamentHoritzontal", IdiomaGraficas.Texto(Linea_Mover_Horizontal),
             [this] { Modo_Desplaza_Horizontal = true; });
    DesplaamentVertical = item(edicion, "DesplaamentVertical", IdiomaGraficas.Texto(Linea_Mover_Vertical),
                               [this] { Modo_Desplaza_Vertical = true; });
    // Closing the mode switches the editing tools off and leaves the mode.
    Tancarmodeedicio1 = item(edicion, "Tancarmodeedicio1", IdiomaGraficas.Texto(Linea_Fin_Edicion), [this] {
        // Clears the editing flags together, then the point marks and the recorded shifts, and
        // repaints so that the marks go from the chart.
        Modo_Edicion = Edicion_Activa = Modo_Desplaza_Horizontal = Modo_Desplaza_Vertical = false;
        Series1->Marcas_Visibles = false;
        Desplazamientos.clear();
        Repinta_Chart();
    });
    NombrarPuntoAqu1 = item(m, "NombrarPuntoAqu1", IdiomaVuelos.Texto(260), nullptr);
    NombrarPuntoAqu1->setVisible(false);
    InsertarEje = item(m, "InsertarEje", IdiomaVuelos.Texto(258), [this] { Inserta_Cursor(); });
    Eliminarejes = item(m, "Eliminarejes", IdiomaVuelos.Texto(259), [this] { Elimina_Cursores(); });
    item(m, "ImprimirGraficas1", IdiomaPrinter.Texto(6), [this] { Imprime(); });
    m->addSeparator();
    item(m, "Guardarimagencomo1", IdiomaRelieves.Texto(93), [this] {
        TStringNomFitx f;
        if (!Pregunta_Nombre_Archivo(30, f, 0, IdiomaMapas.Texto(12))) return;
        std::string error;
        if (!Guarda_Imagen(f.c_str(), error)) ui::Caja_Mensaje(error.c_str(), IdiomaGPS.Texto(1), 16, this);
    });
    item(m, "ExportMetafile", IdiomaGraficas.Texto(Linea_Exportar_Svg), [this] {
        TStringNomFitx f;
        if (Pregunta_Nombre_Archivo(30, f, 0, IdiomaMapas.Texto(12))) Guarda_Svg(f.c_str());
    });
    item(m, "CopiarMetafile", IdiomaWindows.Texto(Linea_Copiar), [this] { Copia_Portapapeles(); });
}

void TFrame_Graficas_2005::Prepara_Popup(const QPoint& p)
{
    Punto_Menu = TPointIG(p.x(), p.y());
    Tancarmodeedicio1->setEnabled(Modo_Edicion);
    Editarpunts->setEnabled(!Modo_Edicion);
    // Playing from a point needs a time under the pointer, so the item is shown only with time on
    // the X axis and Interfaz_Visor set.
    PlayAqui->setVisible(Interfaz_Visor && Campo_X == Campo_Tiempo);
    // A cursor can be inserted only when the chart shows one field and no overlay.
    InsertarEje->setEnabled(!Solapadas && Campos.size() == 1);
    Eliminarejes->setEnabled(
        std::any_of(Cursores.begin(), Cursores.end(), [](const TCreueta& c) { return c.Ancho_Pluma == 2; }));
    DesplaamentHoritzontal->setEnabled(Campo_X == Campo_Tiempo);
    MenuGraficasPorTiempo->setCheckable(true);
    MenuGraficasPorDistancia->setCheckable(true);
    // Taken from the axis at each opening, because the bar can change it too; with a third field
    // on X both stay unmarked.
    MenuGraficasPorTiempo->setChecked(Campo_X == Campo_Tiempo);
    MenuGraficasPorDistancia->setChecked(Campo_X == Campo_Distancia);
}

// The controls are set after Activate because they read Un_Vol and Num_Vols, which describe what
// the core has loaded. The callbacks hold the viewer by reference, so it must outlive their use.
// The delayed rebuild runs once control is back in the event loop; with Chart2 as its context, Qt
// drops it if the chart is destroyed first.
bool TFrame_Graficas_2005::Activa(TVolGPS* vol, TVisor_ZarvoGPS& visor)
{
    const bool ok = Activate(
        vol, &visor,
        [&visor](int mensaje, const TTempsUTC*) {
            if (mensaje == 5598) visor.Repinta_Todo(nullptr);
        },
        nullptr);
    // The point under the pointer is marked on the map.
    Senyala_Punto = [&visor](TVolGPS* vol, int indice) { visor.Marca_Puntos_Track(vol, 1, &indice); };
    // A second rebuild once the frame is laid out.
    QTimer::singleShot(0, Chart2, [this] { TGraficas_2005::Repintate(); });
    Botones[Boton_Solapadas]->setVisible(!Un_Vol && Num_Vols <= 8);
    ComboBox_Grafiques->setCurrentIndex(Un_Vol ? 1 : 0);
    // With a single track there is nothing to choose or overlay, so both controls are disabled.
    ComboBox_Grafiques->setEnabled(Num_Vols > 1);
    Botones[Boton_Solapadas]->setEnabled(Num_Vols > 1);
    return ok;
}

void TFrame_Graficas_2005::Muestra_Punto_Senyalado(TElementoGPS* elemento, int indice)
{
    // The cast gives null for an element that is no track; that, like an index below 1, is
    // ignored.
    auto* vol = dynamic_cast<TVolGPS*>(elemento);
    if (vol && indice >= 1) TGraficas_2005::Muestra_Punto_Senyalado(vol, indice);
}

void TFrame_Graficas_2005::Repinta_Chart()
{
    if (Chart2) Chart2->update();
    if (LabelActivo && Vol) {
        DString nombre;
        Vol->Retorna_Nombre(nombre);
        LabelActivo->setText(Texto(IdiomaGraficas.Texto(Linea_Activo)) + " " + Texto(nombre.c_str()));
    }
}

void TFrame_Graficas_2005::Pon_Botones()
{
    for (int i = 0; i < 7; i++)
        if (Botones[i]) Botones[i]->setChecked(Estado_Botones[i]);
}

void TFrame_Graficas_2005::Pon_Cursor_Chart(int cursor)
{
    TGraficas_2005::Pon_Cursor_Chart(cursor);
    if (!Chart2) return;
    Chart2->setCursor(cursor == 5   ? Qt::OpenHandCursor
                      : cursor == 6 ? Qt::ClosedHandCursor
                      : cursor == 7 ? Qt::CrossCursor
                                    : Qt::ArrowCursor);
}

void TFrame_Graficas_2005::MenuGraficasEjeY1Click()
{
    TCampos elegidos, oferta;
    // The dialog starts from the fields stored in the settings; cancelling it leaves the chart's
    // fields alone.
    elegidos.Lee_Texto(ConfigGPS->Graficas.Valor().c_str());
    Campos_Eje_Y(oferta);
    TForm_Seleccion_Campos f(this);
    if (!f.Ejecuta(elegidos, oferta, true)) return;
    std::vector<int> campos;
    for (int i = 0; i < elegidos.Num(); i++) campos.push_back(elegidos.Elem(i).id);
    Pon_Campos_Y(campos);
}

void TFrame_Graficas_2005::Mensaje(const char* texto, const char* titulo)
{
    ui::Caja_Mensaje(texto, titulo, 0, this);
}

bool TFrame_Graficas_2005::Texto_Ayuda(DString& texto, QWidget*)
{
    texto = "";
    return true;
}

void TFrame_Graficas_2005::Pon_Etiquetas(const std::string& x, const std::string& y)
{
    TGraficas_2005::Pon_Etiquetas(x, y);
    LabelCoordX->setText(QString::fromStdString(x));
    LabelCoordY->setText(QString::fromStdString(y));
}

void TFrame_Graficas_2005::Timer1Timer()
{
    // Out is tested first, so it wins if both flags are set; with neither, the tick does nothing.
    if (Zoom_Out_Pulsado)
        Paso_Zoom(99, -120);
    else if (Zoom_In_Pulsado)
        Paso_Zoom(101, 120);
}

bool TFrame_Graficas_2005::Guarda_Imagen(const std::string& fichero, std::string& error)
{
    // graf.PNG gives PNG, compared in lower case. A longer name without a dot is taken whole,
    // because npos + 1 is 0, and one of four characters or fewer gives an empty extension; both
    // fail the test below.
    const std::string ext = fichero.size() > 4 ? fichero.substr(fichero.find_last_of('.') + 1) : "";
    const QString e = QString::fromStdString(ext).toLower();
    if (e != "png" && e != "jpg" && e != "jpeg" && e != "bmp") {
        error = "Error saving image: Extension not recognized: " + ext;
        return false;
    }
    TImagenIG imagen;
    // The tests run in order: the export, then the presence of a bitmap, then the save, whose
    // format Qt takes from the file extension. A failure in any of them gives the same message.
    if (!Exporta_Imagen(Chart2->width(), Chart2->height(), imagen) || !imagen.bitmap.Imagen() ||
        !imagen.bitmap.Imagen()->Qimage().save(QString::fromStdString(fichero))) {
        error = "Error saving image: " + fichero;
        return false;
    }
    return true;
}

bool TFrame_Graficas_2005::Pinta_En_Dib(TDibIG& dib, int ancho, int alto)
{
    TImagenIG imagen;
    if (!Exporta_Imagen(ancho, alto, imagen) || !imagen.bitmap.Imagen()) return false;
    const QImage q = imagen.bitmap.Imagen()->Qimage().convertToFormat(QImage::Format_ARGB32);
    // Rows are copied whole without scaling, so an image of another size is refused. With 100
    // rows, row 0 of the image goes to row 99 of dib.
    if (q.width() != dib.Retorna_Ancho() || q.height() != dib.Alto_Absoluto()) return false;
    // The picture's rows run from the bottom up.
    for (int y = 0; y < q.height(); ++y)
        dib.Escribe_Fila(q.height() - 1 - y, reinterpret_cast<const uint32_t*>(q.constScanLine(y)));
    return true;
}

bool TFrame_Graficas_2005::Guarda_Svg(const std::string& fichero)
{
    // The image of the chart in an SVG picture of its size.
    TImagenIG imagen;
    if (!Exporta_Imagen(Chart2->width(), Chart2->height(), imagen) || !imagen.bitmap.Imagen()) return false;
    // Replaces the extension only when the last dot is in the file name: graf.png becomes
    // graf.svg, while a/b.c/graf, whose dot is in a folder, becomes a/b.c/graf.svg.
    std::string nombre = fichero;
    if (const size_t p = nombre.find_last_of('.');
        p != std::string::npos && nombre.find('/', p) == std::string::npos)
        nombre.resize(p);
    QSvgGenerator svg;
    // File name, size and view box have to be set before the painter starts, as starting it opens
    // the file and fixes the picture's dimensions.
    svg.setFileName(QString::fromStdString(nombre + ".svg"));
    svg.setSize(Chart2->size());
    svg.setViewBox(QRect(QPoint(0, 0), Chart2->size()));
    QPainter p(&svg);
    p.drawImage(0, 0, imagen.bitmap.Imagen()->Qimage());
    // Finishes the file; false when the painter never started, as with a file that cannot be
    // opened.
    return p.end();
}

void TFrame_Graficas_2005::Copia_Portapapeles()
{
    TImagenIG imagen;
    if (Exporta_Imagen(Chart2->width(), Chart2->height(), imagen) && imagen.bitmap.Imagen())
        QApplication::clipboard()->setImage(imagen.bitmap.Imagen()->Qimage());
}

void TFrame_Graficas_2005::Imprime()
{
    QPrinter impresora;
    QPrintPreviewDialog vista(&impresora, this);
    // The preview emits this whenever it needs the pages, for example after a change of paper or
    // orientation, so each call exports and scales the chart anew.
    QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, [this](QPrinter* p) {
        TImagenIG imagen;
        if (!Exporta_Imagen(Chart2->width(), Chart2->height(), imagen) || !imagen.bitmap.Imagen()) return;
        QPainter pintor(p);
        const QImage& q = imagen.bitmap.Imagen()->Qimage();
        const QRect pagina = pintor.viewport();
        // Fits the chart to the page keeping its proportions: 800 x 400 on a 2000 x 3000 page is
        // drawn as 2000 x 1000 from the top left corner.
        const QSize tam = q.size().scaled(pagina.size(), Qt::KeepAspectRatio);
        pintor.drawImage(QRect(pagina.topLeft(), tam), q);
    });
    vista.exec();
}
