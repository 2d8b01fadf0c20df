/*
 * Keeps a polar's points, the grid that lists them and the chart that plots them in step while the
 * user edits. A changed cell goes through Lee_Rejilla into the polar; a point added or removed on
 * the chart changes the polar first and reaches the grid through Carga_Rejilla. Both then fit the
 * formula anew and rebuild the series in Dibuja_Grafica. The flag editada_ marks cells not yet
 * read into the polar, and cargando_ silences the grid's change signal while code fills it.
 * Closing passes through Puede_Cerrar, which may ask to save.
 */
#include "flight/forms/Unit_form_edit_polar.h"

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "data/Catalogo_campos.h"
#include "flight/Polar.h"
#include "graphs/forms/Unit_frame_graficas_2005.h"
#include "tracks/Vol_gps.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The bytes run blue, green, red from the top: 0x0000FF is red, and 0x00FFFF adds green to give
// yellow.
constexpr uint32_t Azul_Marino = 0x800000, Rojo = 0x0000FF, Amarillo = 0x00FFFF;

QString Texto(const TIdiomaSeccion& s, int linea)
{
    return QString::fromUtf8(s.Texto(linea));
}

QString Nombre_Campo(int id)
{
    DString t;
    Retorna_Nombre_Campo(id, t);
    return QString::fromUtf8(t.c_str());
}

// Halves round downwards.
double Redondea_Mitad_Abajo(double v)
{
    // 2.5 gives ceil(2.0) = 2, while 2.6 gives ceil(2.1) = 3.
    return std::ceil(v - 0.5);
}

// The chart's own widget: paints the chart and offers its point menu.
class TChart_Polar : public QWidget {
public:
    explicit TChart_Polar(TForm_Edit_Polar& form) : QWidget(&form), form_(form)
    {
        setObjectName("Chart1");
        setMinimumSize(300, 200);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        TChartZarvo& c = form_.Chart;
        // The size is taken anew at each paint and Calcula runs before Pinta, so the chart follows
        // a resized window and any series changed since the last paint.
        c.Ancho = width();
        c.Alto = height();
        c.Calcula();
        Pinta_Chart_En(*this, [&c](IDC& dc) { c.Pinta(dc); });
    }
    void mousePressEvent(QMouseEvent* e) override { pulsado_ = e->position().toPoint(); }
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        pulsado_ = e->pos();
        // A result of 0 or more means that a mark lies near the cursor. Then only deleting is
        // offered; elsewhere, or with no marks drawn, only adding.
        const TSerieChart* marcas = form_.Chart.Busca_Serie("Marks");
        const bool sobre = marcas && form_.Chart.Punto_Cercano(*marcas, pulsado_.x(), pulsado_.y(), 5) >= 0;
        QMenu menu(this);
        QAction* anyade = menu.addAction("Add point");
        QAction* borra = menu.addAction("Delete point");
        anyade->setEnabled(!sobre);
        borra->setEnabled(sobre);
        // A dismissed menu returns null, which matches neither action.
        QAction* a = menu.exec(e->globalPos());
        if (a == anyade) form_.Anyade_Punto_En(pulsado_.x(), pulsado_.y());
        if (a == borra) form_.Borra_Punto_En(pulsado_.x(), pulsado_.y());
    }

private:
    TForm_Edit_Polar& form_;
    QPoint pulsado_;
};

} // namespace

TForm_Edit_Polar::TForm_Edit_Polar(QWidget* padre) : QDialog(padre)
{
    setObjectName("TForm_Edit_Polar");
    resize(720, 420);
    auto* l = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout;
    StringGridPuntos = new QTableWidget(this);
    StringGridPuntos->setObjectName("StringGridPuntos");
    StringGridPuntos->setColumnCount(3);
    StringGridPuntos->verticalHeader()->hide();
    StringGridPuntos->verticalHeader()->setDefaultSectionSize(18);
    StringGridPuntos->setColumnWidth(0, 32);
    StringGridPuntos->setColumnWidth(1, 100);
    StringGridPuntos->setColumnWidth(2, 100);
    StringGridPuntos->setMinimumWidth(250);
    izquierda->addWidget(StringGridPuntos, 1);
    BotAnyadirPunto = new QPushButton(Texto(IdiomaVuelos, 312), this);
    BotEliminarPunto = new QPushButton(Texto(IdiomaVuelos, 11), this);
    BotOpenTrack = new QPushButton(Texto(IdiomaMenu, 6), this);
    BotSaveAs = new QPushButton(Texto(IdiomaGPS, 10), this);
    BotSendZarvoPocket = new QPushButton(Texto(IdiomaPocketZarvoComm, 17), this);
    BotCerrar = new QPushButton(Texto(IdiomaWindows, 4), this);
    for (QPushButton* b : {BotAnyadirPunto, BotEliminarPunto, BotOpenTrack, BotSaveAs, BotSendZarvoPocket, BotCerrar})
        izquierda->addWidget(b);
    l->addLayout(izquierda);
    Chart1 = new TChart_Polar(*this);
    l->addWidget(Chart1, 1);
    Chart.Degradado = false;
    Chart.Inferior.Titulo = Nombre_Campo(21).toStdString();
    Chart.Izquierdo.Titulo = Nombre_Campo(62).toStdString();

    // Filling the grid from code also raises cellChanged. Without the cargando_ test the first
    // cell set by Carga_Rejilla would make Lee_Rejilla empty the points and rebuild them from a
    // half-filled grid.
    connect(StringGridPuntos, &QTableWidget::cellChanged, this, [this](int, int) {
        if (cargando_ || !polar_) return;
        editada_ = true;
        Lee_Rejilla();
        polar_->Calcula_Formula();
        Dibuja_Grafica();
    });
    connect(BotAnyadirPunto, &QPushButton::clicked, this, [this] {
        Lee_Rejilla();
        const int n = polar_ ? polar_->Puntos.Num() : 0;
        // The new row only gets its number here, so the change signal is held back. With 4 points
        // the row has index 4 and shows 5; it becomes a point once both its speed and sink cells
        // hold text.
        cargando_ = true;
        StringGridPuntos->setRowCount(n + 1);
        StringGridPuntos->setItem(n, 0, new QTableWidgetItem(QString::number(n + 1)));
        cargando_ = false;
        StringGridPuntos->setCurrentCell(n, 1);
        StringGridPuntos->editItem(StringGridPuntos->item(n, 1) ? StringGridPuntos->item(n, 1) : nullptr);
        Dibuja_Grafica();
    });
    connect(BotEliminarPunto, &QPushButton::clicked, this, [this] {
        const int r = StringGridPuntos->currentRow();
        Lee_Rejilla();
        if (polar_ && r >= 0 && r < polar_->Puntos.Num()) polar_->Puntos.Borra(r);
        Carga_Rejilla();
        Dibuja_Grafica();
    });
    connect(BotOpenTrack, &QPushButton::clicked, this, [this] {
        if (!visor_) return;
        QStringList nombres;
        std::vector<TVolGPS*> tracks;
        // Slots can be empty, so positions in the viewer do not serve as list positions. tracks
        // and nombres grow together instead, and the place of the chosen name finds its track. The
        // list is not editable, so the name is one of those offered.
        for (int i = 0; i < visor_->Vuelos.Vuelos.Num(); i++)
            if (visor_->Vuelos.Vuelos.Existe(i)) {
                tracks.push_back(&visor_->Vuelos.Vuelo(i));
                nombres << QString::fromUtf8(visor_->Vuelos.Vuelo(i).fichero.Nombre().c_str());
            }
        if (tracks.empty()) return;
        bool ok = false;
        const QString elegido = QInputDialog::getItem(this, Texto(IdiomaVuelos, 279), QString(), nombres, 0, false, &ok);
        if (ok) Pon_Track(tracks[size_t(nombres.indexOf(elegido))]);
    });
    connect(BotSaveAs, &QPushButton::clicked, this, [this] {
        // Reads pending cells first so that they are in the saved file; the title is renewed
        // afterwards because the polar may have a new name.
        Lee_Rejilla();
        if (polar_ && Guarda_Elemento_Como(*polar_)) Pon_Titulo();
    });
    // No handheld link on this system.
    connect(BotSendZarvoPocket, &QPushButton::clicked, this, [] {
        Mensaje_Estilo("Sending a polar to the handheld computer is not available on Linux.",
                       IdiomaGPS.Texto(1), Estilo_Informacion);
    });
    // Goes through the override of reject, so this button also leads to the question about saving.
    connect(BotCerrar, &QPushButton::clicked, this, [this] { reject(); });
}

// Both pointers are kept and not owned, so they must stay valid while the window is in use. Any
// comparison track is dropped. The formula is drawn as the polar already holds it, without a new
// fit.
void TForm_Edit_Polar::Prepara(TPolar* polar, TVisor_ZarvoGPS* visor)
{
    polar_ = polar;
    visor_ = visor;
    track_ = nullptr;
    Carga_Rejilla();
    Dibuja_Grafica();
    Pon_Titulo();
}

void TForm_Edit_Polar::Edita(TPolar* polar, TVisor_ZarvoGPS* visor)
{
    Prepara(polar, visor);
    exec();
}

void TForm_Edit_Polar::Pon_Titulo()
{
    setWindowTitle(Texto(IdiomaVuelos, 278) + " " +
                   QString::fromUtf8(polar_ ? polar_->fichero.Nombre().c_str() : ""));
}

void TForm_Edit_Polar::Carga_Rejilla()
{
    cargando_ = true;
    StringGridPuntos->setHorizontalHeaderLabels(
        {QString(), Texto(IdiomaGPS, 5) + " [Km/h]", Texto(IdiomaGPS, 23) + " [m/s]"});
    const int n = polar_ ? polar_->Puntos.Num() : 0;
    StringGridPuntos->clearContents();
    // An empty polar still shows one blank row to type in.
    StringGridPuntos->setRowCount(std::max(1, n));
    for (int i = 0; i < n; i++) {
        const TPuntPolar& p = polar_->Puntos.Elem(i);
        StringGridPuntos->setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
        // Lee_Rejilla reads the points back from this text, so after an edit all of them carry the
        // precision shown: a speed of 87.46 appears and returns as 87.5.
        StringGridPuntos->setItem(i, 1, new QTableWidgetItem(QString::number(p.Velocidad, 'f', 1)));
        StringGridPuntos->setItem(i, 2, new QTableWidgetItem(QString::number(p.Descenso, 'f', 2)));
    }
    cargando_ = false;
    // The grid now matches the polar, so there is nothing to read back.
    editada_ = false;
}

// Rebuilds the whole point list from the grid in row order, and only when a cell has changed;
// callers can therefore call it freely before they use the points. Rows lacking a speed or a sink
// are left out.
void TForm_Edit_Polar::Lee_Rejilla()
{
    if (!editada_ || !polar_) return;
    polar_->Puntos.Vacia();
    for (int r = 0; r < StringGridPuntos->rowCount(); r++) {
        const QTableWidgetItem* v = StringGridPuntos->item(r, 1);
        const QTableWidgetItem* s = StringGridPuntos->item(r, 2);
        if (!v || !s || v->text().trimmed().isEmpty() || s->text().trimmed().isEmpty()) continue;
        TPuntPolar p;
        p.Velocidad = v->text().trimmed().toDouble();
        p.Descenso = s->text().trimmed().toDouble();
        p.Marca = 1;
        polar_->Puntos.Anyadir(p);
    }
    // Puede_Cerrar depends on this mark to know that there is something to save.
    polar_->Marca_Modificado();
    editada_ = false;
}

// A null track takes the comparison points off the chart.
void TForm_Edit_Polar::Pon_Track(TVolGPS* track)
{
    track_ = track;
    Dibuja_Grafica();
}

void TForm_Edit_Polar::Dibuja_Grafica()
{
    // The series are removed by name first, so repeated calls do not pile up copies.
    for (const char* s : {"Polar", "Point", "Marks"}) Chart.Quita_Serie(s);
    if (track_) {
        TSerieChart& s = Chart.Anyade_Serie("Point", TTipoSerie::Puntos);
        s.Pluma_Visible = false;
        s.Marcas_Visibles = true;
        s.Marcas_Circulo = true;
        s.Color = s.Color_Marcas = Rojo;
        s.Tam_Marcas = 3;
        for (int i = 0; i < track_->Num(); i++) {
            const double registrada = track_->Punto(i).Velocidad;
            // A recorded speed above 0 is preferred, otherwise the track works one out. Both are
            // turned from m/s into km/h: 25 m/s becomes 90.
            const double v = (registrada > 0 ? registrada : track_->Retorna_Velocidad(i)) * 3.6;
            // The vario is positive when climbing and the chart's sink is positive downwards, so
            // the sign is turned: -1.2 plots as 1.2. Climbing and level points are left out.
            const double descenso = -track_->Retorna_Vario(i);
            if (descenso > 0) s.Puntos.push_back({v, descenso, Rojo});
        }
    }
    if (polar_ && polar_->Puntos.Num() > 0) {
        TSerieChart& s = Chart.Anyade_Serie("Polar", TTipoSerie::Linea);
        s.Color = Azul_Marino;
        s.Ancho_Pluma = 2;
        // Without a formula the curve stays empty, but the marks below are still drawn.
        if (const TFormulaParabolica* f = polar_->Formula()) {
            const double hasta = polar_->Puntos.Elem(polar_->Puntos.Num() - 1).Velocidad;
            // From 0.8 times the first speed upwards in 0.1 km/h steps, the first left out.
            const double desde = 0.8 * polar_->Puntos.Elem(0).Velocidad;
            // The range comes from the first and last points, so it relies on their being in speed
            // order. With speeds from 80 to 160 it starts at 64 and draws 64.1, 64.2 and so on up
            // to 160. Counting with k avoids adding up rounding errors, and 1e-9 keeps the last
            // step from being lost to them.
            for (int k = 1; desde + 0.1 * k <= hasta + 1e-9; k++) {
                const double v = desde + 0.1 * k;
                s.Puntos.push_back({v, f->Valor(v), Azul_Marino});
            }
        }
        // The chart's menu, Anyade_Punto_En and Borra_Punto_En look this series up by its name.
        TSerieChart& m = Chart.Anyade_Serie("Marks", TTipoSerie::Puntos);
        m.Pluma_Visible = false;
        m.Marcas_Visibles = true;
        m.Marcas_Circulo = true;
        m.Color = Azul_Marino;
        m.Color_Marcas = Amarillo;
        m.Tam_Marcas = 5;
        for (int i = 0; i < polar_->Puntos.Num(); i++)
            m.Puntos.push_back({polar_->Puntos.Elem(i).Velocidad, polar_->Puntos.Elem(i).Descenso, Azul_Marino});
    }
    // Only asks for a repaint; the axes are computed in paintEvent.
    Chart1->update();
}

void TForm_Edit_Polar::Anyade_Punto_En(int x, int y)
{
    if (!polar_) return;
    // The axes must fit the present series and size before pixels can be turned into values.
    Chart.Calcula();
    const TSerieChart* marcas = Chart.Busca_Serie("Marks");
    // Stands in for the marks when the polar has no points and so no such series.
    TSerieChart nada;
    const double v = Chart.Valor_X(x), s = Chart.Valor_Y(marcas ? *marcas : nada, y);
    Lee_Rejilla();
    // Stops at the first point that is faster, so a point of equal speed goes after those already
    // there: 100 among 80, 100, 120 lands at index 2.
    int i = 0;
    while (i < polar_->Puntos.Num() && !(polar_->Puntos.Elem(i).Velocidad > v)) i++;
    TPuntPolar p;
    p.Velocidad = v;
    p.Descenso = s;
    p.Marca = 1;
    polar_->Puntos.Anyadir(p, i);
    polar_->Marca_Modificado();
    Carga_Rejilla();
    polar_->Calcula_Formula();
    Dibuja_Grafica();
}

bool TForm_Edit_Polar::Borra_Punto_En(int x, int y)
{
    if (!polar_) return false;
    if (polar_->Puntos.Num() <= 2) {
        Mensaje_Estilo("The polar graph has to have minimum two values!", "ZarvoGPS", Estilo_Error);
        return false;
    }
    Lee_Rejilla();
    Chart.Calcula();
    const TSerieChart* marcas = Chart.Busca_Serie("Marks");
    if (!marcas) return false;
    // Click and points are both rounded to whole km/h and m/s, so the tolerances below accept only
    // equal values. A click at 89.7 and 1.3 finds a point at 90.4 and 0.8, since both round to 90
    // and 1.
    const double a = Redondea_Mitad_Abajo(Chart.Valor_X(x)), b = Redondea_Mitad_Abajo(Chart.Valor_Y(*marcas, y));
    for (int i = 0; i < polar_->Puntos.Num(); i++) {
        const double c = Redondea_Mitad_Abajo(polar_->Puntos.Elem(i).Velocidad), d = Redondea_Mitad_Abajo(polar_->Puntos.Elem(i).Descenso);
        if (std::fabs(c - a) > 0.2 || std::fabs(d - b) > 0.1) continue;
        // The list shifts here, and the return below ends the loop before it could go on over the
        // moved points.
        polar_->Puntos.Borra(i);
        polar_->Marca_Modificado();
        Carga_Rejilla();
        polar_->Calcula_Formula();
        Dibuja_Grafica();
        return true;
    }
    return false;
}

// Pending cells are read first, since that is what marks the polar as modified. Without a polar or
// without changes the window closes unasked; otherwise the answer to the question decides.
bool TForm_Edit_Polar::Puede_Cerrar()
{
    Lee_Rejilla();
    return !polar_ || !polar_->Esta_Modificado() || Pregunta_Guardar_Elemento(*polar_, true);
}

// Decides here without calling QDialog::closeEvent, which would call reject() and so put the
// question a second time.
void TForm_Edit_Polar::closeEvent(QCloseEvent* e)
{
    if (Puede_Cerrar()) e->accept();
    else e->ignore();
}

// Escape and the close button arrive here; when Puede_Cerrar says no, the dialog simply stays
// open.
void TForm_Edit_Polar::reject()
{
    if (Puede_Cerrar()) QDialog::reject();
}
