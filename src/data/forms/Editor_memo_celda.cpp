#include "data/forms/Editor_memo_celda.h"

#include <QPlainTextEdit>

TEditorMemoCelda::TEditorMemoCelda() = default;
TEditorMemoCelda::~TEditorMemoCelda() = default;

void TEditorMemoCelda::Asigna(const QRect& celda, TPuntVol* punto, int campo)
{
    if (!memo_) {
        memo_ = std::make_unique<QPlainTextEdit>();
        // The memo only prepares the note; nothing reacts to its changes.
        QObject::connect(memo_.get(), &QPlainTextEdit::textChanged, memo_.get(), [] {});
    }
    punto_ = punto;
    campo_ = campo;
    celda_ = celda;
    memo_->setGeometry(celda);
}
