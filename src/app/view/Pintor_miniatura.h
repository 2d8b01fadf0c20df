#pragma once
// The painter of a file's thumbnail that file dialogs and preview panes show: each
// paint copies the picture made so far and tells whether it is the final one.

class IDC;
struct TRect;

class TPintorMiniatura {
public:
    virtual ~TPintorMiniatura() = default;
    // Paints the file's picture into the rectangle; true when it is final, false
    // while it is being made (the caller paints again a little later).
    virtual bool Pinta(const TRect& rect, IDC& dc, const char* fichero) = 0;
};
