#pragma once
namespace qz::ui {

// A control whose size comes from what it reads (a list: from its first rows). A
// window has it read just before it takes its first size; the window knows nothing
// else of it.
class ReadsBeforeSizing {
public:
    virtual void ensureRead() = 0;

protected:
    ~ReadsBeforeSizing() = default;
};

} // namespace qz::ui
