/*
 * Shows the sections of one track as rows and passes the chosen row on to the map viewer. Muestra
 * is the entry point: it keeps the track and viewer pointers, gathers the sections into the
 * embedded list, rebuilds the columns from the setting and picks the starting row. The map actions
 * then work on those two kept pointers and first ask the viewer whether it still holds the track.
 * The column choice travels through ConfigGPS, so the dialog's handler stores it there and calls
 * Muestra again.
 */
#include "flight/forms/Unit_frame_lista_tramos.h"

#include "app/mainwindow/Unit_form_seleccion_campos.h"
#include "app/mainwindow/Unit_frame_lista_elementos.h"
#include "app/settings/Config.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "tracks/Tramos_track.h"
#include "tracks/Vol_gps.h"
#include "ui_Unit_frame_lista_tramos.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>

#include <vector>

namespace {

constexpr int Alto_Fila = 33, Alto_Cabecera = 18;
constexpr double Margen_Zoom = 1000;
// The numbers are lines of different language sections: Linea_Zoom goes with IdiomaGPS, Linea_Web
// with IdiomaMenu and the other two with IdiomaVuelos.
constexpr int Linea_Zoom = 78, Linea_Termicas = 192, Linea_Web = 51, Linea_Campos = 43;

// Ampersands are taken out because Qt reads one in a button or menu text as the mark of a shortcut
// key.
QString Texto(const TIdiomaSeccion& s, int n)
{
    DString t(s.Texto(n));
    t.Sin_Ampersand();
    return QString::fromUtf8(t.c_str());
}

} // namespace

const std::vector<int>& Columnas_Defecto_Tramos()
{
    static const std::vector<int> c = {211, 210, 200, 201, 209, 108, 112, 127, 123, 212, 204, 205, 206, 207, 215, 216};
    return c;
}

// Holds the default columns plus 202 and 203.
const std::vector<int>& Columnas_Ofrecidas_Tramos()
{
    static const std::vector<int> c = {211, 210, 200, 201, 202, 203, 209, 108, 112,
                                       127, 123, 212, 204, 205, 206, 207, 215, 216};
    return c;
}

TFrame_Lista_Tramos::TFrame_Lista_Tramos(QWidget* padre)
    : TFrameListaTramosBase(padre), ui(std::make_unique<Ui::TFrame_Lista_Tramos>())
{
    ui->setupUi(this);
    Frame_Lista_PropTramos = new TFrame_Lista_Elementos(this);
    Frame_Lista_PropTramos->setObjectName("Frame_Lista_PropTramos");
    // replaceWidget hands back the old layout item, which the caller must delete. That does not
    // delete the placeholder widget, so it goes separately.
    delete ui->layoutFrame->replaceWidget(ui->Hueco_Lista, Frame_Lista_PropTramos);
    delete ui->Hueco_Lista;
    ui->Hueco_Lista = nullptr;
    Frame_Lista_PropTramos->Config_Campo_Orden = nullptr;
    QTableWidget& grid = Frame_Lista_PropTramos->Grid();
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenuTramos = new QMenu(this);
    PopupMenuTramos->setObjectName("PopupMenuTramos");
    // The order of the calls below fixes each entry's index, and Muestra sets the texts by that
    // index (0 fields, 1 zoom, 2 web, 3 thermals), so a moved or added entry needs the matching
    // change there.
    auto accion = [this](const char* nombre, auto metodo) {
        QAction* a = PopupMenuTramos->addAction(QString());
        a->setObjectName(nombre);
        connect(a, &QAction::triggered, this, [this, metodo] { (this->*metodo)(); });
    };
    accion("PopupSeleccionarCampos", &TFrame_Lista_Tramos::PopupSeleccionarCamposClick);
    accion("PopupZoomToIt", &TFrame_Lista_Tramos::BotZoomToItClick);
    accion("PopupSaveWEB", &TFrame_Lista_Tramos::ButtonSaveWebClick);
    accion("PopupThermalsToWaypoints", &TFrame_Lista_Tramos::BotThermalsToWaypointsClick);
    // A scroll area reports this point in viewport coordinates, so the viewport and not the grid
    // has to map it.
    connect(&grid, &QWidget::customContextMenuRequested, this,
            [this, &grid](const QPoint& p) { PopupMenuTramos->popup(grid.viewport()->mapToGlobal(p)); });
    connect(&grid, &QTableWidget::cellClicked, this, [this](int, int) { Click_Fila(); });
    connect(&grid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { BotZoomToItClick(); });
    connect(ui->BotZoomToIt, &QPushButton::clicked, this, &TFrame_Lista_Tramos::BotZoomToItClick);
    connect(ui->BotThermalsToWaypoints, &QPushButton::clicked, this, &TFrame_Lista_Tramos::BotThermalsToWaypointsClick);
    connect(ui->ButtonSaveWeb, &QPushButton::clicked, this, &TFrame_Lista_Tramos::ButtonSaveWebClick);
}

TFrame_Lista_Tramos::~TFrame_Lista_Tramos() = default;

// A setting that yields no columns is replaced by the defaults, which are also written back, so
// the column dialog then starts from what the list shows.
void TFrame_Lista_Tramos::Pon_Columnas()
{
    TCampos& campos = Frame_Lista_PropTramos->Campos;
    campos.Vacia();
    campos.Lee_Texto(ConfigGPS->Campos_Lista_Tramos.Valor().c_str());
    if (campos.Num() == 0) {
        for (int id : Columnas_Defecto_Tramos()) campos.Anyadir_Campo(id);
        DString texto;
        campos.Retorna_Texto(texto);
        ConfigGPS->Campos_Lista_Tramos = texto;
    }
    Frame_Lista_PropTramos->Inicializa();
    Frame_Lista_PropTramos->Pon_Columnas();
}

// The starting row is the first section whose range holds `punto`, both ends included: with
// sections 0-120 and 120-300, point 120 picks the first. Without a match, or with a null track,
// row 0 is asked for.
void TFrame_Lista_Tramos::Muestra(TVolGPS* track, int punto, TVisor_ZarvoGPS* visor, bool muestra_nombre)
{
    visor_ = visor;
    track_ = track;
    int actual = 0;
    VectorP<TElementoGPS>& elementos = Frame_Lista_PropTramos->Elementos;
    elementos.Vacia();
    if (track) {
        const TListaTtramosVol& tramos = track->Retorna_Tramos();
        bool hallado = false;
        for (int i = 0; i < tramos.Num(); i++) {
            if (!tramos.Existe(i)) continue;
            TTramoTrack& t = tramos.Elem(i);
            if (!hallado && t.Indice_Inicio <= punto && t.Indice_Final >= punto) {
                // The row is counted in `elementos`, not in `tramos`, because missing sections get
                // no row: if section 1 is missing, a match in section 2 gives row 1.
                actual = elementos.Num();
                hallado = true;
            }
            elementos.Inserta(&t);
        }
    }
    Pon_Columnas();
    QTableWidget& grid = Frame_Lista_PropTramos->Grid();
    grid.verticalHeader()->setDefaultSectionSize(Alto_Fila);
    grid.horizontalHeader()->setFixedHeight(Alto_Cabecera);
    Frame_Lista_PropTramos->Rellena_Indice(actual);
    DString nombre;
    if (track) track->Retorna_Nombre(nombre);
    ui->PanelNom->setText(QString::fromUtf8(nombre.c_str()));
    ui->PanelNom->setVisible(muestra_nombre);
    ui->PanelBotones->setVisible(!muestra_nombre);
    ui->BotZoomToIt->setText(Texto(IdiomaGPS, Linea_Zoom));
    ui->BotThermalsToWaypoints->setText(Texto(IdiomaVuelos, Linea_Termicas));
    ui->ButtonSaveWeb->setText(Texto(IdiomaMenu, Linea_Web));
    // Each pair is the menu entry's index and its text line; the index also picks the language
    // section.
    const int lineas[][2] = {{0, Linea_Campos}, {1, Linea_Zoom}, {2, Linea_Web}, {3, Linea_Termicas}};
    const TIdiomaSeccion* secciones[] = {&IdiomaVuelos, &IdiomaGPS, &IdiomaMenu, &IdiomaVuelos};
    for (const auto& l : lineas) PopupMenuTramos->actions()[l[0]]->setText(Texto(*secciones[l[0]], l[1]));
}

// The viewer is asked about the track before the row's element is touched, since the sections
// belong to that track. A result that is not null also means that `visor_` and `track_` are set,
// and the callers rely on this.
TTramoTrack* TFrame_Lista_Tramos::Tramo_Actual() const
{
    if (Frame_Lista_PropTramos->Num_Seleccionados() > 1) return nullptr;
    if (!visor_ || !track_ || !visor_->Contiene_Elemento(track_)) return nullptr;
    return dynamic_cast<TTramoTrack*>(Frame_Lista_PropTramos->Elemento_Actual());
}

// Compares addresses, so it finds just the section objects that Muestra put in the list; for
// another element the row stays as it is.
void TFrame_Lista_Tramos::Selecciona_Elemento(TElementoGPS* elemento)
{
    VectorP<TElementoGPS>& elementos = Frame_Lista_PropTramos->Elementos;
    for (int i = 0; i < elementos.Num(); i++)
        if (elementos.Existe(i) && &elementos.Elem(i) == elemento) Frame_Lista_PropTramos->Pon_Fila(i);
}

void TFrame_Lista_Tramos::Click_Fila()
{
    TTramoTrack* tramo = Tramo_Actual();
    if (!tramo) return;
    visor_->Pon_Objeto_Seleccionado(tramo);
    visor_->Repinta(nullptr);
}

// Does nothing when the range has no extension. The viewer's time selection is replaced only for a
// valid range; otherwise the map just zooms.
void TFrame_Lista_Tramos::BotZoomToItClick()
{
    TTramoTrack* tramo = Tramo_Actual();
    TRectCoord extension;
    if (!tramo || !track_->Retorna_Extension_Rango(extension, tramo->Indice_Inicio, tramo->Indice_Final)) return;
    if (tramo->Rango_Valido()) {
        TTempsUTC a = track_->Hora_Punto(tramo->Indice_Inicio), b = track_->Hora_Punto(tramo->Indice_Final);
        // Keeps the start no later than the end: 12:10 and 12:05 are stored as 12:05 to 12:10.
        if (b < a) std::swap(a, b);
        visor_->Seleccion_Track = TSeleccionTrack();
        visor_->Seleccion_Track.Hora_Inicio = a;
        visor_->Seleccion_Track.Hora_Final = b;
    }
    visor_->Zoom_A_Rect(extension, Margen_Zoom);
}

// Works on the whole track, so the selected rows do not matter here.
void TFrame_Lista_Tramos::BotThermalsToWaypointsClick()
{
    if (visor_ && track_ && visor_->Contiene_Elemento(track_)) visor_->Termicas_a_Balizas(track_);
}

void TFrame_Lista_Tramos::ButtonSaveWebClick()
{
    Frame_Lista_PropTramos->Exporta_HTML();
}

void TFrame_Lista_Tramos::PopupSeleccionarCamposClick()
{
    TCampos elegidos, ofrecidos;
    elegidos.Lee_Texto(ConfigGPS->Campos_Lista_Tramos.Valor().c_str());
    for (int id : Columnas_Ofrecidas_Tramos()) ofrecidos.Anyadir_Campo(id);
    TForm_Seleccion_Campos dialogo(this);
    if (!dialogo.Ejecuta(elegidos, ofrecidos, false)) return;
    DString texto;
    elegidos.Retorna_Texto(texto);
    ConfigGPS->Campos_Lista_Tramos = texto;
    // Passing -1 asks for no particular point. isHidden tells what Muestra last set for the name
    // panel even while the window itself is not on screen, which isVisible would not.
    Muestra(track_, -1, visor_, !ui->PanelNom->isHidden());
}
