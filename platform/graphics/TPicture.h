#pragma once

#include "TGraphic.h"

#include <QString>
#include <functional>
#include <memory>

// The picture a view shows: empty, or one graphic whose format was chosen by
// the file name's extension. Loading builds a new graphic completely and only
// then replaces the old one, so a failed load leaves the picture as it was.
class TPicture {
public:
    TPicture() = default;
    // Copies share the graphic but not the owner's OnChange; assigning
    // replaces the graphic and fires this picture's OnChange.
    TPicture(const TPicture& other) : graphic_(other.graphic_) {}
    TPicture& operator=(const TPicture& other);

    // Reads a Windows-style path (see WindowsPath) completely. Raises
    // EInvalidGraphic("Unknown picture file extension (.<ext>)") before any
    // reading when no decoder serves the extension (compared without case:
    // bmp; jpg, jpeg), EFOpenError when the file cannot be read, and the
    // decoder's EInvalidGraphic when its contents are not a picture.
    void loadFromFile(const QString& path);
    // The same from bytes already in memory (compiled-in pictures).
    void loadFromData(const QByteArray& bytes, const QString& extension);

    void clear();
    // A graphic built elsewhere (may be null).
    void setGraphic(std::shared_ptr<TGraphic> graphic);

    // Null when empty. Shared: a copy of the picture shares the graphic.
    const std::shared_ptr<TGraphic>& Graphic() const { return graphic_; }
    bool Empty() const { return !graphic_ || graphic_->Empty(); }
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    // Fired after every load, clear or replacement.
    std::function<void()> OnChange;

    // The graphic type serving an extension (without dot), or null.
    static std::unique_ptr<TGraphic> graphicFor(const QString& extension);

private:
    void changed();

    std::shared_ptr<TGraphic> graphic_;
};
