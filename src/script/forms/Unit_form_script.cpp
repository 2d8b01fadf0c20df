/*
 * Shows a script in an editor window and runs it under a debugger, with breakpoints, variables and
 * the syntax tree. The text lives in the editor and is copied to documento before it is run,
 * parsed or saved. Parsing gives the tree and the statement starts where breakpoints can stand,
 * which the gutter draws and toggles. The debugger calls back through Sincroniza, Posta, Ejecuta,
 * Muestra_Pausa and Fin_Ejecucion, and the window follows with its state: 0 idle, 1 running, 2
 * paused. Closing or destroying the window has to end a run first.
 */
#include "script/forms/Unit_form_script.h"

#include "app/mainwindow/Pregunta_nombre_archivo.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/view/Servicio_intercambio.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "base/Temps.h"
#include "platform/ui/Aplicacion_ui.h"
#include "platform/ui/Caja_mensaje.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int Estilo_Error = 16, Estilo_Info = 64;
constexpr int Tipo_Dialogo_Script = 50;
// "Pentaloc": the notice that a run ended without error.
constexpr int Linea_Script_Terminado = 610;
// Markers are centred at x = 5 with a radius of at most 4, so they fit in this width.
constexpr int Ancho_Gutter = 12;
// Item data of the syntax tree: the node's start and end, whole 32-bit offsets.
constexpr int Rol_Inicio = Qt::UserRole, Rol_Fin = Qt::UserRole + 1;

const char* Titulo()
{
    return IdiomaGPS.Texto(1);
}

} // namespace

// --- Gutter ---

TGutterScript::TGutterScript(TForm_Script& form) : QWidget(&form), form_(form)
{
    setFixedWidth(Ancho_Gutter);
}

// Besides drawing, it stores in each marker the position that the mouse handlers test later, so a
// click is judged by the last painting.
void TGutterScript::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The gutter is a sibling of the editor's viewport: positions move by the offset between them.
    const int dy = form_.RichEditCode->viewport()->mapTo(&form_, QPoint(0, 0)).y() - mapTo(&form_, QPoint(0, 0)).y();
    form_.depurador.breakpoints.Recorre([&](int32_t offset, TDatosLinea& l) {
        // Moves the marker out of reach first: one scrolled out of sight would otherwise keep its
        // old place and still take clicks.
        l.x = l.y = -100;
        // Y_De_Offset counts from the top of the editor's viewport. If that lies at 42 in the
        // window and the gutter at 40, dy is 2, and a line centred at 30 is drawn at 32.
        const int y = form_.Y_De_Offset(offset) + dy;
        if (y < 0 || y > height()) return;
        l.x = 5;
        l.y = y;
        // Every place that can take a breakpoint gets a small blue dot; a breakpoint that is set
        // covers it with a larger red one.
        p.setBrush(Qt::blue);
        p.drawEllipse(QPoint(l.x, l.y), 2, 2);
        if (l.breakpoint) {
            p.setBrush(Qt::red);
            p.drawEllipse(QPoint(l.x, l.y), 4, 4);
        }
    });
}

namespace {

// The offset of the marker within 4 pixels (the sum of both distances) of the point, or -1.
int Marcador_En(TDatosLineasBreakpoints& b, QPoint p)
{
    int encontrado = -1;
    b.Recorre([&](int32_t offset, TDatosLinea& l) {
        // The first marker found wins. With one at (5, 32), a click at (7, 33) is at distance 3
        // and hits, while (7, 34) is at distance 4 and misses.
        if (encontrado < 0 && std::abs(l.x - p.x()) + std::abs(l.y - p.y()) < 4) encontrado = offset;
    });
    return encontrado;
}

} // namespace

// The press only remembers the marker; the breakpoint changes on release, so moving away before
// letting go cancels the click.
void TGutterScript::mousePressEvent(QMouseEvent* e)
{
    form_.depurador.breakpoints.pulsado = Marcador_En(form_.depurador.breakpoints, e->pos());
}

void TGutterScript::mouseReleaseEvent(QMouseEvent* e)
{
    auto& b = form_.depurador.breakpoints;
    const int offset = Marcador_En(b, e->pos());
    // The test for a negative offset is needed: a press and a release that both miss give -1 twice
    // and would look equal.
    if (offset >= 0 && offset == b.pulsado) {
        b.Alterna(offset);
        update();
    }
    b.pulsado = -1;
}

// --- Colouring ---

TColoreadoScript::TColoreadoScript(QTextDocument* documento) : QSyntaxHighlighter(documento) {}

// Colours one line at a time. Later formats replace earlier ones, so the order is words, numbers,
// strings and last comments: a keyword inside quotes ends up in the colour of the string. The
// block state carries an open comment on to the next line.
void TColoreadoScript::highlightBlock(const QString& texto)
{
    // The expressions are static so that they are built once and not for every line.
    static const QRegularExpression palabras(R"(\b(for|while|if|else|do|return|function)\b)");
    static const QRegularExpression numeros(R"(\b\d+(\.\d+)?\b|\b0x[0-9A-Fa-f]+\b)");
    static const QRegularExpression textos(R"("[^"]*"|'[^']*')");
    const auto colorea = [&](const QRegularExpression& re, const QTextCharFormat& f) {
        for (auto it = re.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            setFormat(int(m.capturedStart()), int(m.capturedLength()), f);
        }
    };
    QTextCharFormat clave, numero, cadena, comentario;
    clave.setForeground(Qt::darkBlue);
    clave.setFontWeight(QFont::Bold);
    numero.setForeground(Qt::darkMagenta);
    cadena.setForeground(Qt::darkRed);
    comentario.setForeground(Qt::darkGreen);
    colorea(palabras, clave);
    colorea(numeros, numero);
    colorea(textos, cadena);
    // Comments: "//" to the end of the line, "/* */" across lines.
    setCurrentBlockState(0);
    // Start of the open comment in this line, or -1 outside one. State 1 of the previous line
    // means that the comment goes on from column 0.
    int desde = previousBlockState() == 1 ? 0 : -1;
    for (int i = 0; i < texto.size(); i++) {
        if (desde >= 0) {
            if (texto.mid(i, 2) == "*/") {
                setFormat(desde, i + 2 - desde, comentario);
                desde = -1;
                i++;
            }
        } else if (texto.mid(i, 2) == "//") {
            setFormat(i, int(texto.size()) - i, comentario);
            // The state stays 0 here, since a line comment ends with its line.
            return;
        } else if (texto.mid(i, 2) == "/*") {
            desde = i++;
        }
    }
    if (desde >= 0) {
        setFormat(desde, int(texto.size()) - desde, comentario);
        // State 1 makes the highlighter go on with the following line as a comment.
        setCurrentBlockState(1);
    }
}

// --- The window ---

QToolButton* TForm_Script::Boton(const char* texto, void (TForm_Script::*manejador)())
{
    auto* b = new QToolButton(this);
    b->setText(texto);
    b->setObjectName(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(b, &QToolButton::clicked, this, [this, manejador] { (this->*manejador)(); });
    return b;
}

TForm_Script::TForm_Script(QWidget* padre) : QWidget(padre, Qt::Window)
{
    setObjectName("TForm_Script");
    BotRun = Boton("Run", &TForm_Script::BotRunClick);
    SpeedStep = Boton("Step", &TForm_Script::SpeedStepClick);
    BotPause = Boton("Pause", &TForm_Script::BotPauseClick);
    BotStop = Boton("Stop", &TForm_Script::BotStopClick);
    BotPlay = Boton("Play", &TForm_Script::BotPlayClick);
    BotAbrir = Boton("Open", &TForm_Script::BotAbrirClick);
    BotGuardar = Boton("Save", &TForm_Script::BotGuardarClick);
    BotGuardarComo = Boton("Save as", &TForm_Script::BotGuardarComoClick);
    BotNuevo = Boton("New", &TForm_Script::BotNuevoClick);
    // Keys of the debugger buttons, as in other debuggers' windows.
    BotRun->setShortcut(Qt::Key_F9);
    SpeedStep->setShortcut(Qt::Key_F8);
    BotPause->setShortcut(Qt::Key_F6);
    BotStop->setShortcut(Qt::Key_F2);
    BotPlay->setShortcut(Qt::Key_F7);
    // Run and Play are checkable to show a mode. A click flips the check by itself, and
    // Pon_Estado_Botones sets it again from the real state.
    BotRun->setCheckable(true);
    BotPlay->setCheckable(true);

    RichEditCode = new QPlainTextEdit(this);
    RichEditCode->setObjectName("RichEditCode");
    RichEditCode->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fija("Monospace");
    fija.setStyleHint(QFont::TypeWriter);
    RichEditCode->setFont(fija);
    RichEditCode->setContextMenuPolicy(Qt::CustomContextMenu);
    // The document becomes the highlighter's parent and deletes it.
    coloreado_ = new TColoreadoScript(RichEditCode->document());
    PaintBoxBreakpoints = new TGutterScript(*this);
    PaintBoxBreakpoints->setObjectName("PaintBoxBreakpoints");
    // The editor sends this signal when it scrolls or changes, which keeps the markers level with
    // their lines.
    connect(RichEditCode, &QPlainTextEdit::updateRequest, PaintBoxBreakpoints, [this] { PaintBoxBreakpoints->update(); });
    connect(RichEditCode, &QPlainTextEdit::textChanged, this, [this] {
        // Loading a text also fires textChanged; cargando_ keeps that from counting as an edit.
        if (!cargando_) documento.Marca_Modificado();
    });
    connect(RichEditCode, &QPlainTextEdit::customContextMenuRequested, this, &TForm_Script::Menu_Contextual);

    ListViewVars = new QTreeWidget(this);
    ListViewVars->setObjectName("ListViewVars");
    ListViewVars->setHeaderLabels({"Name", "Value"});
    ListViewVars->setRootIsDecorated(false);

    TreeView = new QTreeWidget(this);
    TreeView->setObjectName("TreeView");
    TreeView->setHeaderHidden(true);
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this] { TreeViewChange(); });
    BotVerArbol = new QPushButton("Tree", this);
    BotSyntaxHigh = new QPushButton("Syntax", this);
    BotVerArbol->setShortcut(Qt::Key_F5);
    connect(BotVerArbol, &QPushButton::clicked, this, [this] { BotVerArbolClick(); });
    connect(BotSyntaxHigh, &QPushButton::clicked, this, [this] { BotSyntaxHighClick(); });
    PanelDerecha = new QWidget(this);
    auto* derecha = new QVBoxLayout(PanelDerecha);
    derecha->setContentsMargins(0, 0, 0, 0);
    auto* botones_arbol = new QHBoxLayout;
    botones_arbol->addWidget(BotVerArbol);
    botones_arbol->addWidget(BotSyntaxHigh);
    derecha->addLayout(botones_arbol);
    derecha->addWidget(TreeView);

    auto* izquierda = new QWidget(this);
    auto* codigo = new QHBoxLayout;
    codigo->setSpacing(0);
    codigo->addWidget(PaintBoxBreakpoints);
    codigo->addWidget(RichEditCode);
    auto* vertical = new QVBoxLayout(izquierda);
    vertical->setContentsMargins(0, 0, 0, 0);
    vertical->addLayout(codigo, 3);
    vertical->addWidget(ListViewVars, 1);

    Splitter1 = new QSplitter(this);
    Splitter1->addWidget(izquierda);
    Splitter1->addWidget(PanelDerecha);
    Splitter1->setStretchFactor(0, 3);
    Splitter1->setStretchFactor(1, 1);

    auto* barra = new QHBoxLayout;
    for (QToolButton* b : {BotRun, SpeedStep, BotPause, BotStop, BotPlay, BotAbrir, BotGuardar, BotGuardarComo, BotNuevo})
        barra->addWidget(b);
    barra->addStretch();
    LabelDescripcion2 = new QLabel(this);
    ProgressBarProceso = new QProgressBar(this);
    ProgressBarProceso->hide();
    BotClose = new QPushButton("&Close", this);
    connect(BotClose, &QPushButton::clicked, this, &QWidget::close);
    auto* pie = new QHBoxLayout;
    pie->addWidget(LabelDescripcion2, 1);
    pie->addWidget(ProgressBarProceso, 1);
    pie->addWidget(BotClose);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(barra);
    todo->addWidget(Splitter1, 1);
    todo->addLayout(pie);

    TimerMonitorProc = new QTimer(this);
    TimerMonitorProc->setInterval(1000);
    connect(TimerMonitorProc, &QTimer::timeout, this, [this] { TimerMonitorProcTimer(); });
    // The timer runs for the whole life of the window and finds out at each tick whether there is
    // a script to report on.
    TimerMonitorProc->start();

    documento.fichero = "new.vmq";
    documento.Pon_Flag(Flag_Nuevo, true);
    resize(900, 600);
    // Has to come after all the widgets are made, because it sets nearly every button and the
    // editor.
    Pon_Estado_Botones(0);
    Pon_Caption();
}

TForm_Script::~TForm_Script()
{
    // The script thread may wait for this thread: the run ends with the events turning.
    if (depurador.Ejecutando()) {
        // Set before the stop, so that Fin_Ejecucion, arriving while the loop below turns the
        // events, shows no message and does not touch the window.
        destruyendo_ = true;
        depurador.Stop();
        while (depurador.Ejecutando()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

void TForm_Script::Abre_Editor(const char* fichero, TAForm_Pentaloc* propietario)
{
    // With a null owner the scripts run on their own, without a main window; see Ejecuta.
    propietario_ = propietario;
    // During a run the text must stay the one being executed, so the window is only brought to the
    // front.
    if (!depurador.Ejecutando()) {
        if (fichero && *fichero && Abre_Elemento(documento, fichero)) documento.Pon_Flag(Flag_Nuevo, false);
        Carga_Editor();
        PanelDerecha->show();
        Pon_Estado_Botones(0);
    }
    show();
    raise();
    activateWindow();
    RichEditCode->setFocus();
}

// Puts the document's text in the editor and parses it. The modified flag is cleared after the
// text is set, and the parse comes last because it reads the editor and renews the breakpoints. A
// file with a syntax error is therefore reported as soon as it is opened.
void TForm_Script::Carga_Editor()
{
    cargando_ = true;
    RichEditCode->setPlainText(QString::fromUtf8(documento.texto.c_str()));
    cargando_ = false;
    documento.Pon_Flag(Flag_Modificado, false);
    Pon_Caption();
    BotVerArbolClick();
}

void TForm_Script::Pon_Caption()
{
    setWindowTitle(QString("ZarvoScript Debugger ") + documento.fichero.Nombre().c_str());
}

void TForm_Script::Texto_A_Documento()
{
    documento.texto = RichEditCode->toPlainText().toUtf8().constData();
}

// Everything that depends on the state is set here, from the state and from whether Play is
// active. When paused in state 2 without Play, Run, Step, Play and Stop are enabled and Pause is
// not. The editor can be written to only in state 0, because the debugger's offsets refer to the
// text as it was started.
void TForm_Script::Pon_Estado_Botones(int estado)
{
    estado_ = estado;
    const bool play = depurador.Play_Activo();
    BotRun->setChecked(estado == 1);
    BotRun->setEnabled(estado != 1);
    SpeedStep->setEnabled(estado != 1 && !play);
    BotPlay->setChecked(play);
    BotPlay->setEnabled(estado != 1);
    BotPause->setEnabled(estado == 1 || play);
    BotStop->setEnabled(estado != 0);
    RichEditCode->setReadOnly(estado != 0);
    BotVerArbol->setEnabled(estado == 0);
    for (QToolButton* b : {BotAbrir, BotGuardar, BotGuardarComo, BotNuevo}) b->setEnabled(estado == 0);
}

int TForm_Script::Y_De_Offset(int32_t offset) const
{
    QTextCursor c(RichEditCode->document());
    // The offset is limited to the last valid position: a text of 10 characters has a
    // characterCount of 11, with the closing paragraph mark, and its last position is 10.
    c.setPosition(std::min<int>(offset, RichEditCode->document()->characterCount() - 1));
    return RichEditCode->cursorRect(c).center().y();
}

// Marks the span in red, its last character included; a negative start removes the mark. The mark
// is an extra selection, so neither the text nor the undo list changes, and each call replaces the
// mark before it.
void TForm_Script::Resalta_Texto(int32_t inicio, int32_t fin)
{
    QList<QTextEdit::ExtraSelection> marcas;
    if (inicio >= 0) {
        QTextEdit::ExtraSelection s;
        s.cursor = QTextCursor(RichEditCode->document());
        const int ultimo = RichEditCode->document()->characterCount() - 1;
        s.cursor.setPosition(std::min<int>(inicio, ultimo));
        // Position fin + 1 lies after the last character: 4 and 8 select five characters. At least
        // one is selected even if fin comes before inicio.
        s.cursor.setPosition(std::min<int>(std::max(fin + 1, inicio + 1), ultimo), QTextCursor::KeepAnchor);
        s.format.setForeground(Qt::red);
        s.format.setFontWeight(QFont::Bold);
        marcas.append(s);
        // A span out of sight is brought to the middle of the editor.
        const QRect r = RichEditCode->cursorRect(QTextCursor(s.cursor.document()->findBlock(std::min<int>(inicio, ultimo))));
        if (r.top() < 0 || r.bottom() > RichEditCode->viewport()->height()) {
            QTextCursor c(RichEditCode->document());
            c.setPosition(std::min<int>(inicio, ultimo));
            // centerCursor works on the editor's own cursor, so that one has to be moved first.
            RichEditCode->setTextCursor(c);
            RichEditCode->centerCursor();
        }
    }
    RichEditCode->setExtraSelections(marcas);
}

// Called at each pause, so the list keeps the values of the last pause while the script goes on.
void TForm_Script::Lista_Variables()
{
    ListViewVars->clear();
    if (!depurador.Script()) return;
    const auto& vars = depurador.Script()->Variables();
    for (int i = 0; i < vars.Num(); i++)
        new QTreeWidgetItem(ListViewVars, {QString::fromUtf8(vars.Elem(i).nombre.c_str()),
                                           QString::fromUtf8(vars.Elem(i).Texto().c_str())});
}

// --- Buttons ---

void TForm_Script::BotRunClick()
{
    Texto_A_Documento();
    depurador.Run(documento.texto.c_str());
}

void TForm_Script::SpeedStepClick()
{
    Texto_A_Documento();
    depurador.Step(documento.texto.c_str());
}

void TForm_Script::BotPauseClick()
{
    depurador.Pause();
    // The state is the same, but the buttons also depend on whether Play is active, which the call
    // above may have changed.
    Pon_Estado_Botones(estado_);
}

void TForm_Script::BotStopClick()
{
    depurador.Stop();
}

void TForm_Script::BotPlayClick()
{
    Texto_A_Documento();
    depurador.Play(documento.texto.c_str());
    // Play may not have started a run; only a real one switches the buttons to running.
    if (depurador.Ejecutando()) Pon_Estado_Botones(1);
}

void TForm_Script::BotAbrirClick()
{
    // The question that follows may save the document, so it needs the text now in the editor.
    // Cancelling it, or the file dialog, leaves everything as it is.
    Texto_A_Documento();
    if (!Pregunta_Guardar_Elemento(documento, true)) return;
    DString nombre;
    if (!Pregunta_Nombre_Archivo(Tipo_Dialogo_Script, nombre, Abrir_Uno, IdiomaGPS.Texto(180))) return;
    if (Abre_Elemento(documento, nombre.c_str())) {
        documento.Pon_Flag(Flag_Nuevo, false);
        Carga_Editor();
    }
}

void TForm_Script::BotGuardarClick()
{
    Texto_A_Documento();
    Guarda_Elemento(documento);
    // Saving can give the document another name, so the title is renewed.
    Pon_Caption();
}

void TForm_Script::BotGuardarComoClick()
{
    Texto_A_Documento();
    Guarda_Elemento_Como(documento, Tipo_Dialogo_Script);
    Pon_Caption();
}

void TForm_Script::BotNuevoClick()
{
    Texto_A_Documento();
    if (!Pregunta_Guardar_Elemento(documento, true)) return;
    documento.texto.Vacia();
    documento.fichero = "new.vmq";
    documento.Pon_Flag(Flag_Nuevo, true);
    Carga_Editor();
}

// Adds the node and, through recursion, its children, so the tree on view has the shape of the
// parsed one. A null parent makes a top item. The label is cut to 50, and the offsets go with the
// item for TreeViewChange.
void TForm_Script::Anyade_Items(QTreeWidgetItem* padre, const TTokenCS& nodo)
{
    auto* item = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(TreeView);
    item->setText(0, QString::fromUtf8(Sub_Texto_N(Texto_Token(nodo), 0, 50).c_str()));
    item->setData(0, Rol_Inicio, nodo.inicio);
    // A node whose end lies before its start gets a short span instead: with start 20 and end -1
    // it becomes 20 to 22, which marks three characters.
    item->setData(0, Rol_Fin, nodo.fin < nodo.inicio ? nodo.inicio + 2 : nodo.fin);
    for (int i = 0; i < nodo.Num_Hijos(); i++) Anyade_Items(item, nodo.Hijo(i));
}

void TForm_Script::BotVerArbolClick()
{
    // Parsing replaces the breakpoints, which a run is still using.
    if (depurador.Ejecutando()) return;
    Texto_A_Documento();
    arbol_ = std::make_unique<TTokenCS>();
    DString error;
    try {
        // Fills the tree as it goes and throws at the first error, so the nodes read up to then
        // can still be shown.
        Analiza_Script(documento.texto.c_str(), *arbol_);
    } catch (const TXErrorScript& e) {
        error = Texto_Error_Script(e, documento.texto.c_str());
    } catch (const TXErrorVectoresDG&) {
        error = "Undef Error in TZarvoScriptBase::Ejecuta";
    }
    TreeView->clear();
    Anyade_Items(nullptr, *arbol_);
    if (TreeView->topLevelItemCount()) TreeView->topLevelItem(0)->setExpanded(true);
    // A text that does not parse keeps its partial tree on view, but holds no breakpoints.
    if (error.Es_Vacia()) depurador.breakpoints.Actualiza_Breakpoints(*arbol_);
    else depurador.breakpoints.Actualiza_Breakpoints(TTokenCS());
    PaintBoxBreakpoints->update();
    // The message comes last, when the tree and the gutter already match the new text.
    if (!error.Es_Vacia()) ui::Caja_Mensaje(error.c_str(), Titulo(), Estilo_Error, this);
}

void TForm_Script::BotSyntaxHighClick() {}

void TForm_Script::TreeViewChange()
{
    QTreeWidgetItem* item = TreeView->currentItem();
    // Clearing the tree leaves no current item; -1 then takes the mark off the text.
    const int inicio = item ? item->data(0, Rol_Inicio).toInt() : -1;
    if (inicio < 0) Resalta_Texto(-1, -1);
    else Resalta_Texto(inicio, item->data(0, Rol_Fin).toInt());
}

void TForm_Script::TimerMonitorProcTimer()
{
    TZarvoScript* s = depurador.Script();
    if (!s) {
        ProgressBarProceso->hide();
        LabelDescripcion2->clear();
        // Without a script the start time is reset, so the next run is timed afresh.
        inicio_monitor_ = {};
        return;
    }
    const TMonitorProc& m = s->monitor;
    const DString estado = m.Texto_Estado();
    if (!estado.Es_Vacia()) LabelDescripcion2->setText(QString::fromUtf8(estado.c_str()));
    if (m.Hechos() >= 0) {
        ProgressBarProceso->show();
        ProgressBarProceso->setMaximum(10000);
        // The bar goes to 10000 to show hundredths of a percent: 37.25 gives 3725.
        ProgressBarProceso->setValue(int(m.Porcentaje() * 100));
    }
    const auto ahora = std::chrono::steady_clock::now();
    // The time counts from the first tick that sees the script, not from its real start.
    if (inicio_monitor_ == std::chrono::steady_clock::time_point{}) inicio_monitor_ = ahora;
    const double transcurrido = std::chrono::duration<double>(ahora - inicio_monitor_).count() + 1;
    // An estimate waits for 20 seconds of progress to go by, and needs some work done, since the
    // rate is a divisor.
    if (transcurrido > 20 && m.Hechos() > 0) {
        DString hms;
        // Remaining work divided by the rate so far: with 25 of 100 done in 50 seconds the rate is
        // 0.5 a second, and the 75 left take 150 seconds.
        TDifTemps((m.Total() - m.Hechos()) / (m.Hechos() / transcurrido)).Texto_HMS(hms);
        LabelDescripcion2->setText(QString::fromUtf8((estado + " " + hms).c_str()));
    }
}

void TForm_Script::Menu_Contextual(const QPoint& p)
{
    QMenu menu(this);
    QAction* undo = menu.addAction("Undo", RichEditCode, &QPlainTextEdit::undo);
    QAction* cut = menu.addAction("Cut", RichEditCode, &QPlainTextEdit::cut);
    QAction* copy = menu.addAction("Copy", RichEditCode, &QPlainTextEdit::copy);
    QAction* paste = menu.addAction("Paste", RichEditCode, &QPlainTextEdit::paste);
    undo->setEnabled(RichEditCode->document()->isUndoAvailable());
    const bool seleccion = RichEditCode->textCursor().hasSelection();
    // Cut and Paste are off while the editor is read-only, that is, during a run.
    cut->setEnabled(seleccion && !RichEditCode->isReadOnly());
    copy->setEnabled(seleccion);
    paste->setEnabled(!RichEditCode->isReadOnly() && !QApplication::clipboard()->text().isEmpty());
    // exec returns when the menu is closed, so the menu can live on the stack.
    menu.exec(RichEditCode->mapToGlobal(p));
}

// May be passed twice for one closing. During a run it asks for the stop, refuses the event and
// leaves cerrando_ set; Fin_Ejecucion then calls close again, and that pass asks about unsaved
// changes.
void TForm_Script::closeEvent(QCloseEvent* e)
{
    if (depurador.Ejecutando()) {
        // The end of the run closes the window.
        depurador.Stop();
        cerrando_ = true;
        e->ignore();
        return;
    }
    if (documento.Esta_Modificado()) {
        Texto_A_Documento();
        if (!Pregunta_Guardar_Elemento(documento, true)) {
            e->ignore();
            return;
        }
    }
    e->accept();
}

// --- TVentanaDepurador ---

void TForm_Script::Sincroniza(const std::function<void()>& f)
{
    ui::En_Hilo_Interfaz_Espera(f);
}

void TForm_Script::Posta(std::function<void()> f)
{
    // Queued, so it returns at once and f runs later from the event loop. What f captures must
    // still be valid by then. Qt drops the call if the window is destroyed first.
    QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
}

void TForm_Script::Vincula(TZarvoScript& script)
{
    // Without a main window the script is left unbound.
    if (propietario_) propietario_->Vincula_Script(script);
}

void TForm_Script::Ejecuta(TZarvoScript& script, const char* texto, DString& error)
{
    // What the main window returns as output is not shown here; only the error goes back to the
    // debugger.
    DString salida;
    if (propietario_)
        propietario_->Ejecuta_Script(texto, error, salida, &script);
    else
        script.Ejecuta(texto, error);
}

void TForm_Script::Muestra_Pausa(int32_t inicio, int32_t fin)
{
    // In Play the pauses are only stops on the way, so the buttons stay as running; any other
    // pause is state 2.
    Pon_Estado_Botones(depurador.Play_Activo() ? 1 : 2);
    Lista_Variables();
    Resalta_Texto(inicio, fin);
}

void TForm_Script::Fin_Ejecucion(const DString& error)
{
    // First of all, because the window is being destroyed and must not open a message box or close
    // itself.
    if (destruyendo_) return;
    Resalta_Texto(-1, -1);
    if (!error.Es_Vacia())
        ui::Caja_Mensaje(error.c_str(), Titulo(), Estilo_Error, this);
    else if (!cerrando_)
        ui::Caja_Mensaje(IdiomaGPS.Texto(Linea_Script_Terminado), Titulo(), Estilo_Info, this);
    if (cerrando_) {
        // Cleared before closing: if the user cancels at the question about saving, the window
        // stays, and the end of a later run must not close it.
        cerrando_ = false;
        close();
    }
}

TForm_Script& Form_Script()
{
    // The main window owns it, so that it goes with the program.
    static QPointer<TForm_Script> form;
    // The QPointer turns null when the window is deleted, so the next call makes a new one instead
    // of using a dead pointer.
    if (!form) form = new TForm_Script(AForm_Pentaloc());
    return *form;
}
