/*
 * Edits a track point in place, with no working copy. Prepara fills the controls with a flag
 * raised that keeps the change handlers from writing back; afterwards date, time, symbol and
 * comment go to the point as they change. Position and altitude come later: done stores the
 * position when the dialog closes, and Termina stores the altitude after that and answers whether
 * anything was modified. Callers that skip Ejecuta must keep the order Prepara, run, Termina, and
 * the point must live through all of it.
 */
#include "data/forms/Unit_form_edit_punttrack.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Listbox_iconos.h"
#include "app/view/Servicio_relieves.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "coords/Punto_proy.h"
#include "coords/forms/Unit_frame_coordenadas.h"
#include "data/Contenedor.h"
#include "drawing/Cache_bmp.h"
#include "drawing/Tdibigymask.h"
#include "tracks/Punt_vol.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimeEdit>

#include <cmath>

namespace {

constexpr int Linea_Titulo = 241;
constexpr int Linea_Pagina_Coords = 244;
constexpr int Linea_Tiempo = 26;
constexpr int Linea_Icono = 24;
constexpr int Linea_Comentario = 600;
// The same number as Linea_Tiempo but another text: this one is looked up in IdiomaBalizas, that
// one in IdiomaVuelos. A line number means nothing without its table.
constexpr int Linea_Sin_Simbolo = 26;
constexpr int Linea_Cerrar = 4;
// Smaller differences count as display rounding and not as an edit. With 812.4 in the point,
// reading back 812 differs by 0.4 and changes nothing, while 813 differs by 0.6 and is stored.
constexpr double Cambio_Altitud_Minimo = 0.5;

QString Qt_De(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

// Symbols drawn at the item's corner, scaled down to the item height; the first
// item shows its text.
class TDelegadoCourse : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Paints the whole item without the base class, so background and selection colours have to be
    // drawn here as well. The item's text doubles as the symbol's key in the bitmap cache; when
    // the cache finds none, the row shows just its background.
    void paint(QPainter* painter, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override
    {
        const bool elegido = opcion.state & QStyle::State_Selected;
        painter->fillRect(opcion.rect, elegido ? opcion.palette.highlight() : opcion.palette.base());
        painter->setPen(elegido ? opcion.palette.highlightedText().color() : opcion.palette.text().color());
        const QString texto = indice.data().toString();
        if (indice.row() == 0) {
            painter->drawText(opcion.rect.adjusted(10, 0, 0, 0), Qt::AlignVCenter, texto);
            return;
        }
        if (TDibIGyMask* bitmap = CacheBMP().Busca_Simbolo(texto.toUtf8().constData()))
            Pinta_Bitmap_Alto(*painter, opcion.rect.topLeft(), opcion.rect.height(), *bitmap);
    }
};

} // namespace

TForm_Edit_PuntTrack::TForm_Edit_PuntTrack(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("Form_Edit_PuntTrack");
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName("PageControlTrackPoint");
    // Wide enough for the whole coordinates frame, its degree format selector included.
    paginas_->setGeometry(4, 4, 442, 330);
    auto* coords = new QWidget;
    coords->setObjectName("TabSheetCoords");
    frame_ = new TFrame_Coordenadas(coords);
    frame_->setObjectName("Frame_Coordenadas_Punt");
    frame_->move(4, 4);
    auto* temps = new QWidget(coords);
    temps->setObjectName("PanelTemps");
    temps->setGeometry(4, 196, 356, 100);
    label_tiempo_ = new QLabel(temps);
    label_tiempo_->setObjectName("LabelTiempo");
    label_tiempo_->setGeometry(0, 4, 110, 22);
    fecha_ = new QDateEdit(temps);
    fecha_->setObjectName("PickerFecha");
    fecha_->setDisplayFormat("yyyy-MM-dd");
    fecha_->setGeometry(114, 2, 110, 24);
    hora_ = new QTimeEdit(temps);
    hora_->setObjectName("PickerHora");
    hora_->setDisplayFormat("HH:mm:ss");
    hora_->setGeometry(230, 2, 100, 24);
    label_icon_ = new QLabel(temps);
    label_icon_->setObjectName("LabelIcon");
    label_icon_->setGeometry(0, 38, 110, 22);
    icono_ = new QComboBox(temps);
    icono_->setObjectName("ComboBoxIcon");
    // The combo box doesn't take ownership of a delegate, so it is made the delegate's parent and
    // destroys it with itself.
    icono_->setItemDelegate(new TDelegadoCourse(icono_));
    icono_->setGeometry(114, 36, 216, 24);
    label_comment_ = new QLabel(temps);
    label_comment_->setObjectName("LabelComment");
    label_comment_->setGeometry(0, 70, 110, 22);
    comentario_ = new QLineEdit(temps);
    comentario_->setObjectName("EditComment");
    comentario_->setGeometry(114, 68, 216, 24);
    // The tab title stays empty until Prepara sets it, along with the other texts, so each run
    // takes them from the current language.
    paginas_->addTab(coords, QString());
    // The attached-files page comes with the attached-files frame.
    bot_cerrar_ = new QPushButton(this);
    bot_cerrar_->setObjectName("BotCerrar");
    bot_cerrar_->setGeometry(364, 340, 80, 28);
    bot_cerrar_->setDefault(true);
    setFixedSize(450, 374);
    Prepara_Form(this);
    connect(bot_cerrar_, &QPushButton::clicked, this, &QDialog::accept);
    connect(fecha_, &QDateEdit::dateChanged, this, &TForm_Edit_PuntTrack::PickerFechaChange);
    connect(hora_, &QTimeEdit::timeChanged, this, &TForm_Edit_PuntTrack::PickerHoraChange);
    connect(icono_, &QComboBox::currentIndexChanged, this, &TForm_Edit_PuntTrack::ComboBoxIconChange);
    // Shares the symbol's handler because both values are stored in one call. The textEdited
    // signal fires on typing and not on setText, whereas the pickers and the combo box also signal
    // changes made by code.
    connect(comentario_, &QLineEdit::textEdited, this, &TForm_Edit_PuntTrack::ComboBoxIconChange);
    // Just records that something changed; the frame's coordinates reach the point in done.
    frame_->Al_Cambiar = [this] {
        if (!rellenando_) modificado_ = true;
    };
}

void TForm_Edit_PuntTrack::Prepara(TPuntVol& punto, TElementoGPS*, TInterfazRelieves* relieves)
{
    // Raised before the first control is filled: setting the pickers emits their change signals,
    // and the handlers would write half-filled values into the point and mark it modified.
    rellenando_ = true;
    punto_ = &punto;
    modificado_ = false;
    setWindowTitle(Qt_De(IdiomaVuelos.Texto(Linea_Titulo)));
    bot_cerrar_->setText(Qt_De(IdiomaWindows.Texto(Linea_Cerrar)));
    paginas_->setTabText(0, Qt_De(IdiomaVuelos.Texto(Linea_Pagina_Coords)));
    label_tiempo_->setText(Qt_De(IdiomaVuelos.Texto(Linea_Tiempo)) + " (UTC)");
    label_icon_->setText(Qt_De(IdiomaVuelos.Texto(Linea_Icono)));
    label_comment_->setText(Qt_De(IdiomaBalizas.Texto(Linea_Comentario)));
    // Kept as the reference against which Termina decides whether the altitude was edited.
    altitud_antes_ = punto.Retorna_Altitud();
    TPuntoProy p;
    p.Set_Coord(punto.Posicion);
    // The value -9999 stands for no altitude. It lies below the -1000 limit in Termina, so a point
    // without altitudes doesn't gain one just by being opened.
    p.Pon_Altitud(punto.Tiene_Altitudes() ? altitud_antes_ : -9999);
    // The lambda captures the bare pointer, so the elevation service must outlive the dialog's
    // run. Without models an empty function is set, which also drops one left by an earlier run.
    if (relieves && relieves->Num() > 0)
        frame_->Set_Relieves([relieves](const TPuntoCoord& c) { return relieves->Altura(c, -9999); });
    else
        frame_->Set_Relieves({});
    frame_->Inicializa(p, -1, false, -1, 0);
    const TTemps& h = punto.Hora;
    fecha_->setDate(QDate(h.Anyo, h.Mes, h.Dia));
    // The picker works in whole seconds: 59.8 shows as 59. The point keeps its fraction until the
    // time is changed, when PickerHoraChange writes whole seconds.
    hora_->setTime(QTime(h.Hora, h.Minuto, int(h.Segundos)));
    Rellena_Course();
    paginas_->setCurrentIndex(0);
    rellenando_ = false;
}

void TForm_Edit_PuntTrack::Rellena_Course()
{
    // The former flag is put back at the end, not cleared, because Prepara calls this while it is
    // still filling.
    const bool antes = rellenando_;
    rellenando_ = true;
    icono_->clear();
    icono_->addItem(Qt_De(IdiomaBalizas.Texto(Linea_Sin_Simbolo)));
    Vector<DString> simbolos;
    CacheBMP().Lista_Iconos_Course(simbolos, true);
    // The point's symbol is kept as an attached file entry of this type: its file name identifies
    // the symbol and its description is the comment. Points without attachments or without that
    // entry select the first item.
    TFitxCont* marca = punto_ && punto_->Adjuntos ? punto_->Adjuntos->Busca_Fitx_Tipo(Fitx_Icono_Dispositivo) : nullptr;
    const QString propio = marca ? Qt_De(marca->fichero.Nombre().c_str()) : QString();
    int elegido = 0;
    for (int i = 0; i < simbolos.Num(); i++) {
        const QString s = Qt_De(simbolos.Elem(i).c_str());
        icono_->addItem(s);
        // Both sides are compared by what Nombre gives. The index is shifted by one for the "no
        // symbol" item: a match at i = 2 selects item 3.
        if (!propio.isEmpty() && Qt_De(TStringNomFitx(simbolos.Elem(i).c_str()).Nombre().c_str()) == propio) elegido = i + 1;
    }
    icono_->setCurrentIndex(elegido);
    comentario_->setText(marca ? Qt_De(marca->descripcion.c_str()) : QString());
    rellenando_ = antes;
}

bool TForm_Edit_PuntTrack::Ejecuta(TPuntVol& punto, TElementoGPS* referencia, TInterfazRelieves* relieves)
{
    // The result of exec is ignored on purpose, as no way of closing discards the changes; Termina
    // gives the answer.
    Prepara(punto, referencia, relieves);
    exec();
    return Termina();
}

bool TForm_Edit_PuntTrack::Termina()
{
    TPuntoProy p;
    // Stores the altitude only if the frame reads, the value is above -1000, which excludes the
    // no-altitude mark, and it moved by more than the minimum in either direction.
    if (punto_ && frame_->Lee(p, false) && p.Altitud() > -1000 &&
        std::fabs(p.Altitud() - altitud_antes_) > Cambio_Altitud_Minimo) {
        punto_->Pon_Altitudes(p.Altitud());
        modificado_ = true;
    }
    return modificado_;
}

// The dialog closes only over a valid position, which the point then takes.
void TForm_Edit_PuntTrack::done(int resultado)
{
    // Accepting, Escape and the window's close button all arrive here, since QDialog's reject also
    // calls done. An unreadable position therefore keeps the dialog open however the user tries to
    // leave.
    TPuntoCoord c;
    if (!frame_->Lee_Coord(c, true)) return;
    if (punto_) punto_->Posicion = c;
    QDialog::done(resultado);
}

void TForm_Edit_PuntTrack::PickerFechaChange()
{
    // Ignores signals raised while the controls are being filled, and those that come before
    // Prepara has given a point.
    if (rellenando_ || !punto_) return;
    const QDate d = fecha_->date();
    punto_->Hora.Anyo = d.year();
    punto_->Hora.Mes = d.month();
    punto_->Hora.Dia = d.day();
    modificado_ = true;
}

void TForm_Edit_PuntTrack::PickerHoraChange()
{
    if (rellenando_ || !punto_) return;
    const QTime t = hora_->time();
    punto_->Hora.Hora = t.hour();
    punto_->Hora.Minuto = t.minute();
    punto_->Hora.Segundos = float(t.second());
    modificado_ = true;
}

void TForm_Edit_PuntTrack::ComboBoxIconChange()
{
    if (rellenando_ || !punto_) return;
    // Item 0 is the "no symbol" entry, so its caption must not be taken as a symbol name; an empty
    // name is passed in its place, together with the comment.
    const QString simbolo = icono_->currentIndex() > 0 ? icono_->currentText() : QString();
    modificado_ = true;
    punto_->Pon_Icono(simbolo.toUtf8().constData(), comentario_->text().toUtf8().constData());
}
