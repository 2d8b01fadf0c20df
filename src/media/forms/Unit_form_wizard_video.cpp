/*
 * Works out when a video began from one track point and one video frame, through four pages kept
 * in a stack. A drag onto the map sets track_, indice_punto_ and posicion_, a capture sets
 * capturado_, posicion_frame_ and posicion_tiempo_, and AcabarClick combines the two and hands the
 * result to the track. Inicia has to run first, because it stores the viewer, clears the earlier
 * choices and makes the store for temporary files. The track is held by a plain pointer while the
 * user stays free to work elsewhere, so Track_Valido is asked before it is read again. A
 * transparent widget over the map asks the form for the mark each time it paints.
 */
#include "media/forms/Unit_form_wizard_video.h"

#include "app/mainwindow/Unit_frame_2d.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "drawing/Idc_zarvogps.h"
#include "media/forms/Control_form.h"
#include "platform/ui/Caja_mensaje.h"
#include "tracks/Vol_gps.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int Cursor_Objetivo = 15;
// These are line numbers inside separate text sections, so a number means nothing without its
// section: 9 is Linea_Siguiente in IdiomaWindows but Linea_Pausa in IdiomaMenu, and 26 is
// Linea_Frame in IdiomaVideo but Linea_Hora in IdiomaVuelos.
constexpr int Linea_Cancelar = 1, Linea_Siguiente = 9, Linea_Atras = 10, Linea_Fin = 11;
constexpr int Linea_Titulo = 17, Linea_Info1 = 18, Linea_Info2 = 30, Linea_Arrastre1 = 19, Linea_Arrastre2 = 20,
              Linea_Punto = 21, Linea_Texto_Video = 22, Linea_Escollir = 23, Linea_Capturar = 24, Linea_Esborra = 25,
              Linea_Frame = 26, Linea_Video = 27, Linea_Frame_Escollit = 28;
constexpr int Linea_Posicion = 21;  // "Pentaloc"
constexpr int Linea_Fecha = 13;     // "Competicion"
constexpr int Linea_Hora = 26;      // "Vuelos"
constexpr int Linea_Play = 8, Linea_Pausa = 9, Linea_Stop = 10; // "Menu"

QString Texto(TIdiomaSeccion& s, int linea)
{
    // An '&' in a Qt button text marks a shortcut letter and would show as a plain character in a
    // word-wrapped label or a table cell, so it is removed for all of them.
    return QString::fromUtf8(s.Texto(linea)).remove('&');
}

QString Video(int linea) { return Texto(IdiomaVideo, linea); }

QPushButton* Boton(QWidget* padre, QBoxLayout* fila, const char* nombre, const QString& texto)
{
    auto* b = Control<QPushButton>(padre, nombre, texto);
    fila->addWidget(b);
    return b;
}

// A read-only table without headers: titles go in column 0 and values in the stretched column 1.
// It starts with no rows, and Llena_Listas sets their number.
QTableWidget* Lista_Valores(QWidget* padre, const char* nombre)
{
    auto* t = Control<QTableWidget>(padre, nombre);
    t->setColumnCount(2);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return t;
}

// A red circle of radius 10 over the map at the chosen track point.
class TMarcaPunto : public QWidget {
public:
    // The marker is a child of the map, covers it whole and reads the form at each paint, so the
    // form must outlive it. It ignores the mouse, so clicks still reach the map below, and it
    // paints no background, so the map shows through.
    TMarcaPunto(QWidget* mapa, const TForm_Wizard_Video* form) : QWidget(mapa), form_(form)
    {
        setObjectName("MarcaPuntoVideo");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        mapa->installEventFilter(this);
        setGeometry(mapa->rect());
        show();
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // A child widget does not follow its parent's size by itself. Without this the marker
        // would keep its first size and cut off circles in the area the map has gained. Returning
        // false lets the map handle the event too.
        if (e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPoint p;
        // Nothing about the point is stored here: position and validity are asked again at each
        // paint, so the circle follows a map that has moved or zoomed and vanishes when the form
        // is hidden or the point is cleared.
        if (!form_->isVisible() || !form_->Marca(p)) return;
        QPainter pintor(this);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setBrush(Qt::red);
        pintor.setPen(Qt::red);
        pintor.drawEllipse(p, 10, 10);
    }

private:
    const TForm_Wizard_Video* form_;
};

// The target drawn when the program folder has no picture of it: red rings and a cross.
QPixmap Objetivo_Dibujado()
{
    // The size equals the fixed 50 by 50 of the Objetivo label. The outer ring has radius 21 and a
    // pen 3 wide, so it reaches 22.5 from the centre at 25 and is not clipped.
    QPixmap p(50, 50);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(Qt::red, 3));
    pintor.drawEllipse(QPoint(25, 25), 21, 21);
    pintor.drawEllipse(QPoint(25, 25), 10, 10);
    pintor.setPen(QPen(Qt::black, 1));
    pintor.drawLine(25, 0, 25, 50);
    pintor.drawLine(0, 25, 50, 25);
    return p;
}

} // namespace

TForm_Wizard_Video::TForm_Wizard_Video(QWidget* padre) : QDialog(padre)
{
    setObjectName("TForm_Wizard_Video");
    // The form must stay non-modal, since on page 2 the user drops the target on the map in
    // another window and may need to move that map first.
    setModal(false);
    resize(560, 440);
    auto* raiz = new QVBoxLayout(this);
    // The order of the addWidget calls below fixes the page numbers: the click handlers go to
    // indexes 1, 2 and 3 directly, and Pagina returns the index plus one. A page put in between
    // means changing those handlers.
    PageControl = Control<QStackedWidget>(this, "PageControl");
    raiz->addWidget(PageControl);
    const QString siguiente = Texto(IdiomaWindows, Linea_Siguiente), atras = Texto(IdiomaWindows, Linea_Atras),
                  cancelar = Texto(IdiomaWindows, Linea_Cancelar);
    // The stretch comes first in the row, so the buttons added afterwards line up at the right
    // edge.
    auto pie = [](QVBoxLayout* l) {
        auto* fila = new QHBoxLayout;
        fila->addStretch();
        l->addLayout(fila);
        return fila;
    };
    // Captures the constructor's locals by reference, so it may only be called in here. The click
    // handlers capture this instead, because they run long after the constructor has returned.
    auto cancela = [&](QWidget* pagina, QHBoxLayout* fila, const char* nombre) {
        connect(Boton(pagina, fila, nombre, cancelar), &QPushButton::clicked, this, &QDialog::close);
    };

    // Page 1: what the wizard does.
    auto* p1 = new QWidget;
    auto* l1 = new QVBoxLayout(p1);
    auto* cabecera = new QHBoxLayout;
    Imagen_Wiza = Control<QLabel>(p1, "Imagen_Wiza");
    cabecera->addWidget(Imagen_Wiza);
    auto* textos = new QVBoxLayout;
    auto* titulo = Control<QLabel>(p1, "Titulo", Video(Linea_Titulo));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    titulo->setFont(f);
    textos->addWidget(titulo);
    for (int linea : {Linea_Info1, Linea_Info2}) {
        auto* t = new QLabel(Video(linea), p1);
        t->setWordWrap(true);
        textos->addWidget(t);
    }
    textos->addStretch();
    cabecera->addLayout(textos, 1);
    l1->addLayout(cabecera, 1);
    auto* b1 = pie(l1);
    connect(Boton(p1, b1, "Comencar", siguiente), &QPushButton::clicked, this, [this] { ComencarClick(); });
    cancela(p1, b1, "Cancel1");
    PageControl->addWidget(p1);

    // Page 2: the target dropped on a track point.
    auto* p2 = new QWidget;
    auto* l2 = new QVBoxLayout(p2);
    Panel_Arrastre = Control<QWidget>(p2, "Panel_Arrastre");
    auto* la = new QHBoxLayout(Panel_Arrastre);
    Objetivo = Control<QLabel>(Panel_Arrastre, "Objetivo");
    Objetivo->setFixedSize(50, 50);
    Objetivo->setCursor(Qt::OpenHandCursor);
    la->addWidget(Objetivo);
    auto* ta = new QVBoxLayout;
    for (int linea : {Linea_Arrastre1, Linea_Arrastre2}) {
        auto* t = new QLabel(Video(linea), Panel_Arrastre);
        t->setWordWrap(true);
        ta->addWidget(t);
    }
    la->addLayout(ta, 1);
    l2->addWidget(Panel_Arrastre);
    l2->addWidget(new QLabel(Video(Linea_Punto), p2));
    Lista2 = Lista_Valores(p2, "Lista2");
    l2->addWidget(Lista2, 1);
    auto* b2 = pie(l2);
    connect(Boton(p2, b2, "Esborra2", Video(Linea_Esborra)), &QPushButton::clicked, this, [this] { Esborra2Click(); });
    connect(Boton(p2, b2, "Enrera2", atras), &QPushButton::clicked, this, [this] { EnreraClick(); });
    Seguir2 = Boton(p2, b2, "Seguir2", siguiente);
    connect(Seguir2, &QPushButton::clicked, this, [this] { Seguir2Click(); });
    cancela(p2, b2, "Cancel2");
    PageControl->addWidget(p2);
    // Both widgets are watched because the press must fall on the target itself, while the moves
    // and the release may be seen on either of them.
    Objetivo->installEventFilter(this);
    Panel_Arrastre->installEventFilter(this);

    // Page 3: the video and its frame.
    auto* p3 = new QWidget;
    auto* l3 = new QVBoxLayout(p3);
    auto* t3 = new QLabel(Video(Linea_Texto_Video), p3);
    t3->setWordWrap(true);
    l3->addWidget(t3);
    auto* fila_video = new QHBoxLayout;
    Escollir = Boton(p3, fila_video, "Escollir", Video(Linea_Escollir));
    Nombre_Video = Control<QLineEdit>(p3, "Nombre_Video");
    Nombre_Video->setPlaceholderText(Video(Linea_Escollir) + "...");
    fila_video->addWidget(Nombre_Video, 1);
    l3->addLayout(fila_video);
    connect(Escollir, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, Video(Linea_Escollir), QString(),
                                                       "*.mpg *.mpeg *.vro *.avi *.wav *.mp3 *.asf *.wmv *.vob *.mp4");
        // A cancelled dialog returns an empty string, and the video chosen before then stays as it
        // is.
        if (!f.isEmpty()) Escoge_Video(f);
    });
    connect(Nombre_Video, &QLineEdit::returnPressed, this, [this] { NombreVideoEnter(); });
    Controles_Video = Control<QWidget>(p3, "Controles_Video");
    auto* lc = new QVBoxLayout(Controles_Video);
    lc->setContentsMargins(0, 0, 0, 0);
    Video_Panel = Control<QLabel>(Controles_Video, "Video_Panel");
    Video_Panel->setMinimumSize(240, 150);
    Video_Panel->setAlignment(Qt::AlignCenter);
    Video_Panel->setStyleSheet("background: black");
    lc->addWidget(Video_Panel, 1);
    Barra = Control<QSlider>(Controles_Video, "Barra");
    Barra->setOrientation(Qt::Horizontal);
    lc->addWidget(Barra);
    auto* botones = new QHBoxLayout;
    const std::pair<const char*, QString> jugador[] = {
        {"Play", Texto(IdiomaMenu, Linea_Play)}, {"Rebobina", "<<"}, {"Avance", ">>"}, {"Anterior", "<"},
        {"Siguiente", ">"}, {"Pause", Texto(IdiomaMenu, Linea_Pausa)}, {"Stop", Texto(IdiomaMenu, Linea_Stop)}};
    for (const auto& [nombre, texto] : jugador) {
        QPushButton* b = Boton(Controles_Video, botones, nombre, texto);
        // The std::string copy makes the comparisons below compare text. With the bare const char*
        // they would compare addresses.
        const std::string n = nombre;
        connect(b, &QPushButton::clicked, this, [this, n] {
            // The wrapper does not exist until Seguir2Click makes it, and Inicia drops it again.
            if (!video_) return;
            if (n == "Play") video_->Reproduce_Video();
            if (n == "Rebobina") video_->Rebobina_Video();
            if (n == "Avance") video_->Avance_Rapido();
            if (n == "Anterior") video_->Frame_Anterior();
            if (n == "Siguiente") video_->Frame_Siguiente();
            if (n == "Pause") video_->Pausa_Video();
            // The comma keeps both calls under the one condition: Stop pauses first and then
            // rewinds.
            if (n == "Stop") video_->Pausa_Video(), video_->Rebobina_Video();
        });
    }
    lc->addLayout(botones);
    auto* fila_frame = new QHBoxLayout;
    Frame_Field = Control<QLabel>(Controles_Video, "Frame_Field");
    fila_frame->addWidget(Frame_Field, 1);
    Capturar = Boton(Controles_Video, fila_frame, "Capturar", Video(Linea_Capturar));
    connect(Capturar, &QPushButton::clicked, this, [this] { CapturarClick(); });
    connect(Boton(Controles_Video, fila_frame, "Esborra3", Video(Linea_Esborra)), &QPushButton::clicked, this,
            [this] { Esborra3Click(); });
    lc->addLayout(fila_frame);
    Eleccion3 = Control<QLabel>(Controles_Video, "Eleccion3");
    lc->addWidget(Eleccion3);
    l3->addWidget(Controles_Video, 1);
    // Keeps the name field at the top while the controls are hidden.
    l3->addStretch(0);
    auto* b3 = pie(l3);
    connect(Boton(p3, b3, "Enrera3", atras), &QPushButton::clicked, this, [this] { EnreraClick(); });
    Seguir3 = Boton(p3, b3, "Seguir3", siguiente);
    connect(Seguir3, &QPushButton::clicked, this, [this] { Seguir3Click(); });
    cancela(p3, b3, "Cancel3");
    PageControl->addWidget(p3);

    // Page 4: the point and the frame, side by side.
    auto* p4 = new QWidget;
    auto* l4 = new QVBoxLayout(p4);
    auto* fila4 = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(new QLabel(Video(Linea_Punto), p4));
    Lista4 = Lista_Valores(p4, "Lista4");
    izquierda->addWidget(Lista4, 1);
    fila4->addLayout(izquierda, 1);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(new QLabel(Video(Linea_Frame_Escollit), p4));
    Imagen_Frame = Control<QLabel>(p4, "Imagen_Frame");
    Imagen_Frame->setMinimumSize(200, 150);
    Imagen_Frame->setAlignment(Qt::AlignCenter);
    derecha->addWidget(Imagen_Frame, 1);
    Eleccion4 = Control<QLabel>(p4, "Eleccion4");
    derecha->addWidget(Eleccion4);
    fila4->addLayout(derecha, 1);
    l4->addLayout(fila4, 1);
    auto* b4 = pie(l4);
    connect(Boton(p4, b4, "Enrera4", atras), &QPushButton::clicked, this, [this] { EnreraClick(); });
    connect(Boton(p4, b4, "Acabar", Texto(IdiomaWindows, Linea_Fin)), &QPushButton::clicked, this,
            [this] { AcabarClick(); });
    cancela(p4, b4, "Cancel4");
    PageControl->addWidget(p4);
    setWindowTitle(Video(Linea_Titulo));
}

TForm_Wizard_Video::~TForm_Wizard_Video() = default;

// Counts pages from 1, while the stack counts from 0.
int TForm_Wizard_Video::Pagina() const { return PageControl->currentIndex() + 1; }

// Puts the form back to an empty state for the given viewer. The fields are cleared before
// Llena_Listas, which reads them and so blanks both tables. Dropping video_ makes the next
// Seguir2Click build a new wrapper with its callbacks.
void TForm_Wizard_Video::Inicia(TVisor_ZarvoGPS* visor)
{
    visor_ = visor;
    track_ = nullptr;
    video_.reset();
    indice_punto_ = -1;
    capturado_ = false;
    posicion_frame_ = posicion_tiempo_ = 0;
    fichero_video_ = "";
    fichero_frame_ = TStringNomFitx();
    posicion_ = TPuntoCoord();
    armado_ = arrastrando_ = false;
    // CapturarClick uses this store without testing it, so no capture may come before the first
    // Inicia.
    temporales_ = std::make_unique<TGestorArchivosTemporales>();
    Llena_Listas();
    Imagen_Wiza->setPixmap(QPixmap(QString::fromUtf8((Retorna_Directorio_Exe() + "/symbols/internal/wiza.bmp").c_str())));
    PageControl->setCurrentIndex(0);
    show();
    raise();
}

void TForm_Wizard_Video::Pon_Mapa(QWidget* mapa)
{
    // The object name set by TMarcaPunto serves as the test for an existing marker, so repeated
    // calls with the same map add one marker only. A null map is ignored. The map, as parent,
    // deletes the marker.
    if (mapa && !mapa->findChild<QWidget*>("MarcaPuntoVideo", Qt::FindDirectChildrenOnly)) new TMarcaPunto(mapa, this);
}

void TForm_Wizard_Video::ComencarClick()
{
    PageControl->setCurrentIndex(1);
    QPixmap p(QString::fromUtf8((Retorna_Directorio_Exe() + "/symbols/internal/target.bmp").c_str()));
    Objetivo->setPixmap(p.isNull() ? Objetivo_Dibujado() : p.scaled(50, 50));
    // The user may come here again after going back to page 1. The point chosen earlier is still
    // held then, so the button follows posicion_ and is not simply disabled.
    Seguir2->setEnabled(posicion_.Es_Valido());
}

void TForm_Wizard_Video::EnreraClick()
{
    PageControl->setCurrentIndex(std::max(0, PageControl->currentIndex() - 1));
}

// Follows the drag in three steps: a press on the target arms it, the first move turns that into a
// drag and changes the cursors, and the release drops it. A press and release without a move drops
// nothing. It returns false throughout, so the widgets still get their events.
bool TForm_Wizard_Video::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto != Objetivo && objeto != Panel_Arrastre) return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        if (objeto == Objetivo) armado_ = true;
        return false;
    case QEvent::MouseMove:
        if (armado_) {
            Panel_Arrastre->setCursor(Cursor_Programa(Cursor_Objetivo));
            Objetivo->setCursor(Cursor_Programa(Cursor_Objetivo));
            armado_ = false;
            arrastrando_ = true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        Panel_Arrastre->unsetCursor();
        Objetivo->setCursor(Qt::OpenHandCursor);
        armado_ = false;
        if (arrastrando_) {
            // Cleared before the drop is handled. A label passes on mouse events it does not use,
            // so the same release can arrive again through the panel, and the cleared flag keeps
            // it from dropping twice.
            arrastrando_ = false;
            Suelta_Objetivo(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
        }
        return false;
    default: return false;
    }
}

// Turns the screen position into the viewer's own coordinates and asks which object lies there,
// with sub receiving the index of the point in it. A drop on anything but a track point returns
// early and leaves the former choice untouched.
void TForm_Wizard_Video::Suelta_Objetivo(const QPoint& pantalla)
{
    if (!visor_) return;
    const TPointIG cliente = visor_->Pantalla_a_Cliente(TPointIG(pantalla.x(), pantalla.y()));
    int64_t sub = -1;
    TElementoGPS* e = visor_->Objeto_En_Punto(cliente, &sub);
    auto* track = e && e->Tipo() == Tipo_Track ? dynamic_cast<TVolGPS*>(e) : nullptr;
    // The range is tested on the 64-bit value, before the cast to int below.
    if (!track || sub < 0 || sub >= track->Puntos.Num()) return;
    track_ = track;
    indice_punto_ = int(sub);
    posicion_ = track->Puntos.Elem(indice_punto_).Posicion;
    // The tables and the mark read the three fields just set, so they are refreshed after them.
    Llena_Listas();
    Seguir2->setEnabled(posicion_.Es_Valido());
    visor_->Repinta(nullptr);
}

void TForm_Wizard_Video::Esborra2Click()
{
    posicion_ = TPuntoCoord();
    // With the index at -1 Track_Valido fails, so Marca gives no position and the repaint below
    // removes the circle. track_ itself keeps its value.
    indice_punto_ = -1;
    Llena_Listas();
    Seguir2->setEnabled(false);
    if (visor_) visor_->Repinta(nullptr);
}

bool TForm_Wizard_Video::Track_Valido() const
{
    // The order matters. The viewer is asked whether it still holds the track before track_ is
    // dereferenced, because the track may have been removed while the form was open. The index is
    // checked again since the number of points may have changed too.
    return track_ && visor_ && visor_->Contiene_Elemento(track_) && indice_punto_ >= 0 &&
           indice_punto_ < track_->Puntos.Num();
}

bool TForm_Wizard_Video::Marca(QPoint& pixel) const
{
    if (!Track_Valido() || !visor_->IDC_Vista) return false;
    TPointIG p;
    // The coordinate is converted with the map's present view. On failure pixel is left unwritten,
    // so callers must test the result before using it.
    if (!visor_->IDC_Vista->Coord_a_Pixel(track_->Puntos.Elem(indice_punto_).Posicion, p)) return false;
    pixel = QPoint(p.x, p.y);
    return true;
}

// Fills the tables of pages 2 and 4 with the same three rows. The position comes from the form's
// own posicion_, but date and time are read from the track and stay blank once it is no longer
// valid. Without a point the titles remain and the values are empty.
void TForm_Wizard_Video::Llena_Listas()
{
    QStringList titulos = {Texto(IdiomaGPS, Linea_Posicion), Texto(IdiomaConcurso, Linea_Fecha),
                           Texto(IdiomaVuelos, Linea_Hora)};
    QStringList valores = {"", "", ""};
    if (posicion_.Es_Valido()) {
        DString t;
        posicion_.Texto(t, false);
        valores[0] = QString::fromUtf8(t.c_str());
        if (Track_Valido()) {
            const TTempsUTC& h = track_->Puntos.Elem(indice_punto_).Hora;
            valores[1] = Fecha_Mes_Texto(h);
            valores[2] = Hora_Texto(h);
        }
    }
    for (QTableWidget* lista : {Lista2, Lista4}) {
        lista->setRowCount(int(titulos.size()));
        for (int i = 0; i < titulos.size(); i++) {
            // The table takes ownership of each item and deletes the one it replaces, so repeated
            // calls do not pile up items.
            lista->setItem(i, 0, new QTableWidgetItem(titulos[i]));
            lista->setItem(i, 1, new QTableWidgetItem(valores[i]));
        }
    }
}

void TForm_Wizard_Video::Seguir2Click()
{
    // Made on first entry to page 3 and kept when the user goes back and forth, so the opened
    // video is not lost. Both callbacks use the form's widgets, and the wrapper belongs to the
    // form.
    if (!video_) {
        video_ = std::make_unique<TVideoZarvo>(nullptr);
        video_->Muestra = [this](const QImage& i) {
            Video_Panel->setPixmap(QPixmap::fromImage(i).scaled(Video_Panel->size(), Qt::KeepAspectRatio));
        };
        video_->Al_Progreso = [this](int64_t frame, int64_t ms) {
            const int64_t s = ms / 1000;
            // Turns the part below a second into a frame number within that second. At 25 frames
            // per second, 12480 ms leaves 480, and 480 * 25 / 1000 = 12, shown as 00:00:12 12.
            const int en_segundo = int(std::llround(double(ms % 1000) * video_->Fps_Video() / 1000));
            Frame_Field->setText(QString::asprintf("Frame: %lld Temps: %.2d:%.2d:%.2d %.2d", static_cast<long long>(frame),
                                                   int(s / 3600), int(s / 60 % 60), int(s % 60), en_segundo));
            // Moving the slider from here is not a user action, so its signals are held back until
            // the blocker goes out of scope.
            const QSignalBlocker b(Barra);
            Barra->setValue(int(ms));
        };
        connect(Barra, &QSlider::sliderReleased, this, [this] {
            if (!video_ || !video_->Video_Abierto()) return;
            // The slider counts milliseconds and Abre_Video is given seconds, so 2500 becomes 2.5.
            // Acting on the release avoids reopening the video at each step of a drag.
            const double s = Barra->value() / 1000.0;
            video_->Abre_Video(fichero_video_.c_str(), &s, 0);
        });
    }
    PageControl->setCurrentIndex(2);
    Llena_Eleccion();
    // With a frame already captured the player is shown at once and Next is enabled. Otherwise it
    // stays hidden until Escoge_Video shows it.
    Muestra_Controles(capturado_);
    Seguir3->setEnabled(capturado_);
}

void TForm_Wizard_Video::Muestra_Controles(bool visibles) { Controles_Video->setVisible(visibles); }

void TForm_Wizard_Video::Escoge_Video(const QString& fichero)
{
    fichero_video_ = fichero.toUtf8().constData();
    if (video_ && video_->Abre_Video(fichero_video_.c_str(), nullptr, 1.0)) {
        video_->Pausa_Video();
        // The range is in milliseconds, the unit in which Al_Progreso moves the slider and the
        // release handler reads it. An int holds about 24 days of them.
        Barra->setRange(0, int(video_->Duracion_Ms()));
    }
    Nombre_Video->setText(fichero);
    Llena_Eleccion();
    Muestra_Controles(true);
}

// Takes a typed path. One that names no existing file empties fichero_video_, and the last call
// then shows the choice without a video name.
void TForm_Wizard_Video::NombreVideoEnter()
{
    const QString f = Nombre_Video->text();
    if (QFileInfo(f).isFile())
        Escoge_Video(f);
    else
        fichero_video_ = "";
    Llena_Eleccion();
}

void TForm_Wizard_Video::CapturarClick()
{
    if (!video_ || !video_->Video_Abierto()) return;
    // Pausing comes first, so that the frame number, the time and the saved picture are all taken
    // from a video that stands still.
    video_->Pausa_Video();
    posicion_frame_ = video_->Frame_Actual();
    // Milliseconds become units of 100 ns: 12480 ms is stored as 124800000.
    posicion_tiempo_ = video_->Posicion_Ms() * 10000;
    capturado_ = true;
    Seguir3->setEnabled(true);
    fichero_frame_ = temporales_->Nuevo_Archivo("jpg");
    video_->Guarda_Frame(fichero_frame_.c_str());
    Llena_Eleccion();
}

void TForm_Wizard_Video::Esborra3Click()
{
    // Disabling Next closes the way to page 4 until another capture, which also replaces
    // fichero_frame_.
    capturado_ = false;
    posicion_frame_ = posicion_tiempo_ = 0;
    Seguir3->setEnabled(false);
    Llena_Eleccion();
}

// Gives three lines at all times. Until a frame is captured the labels of the last two stand
// without a value. The time is cut to whole seconds: 124800000 gives "12 s".
QString TForm_Wizard_Video::Texto_Eleccion() const
{
    QString t = Video(Linea_Video) + ": " + QFileInfo(QString::fromUtf8(fichero_video_.c_str())).fileName() + "\n";
    t += Video(Linea_Frame) + ": " + (capturado_ ? QString::number(posicion_frame_) : QString()) + "\n";
    t += Texto(IdiomaConcurso, Linea_Fecha) + ": " +
         (capturado_ ? QString::number(posicion_tiempo_ / 10000000) + " s" : QString());
    return t;
}

void TForm_Wizard_Video::Llena_Eleccion()
{
    Eleccion3->setText(Texto_Eleccion());
    Eleccion4->setText(Texto_Eleccion());
}

void TForm_Wizard_Video::Seguir3Click()
{
    PageControl->setCurrentIndex(3);
    // The frame is read back from the temporary file written by CapturarClick. If it cannot be
    // loaded, an empty pixmap clears any picture left from an earlier capture.
    QPixmap p(QString::fromUtf8(fichero_frame_.c_str()));
    Imagen_Frame->setPixmap(p.isNull() ? QPixmap() : p.scaled(Imagen_Frame->size(), Qt::KeepAspectRatio));
    Llena_Listas();
    Llena_Eleccion();
}

TTempsUTC TForm_Wizard_Video::Inicio_Video(const TTempsUTC& hora_punto, int64_t posicion_100ns)
{
    TTempsUTC t = hora_punto;
    // The division is between integers, so the fraction of a second is dropped before the
    // subtraction. A point at 10:15:30 and a frame at 124800000 (12.48 s) give a start of
    // 10:15:18.
    t -= TDifTemps(double(posicion_100ns / 10000000));
    return t;
}

void TForm_Wizard_Video::AcabarClick()
{
    // The track may have gone since page 2. Nothing is linked then, and the form stays open.
    if (!Track_Valido()) return;
    const TTempsUTC inicio = Inicio_Video(track_->Puntos.Elem(indice_punto_).Hora, posicion_tiempo_);
    // Also cut to whole seconds by integer division: 95700 ms gives 95.0. Without a wrapper the
    // length is 0.
    const double duracion = double(video_ ? video_->Duracion_Ms() * 10000 / 10000000 : 0);
    // A video in the track's folder is kept by its name alone.
    QString ruta = QString::fromUtf8(fichero_video_.c_str());
    // Both folders are made absolute before they are compared, so a relative path to the same
    // folder also matches. A video elsewhere keeps its path as chosen.
    if (QFileInfo(ruta).absolutePath() == QFileInfo(QString::fromUtf8(track_->fichero.c_str())).absolutePath())
        ruta = QFileInfo(ruta).fileName();
    DString error;
    if (!track_->Vincula_Video_a_Track(TStringNomFitx(ruta.toUtf8().constData()), inicio, duracion, error))
        ui::Caja_Mensaje(error.c_str(), IdiomaGPS.Texto(1), 0x10, this);
    if (visor_) visor_->Actualiza_Vista(0, nullptr);
    close();
}
