/*
 * Shows warnings as list lines and lets a context menu act on the selected one. Each line carries
 * its warning code in its own item data, so lines can be deleted without keeping a second list in
 * step. The menu handlers read that code back: ignoring and break marks go to the sink, while
 * removing, clearing and copying leave the sink alone. The break tick is worked out from the sink
 * each time the menu is about to open.
 */
#include "app/mainwindow/Unit_frame_warnings.h"

#include "base/Warnings.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int Rol_Codigo = Qt::UserRole;
constexpr int Alto_Linea = 13;
} // namespace

TFrame_Warnings::TFrame_Warnings(QWidget* padre, TCallbackWarningsZarvoGPS* sink) : TFrameAlojado(padre), sink_(sink)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // The list and the menu are children of this frame, so Qt deletes them with it.
    ListBoxWarnings = new QListWidget(this);
    ListBoxWarnings->setObjectName("ListBoxWarnings");
    ListBoxWarnings->setUniformItemSizes(true);
    ListBoxWarnings->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(Alto_Linea));
    l->addWidget(ListBoxWarnings);
    PopupMenuWarnings = new QMenu(this);
    MenuQuitar = PopupMenuWarnings->addAction("Quitar", this, [this] { MenuQuitarClick(); });
    MenuIgnorar = PopupMenuWarnings->addAction("Ignorar", this, [this] { MenuIgnorarClick(); });
    MenuDebugNextTime = PopupMenuWarnings->addAction("Breakpoint Next Time", this, [this] { MenuDebugNextTimeClick(); });
    MenuDebugNextTime->setCheckable(true);
    MenuClearAll = PopupMenuWarnings->addAction("Clear All", this, [this] { MenuClearAllClick(); });
    MenuCopy = PopupMenuWarnings->addAction("Copy", this, [this] { MenuCopyClick(); });
    ListBoxWarnings->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListBoxWarnings, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The tick has to be set before the popup shows, or the menu would open with the mark of
        // an earlier line.
        ListBoxWarningsContextPopup();
        // For a scroll area Qt gives this point in viewport coordinates, so the viewport does the
        // mapping.
        PopupMenuWarnings->popup(ListBoxWarnings->viewport()->mapToGlobal(p));
    });
}

TCallbackWarningsZarvoGPS& TFrame_Warnings::Sink() const
{
    return sink_ ? *sink_ : CallbackWarnings();
}

void TFrame_Warnings::Anyadir_Aviso(int32_t codigo, const char* texto)
{
    // Passing the list as parent appends the item and hands it to the list; a null text gives an
    // empty line.
    auto* linea = new QListWidgetItem(QString::fromUtf8(texto ? texto : ""), ListBoxWarnings);
    linea->setData(Rol_Codigo, codigo);
    ListBoxWarnings->setCurrentItem(linea);
}

namespace {
// The current item can be unselected, for example after a Ctrl+click on it, so both states are
// checked and null means nothing to act on.
QListWidgetItem* Seleccionada(QListWidget* lista)
{
    QListWidgetItem* i = lista->currentItem();
    return i && i->isSelected() ? i : nullptr;
}
} // namespace

void TFrame_Warnings::MenuQuitarClick()
{
    // Deleting an item also takes it out of its list, and deleting null does nothing.
    delete Seleccionada(ListBoxWarnings);
}

void TFrame_Warnings::MenuIgnorarClick()
{
    QListWidgetItem* linea = Seleccionada(ListBoxWarnings);
    if (!linea) return;
    // The code is copied out first because the loop below deletes this line too.
    const int codigo = linea->data(Rol_Codigo).toInt();
    // Counts down because takeItem shifts the later rows. With codes 7, 3, 7 and 7 ignored, rows 2
    // and 0 go and the 3 stays.
    for (int i = ListBoxWarnings->count() - 1; i >= 0; --i)
        if (ListBoxWarnings->item(i)->data(Rol_Codigo).toInt() == codigo) delete ListBoxWarnings->takeItem(i);
    Sink().Ignora_Codigo(codigo);
}

void TFrame_Warnings::MenuDebugNextTimeClick()
{
    if (QListWidgetItem* linea = Seleccionada(ListBoxWarnings)) Sink().Cambia_Break(linea->data(Rol_Codigo).toInt());
}

void TFrame_Warnings::MenuClearAllClick()
{
    ListBoxWarnings->clear();
}

void TFrame_Warnings::MenuCopyClick()
{
    QListWidgetItem* linea = Seleccionada(ListBoxWarnings);
    QClipboard* portapapeles = QApplication::clipboard();
    if (!linea || !portapapeles) return;
    portapapeles->clear();
    portapapeles->setText(linea->text());
}

void TFrame_Warnings::ListBoxWarningsContextPopup()
{
    QListWidgetItem* linea = Seleccionada(ListBoxWarnings);
    if (!linea) return;
    const std::vector<int32_t> breaks = Sink().Lista_Break();
    // setChecked does not emit triggered, so refreshing the tick does not run
    // MenuDebugNextTimeClick.
    MenuDebugNextTime->setChecked(std::find(breaks.begin(), breaks.end(), linea->data(Rol_Codigo).toInt()) !=
                                  breaks.end());
}
