#pragma once

#include "LayoutPacer.h"
#include "TControl.h"
#include "bevels.h"

#include <QTextEdit>

enum TBorderStyle { bsNone, bsSingle };
enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };

// A rich-text view in the manner of the Windows rich edit control: loads RTF
// (else plain text), wraps long lines, keeps its vertical scroll bar, lets
// the user select and type, and never saves.
class TRichEdit : public TControl<QTextEdit> {
    Q_OBJECT
public:
    // The text limit a successful load sets (EM_EXLIMITTEXT's 0x7FFFFFF0).
    static constexpr qint64 kLoadedTextLimit = 2147483632;
    // Rich Edit's limit for typing until something sets another.
    static constexpr qint64 kDefaultTextLimit = 32767;

    explicit TRichEdit(QWidget* parent = nullptr);

    using TControl<QTextEdit>::Color;
    using TControl<QTextEdit>::setColor;
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void setBorderStyle(TBorderStyle style);
    TBevelKind BevelKind() const { return bevelKind_; }
    void setBevelKind(TBevelKind kind);
    TBevelCut BevelInner() const { return bevelInner_; }
    void setBevelInner(TBevelCut cut);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void setBevelOuter(TBevelCut cut);
    using TControl<QTextEdit>::Ctl3D;
    using TControl<QTextEdit>::setCtl3D;
    bool HideSelection() const { return hideSelection_; }
    void setHideSelection(bool hide);
    // How many characters the user may bring in by typing or pasting.
    qint64 TextLimit() const { return textLimit_; }
    void setTextLimit(qint64 limit);

    // The client rectangle: inside the border and bevel, without the scroll bar.
    QRect ClientRect() const;
    // The formatting rectangle (EM_SETRECT), in client coordinates: the text
    // is laid out and clipped inside it.
    void setFormattingRect(const QRect& rect);
    QRect FormattingRect() const;

    // Load rich text: the file, read-only, as RTF, else as plain text in code
    // page 1256. A file that cannot be opened raises EFOpenError and leaves
    // the text as it was; "Failed to Load Stream" when even plain text fails.
    void LoadFromFile(const QString& windowsPath);
    void LoadFromStream(const QByteArray& bytes);

    QString Text() const { return toPlainText(); }

    // The text's size in percent of its own (100): every font of the text
    // scaled, the text laid out again at the view's width, the line at the
    // top of the view kept at the top. Kept for every text loaded after.
    int TextScale() const { return textScale_; }
    void setTextScale(int percent);
    // Where the line at the top of the view starts, and the view scrolled so
    // that the line holding a position stands at its top.
    int topLinePosition() const;
    void showLineAtTop(int position);
    // The view scrolled, when it must, so that the line holding a position is
    // in view, a third of the way down.
    void showPosition(int position);
    // Room at the bottom of the view, below the formatting rectangle, kept for
    // a bar laid over it: the text ends above it.
    void setReservedBottom(int pixels);
    // The area the text and its margins take beside the scroll bar, inside
    // the frame, in the view's coordinates.
    QRect TextArea() const { return viewport()->geometry().marginsAdded(viewportMargins()); }
    int ReservedBottom() const { return reservedBottom_; }

signals:
    // A load replaced the text: a new document is on show.
    void textLoaded();

protected:
    void ColorChanged() override { applyPalette(); }
    void Ctl3DChanged() override { applyFrame(); }
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void adoptDocument(QTextDocument* document);
    void applyDocumentDefaults(QTextDocument* document) const;
    QFont scaledFont() const;
    void scaleFonts(QTextDocument* document) const;
    // Where the line holding a position starts, in document coordinates;
    // lays the text out up to it.
    int lineTop(int position, int* lineHeight = nullptr) const;
    // The bar set to y, its range grown first to hold it while the rest of
    // the text is still being laid out.
    void scrollTo(int y);
    void applyFrame();
    void applyMargins();
    void applyPalette();
    int bevelWidth() const;
    void paintBevel();
    qint64 roomLeft() const;

    TBorderStyle borderStyle_ = bsSingle;
    TBevelKind bevelKind_ = bkNone;
    TBevelCut bevelInner_ = bvRaised;
    TBevelCut bevelOuter_ = bvRaised;
    bool hideSelection_ = true;
    qint64 textLimit_ = kDefaultTextLimit;
    int textScale_ = 100;
    int reservedBottom_ = 0;
    QMargins formatMargins_; // the formatting rectangle's inset, physical sides
    LayoutPacer pacer_;      // a loaded text is laid out in slices
};
