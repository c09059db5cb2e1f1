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

    // The position of the first character of the line at the top of the view.
    int TopLinePosition() const;
    // Scrolls the line that holds the position to the top of the view, as
    // far as the text reaches; laid out up to there at once.
    void scrollLineToTop(int position);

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
    QMargins formatMargins_; // the formatting rectangle's inset, physical sides
    LayoutPacer pacer_;      // a loaded text is laid out in slices
};
