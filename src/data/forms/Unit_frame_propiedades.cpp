/*
 * Shows the fields of one element as rows of name and value, and lets the user edit, paste, expand
 * groups and step to sibling elements. Rellena rebuilds everything from elemento_: it collects the
 * rows, gives them to the model, then sets heights, name bar, navigation and menu. Rows of closed
 * groups remain in the model with height 0, so alturas_ must stay parallel to the model's rows.
 * Mouse and keys reach the grid through eventFilter, which hands editing to editores_;
 * Guarda_Valor and Guarda_Posicion write to the element. Editors are closed before the shown
 * element changes.
 */
#include "data/forms/Unit_frame_propiedades.h"

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Punt_coords.h"
#include "coords/Unidades.h"
#include "data/Catalogo_campos.h"
#include "data/Elemento_gps.h"
#include "data/forms/Campos_expandibles.h"
#include "data/forms/Editores_propiedades.h"
#include "data/forms/Listas_propiedades.h"
#include "drawing/Idc_coord.h"
#include "data/forms/Modelo_propiedades.h"
#include "data/forms/Pinta_propiedades.h"
#include "drawing/Cache_bmp.h"
#include "platform/ui/Mensajes_ventana.h"
#include "tracks/Vol_gps.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSlider>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int Altura_Defecto = 18;
constexpr int Ancho_Nombres_Defecto = 128;
constexpr int Alto_Panel_Nom = 20;

QString Q(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

QString Q(const DString& t)
{
    return QString::fromUtf8(t.c_str());
}

DString D(const QString& t)
{
    return DString(t.toUtf8().constData());
}

// For these fields Rellena also keeps the value as an integer in the row, beside its text.
bool Es_Campo_Estilo(int id)
{
    return id == 175 || id == 1110 || id == 1111 || id == 2305 || id == 2317;
}

} // namespace

// Builds the name bar with its navigation panel, the grid and the popup menu, then fills the frame
// in its state without an element.
TFrame_Propiedades::TFrame_Propiedades(QWidget* padre) : TFramePropiedadesBase(padre)
{
    setObjectName("TFrame_Propiedades");
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    panel_nom_ = new QWidget(this);
    panel_nom_->setObjectName("PanelNom");
    panel_nom_->setFixedHeight(Alto_Panel_Nom);
    panel_nom_->setAutoFillBackground(true);
    auto* ln = new QHBoxLayout(panel_nom_);
    ln->setContentsMargins(4, 0, 0, 0);
    ln->setSpacing(0);
    nombre_ = new QLabel(panel_nom_);
    nombre_->setObjectName("LabelNom");
    ln->addWidget(nombre_, 1);
    auto* nav = new QWidget(panel_nom_);
    nav->setObjectName("PanelNavegacion");
    nav->setFixedWidth(120);
    auto* lnav = new QHBoxLayout(nav);
    lnav->setContentsMargins(0, 0, 0, 0);
    bot_izq_ = new QToolButton(nav);
    bot_izq_->setObjectName("BotIzq");
    bot_izq_->setArrowType(Qt::LeftArrow);
    bot_izq_->setFixedSize(20, 15);
    panel_nav_ = new QLabel(nav);
    panel_nav_->setObjectName("PanelNav");
    panel_nav_->setAlignment(Qt::AlignCenter);
    // A label has no click signal, so the frame watches for the mouse release in eventFilter.
    panel_nav_->installEventFilter(this);
    bot_der_ = new QToolButton(nav);
    bot_der_->setObjectName("BotDer");
    bot_der_->setArrowType(Qt::RightArrow);
    bot_der_->setFixedSize(20, 15);
    lnav->addWidget(bot_izq_);
    lnav->addWidget(panel_nav_, 1);
    lnav->addWidget(bot_der_);
    ln->addWidget(nav);
    l->addWidget(panel_nom_);
    connect(bot_izq_, &QToolButton::clicked, this, [this] { BotIzqClick(); });
    connect(bot_der_, &QToolButton::clicked, this, [this] { BotDerClick(); });

    grid_ = new QTableView(this);
    grid_->setObjectName("StringGridProps");
    modelo_ = new TModeloPropiedades(grid_);
    grid_->setModel(modelo_);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    // Lets rows and columns take the exact sizes set here; the style's own minimum could otherwise
    // push small ones up.
    grid_->verticalHeader()->setMinimumSectionSize(1);
    grid_->verticalHeader()->setDefaultSectionSize(Altura_Defecto);
    grid_->horizontalHeader()->setMinimumSectionSize(1);
    // The value column takes the rest of the width.
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(0, Ancho_Nombres_Defecto);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid_->setWordWrap(true);
    grid_->setMouseTracking(true);
    grid_->setContextMenuPolicy(Qt::DefaultContextMenu);
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    // The delegate gets functions instead of values, so it reads the current element, marker,
    // night setting and font at each painting. This matters because the bold font is set just
    // below and the marker only with the first element.
    TConsultaPintado consulta;
    consulta.elemento_valido = [this] { return Elemento_Existe(); };
    consulta.editable = [this](int id) { return elemento_ && elemento_->Campo_Editable(id); };
    consulta.marca = [this] { return marca_modificable_; };
    consulta.noche = [] { return Config_Base().Vision_Nocturna.Valor(); };
    consulta.negrita = [this] { return negrita_; };
    grid_->setItemDelegate(new TDelegadoPropiedades(*modelo_, std::move(consulta), grid_));
    negrita_ = grid_->font();
    negrita_.setWeight(QFont::Bold);
    l->addWidget(grid_);
    // Takes the space left over when Ajusta_Altura makes the grid shorter than the frame.
    l->addStretch(1);
    // The selection model exists since setModel above. Setting another model would replace it and
    // leave this connection on the old one.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { Notifica_Uso(); });

    menu_ = new QMenu(this);
    menu_->setObjectName("PopupMenuProps");
    menu_export_web_ = menu_->addAction(QString(), this, [this] { MenuExportWEBClick(); });
    menu_predeterminar_ = menu_->addAction(QString(), this, [this] { MenuPredeterninarClick(); });
    menu_view_explorer_ = menu_->addAction(QString(), this, [this] { MenuViewExplorerClick(); });
    menu_copy_ = menu_->addAction(QString(), this, [this] { MenuCopyClick(); });
    menu_paste_ = menu_->addAction(QString(), this, [this] { MenuPasteClick(); });
    menu_export_web_->setObjectName("MenuExportWEB");
    menu_predeterminar_->setObjectName("MenuPredeterninar");
    menu_view_explorer_->setObjectName("MenuViewExplorer");
    menu_copy_->setObjectName("MenuCopy");
    menu_paste_->setObjectName("MenuPaste");

    editores_ = std::make_unique<TEditoresPropiedades>(*this);
    Aplica_Colores();
    Rellena(-1);
}

// Defined here, where TEditoresPropiedades is a complete type, as its owner needs that to destroy
// it.
TFrame_Propiedades::~TFrame_Propiedades() = default;

// --- What the main window asks ---

void TFrame_Propiedades::Pon_Elemento(TElementoGPS* elemento, TVisor_ZarvoGPS* visor, bool externo)
{
    // Closes the editors while elemento_ is still the element they were opened for.
    Oculta_Editores();
    elemento_ = elemento;
    visor_ = visor;
    externo_ = externo;
    editores_->elemento_editando = nullptr;
    editores_->fila_editada = -1;
    redimensionando_ = false;
    // The marker bitmap is looked up until it is found, then kept for later elements.
    if (!marca_modificable_) {
        TStringNomFitx marca;
        marca.Pon_Dir_Nombre(TCacheBMP::Carpeta_Simbolos().c_str(), "internal/modif.bmp");
        marca_modificable_ = CacheBMP().Busca_o_Carga(marca);
    }
    Rellena(-1);
    // Until this is set, Cambia_Elemento ignores its calls, so Pon_Elemento has to come first.
    inicializado_ = true;
}

void TFrame_Propiedades::Cambia_Elemento(TElementoGPS* elemento)
{
    if (!inicializado_ || !elemento || elemento == elemento_) return;
    // Cleared before the editors close: if closing one leads to Guarda_Valor or Guarda_Posicion,
    // they find no element and write nothing.
    elemento_ = nullptr;
    Oculta_Editores();
    elemento_ = elemento;
    Rellena(-1);
}

void TFrame_Propiedades::Actualiza()
{
    Oculta_Editores();
    Rellena(-1);
}

void TFrame_Propiedades::Olvida_Elemento()
{
    Oculta_Editores();
    elemento_ = nullptr;
    Rellena(-1);
}

void TFrame_Propiedades::Edita_Campo_Id(int id, bool foco)
{
    const int fila = Fila_Campo(id);
    // isHidden tells whether the grid itself was hidden, so this also works while the window
    // around it is not on screen. The row's group is opened before the editor, which needs a
    // visible cell.
    if (fila >= 0 && !grid_->isHidden()) {
        Pon_Fila_Actual(fila);
        Muestra_Fila(fila);
        editores_->Edita_Campo(fila, false, QChar(), foco);
    }
}

bool TFrame_Propiedades::Texto_Ayuda(DString& texto, QWidget* control)
{
    texto = "";
    if (control == grid_ || control == grid_->viewport()) {
        // posicion_raton_ is in viewport coordinates, from the last mouse move or tooltip event.
        // Only the name column has a help text.
        const QModelIndex i = grid_->indexAt(posicion_raton_);
        if (i.isValid() && i.column() == 0) {
            QString n = modelo_->Fila(i.row())->nombre;
            // Drops the four characters of the group mark: "[*] Style" gives "Style".
            if (n.startsWith(QLatin1Char('['))) n = n.mid(4);
            texto = D(n);
        }
    }
    return true;
}

// --- Docking messages ---

void TFrame_Propiedades::Recoloca()
{
    Aplica_Colores();
    update();
}

int TFrame_Propiedades::Acepta_OK()
{
    // Returns 0 when there is no element or Valida passes, and 1 when it fails. The failure counts
    // even without an error text; the text only decides whether a message appears.
    if (!elemento_) return 0;
    DString error;
    if (elemento_->Valida(error)) return 0;
    if (!error.Es_Vacia()) Mensaje_Estilo(error.c_str(), Titulo_Mensajes(), Estilo_Error);
    return 1;
}

void TFrame_Propiedades::Recolorea(bool colores_planos)
{
    // Flat colours paint the name bar and grid white whatever the night setting says; the other
    // case goes back to Aplica_Colores.
    if (!colores_planos) {
        Aplica_Colores();
        return;
    }
    QPalette p = panel_nom_->palette();
    p.setColor(QPalette::Window, Qt::white);
    panel_nom_->setPalette(p);
    QPalette g = grid_->palette();
    g.setColor(QPalette::Base, Qt::white);
    g.setColor(QPalette::Window, Qt::white);
    grid_->setPalette(g);
    grid_->setGridStyle(Qt::SolidLine);
}

void TFrame_Propiedades::Al_Salir()
{
    // A pending edit box is stored only through its own exit, into its own element.
}

// --- Rows ---

void TFrame_Propiedades::Rellena(int fila)
{
    // Rebuilds all rows; fila is the row to make current afterwards, or -1 for none. Row numbers
    // from before the call hold only if the element still returns the same fields.
    campos_.Vacia();
    alturas_.clear();
    std::vector<TFilaPropiedad> filas;
    if (!elemento_) {
        modelo_->Pon_Filas({});
        panel_nav_->parentWidget()->hide();
        nombre_->clear();
        grid_->hide();
        Prepara_Menu();
        return;
    }
    elemento_->Retorna_Campos(campos_);
    grid_->setVisible(campos_.Num() > 0);
    // Becomes 1 as soon as one top-level field is a group. Plain names are then indented to line
    // up with the group names behind their marks.
    int nivel = 0;
    for (int i = 0; i < campos_.Num(); i++)
        if (campos_.Existe(i) && campos_.Elem(i).Subcampos()) nivel = 1;
    // The rows are collected first, then handed to the model at once.
    std::vector<TFilaPropiedad> nuevas;
    std::vector<int> alturas;
    // A lambda cannot name itself, so it receives itself as self to recurse into subfields. Every
    // subfield gets a row, visible or not, which lets Expande_Fila and Contrae_Fila work by
    // changing heights alone.
    auto anyade = [&](auto&& self, int n, const TCampos& lista, bool visible) -> void {
        for (int i = 0; i < lista.Num(); i++) {
            if (!lista.Existe(i)) continue;
            const TDatosCampo& d = lista.Elem(i);
            const bool grupo = d.Subcampos() != nullptr;
            // The open state is kept by field id outside this frame, so a group opened for one
            // element is also open for the next.
            const bool expandido = grupo && TCamposExpandibles::Contiene(d.id);
            TFilaPropiedad f;
            f.id = d.id;
            DString nombre;
            Retorna_Nombre_Campo(d.id, nombre);
            // With groups present a top-level group reads "[*] Name" and a plain field has four
            // spaces. Children start at level 2, so they have eight. Expande_Fila and Contrae_Fila
            // recognise rows by these spaces, so the indentation must not be changed alone.
            f.nombre = QString(4 * (grupo ? n - 1 : n), QLatin1Char(' ')) +
                       (grupo ? (expandido ? QStringLiteral("[+] ") : QStringLiteral("[*] ")) : QString()) + Q(nombre);
            TValCampo v;
            elemento_->Retorna_Val_Campo_Global(d.id, v, false, true);
            f.valor = Q(v.texto);
            // A value without its own data pointer passes its icon in the same place.
            f.dato = v.dato ? v.dato : static_cast<void*>(v.icono);
            f.imagen = v.icono;
            if (Es_Campo_Estilo(d.id)) f.entero = v.Entero();
            nuevas.push_back(f);
            alturas.push_back(visible ? Altura_Fila(d.id) : 0);
            // Children are visible only if the group is open and so are the groups around it.
            if (grupo) self(self, n + 1, *d.Subcampos(), visible && expandido);
        }
    };
    anyade(anyade, nivel, campos_, true);
    modelo_->Pon_Filas(std::move(nuevas));
    // Sized before the loop because Pon_Altura ignores rows beyond the end of alturas_. The model
    // already has the new rows here, so the grid can hide them and set their heights.
    alturas_.assign(alturas.size(), 0);
    for (size_t i = 0; i < alturas.size(); i++) Pon_Altura(int(i), alturas[i]);
    // Comes after the heights, since it measures only the rows that are shown.
    Ajusta_Ancho_Nombres();

    DString nombre;
    elemento_->Retorna_Nombre(nombre);
    // An element without a name shows the name of its file.
    if (nombre.Es_Vacia()) nombre = elemento_->fichero.Nombre();
    nombre_->setText(Q(nombre));
    if (fila >= 0 && fila < Num_Filas()) {
        Pon_Fila_Actual(fila);
        Muestra_Fila(fila);
    }
    Navegacion();
    Ajusta_Altura();
    // Comes after the row selection because the paste entry depends on the current row.
    Prepara_Menu();
    Notifica_Uso();
}

// Keeps alturas_ and the grid in step. Height 0 means hidden, so other code must set heights
// through here and not on the grid.
void TFrame_Propiedades::Pon_Altura(int fila, int altura)
{
    if (fila < 0 || fila >= int(alturas_.size())) return;
    alturas_[size_t(fila)] = altura;
    grid_->setRowHidden(fila, altura == 0);
    if (altura > 0) grid_->setRowHeight(fila, altura);
}

int TFrame_Propiedades::Num_Filas() const
{
    return modelo_->rowCount();
}

// Gives the first row with that id, or -1. Rows of closed groups are found too, which is why
// Edita_Campo_Id calls Muestra_Fila afterwards.
int TFrame_Propiedades::Fila_Campo(int id) const
{
    for (int i = 0; i < Num_Filas(); i++)
        if (modelo_->Fila(i)->id == id) return i;
    return -1;
}

int TFrame_Propiedades::Campo_Fila(int fila) const
{
    const TFilaPropiedad* f = modelo_->Fila(fila);
    return f ? f->id : -1;
}

DString TFrame_Propiedades::Nombre_Fila(int fila) const
{
    const TFilaPropiedad* f = modelo_->Fila(fila);
    return f ? D(f->nombre) : DString();
}

DString TFrame_Propiedades::Valor_Fila(int fila) const
{
    const TFilaPropiedad* f = modelo_->Fila(fila);
    return f ? D(f->valor) : DString();
}

int TFrame_Propiedades::Altura_Visible(int fila) const
{
    return fila >= 0 && fila < int(alturas_.size()) ? alturas_[size_t(fila)] : 0;
}

int TFrame_Propiedades::Fila_Actual() const
{
    const QModelIndex i = grid_->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TFrame_Propiedades::Pon_Fila_Actual(int fila)
{
    if (fila < 0 || fila >= Num_Filas()) return;
    // Uses column 1, the value cell; the selection still covers the whole row.
    grid_->setCurrentIndex(modelo_->index(fila, 1));
}

int TFrame_Propiedades::Altura_Fila(int id) const
{
    // Heights in pixels. The listed ids are settled before the unit type is looked at; after them,
    // unit type 19 gives 32, or 40 for id 903, and the rest get the default of 18.
    switch (id) {
    case 113: return 80;
    case 837:
    case 2202:
    case 2203: return 200;
    case 1109:
    case 1110: return 30;
    case 2305:
    case 2306: return 40;
    case 2403: return 130;
    default: break;
    }
    if (Retorna_Tipo_Unidad_Campo(id) == 19) return id == 903 ? 40 : 32;
    return Altura_Defecto;
}

void TFrame_Propiedades::Expande_Fila(int fila)
{
    for (int i = fila + 1; i < Num_Filas(); i++) {
        const TFilaPropiedad* f = modelo_->Fila(i);
        // Three spaces are enough to continue, so plain top-level rows with four are passed too
        // and simply get the height they already have. The loop stops at the next name that starts
        // with a group mark.
        if (!f->nombre.startsWith(QLatin1String("   "))) break;
        Pon_Altura(i, Altura_Fila(f->id));
    }
    // Muestra_Fila may pass a plain row, which has no mark to change and no state to record.
    if (const TFilaPropiedad* f = modelo_->Fila(fila); f && f->nombre.startsWith(QLatin1Char('['))) {
        QString n = f->nombre;
        n[1] = QLatin1Char('+');
        modelo_->Pon_Nombre(fila, n);
        TCamposExpandibles::Anyade(f->id);
    }
    Ajusta_Ancho_Nombres();
    Coloca_Editores();
}

void TFrame_Propiedades::Contrae_Fila(int fila)
{
    for (int i = fila + 1; i < Num_Filas(); i++) {
        // Plain children of a top-level group start with eight spaces and plain top-level rows
        // with four. Testing for five keeps the latter from being hidden with the group.
        if (!modelo_->Fila(i)->nombre.startsWith(QLatin1String("     "))) break;
        Pon_Altura(i, 0);
    }
    if (const TFilaPropiedad* f = modelo_->Fila(fila); f && f->nombre.size() > 1) {
        QString n = f->nombre;
        n[1] = QLatin1Char('*');
        modelo_->Pon_Nombre(fila, n);
        TCamposExpandibles::Quita(f->id);
    }
    Coloca_Editores();
}

void TFrame_Propiedades::Muestra_Fila(int fila)
{
    // Row 0 has nothing above it to open. For other rows the search goes up to the nearest row
    // with a height, which for a hidden child is the head of its group: with a closed group at row
    // 4 and children 5 to 7, row 7 passes 6 and 5 and expands 4.
    if (fila <= 0) return;
    int r = fila - 1;
    while (r > 0 && Altura_Visible(r) == 0) r--;
    Expande_Fila(r);
}

// --- Name bar and navigation ---

DString TFrame_Propiedades::Texto_Nombre() const
{
    return D(nombre_->text());
}

DString TFrame_Propiedades::Texto_Navegacion() const
{
    return D(panel_nav_->text());
}

bool TFrame_Propiedades::Navegacion_Visible() const
{
    // Asks whether the panel itself was hidden, so the answer does not depend on the window being
    // on screen.
    return !panel_nav_->parentWidget()->isHidden();
}

// Without an element or a parent the list is left as it came, so callers pass an empty one.
void TFrame_Propiedades::Hijos_Padre(VectorP<TElementoGPS>& hijos)
{
    if (TElementoGPS* padre = elemento_ ? elemento_->Retorna_Padre() : nullptr) padre->Retorna_Hijos(hijos);
}

namespace {
// Compares addresses: it looks for this very element, not for one with equal contents.
int Posicion(const VectorP<TElementoGPS>& hijos, const TElementoGPS* e)
{
    for (int i = 0; i < hijos.Num(); i++)
        if (hijos.Existe(i) && &hijos.Elem(i) == e) return i;
    return -1;
}
} // namespace

void TFrame_Propiedades::Navegacion()
{
    QWidget* panel = panel_nav_->parentWidget();
    TElementoGPS* padre = elemento_ ? elemento_->Retorna_Padre() : nullptr;
    if (!padre) {
        panel->hide();
        return;
    }
    int i = padre->Indice_Hijo(elemento_);
    const int n = padre->Num_Hijos();
    // When the parent does not give an index, the element is searched in the list of children. The
    // limit of 10000 keeps this linear search away from very large parents, whose panel is then
    // hidden.
    if (i < 0 && n > 0 && n < 10000) {
        VectorP<TElementoGPS> hijos(1000, 1000, false);
        padre->Retorna_Hijos(hijos);
        if (hijos.Num() > 1) i = Posicion(hijos, elemento_);
    }
    if (i >= 0 && n >= 1) {
        // The label counts from one: index 0 of 5 shows "1/5", with the left button disabled.
        panel_nav_->setText(QStringLiteral("%1/%2").arg(i + 1).arg(n));
        bot_izq_->setEnabled(i > 0);
        bot_der_->setEnabled(i < n - 1);
        panel->show();
    } else {
        panel->hide();
    }
}

void TFrame_Propiedades::Ve_A_Hijo(TElementoGPS* hijo)
{
    Oculta_Editores();
    // Set before the viewer is called, so if selecting the child leads back to Cambia_Elemento,
    // that call sees the same element and returns.
    elemento_ = hijo;
    if (visor_) {
        visor_->Pon_Objeto_Seleccionado(hijo);
        visor_->Ejecuta_Comanda_Elemento(123, hijo, 1, nullptr);
    }
    Rellena(-1);
}

void TFrame_Propiedades::BotIzqClick()
{
    // The list is fetched again at each click, since the children may have changed since the
    // buttons were enabled.
    VectorP<TElementoGPS> hijos(100, 100, false);
    Hijos_Padre(hijos);
    const int i = Posicion(hijos, elemento_);
    if (i > 0 && hijos.Existe(i - 1)) Ve_A_Hijo(&hijos.Elem(i - 1));
}

void TFrame_Propiedades::BotDerClick()
{
    VectorP<TElementoGPS> hijos(100, 100, false);
    Hijos_Padre(hijos);
    const int i = Posicion(hijos, elemento_);
    // The test for i >= 0 matters: an element not found gives -1, and i + 1 would then jump to the
    // first child.
    if (i >= 0 && i < hijos.Num() - 1 && hijos.Existe(i + 1)) Ve_A_Hijo(&hijos.Elem(i + 1));
}

void TFrame_Propiedades::PanelNavClick()
{
    VectorP<TElementoGPS> hijos(100, 100, false);
    Hijos_Padre(hijos);
    if (hijos.Num() <= 1) return;
    DString pregunta;
    // Asks for the index counted from zero, so the element labelled "1/5" is number 0.
    pregunta.Formatea("Itroduce element #, (from 0 to %d)", hijos.Num() - 1);
    DString respuesta;
    if (!Pregunta_Texto(pregunta.c_str(), IdiomaGPS.Texto(1), respuesta)) return;
    bool ok = false;
    const int i = Q(respuesta).trimmed().toInt(&ok);
    // toInt clears ok for an empty or non-numeric answer, and numbers out of range are dropped as
    // well, so a wrong entry leaves the element unchanged.
    if (ok && i >= 0 && i < hijos.Num() && hijos.Existe(i)) Ve_A_Hijo(&hijos.Elem(i));
}

void TFrame_Propiedades::Ajusta_Altura()
{
    // Each shown row adds one pixel for its grid line, hidden rows add nothing: heights 18, 0 and
    // 40 give 3 + 19 + 41 = 63. The sum is capped at the room below the name bar, and a very small
    // frame gives 0 instead of a negative height.
    int h = 3;
    for (int a : alturas_) h += a + (a > 0 ? 1 : 0);
    grid_->setFixedHeight(std::max(0, std::min(h, height() - panel_nom_->height())));
}

// --- Name column width ---

int TFrame_Propiedades::Ancho_Nombres() const
{
    return grid_->columnWidth(0);
}

void TFrame_Propiedades::Ajusta_Ancho_Nombres()
{
    // The name column widens to its longest shown name, leaving the values at least a
    // third of the grid; it never narrows below the user's width or the default.
    // Group rows ("[*] ", "[+] ") are drawn in bold.
    const QFontMetrics fm(grid_->font()), fm_grupo(negrita_);
    int ancho = 0;
    for (int f = 0; f < Num_Filas(); f++) {
        if (alturas_[size_t(f)] <= 0) continue;
        const QString& n = modelo_->Fila(f)->nombre;
        ancho = std::max(ancho, (n.startsWith(QLatin1Char('[')) ? fm_grupo : fm).horizontalAdvance(n));
    }
    constexpr int margen = 8; // the name is drawn 2 pixels in, and a gap before the divider
    // With a viewport 300 wide the cap is 200: a name of 150 pixels asks for 158 and gets it, one
    // of 230 is held at 200. With a viewport 150 wide two thirds would be 100, so the default of
    // 128 is the cap.
    const int tope = std::max(Ancho_Nombres_Defecto, grid_->viewport()->width() * 2 / 3);
    const int nuevo = std::min(ancho + margen, tope);
    if (nuevo > Ancho_Nombres()) grid_->setColumnWidth(0, nuevo);
}

void TFrame_Propiedades::Raton_Pulsado(const QPoint& punto, Qt::MouseButton boton)
{
    if (boton != Qt::LeftButton) return;
    const int borde = Ancho_Nombres();
    // The divider is caught on the two pixels left of it: with a width of 128, at x 126 and 127.
    // Raton_Movido uses the same test for the cursor, so both have to change together.
    if (punto.x() > borde - 3 && punto.x() < borde) {
        redimensionando_ = true;
        return;
    }
    const int fila = grid_->rowAt(punto.y());
    if (fila < 0) return;
    if (punto.x() < borde) {
        const QString& n = modelo_->Fila(fila)->nombre;
        // The first 20 pixels of a group row act as its button. The else is needed because n
        // refers to the model's name, whose mark may already read "[+]" after expanding; a
        // separate second test could close the group at once.
        if (punto.x() < 20 && n.startsWith(QLatin1String("[*]"))) Expande_Fila(fila);
        else if (punto.x() < 20 && n.startsWith(QLatin1String("[+]"))) Contrae_Fila(fila);
    }
    Pon_Fila_Actual(fila);
}

void TFrame_Propiedades::Raton_Movido(const QPoint& punto, Qt::MouseButtons botones)
{
    posicion_raton_ = punto;
    const int borde = Ancho_Nombres();
    // The button is checked besides the flag, so a release that was not seen here does not leave
    // the divider following the mouse.
    if (!redimensionando_ || !(botones & Qt::LeftButton)) {
        const bool en_borde = punto.x() > borde - 3 && punto.x() < borde;
        grid_->viewport()->setCursor(en_borde ? Qt::SplitHCursor : Qt::ArrowCursor);
        return;
    }
    // Keeps more than 10 pixels for each side, so neither column can be dragged away.
    if (punto.x() > 10 && punto.x() < grid_->width() - 10) {
        grid_->setColumnWidth(0, punto.x());
        Coloca_Editores();
    }
}

void TFrame_Propiedades::Raton_Soltado()
{
    redimensionando_ = false;
}

void TFrame_Propiedades::Coloca_Editores()
{
    // Called after the divider, the rows or the frame have moved, so an open editor stays over its
    // cell.
    editores_->Coloca();
    Ajusta_Altura();
}

// --- Write-back ---

void TFrame_Propiedades::Guarda_Valor(int id, TValCampo& valor)
{
    // valor arrives in the user's units and is converted in place below, so the same object must
    // not be passed in twice.
    if (!elemento_) return;
    TValCampo anterior;
    elemento_->Retorna_Val_Campo_Global(id, anterior, false, false);
    // Recorded before the assignment, while the element still holds the old value, and only when
    // the text differs, so confirming an unchanged value leaves no undo step.
    if (!(anterior.texto == valor.texto) && visor_) visor_->Undo_Elementos.Registra_Valor_Campo(elemento_, id);
    // In the unit the row shows, which may be the field's own (the reload period's minutes).
    valor.valor = TUnidades::Convierte_de_Usuario(valor.valor, Retorna_Tipo_Unidad_Campo(id), Retorna_Unidad_Campo(id));
    DString error;
    if (!elemento_->Asigna_Val_Campo(id, valor, error) && !error.Es_Vacia())
        Mensaje_Estilo(error.c_str(), Titulo_Mensajes(), Estilo_Error);
}

// Writes through the pointer that the field value gives to the position, not through
// Asigna_Val_Campo, so it has to mark the element modified itself. A field without such a pointer
// returns false.
bool TFrame_Propiedades::Guarda_Posicion(int id, const TPuntoCoord& posicion)
{
    if (!elemento_) return false;
    TValCampo v;
    elemento_->Retorna_Val_Campo_Global(id, v, false, false);
    if (!v.dato) return false;
    *static_cast<TPuntoCoord*>(v.dato) = posicion;
    elemento_->Marca_Modificado();
    return true;
}

bool TFrame_Propiedades::Permiso_Edicion(int id)
{
    if (!elemento_ || !elemento_->Campo_Editable(id)) return false;
    // In security state 2 only a track can be edited, and only with a viewer to ask the user for
    // confirmation. Other states need no question.
    if (elemento_->Estado_Seguridad() != 2) return true;
    auto* track = dynamic_cast<TVolGPS*>(elemento_);
    if (!track || !visor_ || !visor_->Confirma_Modificar_Firmado(track, false)) return false;
    // Lifted after the user agrees and before the edit is allowed to go on.
    elemento_->Anula_Seguridad(2);
    return true;
}

void TFrame_Propiedades::Edita_Campo(int fila, bool tecleado, QChar caracter, bool foco)
{
    editores_->Edita_Campo(fila, tecleado, caracter, foco);
}

QWidget* TFrame_Propiedades::Editor_Abierto() const
{
    return editores_->Abierto();
}

void TFrame_Propiedades::Oculta_Editores()
{
    // The check allows calls made before the constructor has created the editors.
    if (editores_) editores_->Oculta();
}

bool TFrame_Propiedades::Elemento_Existe()
{
    if (!elemento_) return false;
    // An external element, or one shown without a viewer, cannot be looked up and counts as
    // existing. The delegate asks this while painting, so elemento_ may become null between two
    // events and handlers have to test it.
    if (externo_ || !visor_ || visor_->Contiene_Elemento(elemento_)) return true;
    // The element was deleted: the grid forgets it.
    elemento_ = nullptr;
    return false;
}

// --- Popup menu ---

void TFrame_Propiedades::Prepara_Menu()
{
    menu_export_web_->setText(Q(IdiomaMenu.Texto(Texto_Menu_Exporta_Web)));
    menu_predeterminar_->setText(Q(IdiomaGPS.Texto(53)));
    menu_view_explorer_->setText(Q(IdiomaGPS.Texto(181)));
    menu_copy_->setText(Q(IdiomaWindows.Texto(24)));
    menu_paste_->setText(Q(IdiomaWindows.Texto(26)));
    // Without an element these three entries are hidden before anything is asked of it.
    if (!elemento_) {
        menu_predeterminar_->setVisible(false);
        menu_paste_->setVisible(false);
        menu_view_explorer_->setVisible(false);
        return;
    }
    menu_predeterminar_->setVisible(elemento_->Admite_Predeterminado());
    // Paste depends on the current row, so the menu is prepared again each time it opens.
    const int id = Campo_Fila(Fila_Actual());
    menu_paste_->setVisible(id >= 0 && elemento_->Campo_Editable(id));
    menu_paste_->setEnabled(!QApplication::clipboard()->text().isEmpty());
    menu_view_explorer_->setVisible(!elemento_->fichero.Directorio().Es_Vacia());
}

void TFrame_Propiedades::MenuCopyClick()
{
    QApplication::clipboard()->setText(Q(Valor_Fila(Fila_Actual())));
}

void TFrame_Propiedades::MenuPasteClick()
{
    // Cuts very long clipboard text to 10000 characters before it is read as a value.
    const QString texto = QApplication::clipboard()->text().left(10000);
    const int fila = Fila_Actual();
    const int id = Campo_Fila(fila);
    // Permission is tested last because it may ask the user, and that should not happen when there
    // is nothing to paste.
    if (texto.isEmpty() || !elemento_ || id < 0 || !Permiso_Edicion(id)) return;
    if (Retorna_Tipo_Unidad_Campo(id) == 18) {
        TPuntoCoord leido;
        const QByteArray t = texto.trimmed().toUtf8();
        // Tries tab as the only separator first, then space, comma, semicolon or tab. Text that
        // fits neither leaves the position unchanged.
        if (!leido.Lee_Texto(t.constData(), "\t", 1) && !leido.Lee_Texto(t.constData(), " ,;\t", 1)) return;
        if (!Guarda_Posicion(id, leido)) return;
    } else {
        // Carries both the number read from the text and the text itself, so the field can take
        // the one it needs.
        TValCampo v(Lee_Numero_Punto(texto), texto.toUtf8().constData(), nullptr);
        Guarda_Valor(id, v);
    }
    // Passing the row makes it current again after the rebuild.
    Rellena(fila);
    if (visor_) {
        visor_->Repinta(&Modo_Repintado_Total);
        visor_->Actualiza_Vista(0, elemento_);
    }
}

void TFrame_Propiedades::MenuPredeterninarClick()
{
    if (elemento_) elemento_->Guarda_Predeterminado();
}

// --- Colours ---

void TFrame_Propiedades::Aplica_Colores()
{
    const bool noche = Config_Base().Vision_Nocturna.Valor();
    QPalette p = panel_nom_->palette();
    // By day the colours follow the application palette, except the grid background, which is
    // white.
    p.setColor(QPalette::Window, noche ? QColor(Qt::black) : QApplication::palette().button().color());
    p.setColor(QPalette::WindowText, noche ? QColor(Qt::white) : QApplication::palette().windowText().color());
    panel_nom_->setPalette(p);
    nombre_->setPalette(p);
    panel_nav_->setPalette(p);
    QPalette g = grid_->palette();
    g.setColor(QPalette::Base, noche ? Qt::black : Qt::white);
    g.setColor(QPalette::Text, noche ? QColor(Qt::white) : QApplication::palette().windowText().color());
    grid_->setPalette(g);
    // The delegate reads the night setting while painting, so the rows need a repaint for it to
    // show.
    grid_->viewport()->update();
}

// --- Events ---

void TFrame_Propiedades::Tecla_Grid(QKeyEvent* e)
{
    const int fila = Fila_Actual();
    const int k = e->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (fila >= 0) Edita_Campo(fila, false, QChar(), true);
        return;
    }
    const QString t = e->text();
    // A letter or digit opens the editor and is passed on as the first character typed, so it is
    // not lost.
    if (fila >= 0 && ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) && !t.isEmpty())
        Edita_Campo(fila, true, t[0], true);
}

bool TFrame_Propiedades::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == panel_nav_ && e->type() == QEvent::MouseButtonRelease) {
        PanelNavClick();
        return true;
    }
    if (objeto == grid_) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            const int key = k->key();
            const bool propia = key == Qt::Key_Return || key == Qt::Key_Enter ||
                                (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
            // Combinations with Ctrl or Alt are left to the grid, as are the arrows and other keys
            // not listed.
            if (propia && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                Tecla_Grid(k);
                return true;
            }
        }
        if (e->type() == QEvent::ContextMenu) {
            auto* c = static_cast<QContextMenuEvent*>(e);
            // The event position belongs to the grid, while rowAt expects viewport coordinates.
            const QPoint en_vista = grid_->viewport()->mapFrom(grid_, c->pos());
            const int fila = grid_->rowAt(en_vista.y());
            // The row under the pointer becomes current first, so Prepara_Menu and the menu's
            // actions refer to the row that was clicked.
            if (fila >= 0) Pon_Fila_Actual(fila);
            Prepara_Menu();
            menu_->popup(c->globalPos());
            return true;
        }
    }
    if (objeto == grid_->viewport()) {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            // The press is consumed, so the grid's own selection does not run: Raton_Pulsado
            // selects the row and the focus is set here.
            Raton_Pulsado(m->position().toPoint(), m->button());
            grid_->setFocus();
            return true;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            Raton_Movido(m->position().toPoint(), m->buttons());
            return true;
        }
        case QEvent::MouseButtonRelease: Raton_Soltado(); return true;
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(e);
            const int fila = grid_->rowAt(m->position().toPoint().y());
            if (fila >= 0 && m->button() == Qt::LeftButton) {
                Pon_Fila_Actual(fila);
                Edita_Campo(fila, false, QChar(), true);
            }
            return true;
        }
        case QEvent::ToolTip: {
            auto* h = static_cast<QHelpEvent*>(e);
            // The tooltip brings its own position, which Texto_Ayuda then uses to find the row.
            posicion_raton_ = h->pos();
            DString t;
            Texto_Ayuda(t, grid_);
            if (t.Es_Vacia()) QToolTip::hideText();
            else QToolTip::showText(h->globalPos(), Q(t), grid_->viewport());
            return true;
        }
        default: break;
        }
    }
    return TFramePropiedadesBase::eventFilter(objeto, e);
}

void TFrame_Propiedades::resizeEvent(QResizeEvent* evento)
{
    // The base class goes first; the editors and the grid height are then fitted to the new size.
    TFramePropiedadesBase::resizeEvent(evento);
    Coloca_Editores();
}

bool TFrame_Propiedades::event(QEvent* evento)
{
    // Takes just this one window message, whose first parameter goes to the editors; other events
    // follow the normal path.
    if (ui::TMensajeVentana* m = ui::Mensaje_De_Evento(evento); m && m->numero == Msg_Nombre_Despegue) {
        editores_->Nombre_Despegue(int(m->param1));
        return true;
    }
    return TFramePropiedadesBase::event(evento);
}
