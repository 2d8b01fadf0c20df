#pragma once
// An undo record of edits kept outside the elements (the cells of elevation grids).

class TUndoVirtual {
public:
    virtual ~TUndoVirtual() = default;
    // True when something was restored.
    virtual bool Deshaz() { return false; }
    // Whether it would write into the object (which is about to go).
    virtual bool Refiere_A(const void* /*objeto*/) const { return false; }
};
