/*
 * Builds option pages for the live map, its tracks, icon, track log, routes and the vario sound.
 * Each constructor only creates and places the widgets; Carga fills in most texts and the stored
 * values, and Guarda writes the values back, so Carga has to run before Guarda. Most pages work
 * straight on the shared ConfigGPS. Several choices, such as the radio groups, the tail length and
 * the icon, reach it as soon as the user makes them, with cargando_ holding back the writes that
 * loading could cause. The vario page edits a table of its own instead, and the factories at the
 * end create a page and load it in one go.
 */
#include "navigation/forms/Frames_opciones_moving_map.h"

#include "app/mainwindow/Unit_frame_boton_color.h"
#include "app/settings/Ayuda_zarvogps.h"
#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "coords/Unidades.h"
#include "data/forms/Pinta_propiedades.h"
#include "data/forms/Unit_form_anillos.h"
#include "drawing/Cache_bmp.h"
#include "exchange/forms/Intercambio_forms.h"
#include "navigation/Thread_pitidos.h"
#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Registro_forms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Reads the bytes as UTF-8, and a null pointer gives an empty string, so callers need no test of
// their own.
QString Q(const char* t) { return QString::fromUtf8(t ? t : ""); }

// A number typed with a decimal point or a decimal comma.
bool Numero(const QString& texto, double& v)
{
    QString t = texto.trimmed();
    t.replace(',', '.');
    bool ok = false;
    v = t.toDouble(&ok);
    return ok && std::isfinite(v);
}

// The 'f' format never switches to an exponent, so a shown number keeps the plain form a user
// would type.
QString Con_Decimales(double v, int decimales) { return QString::number(v, 'f', decimales); }

// The page's white panel, filling it, on which the controls are placed.
QWidget* Fondo(TFrame_Opciones* pagina, int ancho, int alto)
{
    // This is only the starting size. The layout stretches the panel with the page, while the
    // controls keep the fixed positions given to them inside it.
    pagina->resize(ancho, alto);
    QWidget* panel = TFrame_Opciones::Panel_Blanco(pagina, "Panel1");
    auto* capa = new QVBoxLayout(pagina);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(panel);
    // The font is sized in pixels, like the control positions, so text and fixed geometry stay in
    // proportion. Controls created on the panel inherit it.
    QFont f("Tahoma");
    f.setPixelSize(11);
    panel->setFont(f);
    return panel;
}

// Creates a control owned by padre, so nobody deletes it by hand. T needs a constructor that takes
// just the parent; the object name allows a lookup by name, and the position is relative to padre.
template <class T> T* Control(QWidget* padre, const char* nombre, int x, int y, int ancho, int alto)
{
    auto* c = new T(padre);
    c->setObjectName(nombre);
    c->setGeometry(x, y, ancho, alto);
    return c;
}

} // namespace

// --- Distance boxes ---

TCajaDistancia::TCajaDistancia(QWidget* padre, const char* edit, const char* etiqueta)
    : Edit(new QLineEdit(padre)), Unidad(new QLabel(padre))
{
    // The two widgets belong to their Qt parent, not to this object, which merely keeps pointers
    // to them.
    Edit->setObjectName(edit);
    Unidad->setObjectName(etiqueta);
}

// Remembers the metres, the unit and the exact text shown, which Lee needs later. With metres as
// the unit and no decimals, 50.4 is shown as "50", and Lee still returns 50.4 as long as the box
// says "50".
void TCajaDistancia::Carga(double metros)
{
    metros_ = metros;
    // The unit is kept from the time of loading, so a typed number is converted with the unit the
    // user saw beside it, even if the preferred unit changes before saving.
    unidad_ = TUnidades::Retorna_Unidad_Usuario(Magnitud_Anillo);
    texto_ = Con_Decimales(TUnidades::Convierte_a_Usuario(metros, Magnitud_Anillo),
                           TUnidades::Decimales_Usuario(Magnitud_Anillo));
    Edit->setText(texto_);
    Unidad->setText(Q(TUnidades::Retorna_Nombre_Usuario(Magnitud_Anillo)));
}

bool TCajaDistancia::Lee(double& metros) const
{
    // Comparing the text, not the number, stops a value from drifting through rounding each time
    // the page is saved untouched.
    if (Edit->text() == texto_) {
        metros = metros_;
        return true;
    }
    double v;
    // On failure metros is not written, so each page picks its own fallback: the fixed ring and
    // the waypoint radius become 0, while the track log keeps what was stored.
    if (!Numero(Edit->text(), v)) return false;
    metros = TUnidades::Convierte_de_Usuario(v, Magnitud_Anillo, unidad_);
    return true;
}

// --- Moving map ---

namespace {

// One row per checkbox: the page member that receives the pointer, the object name, and the
// language section and line of its text. The member pointer lets the constructor and Carga walk
// the same table.
struct TCasillaMovingMap {
    QCheckBox* TFrame_Opciones_MovingMap::*caja;
    const char* nombre;
    TIdiomaSeccion* seccion;
    int linea;
};

// The order here is the order on the page from top to bottom. A new row creates and labels its
// box, but the setting behind it still needs its own line in Carga and in Guarda.
const TCasillaMovingMap Casillas[] = {
    {&TFrame_Opciones_MovingMap::CheckBoxGirarMapa, "CheckBoxGirarMapa", &IdiomaOpciones, 53},
    {&TFrame_Opciones_MovingMap::CheckBoxCambioPlanoAutomatico, "CheckBoxCambioPlanoAutomatico", &IdiomaOpciones, 54},
    {&TFrame_Opciones_MovingMap::CheckBoxColorVariable, "CheckBoxColorVariable", &IdiomaOpciones, 70},
    {&TFrame_Opciones_MovingMap::CheckBoxCalcularRumboZarvoGPS, "CheckBoxCalcularRumboZarvoGPS", &IdiomaOpciones, 107},
    {&TFrame_Opciones_MovingMap::CheckBoxFlechaViento, "CheckBoxFlechaViento", &IdiomaVuelos, 271},
    {&TFrame_Opciones_MovingMap::CheckBoxAvisoVozGPS, "CheckBoxAvisoVozGPS", &IdiomaOpciones, 150},
};

} // namespace

TFrame_Opciones_MovingMap::TFrame_Opciones_MovingMap(QWidget* padre)
    : TFrame_Opciones("TFrame_Opciones_MovingMap", padre)
{
    QWidget* panel = Fondo(this, 360, 200);
    int y = 16;
    for (const TCasillaMovingMap& c : Casillas) {
        // The checkbox members get their pointers only here, so a member without a table row would
        // stay uninitialised. Six rows, 28 pixels apart from 16, put the last box at 156 to 176,
        // inside the page height of 200.
        this->*c.caja = Control<QCheckBox>(panel, c.nombre, 16, y, 330, 20);
        y += 28;
    }
}

void TFrame_Opciones_MovingMap::Carga()
{
    for (const TCasillaMovingMap& c : Casillas) (this->*c.caja)->setText(Q(c.seccion->Texto(c.linea)));
    CheckBoxGirarMapa->setChecked(ConfigGPS->TrackUp_MovingMap);
    // The setting is a number, not a flag, and 1 alone counts as on. A stored 2 would load
    // unchecked and be saved as 0 by Guarda.
    CheckBoxCambioPlanoAutomatico->setChecked(ConfigGPS->CambioMapa_MovingMap == 1);
    CheckBoxColorVariable->setChecked(ConfigGPS->Usar_MultiColor_MovingMap);
    CheckBoxCalcularRumboZarvoGPS->setChecked(ConfigGPS->Use_GPS_bearing);
    CheckBoxFlechaViento->setChecked(ConfigGPS->View_Wind_Arrow);
    CheckBoxAvisoVozGPS->setChecked(ConfigGPS->Voice_Message_GPS_Connect);
}

void TFrame_Opciones_MovingMap::Guarda()
{
    ConfigGPS->TrackUp_MovingMap = CheckBoxGirarMapa->isChecked();
    ConfigGPS->CambioMapa_MovingMap = CheckBoxCambioPlanoAutomatico->isChecked() ? 1 : 0;
    ConfigGPS->Usar_MultiColor_MovingMap = CheckBoxColorVariable->isChecked();
    ConfigGPS->Use_GPS_bearing = CheckBoxCalcularRumboZarvoGPS->isChecked();
    ConfigGPS->View_Wind_Arrow = CheckBoxFlechaViento->isChecked();
    ConfigGPS->Voice_Message_GPS_Connect = CheckBoxAvisoVozGPS->isChecked();
}

QString TFrame_Opciones_MovingMap::Titulo() { return Q(IdiomaMovingmap.Texto(53)); }

void TFrame_Opciones_MovingMap::Ayuda()
{
    DString error;
    if (!Abre_Ayuda(this, 216, error)) ui::Caja_Mensaje(error.c_str(), "", 0);
}

// --- Live tracks ---

TFrame_Opciones_MovingMap_Track::TFrame_Opciones_MovingMap_Track(std::function<void()> rehace, QWidget* padre)
    : TFrame_Opciones("TFrame_Opciones_MovingMap_Track", padre), rehace_(std::move(rehace))
{
    QWidget* panel = Fondo(this, 380, 260);
    RadioGroupCualesPintarTrack = Control<QGroupBox>(panel, "RadioGroupCualesPintarTrack", 16, 8, 340, 64);
    auto* v = new QVBoxLayout(RadioGroupCualesPintarTrack);
    ItemsCualesPintarTrack = new QButtonGroup(RadioGroupCualesPintarTrack);
    for (int i = 0; i < 2; i++) {
        auto* r = new QRadioButton(RadioGroupCualesPintarTrack);
        v->addWidget(r);
        ItemsCualesPintarTrack->addButton(r, i);
    }
    // The choice is stored at the click, without waiting for Guarda, and then the optional
    // callback runs; the store comes first so that the callback sees the new value. idClicked
    // answers to user clicks and not to setChecked, so Carga does not set it off.
    connect(ItemsCualesPintarTrack, &QButtonGroup::idClicked, this, [this](int i) {
        ConfigGPS->Select_Pintar_Track_MovingMap = i;
        if (rehace_) rehace_();
    });
    ModoPintar = new QButtonGroup(this);
    RadioButtonTodoElTrack = Control<QRadioButton>(panel, "RadioButtonTodoElTrack", 16, 84, 340, 20);
    RadioButtonParteFinal = Control<QRadioButton>(panel, "RadioButtonParteFinal", 16, 108, 340, 20);
    RadioButtonSoloPuntos = Control<QRadioButton>(panel, "RadioButtonSoloPuntos", 16, 132, 340, 20);
    RadioButtonNoMostrarTrack = Control<QRadioButton>(panel, "RadioButtonNoMostrarTrack", 16, 156, 340, 20);
    RadioButtonSoloPuntos->setText("Ver Solo puntos de Track");
    // The points-only button is hidden but stays in the group, because it holds id 2 and so keeps
    // "show none" at 3. If the stored mode is 2, this hidden button is the checked one and no
    // visible choice looks selected.
    RadioButtonSoloPuntos->hide();
    int id = 0;
    // The position in this list is the value stored as the drawing mode: 0 whole track, 1 final
    // part, 2 points only, 3 no track. Reordering it would change the meaning of saved settings.
    for (QRadioButton* r : {RadioButtonTodoElTrack, RadioButtonParteFinal, RadioButtonSoloPuntos, RadioButtonNoMostrarTrack})
        ModoPintar->addButton(r, id++);
    connect(ModoPintar, &QButtonGroup::idClicked, this, [this](int modo) { Modo_Click(modo); });
    LabelLongitudCola = Control<QLabel>(panel, "LabelLongitudCola", 40, 186, 180, 20);
    DateTimePickerCola = Control<QTimeEdit>(panel, "DateTimePickerCola", 224, 184, 100, 24);
    DateTimePickerCola->setDisplayFormat("HH:mm:ss");
    // timeChanged also fires when the program sets the time, hence the cargando_ test. The time of
    // day stands for a length in seconds: 00:01:30 is 90000 ms and is stored as 90.
    connect(DateTimePickerCola, &QTimeEdit::timeChanged, this, [this](const QTime& t) {
        if (!cargando_) ConfigGPS->Tiempo_Cola_Track_Movingmap = double(t.msecsSinceStartOfDay()) / 1000;
    });
    CheckBoxDibujarLineaFinaEntre = Control<QCheckBox>(panel, "CheckBoxDibujarLineaFinaEntre", 16, 222, 340, 20);
}

void TFrame_Opciones_MovingMap_Track::Modo_Click(int modo)
{
    if (!cargando_) ConfigGPS->Modo_Pintar_Track_MovingMap = modo;
    // Comes after the store above because Actualiza_Cola reads the mode from ConfigGPS and not
    // from the buttons.
    Actualiza_Cola();
}

// The tail length matters only in mode 1, the final part of the track. In the other modes its
// label and time box stay visible but greyed out.
void TFrame_Opciones_MovingMap_Track::Actualiza_Cola()
{
    const bool cola = ConfigGPS->Modo_Pintar_Track_MovingMap == 1;
    LabelLongitudCola->setVisible(true);
    DateTimePickerCola->setVisible(true);
    LabelLongitudCola->setEnabled(cola);
    DateTimePickerCola->setEnabled(cola);
}

void TFrame_Opciones_MovingMap_Track::Carga()
{
    // From here to the end of the method, handlers that look at this flag leave ConfigGPS alone,
    // so showing a value cannot change it.
    cargando_ = true;
    ItemsCualesPintarTrack->button(0)->setText(Q(IdiomaOpciones.Texto(124)));
    ItemsCualesPintarTrack->button(1)->setText(Q(IdiomaOpciones.Texto(125)));
    RadioGroupCualesPintarTrack->setTitle(QString());
    // button() gives null for an id that is not in the group, so a stored value other than 0 or 1
    // leaves the selection as it was.
    if (QAbstractButton* b = ItemsCualesPintarTrack->button(ConfigGPS->Select_Pintar_Track_MovingMap)) b->setChecked(true);
    RadioButtonTodoElTrack->setText(Q(IdiomaOpciones.Texto(136)));
    RadioButtonParteFinal->setText(Q(IdiomaOpciones.Texto(121)));
    RadioButtonNoMostrarTrack->setText(Q(IdiomaOpciones.Texto(122)));
    // A stored mode outside 0 ... 3 checks none.
    ModoPintar->setExclusive(false);
    // An exclusive group does not let its checked button be cleared, so exclusivity is lifted
    // around this loop. Without that, a second load with an unknown mode would still show the
    // earlier choice.
    for (QAbstractButton* b : ModoPintar->buttons()) b->setChecked(false);
    ModoPintar->setExclusive(true);
    if (QAbstractButton* b = ModoPintar->button(ConfigGPS->Modo_Pintar_Track_MovingMap)) b->setChecked(true);
    LabelLongitudCola->setText(Q(IdiomaOpciones.Texto(123)));
    const double segundos = ConfigGPS->Tiempo_Cola_Track_Movingmap;
    // A time box holds less than a day, so longer tails wrap: 90000 s leaves 3600 and shows
    // 01:00:00. The stored 90000 remains until the user edits the box, because cargando_ is set.
    // The product stays under 86400000, which fits an int.
    DateTimePickerCola->setTime(QTime(0, 0).addMSecs(int(std::fmod(segundos, 86400.0) * 1000)));
    CheckBoxDibujarLineaFinaEntre->setText(Q(IdiomaVuelos.Texto(217)));
    CheckBoxDibujarLineaFinaEntre->setChecked(ConfigGPS->Draw_ThinLine_Between);
    Actualiza_Cola();
    cargando_ = false;
}

void TFrame_Opciones_MovingMap_Track::Guarda()
{
    // Only the thin-line box waits for this call; the track choice, the mode and the tail length
    // are already in ConfigGPS from their own handlers.
    ConfigGPS->Draw_ThinLine_Between = CheckBoxDibujarLineaFinaEntre->isChecked();
}

QString TFrame_Opciones_MovingMap_Track::Titulo() { return Q(IdiomaMovingmap.Texto(101)); }

// --- Icon and auxiliary lines ---

TFrame_Opciones_MovingMap_TrackIcon::TFrame_Opciones_MovingMap_TrackIcon(QWidget* padre)
    : TFrame_Opciones("TFrame_Opciones_MovingMap_TrackIcon", padre), Anillo(this, "EditAnilloFijo", "Label_Unit_anillo")
{
    QWidget* panel = Fondo(this, 380, 230);
    LabelAnilloFijo = Control<QLabel>(panel, "LabelAnilloFijo", 16, 18, 160, 20);
    // The member box is constructed before the panel exists, so it starts as a child of the page
    // and is moved onto the panel here. Its geometry has to be relative to the panel, hence set
    // afterwards.
    Anillo.Edit->setParent(panel);
    Anillo.Edit->setGeometry(180, 16, 80, 24);
    Anillo.Unidad->setParent(panel);
    Anillo.Unidad->setGeometry(266, 18, 60, 20);
    LabelBuque = Control<QLabel>(panel, "LabelBuque", 16, 56, 160, 20);
    ComboBoxBuque = Control<QComboBox>(panel, "ComboBoxBuque", 180, 50, 180, 36);
    ComboBoxBuque->setIconSize(QSize(32, 32));
    // activated reports choices made by the user and not setCurrentIndex, so filling the list
    // stores nothing. The full name kept as item data is stored, not the short name on display.
    connect(ComboBoxBuque, &QComboBox::activated, this, [this](int i) {
        if (!cargando_ && i >= 0) ConfigGPS->Nom_Bitmap_MovingMap = ComboBoxBuque->itemData(i).toString().toUtf8().constData();
    });
    LabelTamanyo = Control<QLabel>(panel, "LabelTamanyo", 16, 102, 160, 20);
    EditTamanyoBuque = Control<QLineEdit>(panel, "EditTamanyoBuque", 180, 100, 80, 24);
    LabelLineasAuxiliares = Control<QLabel>(panel, "LabelLineasAuxiliares", 16, 140, 160, 20);
    Frame_Boton_Color_Auxs = new TFrame_Boton_Color(panel);
    Frame_Boton_Color_Auxs->setObjectName("Frame_Boton_Color_Auxs");
    Frame_Boton_Color_Auxs->setGeometry(180, 132, 190, 36);
    LabelGrosor = Control<QLabel>(panel, "LabelGrosor", 16, 184, 160, 20);
    UpDownGrosor = Control<QSpinBox>(panel, "EditGrosor", 180, 182, 60, 24);
    UpDownGrosor->setRange(1, 10);
}

void TFrame_Opciones_MovingMap_TrackIcon::Llena_Iconos()
{
    // Carga may run more than once, and without this the icons would be listed again each time.
    ComboBoxBuque->clear();
    Vector<DString> iconos;
    CacheBMP().Lista_Iconos_MovingMap(iconos, true);
    TStringNomFitx actual(ConfigGPS->Nom_Bitmap_MovingMap.c_str());
    // A name that starts with '/' is already complete. The list must not be empty either, as the
    // folder is taken from its first entry.
    if (!actual.Es_Vacia() && actual.c_str()[0] != '/' && iconos.Num() > 0) {
        // A bare name is taken inside the pack.
        const DString& primero = iconos[0];
        // Keeps the first icon's path up to and including its last slash and appends the bare
        // name. With "/pack/a.png" the slash is at 5, six characters are kept, and "b.png" becomes
        // "/pack/b.png".
        const int barra = primero.Busca_Caracter_Ultimo('/');
        DString dentro;
        dentro.Asigna_N(primero.c_str(), barra + 1);
        dentro << actual.c_str();
        actual = TStringNomFitx(dentro.c_str());
    }
    for (int i = 0; i < iconos.Num(); i++) {
        const DString& nombre = iconos[i];
        TStringNomFitx f(nombre.c_str());
        // An image that does not load is listed with its name only.
        QIcon icono;
        if (TDibIGyMask* d = CacheBMP().Busca_Simbolo(f)) {
            QPixmap dibujo(32, 32);
            // A new pixmap has undefined contents, so it is cleared first; the parts the image
            // does not paint then stay transparent.
            dibujo.fill(Qt::transparent);
            QPainter p(&dibujo);
            Pinta_Imagen_Celda(p, QRect(0, 0, 32, 32), *d, false);
            // Painting has to be finished before the pixmap is copied into the icon.
            p.end();
            icono = QIcon(dibujo);
        }
        ComboBoxBuque->addItem(icono, Q(f.Nombre_Sin_Ext().c_str()), Q(nombre.c_str()));
        // The comparison ignores case. Qt selects the first item of a list by itself, so when no
        // name matches, the first icon is shown while the setting keeps its old name until the
        // user picks one.
        if (nombre.Compara_Sin_Mayusculas(actual.c_str()) == 0) ComboBoxBuque->setCurrentIndex(i);
    }
}

void TFrame_Opciones_MovingMap_TrackIcon::Carga()
{
    cargando_ = true;
    LabelAnilloFijo->setText(Q(IdiomaOpciones.Texto(50)));
    Anillo.Carga(ConfigGPS->Radio_Anillo_Fijo);
    LabelBuque->setText(Q(IdiomaOpciones.Texto(52)));
    Llena_Iconos();
    LabelTamanyo->setText(Q(IdiomaOpciones.Texto(97)));
    // The size is shown without any unit conversion; it borrows just the number of decimals from
    // the distance unit. The text is kept so that Guarda can tell whether the box was edited.
    tamanyo_ = Con_Decimales(ConfigGPS->Cursor_Size, TUnidades::Decimales_Usuario(Magnitud_Anillo));
    EditTamanyoBuque->setText(tamanyo_);
    LabelLineasAuxiliares->setText(Q(IdiomaMovingmap.Texto(86)));
    // The setting is signed and the button takes unsigned, so the casts carry the same 32 bits
    // across, and Guarda casts back the same way: -1 goes in as 0xFFFFFFFF and returns as -1.
    Frame_Boton_Color_Auxs->Inicializa(uint32_t(int32_t(ConfigGPS->Color_Lineas_Aux_MovingMap)), false,
                                       IdiomaVuelos.Texto(22), false);
    LabelGrosor->setText(Q(IdiomaGPS.Texto(108)));
    UpDownGrosor->setValue(ConfigGPS->Grosor_Lineas_Aux_MovingMap);
    cargando_ = false;
}

void TFrame_Opciones_MovingMap_TrackIcon::Guarda()
{
    double metros = 0;
    // Clearing the box, or typing something that is not a number, stores a radius of 0.
    ConfigGPS->Radio_Anillo_Fijo = Anillo.Lee(metros) ? metros : 0.0;
    if (EditTamanyoBuque->text() != tamanyo_) {
        double t = 0;
        Numero(EditTamanyoBuque->text(), t);
        // An edited size is held between 1 and 5: "7" stores 5 and "0,5" stores 1. Text that is
        // not a number leaves t at 0 and so stores 1.
        ConfigGPS->Cursor_Size = std::clamp(t, 1.0, 5.0);
    }
    ConfigGPS->Color_Lineas_Aux_MovingMap = int32_t(Frame_Boton_Color_Auxs->Retorna_Color());
    const int grosor = UpDownGrosor->value();
    if (grosor > 0 && grosor < 10) ConfigGPS->Grosor_Lineas_Aux_MovingMap = grosor;
}

QString TFrame_Opciones_MovingMap_TrackIcon::Titulo() { return Q(IdiomaVuelos.Texto(24)); }

// --- Live track log ---

TFrame_Opciones_MovingMap_TrackLog::TFrame_Opciones_MovingMap_TrackLog(QWidget* padre)
    : TFrame_Opciones("TFrame_Opciones_MovingMap_TrackLog", padre),
      Distancia(this, "EditIntervaloMovingMapDist", "Label_Unit_dist"), Grosor(this, "EditGrosorM", "LabelUnitM")
{
    QWidget* panel = Fondo(this, 380, 220);
    CheckBoxGravarTrack = Control<QCheckBox>(panel, "CheckBoxGravarTrack", 16, 12, 340, 20);
    Label_IntervaloGravacion = Control<QLabel>(panel, "Label_IntervaloGravacion", 16, 44, 340, 20);
    Modos = new QButtonGroup(this);
    RadioButtonIntervTemps = Control<QRadioButton>(panel, "RadioButtonIntervTemps", 32, 68, 150, 20);
    RadioButtonIntervDist = Control<QRadioButton>(panel, "RadioButtonIntervDist", 32, 92, 150, 20);
    RadioButtonAutomatic = Control<QRadioButton>(panel, "RadioButtonAutomatic", 32, 116, 150, 20);
    int id = 0;
    // The ids 0 time, 1 distance and 2 automatic are the stored interval modes, and Visibles tests
    // the same numbers.
    for (QRadioButton* r : {RadioButtonIntervTemps, RadioButtonIntervDist, RadioButtonAutomatic}) Modos->addButton(r, id++);
    connect(Modos, &QButtonGroup::idClicked, this, [this](int modo) {
        if (!cargando_) ConfigGPS->Modo_Intervalo_Grabacion = modo;
        Visibles();
    });
    // The time box and the distance box occupy the same place on the panel; Visibles makes sure
    // that no more than one of them shows.
    EditIntervaloMovingMapTemps = Control<QLineEdit>(panel, "EditIntervaloMovingMapTemps", 190, 80, 70, 24);
    Label_Segs = Control<QLabel>(panel, "Label_Segs", 266, 82, 40, 20);
    Label_Segs->setText("s");
    for (TCajaDistancia* c : {&Distancia, &Grosor}) {
        c->Edit->setParent(panel);
        c->Unidad->setParent(panel);
    }
    Distancia.Edit->setGeometry(190, 80, 70, 24);
    Distancia.Unidad->setGeometry(266, 82, 60, 20);
    LabelGrosor = Control<QLabel>(panel, "LabelGrosor", 16, 164, 160, 20);
    Grosor.Edit->setGeometry(190, 162, 70, 24);
    Grosor.Unidad->setGeometry(266, 164, 60, 20);
}

void TFrame_Opciones_MovingMap_TrackLog::Visibles()
{
    // Reads the checked button, so it has to be called after the selection is set. Automatic gives
    // 2 and no selection gives -1, and both hide the two interval boxes.
    const int modo = Modos->checkedId();
    EditIntervaloMovingMapTemps->setVisible(modo == 0);
    Label_Segs->setVisible(modo == 0);
    Distancia.Edit->setVisible(modo == 1);
    Distancia.Unidad->setVisible(modo == 1);
}

void TFrame_Opciones_MovingMap_TrackLog::Carga()
{
    cargando_ = true;
    CheckBoxGravarTrack->setText(Q(IdiomaOpciones.Texto(55)));
    CheckBoxGravarTrack->setChecked(ConfigGPS->GravarTrack_MovingMap);
    Label_IntervaloGravacion->setText(Q(IdiomaVuelos.Texto(19)));
    RadioButtonIntervTemps->setText(Q(IdiomaOpciones.Texto(57)));
    RadioButtonIntervDist->setText(Q(IdiomaOpciones.Texto(58)));
    RadioButtonAutomatic->setText(Q(IdiomaMovingmap.Texto(41)));
    if (QAbstractButton* b = Modos->button(ConfigGPS->Modo_Intervalo_Grabacion)) b->setChecked(true);
    EditIntervaloMovingMapTemps->setText(QString::number(int(ConfigGPS->Intervalo_Grabacion)));
    Distancia.Carga(ConfigGPS->Intervalo_Grabacion_Dist);
    LabelGrosor->setText(Q(IdiomaOpciones.Texto(148)));
    Grosor.Carga(ConfigGPS->Espesor_m_Track_MovingMap);
    Visibles();
    cargando_ = false;
}

void TFrame_Opciones_MovingMap_TrackLog::Guarda()
{
    ConfigGPS->GravarTrack_MovingMap = CheckBoxGravarTrack->isChecked();
    bool ok = false;
    const int segundos = EditIntervaloMovingMapTemps->text().trimmed().toInt(&ok);
    // A bad entry leaves the stored interval alone: "0", "abc" and "2.5" are all ignored, the last
    // because toInt takes whole numbers only. The distance and thickness below likewise need a
    // value above zero. Both intervals are saved whichever mode is chosen, so the hidden one is
    // not lost.
    if (ok && segundos > 0) ConfigGPS->Intervalo_Grabacion = segundos;
    double metros = 0;
    if (Distancia.Lee(metros) && metros > 0) ConfigGPS->Intervalo_Grabacion_Dist = metros;
    if (Grosor.Lee(metros) && metros > 0) ConfigGPS->Espesor_m_Track_MovingMap = metros;
}

QString TFrame_Opciones_MovingMap_TrackLog::Titulo() { return Q(IdiomaMovingmap.Texto(102)); }

// --- Navigation ---

TFrame_Opciones_Navegacion::TFrame_Opciones_Navegacion(QWidget* padre)
    : TFrame_Opciones("TFrame_Opciones_Navegacion", padre), Radio(this, "EditRadioEntradaBaliza", "LabelM")
{
    QWidget* panel = Fondo(this, 400, 220);
    RadioGroupRutas = Control<QGroupBox>(panel, "RadioGroupRutas", 16, 8, 360, 96);
    auto* v = new QVBoxLayout(RadioGroupRutas);
    ItemsRutas = new QButtonGroup(RadioGroupRutas);
    for (int i = 0; i < 3; i++) {
        auto* r = new QRadioButton(RadioGroupRutas);
        v->addWidget(r);
        // The id is the stored route algorithm, 0 to 2, and Carga labels the three buttons from
        // consecutive language lines, 48 to 50.
        ItemsRutas->addButton(r, i);
    }
    connect(ItemsRutas, &QButtonGroup::idClicked, this, [this](int i) {
        if (!cargando_) ConfigGPS->Algoritmo_Rutas = i;
    });
    LabelRadioEntradaBaliza = Control<QLabel>(panel, "LabelRadioEntradaBaliza", 16, 120, 180, 20);
    Radio.Edit->setParent(panel);
    Radio.Edit->setGeometry(200, 118, 80, 24);
    Radio.Unidad->setParent(panel);
    Radio.Unidad->setGeometry(286, 120, 60, 20);
    LabelNomSonido = Control<QLabel>(panel, "LabelNomSonido", 16, 160, 120, 20);
    EditNomSonido = Control<QLineEdit>(panel, "EditNomSonido", 140, 158, 200, 24);
    ButtonExplorar = Control<QPushButton>(panel, "ButtonExplorar", 346, 158, 30, 24);
    ButtonExplorar->setText("...");
    connect(ButtonExplorar, &QPushButton::clicked, this, [this] { ButtonExplorarClick(); });
}

void TFrame_Opciones_Navegacion::Carga()
{
    cargando_ = true;
    RadioGroupRutas->setTitle(Q(IdiomaMovingmap.Texto(47)));
    for (int i = 0; i < 3; i++) ItemsRutas->button(i)->setText(Q(IdiomaMovingmap.Texto(48 + i)));
    if (QAbstractButton* b = ItemsRutas->button(ConfigGPS->Algoritmo_Rutas)) b->setChecked(true);
    LabelRadioEntradaBaliza->setText(Q(IdiomaMovingmap.Texto(51)));
    Radio.Carga(ConfigGPS->Radio_Default_Balizas_Ruta);
    LabelNomSonido->setText(Q(IdiomaMovingmap.Texto(40)));
    EditNomSonido->setText(Q(ConfigGPS->Nombre_Fitx_Alarma.c_str()));
    cargando_ = false;
}

void TFrame_Opciones_Navegacion::Guarda()
{
    double metros = 0;
    // As with the fixed ring, an unreadable radius is stored as 0 instead of keeping the old one.
    ConfigGPS->Radio_Default_Balizas_Ruta = Radio.Lee(metros) ? metros : 0.0;
    const QByteArray nombre = EditNomSonido->text().toUtf8();
    ConfigGPS->Nombre_Fitx_Alarma = nombre.constData();
    // The alarm has no switch on this page: a file name turns it on and an empty box turns it off.
    ConfigGPS->Waypoint_Alarm = !nombre.isEmpty();
}

// Only sound files: a program chosen here would never be played.
void TFrame_Opciones_Navegacion::ButtonExplorarClick()
{
    TStringNomFitx nombre(EditNomSonido->text().toUtf8().constData());
    const QByteArray titulo = LabelNomSonido->text().toUtf8();
    // Cancelling leaves the box as it was. An accepted name goes only into the box and reaches
    // ConfigGPS when Guarda runs.
    if (!Pregunta_Nombre_Archivo_Dialogo(39, nombre, 0, titulo.constData())) return;
    if (!TThreadPitidos::Es_Fichero_Sonido(DString(nombre.c_str()))) {
        ui::Caja_Mensaje(nombre.c_str(), "Not a sound file", 0);
        return;
    }
    EditNomSonido->setText(Q(nombre.c_str()));
}

QString TFrame_Opciones_Navegacion::Titulo() { return Q(IdiomaMovingmap.Texto(43)); }

// --- Vario sound ---

namespace {
constexpr int Linea_Cabecera_Vario = 480, Linea_Valor_Prueba_Vario = 481, Linea_Prueba_Vario = 482,
              Linea_Titulo_Vario = 483;
} // namespace

TFrame_Opciones3D_VarioSound::TFrame_Opciones3D_VarioSound(QWidget* padre)
    : TFrame_Opciones("TFrame_Opciones3D_VarioSound", padre)
{
    QWidget* panel = Fondo(this, 360, 300);
    LabelTipoSonido = Control<QLabel>(panel, "LabelTipoSonido", 16, 8, 330, 20);
    LabelTipoSonido->setText(Q(IdiomaMovingmap.Texto(Linea_Cabecera_Vario)));
    MemoSonido = Control<QPlainTextEdit>(panel, "MemoSonido", 16, 30, 330, 200);
    LabelTest = Control<QLabel>(panel, "LabelTest", 16, 246, 150, 20);
    EditTest = Control<QLineEdit>(panel, "EditTest", 170, 244, 70, 24);
    BotTest = Control<QPushButton>(panel, "BotTest", 250, 242, 90, 28);
    BotTest->setText(Q(IdiomaMovingmap.Texto(Linea_Prueba_Vario)));
    // A checkable button stays pressed while the test tone sounds. Each click flips it by itself,
    // so BotTestClick sets the state again to match probando_.
    BotTest->setCheckable(true);
    connect(BotTest, &QPushButton::clicked, this, [this] { BotTestClick(); });
}

TFrame_Opciones3D_VarioSound::~TFrame_Opciones3D_VarioSound()
{
    // The tone outlives the click that started it, so closing the page has to end it. The flag
    // keeps the page from stopping a sound it did not start.
    if (probando_) Sonidos().Para_Pitido();
}

void TFrame_Opciones3D_VarioSound::Carga()
{
    LabelTest->setText(Q(IdiomaMovingmap.Texto(Linea_Valor_Prueba_Vario)));
    EditTest->setText("1.0");
    // The table is created at the first load and kept, so a later load shows the text it holds in
    // memory.
    if (!Tabla) Tabla = std::make_unique<TPitidosVario>();
    // cargado_ keeps the text exactly as the table has it, while the editor gets plain "\n" line
    // ends, the form toPlainText returns.
    cargado_ = Q(Tabla->Texto.c_str());
    MemoSonido->setPlainText(QString(cargado_).replace("\r\n", "\n"));
}

void TFrame_Opciones3D_VarioSound::Guarda()
{
    if (!Tabla) return;
    QString texto = MemoSonido->toPlainText();
    // An untouched text goes back as it was loaded, even if its line ends were mixed; converting
    // it would make it look edited. A changed text gets "\r\n" throughout.
    if (texto == QString(cargado_).replace("\r\n", "\n")) texto = cargado_;
    else texto.replace("\n", "\r\n");
    Tabla->Texto = texto.toUtf8().constData();
    // The numbers are read again from the text before anything uses the table, which is what lets
    // a test follow the latest edit.
    Tabla->Lee_Texto();
    // The file is written only when the text differs from the loaded one. If writing fails a
    // message appears, and the table in memory still has the new text.
    if (texto != cargado_ && !Tabla->Guarda())
        ui::Caja_Mensaje(Tabla->Fichero.c_str(), IdiomaGPS.Error_Crear(Tabla->Fichero.c_str()).c_str(), 0);
}

void TFrame_Opciones3D_VarioSound::BotTestClick()
{
    if (probando_) {
        Sonidos().Para_Pitido();
        probando_ = false;
        BotTest->setChecked(false);
        return;
    }
    // Takes over the text in the editor so that the tone matches it; an edited table is therefore
    // also written to its file by a test.
    Guarda();
    double vario = 0;
    // The result is ignored on purpose of the default: a value such as "abc" tests the tone for 0.
    Numero(EditTest->text(), vario);
    int frecuencia = 0, duracion = 0, pausa = 0;
    // Needs the table that Carga creates, because Guarda simply returns when there is none.
    Tabla->Interpola(vario, frecuencia, duracion, pausa);
    Sonidos().Pon_Pitido(frecuencia, duracion, pausa);
    probando_ = true;
    BotTest->setChecked(true);
}

QString TFrame_Opciones3D_VarioSound::Titulo() { return Q(IdiomaMovingmap.Texto(Linea_Titulo_Vario)); }

namespace {

// T must be constructible without arguments, so the track page made here has no rebuild callback.
// Carga runs at once, and the caller receives a page already filled.
template <class T> ui::TFabrica_Form Fabrica()
{
    return [](const ui::TContexto_Form&, std::string&) {
        auto* f = new T;
        f->Carga();
        return std::make_unique<ui::TForm_Creado>(f);
    };
}

// These objects register their pages from their constructors during static initialisation, with no
// call needed elsewhere. A page itself is built only when its factory is called.
const ui::TRegistro_Form r1("TFrame_Opciones_MovingMap", Fabrica<TFrame_Opciones_MovingMap>());
const ui::TRegistro_Form r2("TFrame_Opciones_MovingMap_Track", Fabrica<TFrame_Opciones_MovingMap_Track>());
const ui::TRegistro_Form r3("TFrame_Opciones_MovingMap_TrackIcon", Fabrica<TFrame_Opciones_MovingMap_TrackIcon>());
const ui::TRegistro_Form r4("TFrame_Opciones_MovingMap_TrackLog", Fabrica<TFrame_Opciones_MovingMap_TrackLog>());
const ui::TRegistro_Form r5("TFrame_Opciones_Navegacion", Fabrica<TFrame_Opciones_Navegacion>());
const ui::TRegistro_Form r6("TFrame_Opciones3D_VarioSound", Fabrica<TFrame_Opciones3D_VarioSound>());

} // namespace
