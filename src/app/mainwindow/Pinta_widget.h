#pragma once
// Drawing a widget's paint event through the program's drawing context.

#include <functional>

class IDC;
class QWidget;

// Paints the whole widget with the drawing; to call from its paint event.
void Pinta_En_Widget(QWidget& widget, const std::function<void(IDC&)>& pinta);
