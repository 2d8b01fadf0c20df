/*
 * Turns the parameters of a projection into editors and the typed values back into the projection.
 * Inicializa keeps a pointer to the caller's holder, which must therefore outlive the use of the
 * frame, and fills the lists and editors from it. Choosing another projection changes the holder's
 * type at once and rebuilds the editors, while parameter values reach it only through Lee or
 * Lee_Parametros. params_ links the two sides: each descriptor carries the address of a value and
 * the widget that edits it, so it has to be renewed whenever the projection or the widgets are
 * replaced.
 */
#include "coords/forms/Unit_frame_proyecciones.h"

#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Lista_proyecciones.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "coords/forms/Listas_combo.h"
#include "coords/forms/Unit_frame_coordenada_angular.h"
#include "platform/ui/Caja_mensaje.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int Tipo_Geografico = 1;
// As the minimo or maximo of a whole-number parameter, this turns its range check off.
constexpr int Sin_Limite = -9999;
constexpr int Alto_Fila = 24;
// The captions' column and the edits: at least as wide as the form was drawn,
// wider where the interface font needs it.
constexpr int Ancho_Etiquetas = 90, Ancho_Edit = 70, Ancho_Numero = 110;

// One pointer shared by all the frames, not one for each.
TFrame_Proyecciones::TEditor_Unidades editor_unidades = nullptr;

QString Texto(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

// The number of an edit; false when the text is not one.
bool Numero(const QLineEdit* edit, double& valor)
{
    bool ok = false;
    valor = edit->text().trimmed().toDouble(&ok);
    return ok && std::isfinite(valor);
}

// One value from the editors recorded in `con_editor` into the field of
// `destino`, a descriptor of the same place in another copy of the projection.
bool Lee_Parametro(const TParamProy& con_editor, TParamProy& destino)
{
    double v = 0;
    // The casts below depend on the widget class that Construye_Editores creates for each tipo; a
    // new type needs a matching branch in both places.
    switch (con_editor.tipo) {
    case TParamProy::Angulo:
        if (!static_cast<TFrame_Coordenada_Angular*>(con_editor.editor)->Lee_Valor(v, false)) return false;
        *destino.valor_real = v;
        return true;
    case TParamProy::Real:
        if (!Numero(static_cast<QLineEdit*>(con_editor.editor), v)) return false;
        *destino.valor_real = v;
        return true;
    case TParamProy::Entero:
    case TParamProy::Entero_Corto: {
        // The size is tested before the conversion, because turning a double that does not fit
        // into an int is undefined behaviour.
        if (!Numero(static_cast<QLineEdit*>(con_editor.editor), v) || std::fabs(v) > INT_MAX) return false;
        // Decimals are cut, not rounded: 12.7 becomes 12, and the limits are then checked on 12.
        const int n = int(v);
        // The range counts only when both limits are set. With limits 1 and 60, 60 is taken and 61
        // refused; with one of them at Sin_Limite, neither is checked.
        if (con_editor.minimo != Sin_Limite && con_editor.maximo != Sin_Limite &&
            (n < con_editor.minimo || n > con_editor.maximo))
            return false;
        if (con_editor.tipo == TParamProy::Entero)
            *destino.valor_entero = n;
        else
            *destino.valor_corto = uint8_t(n);
        return true;
    }
    // Index 0 is "N" and stands for true, as Construye_Editores sets it.
    case TParamProy::SiNo:
        *destino.valor_sino = static_cast<QComboBox*>(con_editor.editor)->currentIndex() == 0;
        return true;
    default:
        return true;
    }
}

} // namespace

void TFrame_Proyecciones::Instala_Editor_Unidades(TEditor_Unidades editor)
{
    editor_unidades = editor;
}

TFrame_Proyecciones::TFrame_Proyecciones(QWidget* padre)
    : QFrame(padre), label_proyeccion_(new QLabel(this)), combo_proyecciones_(new QComboBox(this)),
      combo_datums_(new QComboBox(this)), label_datum_(new QLabel(this)), panel_opciones_(new QFrame(this)),
      bot_test_(new QPushButton("Test", this)), bot_unidades_(new QPushButton(this)),
      bot_calcular_(new QPushButton("Calculate Projection", this))
{
    setObjectName("Frame_Proyecciones");
    resize(563, 182);
    label_proyeccion_->setObjectName("LabelProyeccion");
    label_proyeccion_->setGeometry(4, 4, 240, 16);
    combo_proyecciones_->setObjectName("ComboBoxProyecciones");
    combo_proyecciones_->setGeometry(4, 20, 240, 24);
    combo_proyecciones_->setMaxVisibleItems(20);
    label_datum_->setObjectName("LabelDatum");
    label_datum_->setGeometry(4, 50, 240, 16);
    combo_datums_->setObjectName("ComboBoxDatums");
    combo_datums_->setGeometry(4, 66, 240, 24);
    combo_datums_->setMaxVisibleItems(20);
    bot_unidades_->setObjectName("BotUnidades");
    bot_unidades_->setGeometry(4, 100, 160, 26);
    bot_test_->setObjectName("BotTest");
    bot_test_->setGeometry(170, 100, 74, 26);
    bot_test_->hide();
    bot_calcular_->setObjectName("BotCalcularProyeccion");
    bot_calcular_->setGeometry(4, 150, 160, 26);
    bot_calcular_->hide();
    panel_opciones_->setObjectName("PanelOpcionesProys");
    panel_opciones_->setFrameShape(QFrame::StyledPanel);
    Posiciona_Panel(false);
    connect(combo_proyecciones_, &QComboBox::currentIndexChanged, this,
            &TFrame_Proyecciones::ComboBoxProyeccionesChange);
    connect(bot_unidades_, &QPushButton::clicked, this, &TFrame_Proyecciones::BotUnidadesClick);
}

void TFrame_Proyecciones::Inicializa(TProyeccion& proyeccion, int datum, bool explicito)
{
    proyeccion_ = &proyeccion;
    explicito_ = explicito;
    bot_test_->hide();
    label_proyeccion_->setText(Texto(IdiomaMapas.Texto(20)));
    label_datum_->setText(Texto(IdiomaOpciones.Texto(15)));
    bot_unidades_->setText(Texto(IdiomaMapas.Texto(90)));

    // A holder without a projection starts from the one last accepted, kept as text in the
    // settings. UTM takes over when that text cannot be read, leaves the holder undefined or names
    // a projection not offered for this use. The error text is dropped, since the user has typed
    // nothing yet.
    if (proyeccion.No_Definida()) {
        DString error;
        if (!proyeccion.Lee_IMP(ConfigGPS->Default_Projection.c_str(), error) || proyeccion.No_Definida() ||
            !proyeccion.Admite_Uso(explicito))
            proyeccion.Set_Tipo(Sistema_UTM);
    }
    {
        // Adding the first item selects it and emits currentIndexChanged; unblocked, that would
        // run ComboBoxProyeccionesChange and set the holder to the first projection in the list.
        const QSignalBlocker bloqueo(combo_proyecciones_);
        combo_proyecciones_->clear();
        for (int i = 0; i < ListaProyecciones.Num(); i++) {
            if (!ListaProyecciones.Admite_Uso(i, explicito)) continue;
            // Projections not offered are skipped, so a combo index is not a registry index. The
            // type travels as item data, and Aplica_Seleccion reads it from there.
            combo_proyecciones_->addItem(Texto(ListaProyecciones.Nombre(i).c_str()),
                                         ListaProyecciones.Tipo(i));
            if (ListaProyecciones.Tipo(i) == proyeccion.Retorna_Tipo())
                combo_proyecciones_->setCurrentIndex(combo_proyecciones_->count() - 1);
        }
    }
    Llena_Combo_Datums(*combo_datums_, datum < 0 ? int(ConfigGPS->Datum.Valor()) : datum);
    Construye_Editores();
    bot_unidades_->setVisible(explicito);
    Pon_Boton_Unidades();
}

void TFrame_Proyecciones::Pon_Boton_Unidades()
{
    bot_unidades_->setEnabled(proyeccion_ && proyeccion_->Retorna_Tipo() != Tipo_Geografico);
}

void TFrame_Proyecciones::Posiciona_Panel(bool debajo)
{
    if (debajo)
        panel_opciones_->move(4, 100);
    else
        panel_opciones_->move(250, 4);
}

void TFrame_Proyecciones::Borra_Editores()
{
    // Only direct children are listed, because deleting a widget deletes its own children too; a
    // recursive list would still hold those after they were gone.
    for (QWidget* w : panel_opciones_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete w;
    // The descriptors still hold pointers to the widgets just deleted, so they go as well.
    params_.Vacia();
}

void TFrame_Proyecciones::Construye_Editores()
{
    Borra_Editores();
    if (!proyeccion_) return;
    proyeccion_->Lista_Params(params_);
    panel_opciones_->setVisible(params_.Num() > 0);
    // The caption column is as wide as the widest caption plus 4 pixels, and at least
    // Ancho_Etiquetas. A widest caption of 120 gives 124, and the edits then start at 129.
    int columna = Ancho_Etiquetas;
    for (int i = 0; i < params_.Num(); i++)
        columna =
            std::max(columna, fontMetrics().horizontalAdvance(Texto(params_.Elem(i).etiqueta.c_str())) + 4);
    // `arriba` is the top of the next row, `fin` the bottom of the last one and `ancho` the right
    // edge reached so far. Two plain rows start at 4 and 28; the second ends at 50, which makes
    // the panel 55 high.
    int arriba = 4, fin = 0, ancho = 0;
    for (int i = 0; i < params_.Num(); i++) {
        TParamProy& p = params_.Elem(i);
        const QString n = QString::number(i);
        const QString etiqueta = Texto(p.etiqueta.c_str());
        if (p.tipo == TParamProy::Angulo) {
            auto* f = new TFrame_Coordenada_Angular(panel_opciones_);
            f->setObjectName("FrameCoords" + n);
            f->move(2, arriba);
            f->Pon_Ancho_Titulo(columna - 1);
            f->Set_Valor(p.es_latitud, *p.valor_real, true, 1, p.etiqueta.c_str());
            p.editor = f;
            // The angle frame sets its own height and draws its own caption, so the next row
            // starts from its real bottom and no separate label is made.
            fin = arriba + f->height();
            ancho = std::max(ancho, f->geometry().right() + 1);
            arriba = fin + 5;
            continue;
        }
        const char* prefijo = p.tipo == TParamProy::Real   ? "Double"
                              : p.tipo == TParamProy::SiNo ? "NS"
                                                           : "Int8";
        auto* label = new QLabel(etiqueta, panel_opciones_);
        label->setObjectName(QString("Label") + prefijo + n);
        label->setGeometry(2, arriba + 4, columna, 16);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        p.control_etiqueta = label;
        QWidget* editor;
        if (p.tipo == TParamProy::SiNo) {
            auto* combo = new QComboBox(panel_opciones_);
            combo->addItems({"N", "S"});
            combo->setCurrentIndex(*p.valor_sino ? 0 : 1);
            combo->setGeometry(columna + 5, arriba, 60, 22);
            editor = combo;
        } else {
            auto* edit = new QLineEdit(panel_opciones_);
            // asprintf writes a point as decimal sign, which is what Numero reads back; 0.9996
            // appears as "0.999600".
            edit->setText(p.tipo == TParamProy::Real     ? QString::asprintf("%lf", *p.valor_real)
                          : p.tipo == TParamProy::Entero ? QString::number(*p.valor_entero)
                                                         : QString::number(int(*p.valor_corto)));
            edit->setGeometry(columna + 5, arriba, p.tipo == TParamProy::Real ? Ancho_Numero : Ancho_Edit,
                              22);
            editor = edit;
        }
        editor->setObjectName((p.tipo == TParamProy::SiNo ? "ComboBox" : "Edit") + QString(prefijo) + n);
        p.editor = editor;
        fin = arriba + editor->height();
        ancho = std::max(ancho, editor->geometry().right() + 1);
        arriba += Alto_Fila;
    }
    panel_opciones_->resize(ancho + 4, fin + 5);
    // Widgets added to a parent that is already visible stay hidden until they are shown, which is
    // the case after each change of projection.
    for (QWidget* w : panel_opciones_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->show();
}

bool TFrame_Proyecciones::Aplica_Seleccion()
{
    const int i = combo_proyecciones_->currentIndex();
    // False when nothing is selected, no holder has been given or the holder refuses the type.
    return i >= 0 && proyeccion_ && proyeccion_->Set_Tipo(combo_proyecciones_->itemData(i).toInt());
}

void TFrame_Proyecciones::ComboBoxProyeccionesChange()
{
    // The type has to change first: the preferred datum, the descriptors and the state of the
    // units button are all read from the holder afterwards. Values typed for the previous
    // projection are lost with its editors.
    Aplica_Seleccion();
    if (proyeccion_) Selecciona_Combo_Datum(*combo_datums_, proyeccion_->Datum_Preferido());
    Construye_Editores();
    Pon_Boton_Unidades();
}

void TFrame_Proyecciones::BotUnidadesClick()
{
    if (editor_unidades && proyeccion_) editor_unidades(this, *proyeccion_);
}

// The values go into a copy of the projection; only when all of them are taken
// and the projection computes does the copy replace the holder's projection.
bool TFrame_Proyecciones::Lee_Parametros(DString& error)
{
    // The one failure that leaves `error` as it came: Inicializa has not been called yet.
    if (!proyeccion_) return false;
    TProyeccion copia;
    copia.Set_Proyeccion(proyeccion_->proyeccion);
    TParamsProy destino;
    copia.Lista_Params(destino);
    // Entry i describes the same parameter in both lists, as both come from the same projection.
    // The widget is taken from params_ and the address to write to from `destino`, so a refusal
    // halfway leaves the holder untouched.
    for (int i = 0; i < params_.Num() && i < destino.Num(); i++) {
        if (Lee_Parametro(params_.Elem(i), destino.Elem(i))) continue;
        DString etiqueta = params_.Elem(i).etiqueta;
        error = "Wrong value for ";
        error += etiqueta.Sin_Ampersand();
        return false;
    }
    if (!copia.Calcula()) {
        error = "Error in the Projection calculations.";
        return false;
    }
    // Only the projection changes hands; the rest of the holder stays. The old projection ends up
    // in `copia` and leaves with it, which is why the value addresses in params_ have to be
    // renewed below.
    std::swap(proyeccion_->proyeccion, copia.proyeccion);
    // The descriptors now point into the holder's new projection.
    TParamsProy nuevos;
    proyeccion_->Lista_Params(nuevos);
    for (int i = 0; i < params_.Num() && i < nuevos.Num(); i++) {
        TParamProy& p = params_.Elem(i);
        const TParamProy& n = nuevos.Elem(i);
        // Only the value addresses are taken over. The editors were not rebuilt, so the widget
        // pointers in `p` must stay.
        p.valor_real = n.valor_real;
        p.valor_entero = n.valor_entero;
        p.valor_sino = n.valor_sino;
        p.valor_corto = n.valor_corto;
    }
    return true;
}

bool TFrame_Proyecciones::Lee(int& datum)
{
    const int elegido = Lee_Combo_Datums(*combo_datums_);
    DString error;
    if (!Lee_Parametros(error)) {
        ui::Caja_Mensaje(error.c_str(), IdiomaGPS.Texto(1), 16, this);
        return false;
    }
    // Handed over only now, so that a refused parameter leaves the caller's datum as it was.
    datum = elegido;
    DString texto;
    proyeccion_->Escribe_Texto(texto);
    // The accepted projection becomes the one Inicializa offers to the next undefined holder.
    ConfigGPS->Default_Projection.Pon(texto);
    return true;
}
